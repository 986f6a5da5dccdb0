// The level end's rules as plain functions: reward brackets, multiplier zones, count-ups, the heart
// fill and the ladder's block scan.
#include <gtest/gtest.h>

#include <vector>

#include "levelend/reward_rules.hpp"

namespace {

// Each test hands a table of inputs to one free function from reward_rules.hpp and compares what
// comes back; no engine or scene is involved. The tables sit on the edges, with the last input of
// one range beside the first of the next, so a shifted comparison shows up at once. Where rows run
// in a loop, the inputs are streamed into the message, because the reported line is the same for
// each row.
TEST(RewardRulesTest, ScoreBracketsAndTheUpgradeLevelMakeTheBaseReward) {
  struct Case {
    float score;
    int bonus;
    int bracket;
    int reward;
  };
  // The reward is the bracket plus the bonus: a score of 18 lies in the 16 to 20 bracket worth 14,
  // and a bonus of 7 makes it 21. Scores up to 10, -10 included, share the lowest bracket.
  const Case cases[] = {
      {0, 1, 4, 5},    {10, 1, 4, 5},   {11, 1, 9, 10},  {15, 1, 9, 10},   {16, 1, 14, 15},
      {20, 1, 14, 15}, {21, 1, 19, 20}, {25, 1, 19, 20}, {26, 1, 24, 25},  {80, 1, 24, 25},
      {18, 7, 14, 21}, {-10, 1, 4, 5},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(coinRewardBracket(c.score), c.bracket) << "score " << c.score;
    EXPECT_EQ(baseCoinReward(c.score, c.bonus), c.reward) << "score " << c.score << " bonus " << c.bonus;
  }
}

TEST(RewardRulesTest, EachZoneSetsItsMultiplierAndNoneKeepsTheCurrentOne) {
  EXPECT_EQ(rewardMultiplier(RewardType::RUBY, 1), 5);
  EXPECT_EQ(rewardMultiplier(RewardType::WEAPON, 1), 4);
  EXPECT_EQ(rewardMultiplier(RewardType::SKIN, 1), 3);
  EXPECT_EQ(rewardMultiplier(RewardType::CURRENCY, 1), 2);
  EXPECT_EQ(rewardMultiplier(RewardType::NONE, 3), 3);
  // A raw value of 9 gives the same result as NONE: the multiplier passed in, 4, comes back.
  EXPECT_EQ(rewardMultiplier(static_cast<RewardType>(9), 4), 4);
}

TEST(RewardRulesTest, ZonesAreNestedAboutTheCentreAndABoundaryBelongsOutside) {
  // The three shares are percentages of the bar, and each width includes the zones inside it: 10 %
  // of 600 is 60, 10 + 20 % is 180, 10 + 20 + 30 % is 360. They are full widths, so the edges lie
  // at half of them: 30, 90 and 180 on either side of the centre.
  const RewardZoneWidths z = rewardZones(600, 10, 20, 30);
  EXPECT_FLOAT_EQ(z.widthRuby, 60);
  EXPECT_FLOAT_EQ(z.widthWP, 180);
  EXPECT_FLOAT_EQ(z.widthSkin, 360);
  struct Case {
    float x;
    RewardType zone;
  };
  const Case cases[] = {{0, RewardType::RUBY},     {-20, RewardType::RUBY},     {29.9f, RewardType::RUBY},
                        {30, RewardType::WEAPON},  {-30, RewardType::WEAPON},   {89, RewardType::WEAPON},
                        {90, RewardType::SKIN},    {100, RewardType::SKIN},     {-179, RewardType::SKIN},
                        {180, RewardType::CURRENCY}, {-250, RewardType::CURRENCY}, {400, RewardType::CURRENCY}};
  for (const Case& c : cases) EXPECT_EQ(rewardZoneAt(c.x, z), c.zone) << "x " << c.x;

  // Other shares in the scene: the x5 zone is a fifth of the bar, x2 keeps the remaining 40 %.
  const RewardZoneWidths even = rewardZones(600, 20, 20, 20);
  EXPECT_FLOAT_EQ(even.widthRuby, 120);
  EXPECT_FLOAT_EQ(even.widthWP, 240);
  EXPECT_FLOAT_EQ(even.widthSkin, 360);
  EXPECT_EQ(rewardZoneAt(59, even), RewardType::RUBY);
  EXPECT_EQ(rewardZoneAt(180, even), RewardType::CURRENCY);
}

TEST(RewardRulesTest, CountUpsClampTheirProgressAndTruncateTowardZero) {
  EXPECT_FLOAT_EQ(countUpValue(10, 50, 0), 10);
  EXPECT_FLOAT_EQ(countUpValue(10, 50, 1.f / 60), 10);  // 10.67: the first frame still shows 10
  EXPECT_FLOAT_EQ(countUpValue(10, 50, 0.5f), 30);
  EXPECT_FLOAT_EQ(countUpValue(10, 50, 1.02f), 50);
  // Without the clamp this would be 10 + 40 * -0.5 = -10.
  EXPECT_FLOAT_EQ(countUpValue(10, 50, -0.5f), 10);
  EXPECT_FLOAT_EQ(countUpValue(150, 0, 0.5f), 75);
  EXPECT_FLOAT_EQ(countUpValue(5, 0, 0.5f), 2);   // 2.5 down to 2
  EXPECT_FLOAT_EQ(countUpValue(0, -5, 0.5f), -2);  // -2.5 up to -2
}

TEST(RewardRulesTest, HeartFillIsFullFromTheThresholdEightTenthsNearItElseTheRatio) {
  struct Case {
    int hearts, threshold;
    float fill;
  };
  // Between 160 and 199 of 200 the fill is held at 0.8, so 190 shows 0.8 and not 0.95, while 159
  // still shows its own ratio. A threshold of zero or less gives an empty heart instead of a
  // division.
  const Case cases[] = {{150, 200, 0.75f}, {190, 200, 0.8f}, {160, 200, 0.8f}, {159, 200, 0.795f}, {200, 200, 1},
                        {450, 400, 1},     {0, 200, 0},      {30, 0, 0},       {30, -200, 0}};
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(heartFillRatio(c.hearts, c.threshold), c.fill) << c.hearts << " of " << c.threshold;
  }
}

TEST(BlockScanTest, ATotalReachesTheLastBlockWhoseRivalHasAtMostThatManyPoints) {
  std::vector<int> points(500);
  // Rival i has i points, so inside the ladder the expected block equals the total.
  for (int i = 0; i < 500; ++i) points[std::size_t(i)] = i;
  struct Case {
    long long total;
    int block;
  };
  const Case cases[] = {{0, 0}, {12, 12}, {150, 150}, {199, 199}, {205, 205}, {499, 499}, {515, 499}, {-3, 0}};
  for (const Case& c : cases) EXPECT_EQ(blockReachedBy(c.total, points, 500), c.block) << "total " << c.total;
}

TEST(BlockScanTest, TotalsOutsideTheLadderStillNameABlock) {
  // Below the first rival: block 0, not the one before it.
  EXPECT_EQ(blockReachedBy(2, {5, 10, 20}, 3), 0);
  EXPECT_EQ(blockReachedBy(-100, {5, 10, 20}, 3), 0);
  // Equal points: the last of them.
  EXPECT_EQ(blockReachedBy(10, {0, 10, 10, 20}, 4), 2);
  // Only the ladder's own blocks count, and never more than there are points for.
  EXPECT_EQ(blockReachedBy(1000, {0, 1, 2, 3, 4}, 3), 2);
  EXPECT_EQ(blockReachedBy(1000, {0, 1, 2}, 10), 2);
  // With no points or no blocks the answer is still 0, so a result of 0 does not prove that block
  // 0 exists.
  EXPECT_EQ(blockReachedBy(7, {}, 5), 0);
  EXPECT_EQ(blockReachedBy(7, {0, 1, 2}, 0), 0);
}

}  // namespace
