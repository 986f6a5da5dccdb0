/*
 * Prices upgrades on a straight line, computing in 64 bits before narrowing to int.
 */
#include "core/remote_config.hpp"

#include <cstdint>
#include <limits>

int UpgradePrice(int base, int step, int level) {
  constexpr std::int64_t lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
  // Below 2^62 + 2^32 in magnitude: fits in 64 bits.
  std::int64_t price = std::int64_t(base) + std::int64_t(step) * (std::int64_t(level) - 1);
  return int(price < lo ? lo : price > hi ? hi : price);
}

// Level 1 costs the base price. Nothing holds the result at zero or at the base: base 20 and step
// 1 give 19 at level 0.
int HeartUpgradeCost(const RemoteConfig& config, int level) {
  return UpgradePrice(config.valueBaseBuyHeartUpdate, config.valueUpdateBuyPerHeartUpdate, level);
}

int CurrencyUpgradeCost(const RemoteConfig& config, int level) {
  return UpgradePrice(config.valueBaseBuyPrizeUpdate, config.valueUpdateBuyPerPrizeUpdate, level);
}
