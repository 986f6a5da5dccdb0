// The coin wallet: loading, credits and debits with their announcements, saturation.
#include <gtest/gtest.h>

#include <climits>
#include <tuple>
#include <vector>

#include "core/coin_manager.hpp"
#include "core_test_support.hpp"

using core_test::playScene;
using core_test::stored;
using core_test::storedInt;
using eng::testing::TestEngine;

namespace {

using Announcement = std::tuple<int, int, bool>;

// Drives a wallet through real scenes and compares three things after each change: the balance in
// memory, the stored value and the announcements. A test gets a started wallet from a played
// scene, then subscribes a recorder to the static event, so later credits and debits land in one
// list. The event belongs to no single wallet, which is why separate tests pin down how handlers
// change during an announcement and when they end. The summing rule is also checked by itself at
// the integer limits.
class CoinManagerTest : public ::testing::Test {
protected:
  // The scene owns the returned wallet, so use the reference only until the next scene is played.
  CoinManager& wallet(int initialCoins) {
    CoinManager* made = nullptr;
    playScene(engine, "Wallet", [&](eng::SceneBuilder& b) {
      made = &b.create("Wallet").addComponent<CoinManager>();
      // Set while the scene is being built, because the start step inside playScene reads it.
      made->initialCoins = initialCoins;
    });
    return *made;
  }
  std::vector<Announcement> heard;
  void listen() {
    CoinManager::CoinsUpdated.add([this](int balance, int change, bool flag) { heard.emplace_back(balance, change, flag); });
  }
  // Declared after heard and so destroyed before it: the recording handler's vector is still there
  // while the engine shuts down.
  TestEngine engine;
};

TEST_F(CoinManagerTest, LoadsBeforeTheFirstFrameAndStoresNothingUntilAChange) {
  eng::SceneBuilder builder(engine);
  auto& w = builder.create("Wallet").addComponent<CoinManager>();
  w.initialCoins = 100;
  EXPECT_EQ(w.Coins(), 0);  // created, not started yet
  engine.frames(1);
  EXPECT_EQ(w.Coins(), 100);
  EXPECT_FALSE(stored("COINS"));

  // A stored balance wins over initialCoins, also in a later scene's wallet.
  w.AddCoins(5, false);
  auto& later = wallet(100);
  EXPECT_EQ(later.Coins(), 105);
}

TEST_F(CoinManagerTest, CreditsAndDebitsStoreAnnounceAndSaturate) {
  struct Case {
    const char* name;
    int balance;
    bool credit;
    int amount;
    bool flag;
    int after, announced;
  };
  // At the limits the balance stops but the announcement keeps the requested change: INT_MAX - 5
  // plus 10 gives INT_MAX, announced as 10. INT_MIN has no positive int counterpart, so debiting
  // it announces INT_MAX.
  const Case cases[] = {
      {"credit", 100, true, 50, false, 150, 50},
      {"debit past zero", 20, false, 30, true, -10, -30},
      {"negative credit", 10, true, -50, false, -40, -50},
      {"credit at the top", INT_MAX - 5, true, 10, true, INT_MAX, 10},
      {"debit at the bottom", INT_MIN + 5, false, 10, false, INT_MIN, -10},
      {"debit of the lowest amount", 0, false, INT_MIN, false, INT_MAX, INT_MAX},
  };
  auto& w = wallet(0);
  listen();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    heard.clear();
    // Sets the starting balance silently, so heard receives just the entry of the credit or debit
    // below.
    w.Coins(c.balance);
    if (c.credit) {
      w.AddCoins(c.amount, c.flag);
    } else {
      w.RemoveCoins(c.amount, c.flag);
    }
    EXPECT_EQ(w.Coins(), c.after);
    EXPECT_EQ(w.OldCoins(), c.balance);
    EXPECT_EQ(storedInt("COINS"), c.after);
    EXPECT_EQ(heard, (std::vector<Announcement>{{c.after, c.announced, c.flag}}));
  }
}

TEST_F(CoinManagerTest, SettingCoinsDirectlyNeitherStoresNorAnnounces) {
  auto& w = wallet(40);
  listen();
  w.Coins(7);
  EXPECT_FALSE(stored("COINS"));
  EXPECT_TRUE(heard.empty());
  w.AddCoins(1, false);
  // The store receives the balance in memory, 7 + 1, not the stored or initial amount plus 1.
  EXPECT_EQ(storedInt("COINS"), 8);
}

TEST_F(CoinManagerTest, AnAnnouncementReachesTheHandlersAsTheyStoodWhenItBegan) {
  auto& w = wallet(0);
  std::vector<std::string> calls;
  // Filled in after the first handler is added but before anything is announced; that handler
  // reads it by reference.
  eng::Connection late, removed;
  bool subscribed = false;
  CoinManager::CoinsUpdated.add([&](int balance, int, bool) {
    calls.push_back("first " + std::to_string(balance));
    // Without this guard the second announcement would subscribe another late handler.
    if (!subscribed) {
      subscribed = true;
      late = CoinManager::CoinsUpdated.add([&](int b, int, bool) { calls.push_back("late " + std::to_string(b)); });
      CoinManager::CoinsUpdated.remove(removed);
    }
  });
  removed = CoinManager::CoinsUpdated.add([&](int b, int, bool) { calls.push_back("removed " + std::to_string(b)); });

  w.AddCoins(1, false);
  w.AddCoins(1, false);
  // The handler removed during the first announcement still hears it, and the one added then waits
  // for the second.
  EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "removed 1", "first 2", "late 2"}));
}

TEST_F(CoinManagerTest, SubscriptionsDoNotOutliveTheirEngine) {
  listen();
  {
    TestEngine next;
    EXPECT_TRUE(CoinManager::CoinsUpdated.empty());
  }
}

TEST(SaturatedCoinSumTest, HoldsAtTheLimits) {
  struct Case {
    int balance;
    std::int64_t change;
    int sum;
  };
  // The change is 64-bit, so twice INT_MIN can be passed whole and only the sum is limited.
  // Negating INT_MIN in 64 bits gives 2147483648, which brings INT_MIN to exactly 0.
  const Case cases[] = {
      {0, 0, 0},
      {100, -250, -150},
      {INT_MAX, 1, INT_MAX},
      {INT_MIN, -1, INT_MIN},
      {INT_MAX, std::int64_t(INT_MIN) * 2, INT_MIN},
      {INT_MIN, -std::int64_t(INT_MIN), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(saturatedCoinSum(c.balance, c.change), c.sum) << c.balance << " + " << c.change;
}

}  // namespace
