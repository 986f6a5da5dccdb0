#pragma once
// The coin fly-in: the coins are credited 1.2 s of real time after the call, whatever the time
// scale. Until then the holder of coins in flight owes them; an effect that goes first settles
// them as it goes.
#include <cstdint>
#include <vector>

#include "core/coins_in_flight.hpp"
#include "levelend/fly_in_effect.hpp"

class CurrencyEffUI : public FlyInEffect<CurrencyEffUI> {
public:
  void CountCoins(eng::RectTransform& start, int amount);
  eng::Routine CountDollars(int amount);

  void onDestroy() override;

  // Credits started and not paid yet.
  std::size_t pendingCredits() const;

private:
  std::vector<CoinsInFlight::Ticket> owed_;
};

class HeartEffUI : public FlyInEffect<HeartEffUI> {
public:
  // Only shows: the pieces stay where they land.
  void CountHearts(eng::RectTransform& start);
};
