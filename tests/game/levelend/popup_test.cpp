// The self-contained coin reward popup: the sweeping hand shows and stores 500 × the segment it
// enters; the button stops it and plays the coin burst, and the counter shows the stored value
// 2 s of real time later.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics.hpp"
#include "engine/testing/test_engine.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/ui_kit.hpp"
#include "levelend/coin_reward_popup.hpp"
#include "levelend/fly_in_effect.hpp"

namespace {

namespace ui = eng::uikit;
using eng::testing::TestEngine;

// Places a hand with a trigger collider beside a row of named segments and moves it by hand, so no
// test depends on an animation. The popup is built in the same scene, and GetTheReward on the hand
// sets off its burst.
class PopupTest : public ::testing::Test {
protected:
  TestEngine engine;
  rewardSystem* hand = nullptr;
  CoinReward* popup = nullptr;
  // In build order: 0 is "3", 1 is "1.5", 2 is "abc", 3 is "2", and 4 is the untagged "7".
  std::vector<eng::GameObject*> segments;
  eng::Transform* icon = nullptr;
  // Both counts are read while the scene is built, so a test changes them before build(). A
  // coinsAmount of 0 ends up as 10 once the popup has started.
  int coinCount = 10;
  int coinsAmount = 0;

  void build() {
    engine.scenes().registerScene(81, "Popup", [this](eng::SceneBuilder& b) {
      auto& canvas = b.create("PopupUi", nullptr, true);
      canvas.addComponent<eng::Canvas>();
      canvas.addComponent<eng::CanvasScaler>();
      auto& counterBox = ui::box(b, "Counter", canvas, {700, 1700, 300, 100});
      icon = &ui::box(b, "Icon", counterBox, {0, 0, 100, 100}).transform();
      auto& counter = ui::text(ui::box(b, "Value", counterBox, {110, 0, 190, 100}), "", 48);
      auto& pile = ui::centred(b, "Pile", canvas, {0, 0}, {10, 10});
      for (int i = 0; i < coinCount; ++i) {
        auto& coin = ui::centred(b, "Coin" + std::to_string(i), pile, {float(i) * 10, 0}, {60, 60});
        // Coins rest at scale zero, so a coin the burst never touches still reads 0 afterwards.
        coin.transform().setLocalScale(eng::Vec3::zero());
        coin.transform().setLocalEulerAngles({0, 0, float(i) * 5});
      }
      pile.setActive(false);
      auto& burst = canvas.addComponent<CoinReward>();
      burst.pileOfCoins = &pile;
      burst.counter = &counter;
      burst.coinsAmount = coinsAmount;

      auto& handObject = b.create("Hand");
      handObject.addComponent<eng::Animator>();
      auto& collider = handObject.addComponent<eng::SphereCollider>();
      collider.isTrigger = true;
      collider.radius = 0.2f;
      hand = &handObject.addComponent<rewardSystem>();
      hand->rewardToShow = &ui::text(ui::box(b, "Shown", canvas, {0, 0, 300, 80}), "", 40);
      hand->Hand = &handObject.transform();
      popup = &burst;
      // Segments stand at x = 2, 4, 6 and 8 and are 0.5 wide. The hand starts at the origin with
      // radius 0.2, so it touches none of them until a test moves it.
      float x = 2;
      for (const char* name : {"3", "1.5", "abc", "2"}) {
        auto& segment = b.create(name);
        segment.tag = std::string(rewardSystem::kSegmentTag);
        segment.transform().setPosition({x, 0, 0});
        segment.addComponent<eng::BoxCollider>().size = {0.5f, 0.5f, 0.5f};
        segments.push_back(&segment);
        x += 2;
      }
      auto& other = b.create("7");  // a number, but not a segment
      other.transform().setPosition({-2, 0, 0});
      other.addComponent<eng::BoxCollider>();
      segments.push_back(&other);
    });
    engine.scenes().load("Popup");
    engine.frames(1);
  }
  // Jumps straight to the segment without crossing those in between; the frame afterwards lets
  // physics report the contact.
  void enter(int segment) {
    hand->transform().setPosition(segments[std::size_t(segment)]->transform().position());
    engine.frames(1);
  }
  std::string shown() const { return hand->rewardToShow->text; }
  // The fallback of -1 keeps "nothing stored" apart from a stored 0.
  float stored() { return engine.settings().getFloat(rewardSystem::kRewardKey, -1); }
};

TEST(PopupTextTest, SegmentNamesAreNumbersAndValuesArePlainText) {
  EXPECT_FLOAT_EQ(ParseSegmentValue("2"), 2);
  EXPECT_FLOAT_EQ(ParseSegmentValue("1.5"), 1.5f);
  // Standard float parsing would take "inf", "nan", the leading space and the "1.5" of "1.5x", so
  // these cases pin down a stricter rule.
  for (const char* bad : {"", "abc", "1.5x", " 2", "inf", "nan"}) {
    EXPECT_THROW(ParseSegmentValue(bad), std::invalid_argument) << bad;
  }
  EXPECT_EQ(PlainNumberText(1000), "1000");
  EXPECT_EQ(PlainNumberText(750), "750");
  // Default stream formatting would give 2.5e+06 here.
  EXPECT_EQ(PlainNumberText(2500000), "2500000");
  EXPECT_EQ(PlainNumberText(0.25f), "0.25");
  EXPECT_EQ(PlainNumberText(0), "0");
}

TEST_F(PopupTest, TheHandShowsAndStoresFiveHundredTimesEachSegmentItEnters) {
  build();
  enter(0);
  EXPECT_EQ(shown(), "1500");
  EXPECT_FLOAT_EQ(stored(), 1500);
  enter(1);
  EXPECT_EQ(shown(), "750");
  EXPECT_FLOAT_EQ(stored(), 750);
  // The name "7" would parse and show 3500, so an unchanged 750 proves that the tag is checked.
  enter(4);  // not tagged as a segment
  EXPECT_EQ(shown(), "750");
  EXPECT_EQ(engine.logs().count(eng::LogLevel::Exception), 0);
}

TEST_F(PopupTest, ASegmentNamedOtherThanANumberChangesNothingAndIsLogged) {
  build();
  // A good segment comes first, so there is a value of 750 that the bad name could spoil.
  enter(1);
  enter(2);
  EXPECT_TRUE(engine.logs().containsPart("the segment name \"abc\" is not a number"));
  EXPECT_EQ(shown(), "750");
  EXPECT_FLOAT_EQ(stored(), 750);
  // The hand still works after the bad name: 2 × 500 = 1000.
  enter(3);
  EXPECT_EQ(shown(), "1000");
}

TEST_F(PopupTest, TheRewardStopsTheHandAndTheCounterShowsTheStoredValueTwoSecondsLater) {
  build();
  enter(0);
  // Stopped after the segment is entered. With scaled time at zero, a wait that used it would
  // never end and the label would stay empty.
  engine.time().setScale(0);  // the counter's wait is real time
  engine.frames(1);
  hand->GetTheReward();
  EXPECT_FALSE(hand->handAnim->enabled());
  EXPECT_TRUE(popup->pileOfCoins->activeSelf());
  engine.advance(1.95);
  EXPECT_EQ(popup->counter->text, "");
  engine.advance(0.1);
  EXPECT_EQ(popup->counter->text, "1500");
  engine.time().setScale(1);
}

TEST_F(PopupTest, WithNothingStoredTheCounterShowsZero) {
  build();
  hand->GetTheReward();
  engine.advance(2.1);
  EXPECT_EQ(popup->counter->text, "0");
}

TEST_F(PopupTest, CoinsLeaveOneAfterAnotherAndTheLastIsGoneAfterTwoPointSevenSeconds) {
  build();
  const auto& coins = popup->pileOfCoins->transform().children();
  ASSERT_EQ(popup->initialPos.size(), 10u);
  hand->GetTheReward();
  // Starts are 0.1 s apart, which puts the tenth coin at 9 × 0.1 = 0.9 s, just after this moment.
  // It is gone at 2.7 s, so a coin's run takes 1.8 s and the first has landed by the 1.85 s
  // checked next.
  engine.advance(0.85);
  EXPECT_FLOAT_EQ(coins[9]->localScale().x, 0.f);  // the last one starts at 0.9 s
  EXPECT_GT(coins[0]->localScale().x, 0.5f);
  engine.advance(1.0);
  EXPECT_EQ(levelend_detail::rectOf(coins[0]->gameObject()).anchoredPosition, (eng::Vec2{400, 840}));
  engine.advance(0.9);  // 2.75 s
  for (auto* c : coins) EXPECT_FLOAT_EQ(c->localScale().x, 0.f);
  EXPECT_EQ(levelend_detail::rectOf(coins[9]->gameObject()).anchoredPosition, (eng::Vec2{400, 840}));

  // A second play puts every coin back first.
  hand->GetTheReward();
  // Checked with no frame in between, so the reset has to happen inside the call itself.
  EXPECT_EQ(levelend_detail::rectOf(coins[3]->gameObject()).anchoredPosition, popup->initialPos[3]);
  EXPECT_EQ(engine.logs().count(eng::LogLevel::Exception), 0);
}

TEST_F(PopupTest, CoinsBeyondTheRecordedLayoutAreReportedAndLeftAlone) {
  coinCount = 12;
  build();
  EXPECT_EQ(popup->coinsAmount, 10);
  // Both reports are in the log before any play, so the layout is recorded at start-up and covers
  // indices 0 to 9.
  EXPECT_TRUE(engine.logs().containsPart("CoinReward: initialPos has no index 10"));
  EXPECT_TRUE(engine.logs().containsPart("CoinReward: initialPos has no index 11"));
  hand->GetTheReward();
  engine.advance(3);
  const auto& coins = popup->pileOfCoins->transform().children();
  EXPECT_FLOAT_EQ(coins[11]->localScale().x, 0.f);
  // Coin 11 was built at x = 11 × 10 = 110 and has not moved from there.
  EXPECT_EQ(levelend_detail::rectOf(coins[11]->gameObject()).anchoredPosition, (eng::Vec2{110, 0}));
  EXPECT_EQ(engine.logs().count(eng::LogLevel::Exception), 0);
}

}  // namespace
