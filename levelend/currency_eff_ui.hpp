#pragma once
// The coin fly-in, which is also where the coins are credited: 1.2 s of real time after the call,
// whatever the time scale. A credit still owed when the effect goes is paid as it goes.
#include <cstdint>
#include <vector>

#include "levelend/fly_in_effect.hpp"

class CurrencyEffUI : public FlyInEffect<CurrencyEffUI> {
public:
  void CountCoins(eng::RectTransform& start, int amount);
  eng::Routine CountDollars(int amount);

  void onDestroy() override;

  // Credits started and not paid yet.
  std::size_t pendingCredits() const { return owed_.size(); }

private:
  struct Owed {
    std::uint64_t id;
    int amount;
  };
  static void credit(int amount);
  std::vector<Owed> owed_;
  std::uint64_t nextId_ = 1;
};

class HeartEffUI : public FlyInEffect<HeartEffUI> {
public:
  // Only shows: the pieces stay where they land.
  void CountHearts(eng::RectTransform& start);
};
