#pragma once
// The coin wallet: the balance under "COINS", announced on every credit and debit.
#include <cstdint>
#include <string_view>

#include "core/singleton_mono.hpp"
#include "engine/event.hpp"

// balance + change, held at the 32-bit limits instead of overflowing.
int saturatedCoinSum(int balance, std::int64_t change);

class CoinManager : public SingletonMono<CoinManager> {
public:
  static constexpr std::string_view kCoinsKey = "COINS";

  // Set in the editor: the balance of a player who has never stored one.
  int initialCoins = 0;

  // (new balance, change, flag). A subscription made during an announcement counts from the next.
  static inline eng::Event<void(int, int, bool)> CoinsUpdated;

  // Loads the stored balance (initialCoins when none is stored); announces nothing.
  void Reset();
  // Adds to the stored balance when no wallet is loaded; the next wallet starts from it.
  static void AddStoredCoins(int amount);
  // No balance check here: callers compare Coins() with the price first.
  void AddCoins(int amount, bool flag);
  void RemoveCoins(int amount, bool flag);

  int Coins() const { return _coins; }
  // Sets the balance in memory only: nothing is stored or announced.
  void Coins(int value) { _coins = value; }
  int OldCoins() const { return _oldcoins; }
  void OldCoins(int value) { _oldcoins = value; }

  // The balance is loaded at creation too: coins paid before the first frame of a new scene go
  // onto it rather than onto zero.
  void awake() override;
  void start() override;

private:
  void Apply(int balance, int announced, bool flag);
  int _coins = 0;
  int _oldcoins = 0;
};
