// The level-end coin reward and the ad multiplier bar on the level-complete screen: the base reward
// credited as the screen opens, the live preview, the claim's count-up and fly-in, the swing and
// the rewarded ad behind the claim button.
#include <set>
#include <string>

#include "catwalk/ui/compact_number.hpp"
#include "core/player_data.hpp"
#include "engine/tween.hpp"
#include "tests/game/levelend/levelend_fixtures.hpp"

namespace {

using levelend_test::LevelEndTest;

class RewardTest : public LevelEndTest {
protected:
  EndPanel& reward() { return *scene.complete.reward; }
  GetAds& bar() { return *scene.complete.bar; }
  std::string shown() { return reward().textCurrency->text; }
  // Opens the screen of a won level with this outfit score.
  void winWith(int score) {
    setScore(score);
    scene.ui->completeLevel();
    engine.frames(1);
  }
  // Stops the pointer at anchored x and claims, as a granted ad does.
  void claimAt(float x) {
    eng::tw::killById("movePointUI");
    bar().pointUI->anchoredPosition.x = x;
    bar().OnClaimCompleted();
  }
};

TEST_F(RewardTest, TheBaseRewardIsShownAndCreditedAsTheScreenOpens) {
  boot();
  struct Case {
    int score, bonus, reward;
  };
  for (const Case c : {Case{10, 1, 5}, Case{11, 1, 10}, Case{15, 1, 10}, Case{25, 1, 20}, Case{26, 1, 25}, Case{18, 7, 21}}) {
    SCOPED_TRACE("score " + std::to_string(c.score) + " bonus " + std::to_string(c.bonus));
    PlayerData::LevelCurrnecyBonus(c.bonus);
    loadLevel();
    const int before = coins();
    winWith(c.score);
    EXPECT_EQ(coins() - before, c.reward);
    EXPECT_FLOAT_EQ(reward().coinReward, float(c.reward));
    EXPECT_EQ(reward().textCurrencyIngame->text, std::to_string(c.reward));
  }
  EXPECT_TRUE(noExceptions()) << exceptions();
}

TEST_F(RewardTest, OnALosingPanelTheSecondLabelIsLeftButTheRewardStillPays) {
  boot();
  loadLevel();
  reward().is_Lose = true;
  reward().textCurrencyIngame->text = "as authored";
  winWith(26);
  EXPECT_EQ(reward().textCurrencyIngame->text, "as authored");
  EXPECT_EQ(coins(), 25);
}

TEST_F(RewardTest, ThePreviewFollowsTheZoneUnderTheSwingingPointer) {
  boot();
  loadLevel();
  winWith(12);  // base reward 10
  std::set<RewardType> seen;
  for (int i = 0; i < 250; ++i) {
    // The bar looks in its per-frame step, before this frame's tweens move the pointer.
    const float x = bar().pointUI->anchoredPosition.x;
    engine.frames(1);
    const RewardType zone = bar().typeCurrentReward;
    seen.insert(zone);
    EXPECT_EQ(zone, rewardZoneAt(x, {bar().widthRuby, bar().widthWP, bar().widthSkin})) << "frame " << i;
    EXPECT_EQ(shown(), compactNumberText(10LL * rewardMultiplier(zone, 1))) << "frame " << i;
  }
  EXPECT_EQ(seen, (std::set<RewardType>{RewardType::RUBY, RewardType::WEAPON, RewardType::SKIN, RewardType::CURRENCY}));
  EXPECT_EQ(coins(), 10);  // watching the pointer pays nothing more
}

TEST_F(RewardTest, TheBarSizesItsZonesAndSwingsMiddleLeftMiddleRight) {
  boot();
  loadLevel();
  winWith(0);
  engine.advance(0.15);
  EXPECT_FLOAT_EQ(bar().widthBar, 780);
  EXPECT_FLOAT_EQ(bar().rtfRuby->sizeDelta.x, 78);
  EXPECT_FLOAT_EQ(bar().rtfWP->sizeDelta.x, 234);
  EXPECT_FLOAT_EQ(bar().rtfSkin->sizeDelta.x, 468);
  const float left = bar().pointLeft->anchoredPosition.x, right = bar().pointRight->anchoredPosition.x;
  auto x = [&] { return bar().pointUI->anchoredPosition.x; };
  // The screen's first frame started the swing; each leg lasts timeMoveHalf (1 s).
  EXPECT_TRUE(bar().isMoveOut);  // out to the left
  engine.advance(1.0 - 0.15 - 1.0 / 60);
  EXPECT_NEAR(x(), left, 2.f);
  engine.advance(0.5);
  EXPECT_FALSE(bar().isMoveOut);  // back to the middle
  engine.advance(0.5);
  EXPECT_NEAR(x(), 0, 2.f);
  engine.advance(1.0);
  EXPECT_NEAR(x(), right, 2.f);
  engine.advance(1.0);
  EXPECT_NEAR(x(), 0, 2.f);
}

TEST_F(RewardTest, AClaimInTheMiddleCountsUpToFiveTimesAndPaysItWithTheFlyIn) {
  boot();
  PlayerData::LevelShow(9);  // past the interstitial threshold: the exit after an ad shows none
  loadLevel();
  winWith(12);
  ASSERT_EQ(coins(), 10);
  claimAt(0);
  EXPECT_TRUE(bar().isClaimed);
  EXPECT_FALSE(bar().btnTapStop->activeSelf());
  EXPECT_FALSE(bar().textNotify->activeSelf());
  EXPECT_EQ(reward().xCurrency, 5);

  EXPECT_EQ(shown(), "10");  // one frame's step above the start: 10.67
  engine.frames(1);
  EXPECT_EQ(shown(), "11");
  engine.advance(0.5);
  EXPECT_NEAR(std::stoi(shown()), 30, 1);
  bar().eventShowXCoin.invoke(RewardType::CURRENCY);  // the bar reports nothing more after a claim
  engine.advance(0.52);
  EXPECT_EQ(shown(), "50");
  EXPECT_EQ(coins(), 10);
  // The count ended about 0.98 s after the claim; the fly-in pays 1.2 s after that.
  engine.advance(1.1);
  EXPECT_EQ(coins(), 10);
  engine.advance(0.15);
  EXPECT_EQ(coins(), 60);  // 10 when the screen opened, 50 from the fly-in
  EXPECT_EQ(engine.scenes().activeName(), "GamePlay");
  EXPECT_TRUE(loaded("MainHome"));
  EXPECT_FALSE(interstitialAsked());
  EXPECT_TRUE(noExceptions()) << exceptions();
}

TEST_F(RewardTest, ClaimsAtTheEndsPayTwiceAndASecondClaimIsIgnored) {
  boot();
  loadLevel();
  winWith(26);  // base 25
  claimAt(-380);
  claimAt(0);
  EXPECT_EQ(reward().xCurrency, 2);
  engine.advance(2.4);
  EXPECT_EQ(coins(), 25 + 50);
}

TEST_F(RewardTest, ANewCountUpReplacesTheRunningOne) {
  boot();
  loadLevel();
  winWith(12);
  reward().SetXCurrency(RewardType::RUBY);
  engine.advance(0.5);
  reward().SetXCurrency(RewardType::SKIN);
  engine.advance(1.0 / 60);
  EXPECT_EQ(shown(), "10");  // started over from the base
  engine.advance(3.5);
  EXPECT_EQ(coins(), 10 + 30);  // only the second count-up paid
}

TEST_F(RewardTest, LargeCountsShowInTheCompactText) {
  boot();
  loadLevel();
  winWith(0);
  bar().OnClaimCompleted();  // the preview would write the label too
  reward().ChangeCurrency(999, 1234, 1, true);
  EXPECT_EQ(shown(), "1.00 K");
  engine.advance(1.02);
  EXPECT_EQ(shown(), "1.23 K");
}

TEST_F(RewardTest, WithNoAdManagerTheClaimIsRefusedAndThePointerSwingsOn) {
  boot();
  loadLevel();
  winWith(12);
  engine.advance(0.3);
  ASSERT_TRUE(engine.click(*bar().btnTapStop->getComponent<eng::Button>()));
  EXPECT_TRUE(engine.logs().contains("admob ad rewarded: False"));
  EXPECT_TRUE(noAdMessage->activeSelf());
  EXPECT_FALSE(bar().isClaimed);
  EXPECT_TRUE(bar().btnTapStop->activeSelf());
  const float x = bar().pointUI->anchoredPosition.x;
  engine.advance(0.2);
  EXPECT_NE(bar().pointUI->anchoredPosition.x, x);
  // Tapped again: heard and refused again.
  noAdMessage->setActive(false);
  ASSERT_TRUE(engine.click(*bar().btnTapStop->getComponent<eng::Button>()));
  EXPECT_TRUE(noAdMessage->activeSelf());
  engine.advance(3);
  EXPECT_EQ(coins(), 10);
}

TEST_F(RewardTest, AWatchedRewardedAdStopsThePointerAndPaysTheClaim) {
  boot(true);
  loadLevel();
  winWith(12);
  engine.advance(0.3);
  ASSERT_TRUE(engine.click(*bar().btnTapStop->getComponent<eng::Button>()));
  ASSERT_TRUE(engine.runUntil([&] { return bar().isClaimed; }, 1));
  EXPECT_EQ(fakes.ads.count("show rewarded"), 1);
  const int multiplier = reward().xCurrency;
  EXPECT_EQ(multiplier, rewardMultiplier(bar().typeCurrentReward, 0));
  engine.advance(3);
  EXPECT_EQ(coins(), 10 + 10 * multiplier);
  EXPECT_TRUE(loaded("MainHome"));
  EXPECT_TRUE(noExceptions()) << exceptions();
}

}  // namespace
