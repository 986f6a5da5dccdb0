/*
 * Pays a coin amount while its pieces fly to the counter. One call starts the flight and the
 * credit routine side by side; the routine keeps its ticket in owed_ while the amount is unpaid,
 * and destruction settles the tickets still listed there. The heart version shares the flight and
 * credits nothing.
 */
#include "levelend/currency_eff_ui.hpp"

#include <algorithm>
#include <utility>

#include "engine/transform.hpp"

void CurrencyEffUI::CountCoins(eng::RectTransform& start, int amount) {
  Fly(start);
  startRoutine(CountDollars(amount));
}

eng::Routine CurrencyEffUI::CountDollars(int amount) {
  // Owed from now on: if the effect goes before the credit, its destruction settles it.
  const CoinsInFlight::Ticket ticket = CoinsInFlight::Instance().Owe(amount, true);
  owed_.push_back(ticket);
  co_await eng::wait::realSeconds(1.2);
  // The ticket leaves the list before it is paid, so onDestroy finds only unpaid ones.
  std::erase(owed_, ticket);
  CoinsInFlight::Instance().Settle(ticket);
  co_await eng::wait::realSeconds(0.5);
  levelend_detail::rectOf(*pileOfCoins).anchoredPosition = pileStartPos;
  eng::Transform& pile = pileOfCoins->transform();
  for (std::size_t i = 0; i < coins.size() && i < coinStartPositions.size(); ++i) {
    eng::RectTransform& piece = levelend_detail::rectOf(*coins[i]);
    piece.anchoredPosition = coinStartPositions[i];
    // Fly moved the pieces out to the pile's parent; they go back under the pile for the next
    // flight.
    piece.setParent(&pile, false);
  }
}

std::size_t CurrencyEffUI::pendingCredits() const {
  const CoinsInFlight& holder = CoinsInFlight::Instance();
  return std::size_t(std::count_if(owed_.begin(), owed_.end(), [&](CoinsInFlight::Ticket t) { return holder.Owes(t); }));
}

void CurrencyEffUI::onDestroy() {
  CoinsInFlight& holder = CoinsInFlight::Instance();
  for (CoinsInFlight::Ticket t : std::exchange(owed_, {})) holder.Settle(t);
}

void HeartEffUI::CountHearts(eng::RectTransform& start) { Fly(start); }
