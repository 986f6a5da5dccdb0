// The holder of coins in flight: owed amounts are paid once, through the wallet when a scene has
// one and into the stored balance otherwise, and whatever is still owed is paid when the run ends.
#include <gtest/gtest.h>

#include <functional>
#include <tuple>
#include <vector>

#include "core/coin_manager.hpp"
#include "core/coins_in_flight.hpp"
#include "core_test_support.hpp"

using core_test::playScene;
using core_test::storedInt;
using eng::testing::TestEngine;

namespace {

using Announcement = std::tuple<int, int, bool>;

struct Case {
  const char* name;
  std::function<void(CoinsInFlight&, TestEngine&)> act;
  int stored;                // from 100
  std::size_t pending;       // amounts still owed afterwards
  int announcedWithWallet;   // credits the wallet announced (none without a wallet)
};

const Case kCases[] = {
    {"OwedIsNotPaidYet", [](CoinsInFlight& h, TestEngine&) { h.Owe(30, true); }, 100, 1, 0},
    {"SettledOnce",
     [](CoinsInFlight& h, TestEngine&) {
       const auto t = h.Owe(30, true);
       EXPECT_TRUE(h.Settle(t));
       EXPECT_FALSE(h.Settle(t));
       EXPECT_FALSE(h.Settle(0));
     },
     130, 0, 1},
    {"EachTicketItsOwnAmount",
     [](CoinsInFlight& h, TestEngine&) {
       const auto a = h.Owe(30, true), b = h.Owe(5, true);
       EXPECT_EQ(h.Owed(), 35);
       h.Settle(b);
       EXPECT_TRUE(h.Owes(a));
       EXPECT_FALSE(h.Owes(b));
     },
     105, 1, 1},
    {"PaidAtOnce", [](CoinsInFlight& h, TestEngine&) { h.Pay(7, false); }, 107, 0, 1},
    {"DroppedIsNeverPaid",
     [](CoinsInFlight& h, TestEngine&) {
       EXPECT_TRUE(h.Drop(h.Owe(30, true)));
       h.PayAll();
     },
     100, 0, 0},
    {"PayAllPaysEveryAmountOnce",
     [](CoinsInFlight& h, TestEngine&) {
       h.Owe(30, true);
       h.Owe(5, true);
       h.PayAll();
       h.PayAll();
     },
     135, 0, 2},
    // The run's end takes the scene first, so what is left goes to the store even with a wallet.
    {"TheRunsEndPaysWhatIsLeft",
     [](CoinsInFlight& h, TestEngine& engine) {
       h.Settle(h.Owe(30, true));
       h.Owe(5, true);
       EndRun(engine);
     },
     135, 0, 1},
};

class CoinsInFlightTest : public ::testing::TestWithParam<std::tuple<Case, bool>> {};

TEST_P(CoinsInFlightTest, PaysOwedAmountsOnceThroughTheWalletOrTheStore) {
  const Case& c = std::get<0>(GetParam());
  const bool withWallet = std::get<1>(GetParam());  // a plain bool: lambdas may not capture bindings
  TestEngine engine;
  engine.settings().setInt(CoinManager::kCoinsKey, 100);
  playScene(engine, "Level", [&](eng::SceneBuilder& b) {
    if (withWallet) b.create("Wallet").addComponent<CoinManager>();
  });
  std::vector<Announcement> heard;
  CoinManager::CoinsUpdated.add([&](int balance, int change, bool flag) { heard.emplace_back(balance, change, flag); });
  CoinsInFlight& holder = CoinsInFlight::Instance();
  c.act(holder, engine);
  EXPECT_EQ(storedInt("COINS"), c.stored);
  EXPECT_EQ(holder.Pending(), c.pending);
  EXPECT_EQ(int(heard.size()), withWallet ? c.announcedWithWallet : 0);
  // A wallet still there holds what the store holds.
  if (eng::Ref<CoinManager> wallet = CoinManager::Instance()) {
    EXPECT_EQ(wallet->Coins(), c.stored);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, CoinsInFlightTest, ::testing::Combine(::testing::ValuesIn(kCases), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<Case, bool>>& p) {
                           return std::string(std::get<0>(p.param).name) +
                                  (std::get<1>(p.param) ? "WithWallet" : "WithoutWallet");
                         });

// An SDK answer in the first frame of a new scene comes before the scene's start steps: the new
// wallet already holds the stored balance, so the credit lands on it rather than on nothing.
TEST(CoinsInFlight, ACreditBeforeTheNewWalletStartsAddsToTheStoredBalance) {
  TestEngine engine;
  engine.settings().setInt(CoinManager::kCoinsKey, 100);
  engine.scenes().registerScene(200, "Next", [](eng::SceneBuilder& b) { b.create("Wallet").addComponent<CoinManager>(); });
  engine.scenes().load("Next");
  engine.mainThread().post([] { CoinsInFlight::Instance().Pay(40, true); });
  engine.frames(1);
  EXPECT_EQ(storedInt("COINS"), 140);
  EXPECT_EQ(CoinManager::Instance()->Coins(), 140);
}

}  // namespace
