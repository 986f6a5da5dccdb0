/*
 * Keeps the coin balance in memory and in the settings store together. Credits and debits are
 * clamped to the int range, then go through Apply, which stores the new balance and tells the
 * listeners.
 */
#include "core/coin_manager.hpp"

#include <limits>
#include <string>

namespace {
const bool kResetRegistered = (eng::registerStaticReset([] { CoinManager::CoinsUpdated.clear(); }), true);

// Both limits are int64, so the comparison happens before the narrowing: 2147483648 comes back as
// 2147483647.
int saturate(std::int64_t v) {
  constexpr std::int64_t lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
  return int(v < lo ? lo : v > hi ? hi : v);
}
}  // namespace

int saturatedCoinSum(int balance, std::int64_t change) { return saturate(std::int64_t(balance) + change); }

void CoinManager::awake() {
  SingletonMono::awake();
  Reset();
}

void CoinManager::start() { Reset(); }

void CoinManager::Reset() { _coins = eng::current().settings().getInt(kCoinsKey, initialCoins); }

void CoinManager::AddStoredCoins(int amount) {
  eng::Settings& store = eng::current().settings();
  store.setInt(kCoinsKey, saturatedCoinSum(store.getInt(kCoinsKey, 0), amount));
  eng::log().info("CoinManager: no wallet loaded, " + std::to_string(amount) + " coins were added to the stored balance");
}

void CoinManager::AddCoins(int amount, bool flag) { Apply(saturatedCoinSum(_coins, amount), amount, flag); }

void CoinManager::RemoveCoins(int amount, bool flag) {
  // The announced change is the negated amount, held in range too (-INT_MIN does not exist).
  Apply(saturatedCoinSum(_coins, -std::int64_t(amount)), saturate(-std::int64_t(amount)), flag);
}

// Stores before announcing, so a listener that reads the settings finds the new balance. The
// announced change is the requested one, even when the balance was cut off at a limit.
void CoinManager::Apply(int balance, int announced, bool flag) {
  int before = _coins;
  _coins = balance;
  _oldcoins = before;
  eng::current().settings().setInt(kCoinsKey, _coins);
  CoinsUpdated.invoke(_coins, announced, flag);
}
