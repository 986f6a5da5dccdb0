#include "levelend/currency_eff_ui.hpp"

#include <algorithm>

#include "core/coin_manager.hpp"
#include "engine/transform.hpp"

void CurrencyEffUI::CountCoins(eng::RectTransform& start, int amount) {
  Fly(start);
  startRoutine(CountDollars(amount));
}

eng::Routine CurrencyEffUI::CountDollars(int amount) {
  // Owed from now on: if the effect goes before the credit, its destruction pays.
  const std::uint64_t id = nextId_++;
  owed_.push_back({id, amount});
  co_await eng::wait::realSeconds(1.2);
  std::erase_if(owed_, [id](const Owed& o) { return o.id == id; });
  CoinManager::Instance()->AddCoins(amount, true);
  co_await eng::wait::realSeconds(0.5);
  levelend_detail::rectOf(*pileOfCoins).anchoredPosition = pileStartPos;
  eng::Transform& pile = pileOfCoins->transform();
  for (std::size_t i = 0; i < coins.size() && i < coinStartPositions.size(); ++i) {
    eng::RectTransform& piece = levelend_detail::rectOf(*coins[i]);
    piece.anchoredPosition = coinStartPositions[i];
    piece.setParent(&pile, false);
  }
}

void CurrencyEffUI::onDestroy() {
  std::vector<Owed> owed = std::move(owed_);
  owed_.clear();
  for (const Owed& o : owed) credit(o.amount);
}

void CurrencyEffUI::credit(int amount) {
  if (eng::Ref<CoinManager> wallet = CoinManager::Instance()) {
    wallet->AddCoins(amount, true);
    return;
  }
  // The wallet went first (it lives in the same scene): the stored balance is what crosses scenes.
  eng::Settings& store = eng::current().settings();
  store.setInt(CoinManager::kCoinsKey, SaturatedCoinSum(store.getInt(CoinManager::kCoinsKey, 0), amount));
  eng::log().warning("CurrencyEffUI: no coin wallet left, " + std::to_string(amount) +
                     " owed coins were added to the stored balance");
}

void HeartEffUI::CountHearts(eng::RectTransform& start) { Fly(start); }
