// Plain rules of the tuning record and the level index.
#include <gtest/gtest.h>

#include <climits>

#include "core/level_index.hpp"
#include "core/remote_config.hpp"
#include "engine/testing/test_engine.hpp"

namespace {

TEST(UpgradePriceTest, DefaultsRunByOneForHeartsAndByTwoForCurrency) {
  eng::testing::TestEngine engine;
  auto& config = engine.createObject("Tuning").addComponent<RemoteConfig>();
  // Both prices start at 20 on level 1. By level 4 hearts cost 19 + 4 = 23 and currency 18 + 8 =
  // 26.
  for (int level = 1; level <= 4; ++level) {
    EXPECT_EQ(HeartUpgradeCost(config, level), 19 + level) << level;
    EXPECT_EQ(CurrencyUpgradeCost(config, level), 18 + 2 * level) << level;
  }
  config.valueBaseBuyHeartUpdate = 50;
  config.valueUpdateBuyPerHeartUpdate = 10;
  // Level 3 lies two steps above the first: 50 + 10 x 2 = 70.
  EXPECT_EQ(HeartUpgradeCost(config, 3), 70);
  EXPECT_EQ(RemoteConfig::Instance().get(), &config);
}

TEST(UpgradePriceTest, HoldsAtTheIntegerLimits) {
  struct Case {
    int base, step, level, price;
  };
  // Results past the int range stop at its limits: 20 + 2 x (INT_MAX - 1) gives INT_MAX, where
  // plain int arithmetic would overflow. Level 0 gives 20 - 2 = 18.
  const Case cases[] = {
      {20, 1, 1, 20},
      {20, 2, 0, 18},  // below the first level: the rule still applies
      {20, 2, INT_MAX, INT_MAX},
      {20, INT_MAX, INT_MAX, INT_MAX},
      {20, INT_MIN, INT_MAX, INT_MIN},
      {INT_MAX, 1, 2, INT_MAX},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(UpgradePrice(c.base, c.step, c.level), c.price) << c.base << " + " << c.step << " x (" << c.level << " - 1)";
  }
}

TEST(LevelIndexTest, AnIndexOutsideTheLevelsSelectsLevelZero) {
  eng::testing::TestEngine engine;
  struct Case {
    int stored, count, resolved, next;
  };
  // The next index follows from the stored value, not the resolved one: 99 of 5 resolves to 0, yet
  // its next is 0 and not 1. INT_MAX must give 0 without overflowing.
  const Case cases[] = {
      {0, 5, 0, 1}, {3, 5, 3, 4}, {4, 5, 4, 0}, {5, 5, 0, 0}, {99, 5, 0, 0},
      {0, 1, 0, 0}, {-1, 5, 0, 0}, {INT_MAX, 5, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.stored) + " of " + std::to_string(c.count));
    EXPECT_EQ(ResolveLevelIndex(c.stored, c.count), c.resolved);
    EXPECT_EQ(NextLevelIndex(c.stored, c.count), c.next);
  }
  EXPECT_TRUE(engine.logs().containsPart("levelsData: stored level index -1"));
}

}  // namespace
