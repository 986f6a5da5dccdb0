#include "core/coins_in_flight.hpp"

#include <algorithm>

#include "core/coin_manager.hpp"

CoinsInFlight& CoinsInFlight::Instance() { return eng::current().subsystem<CoinsInFlight>(); }

CoinsInFlight::Ticket CoinsInFlight::Owe(int amount, bool flag) {
  const Ticket ticket = next_++;
  owed_.push_back({ticket, amount, flag});
  return ticket;
}

bool CoinsInFlight::Settle(Ticket ticket) {
  auto it = std::find_if(owed_.begin(), owed_.end(), [ticket](const Entry& e) { return e.ticket == ticket; });
  if (it == owed_.end()) return false;
  const Entry entry = *it;
  // Off the list before paying: a wallet listener that settles again finds nothing.
  owed_.erase(it);
  credit(entry.amount, entry.flag);
  return true;
}

bool CoinsInFlight::Drop(Ticket ticket) {
  return std::erase_if(owed_, [ticket](const Entry& e) { return e.ticket == ticket; }) > 0;
}

void CoinsInFlight::Pay(int amount, bool flag) { Settle(Owe(amount, flag)); }

void CoinsInFlight::PayAll() {
  while (!owed_.empty()) Settle(owed_.front().ticket);
}

bool CoinsInFlight::Owes(Ticket ticket) const {
  return std::any_of(owed_.begin(), owed_.end(), [ticket](const Entry& e) { return e.ticket == ticket; });
}

int CoinsInFlight::Owed() const {
  std::int64_t sum = 0;
  for (const Entry& e : owed_) sum += e.amount;
  return saturatedCoinSum(0, sum);
}

void CoinsInFlight::credit(int amount, bool flag) {
  eng::EngineScope scope(engine_);
  if (eng::Ref<CoinManager> wallet = CoinManager::Instance()) {
    wallet->AddCoins(amount, flag);
    return;
  }
  // Between scenes, or after the last one: the stored balance is what the next wallet loads.
  CoinManager::AddStoredCoins(amount);
}

void EndRun(eng::Engine& engine) {
  eng::EngineScope scope(engine);
  // The scene first, as a scene change takes it, then what was kept across scenes.
  for (bool persistent : {false, true}) {
    std::vector<eng::GameObject*> doomed;
    for (eng::GameObject* g : engine.rootObjects()) {
      if (g->persistent() == persistent) doomed.push_back(g);
    }
    // One already gone (with an earlier root's destroy steps) is passed over by the engine; its
    // memory stays until the end of a frame, and no frame runs here.
    for (eng::GameObject* g : doomed) engine.destroyImmediate(*g);
  }
  if (auto* holder = engine.findSubsystem<CoinsInFlight>()) holder->PayAll();
}
