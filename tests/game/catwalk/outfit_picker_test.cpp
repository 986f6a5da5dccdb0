// The outfit picker on a mid platform: the 4 s bar, taps that dress the model and move the Apply
// button, one apply per platform, the option pictures and the suggestion highlight.
#include <gtest/gtest.h>

#include "core/player_data.hpp"
#include "tests/game/catwalk/outfit_run_scene.hpp"

using eng::testing::TestEngine;
using outfittest::RunScene;

namespace {

class OutfitPickerTest : public ::testing::Test {
protected:
  void SetUp() override { PlayerData::isTutorial = false; }
  void TearDown() override { PlayerData::isTutorial = false; }

  // Hair (kind 3) grades 2, 5, 8 and shoes (kind 1) grades 0, 9, 4.
  void build() {
    Cards level = runtest::makeLevel({3, 1}, {THREE, SIX, NINE});
    *level.points(1) = {ONE, TEN, FIVE};
    scene.build({level});
  }
  bool open() const { return scene.picker->gameObject().activeSelf(); }
  float fill() const { return scene.picker->fillTimeSprite->fillAmount(); }
  std::vector<bool> appliesShown() const {
    std::vector<bool> out;
    for (auto& b : scene.picker->btnApplys) out.push_back(b->gameObject().activeSelf());
    return out;
  }

  TestEngine engine;
  RunScene scene{engine};
};

// Frames the bar needs to reach 0 at a fixed frame time, in the engine's own arithmetic (the
// clock counts whole microseconds; frame time is a float).
int framesToEmpty(double dt) {
  const float delta = float(std::int64_t(dt * 1e6 + 0.5)) * 1e-6f;
  float fill = 1.f;
  int n = 0;
  while (fill > 0) {
    fill = std::max(0.f, fill - CombineUiController::kFillPerSecond * delta);
    ++n;
  }
  return n;
}

TEST(OutfitPickerTimer, TheBarEmptiesInFourSecondsAndClosesOnTheFirstFrameAtZero) {
  for (double dt : {1.0 / 60, 0.1, 0.3}) {
    SCOPED_TRACE(dt);
    TestEngine engine;
    RunScene scene{engine};
    Cards level = runtest::makeLevel({3}, {THREE, SIX, NINE});
    scene.build({level});
    CombineUiController& picker = *scene.picker;
    // NPC delay 1 s then option 0; the apply draws option 1 since nothing was tapped.
    engine.random().script({1.0, 0, 1});
    scene.enterPlatform(3);
    ASSERT_TRUE(picker.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(picker.fillTimeSprite->fillAmount(), 1.f);
    const std::int64_t from = engine.time().frame();
    float last = 1.f;
    engine.runUntil([&] {
      if (!picker.gameObject().activeSelf()) return true;
      last = picker.fillTimeSprite->fillAmount();
      return false;
    }, 1000 * dt, {.dt = dt});
    const int frames = int(engine.time().frame() - from);
    // It closes in the frame after the one that brought it to 0, about 4 s after opening.
    EXPECT_EQ(last, 0.f);
    EXPECT_EQ(frames, framesToEmpty(dt) + 1);
    EXPECT_GE(frames * dt, 4.0);
    EXPECT_LE(frames * dt, 4.0 + 2.01 * dt);
    EXPECT_TRUE(picker.isDecided);
    EXPECT_EQ(scene.playedCount("Apply"), 1);
    EXPECT_EQ(scene.playerOutfit->numberScore, std::vector<int>{5});
    EXPECT_EQ(scene.playerModel.shownItem(0, 3), 1);
    EXPECT_EQ(scene.npcOutfit->numberScore, std::vector<int>{2});
    EXPECT_EQ(engine.random().scriptedLeft(), 0u);
  }
}

TEST_F(OutfitPickerTest, ApplyTappedInTheFrameTheBarRunsOutGivesOneApply) {
  build();
  engine.random().script({0.5});  // the NPC's delay
  scene.enterPlatform(3);
  ASSERT_TRUE(scene.tapOption(2));
  ASSERT_TRUE(engine.runUntil([&] { return !(fill() > 0); }, 10));
  ASSERT_TRUE(open());  // the bar is at 0; this frame's timer step would close it
  const int hapticsBefore = scene.haptics->emphasisCount();
  EXPECT_TRUE(scene.tapApply(2));
  engine.frames(30);
  EXPECT_FALSE(open());
  EXPECT_EQ(scene.playedCount("Apply"), 1);
  EXPECT_EQ(scene.playerOutfit->numberScore, std::vector<int>{8});
  // The Apply tap's pulse and the apply step's.
  EXPECT_EQ(scene.haptics->emphasisCount(), hapticsBefore + 2);
  EXPECT_EQ(scene.haptics->emphases().back(), std::make_pair(0.85f, 0.05f));
}

TEST_F(OutfitPickerTest, TapsDressTheModelAndTheLatestTapIsApplied) {
  build();
  engine.random().script({1.5, 0});  // the NPC's delay and pick
  scene.enterPlatform(3);
  EXPECT_EQ(appliesShown(), (std::vector<bool>{false, false, false}));
  ASSERT_TRUE(scene.tapOption(0));
  EXPECT_EQ(scene.playerModel.shownItem(0, 3), 0);
  EXPECT_EQ(appliesShown(), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(PlayerEmojiController::instance->hairScore, 3);
  ASSERT_TRUE(scene.tapOption(2));
  EXPECT_EQ(scene.playerModel.shownItem(0, 3), 2);
  EXPECT_EQ(appliesShown(), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(PlayerEmojiController::instance->hairScore, 9);
  EXPECT_EQ(scene.playedCount("Chose"), 2);
  EXPECT_TRUE(engine.logs().contains("Hereeeee 0"));
  EXPECT_TRUE(engine.logs().contains("Hereeeee 2"));
  EXPECT_TRUE(scene.playerOutfit->numberScore.empty());  // worn, not yet scored

  engine.advance(1.0);
  ASSERT_TRUE(scene.tapApply(2));
  EXPECT_FALSE(open());
  EXPECT_EQ(scene.playerOutfit->numberScore, std::vector<int>{8});
  EXPECT_EQ(engine.random().scriptedLeft(), 1u);  // no option drawn for the player

  // The next platform starts from a full bar with every Apply button hidden.
  engine.advance(2.0);
  engine.random().script({1.5, 0, 0});
  scene.enterPlatform(1);
  EXPECT_TRUE(open());
  EXPECT_FALSE(scene.picker->isDecided);
  EXPECT_FLOAT_EQ(fill(), 1.f);
  EXPECT_EQ(appliesShown(), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(scene.picker->options[0]->currentIndex, 1);
}

TEST_F(OutfitPickerTest, ATappedOptionIsAppliedAtTimeOut) {
  build();
  engine.random().script({0.2, 1});
  scene.enterPlatform(1);
  ASSERT_TRUE(scene.tapOption(1));
  engine.advance(4.2);
  EXPECT_FALSE(open());
  EXPECT_EQ(scene.playerOutfit->numberScore, std::vector<int>{9});
  EXPECT_EQ(scene.playerModel.shownItem(0, 1), 1);
}

TEST_F(OutfitPickerTest, OptionPicturesComeFromTheLevelAndStayWhenAKindHasTooFew) {
  Cards level = runtest::makeLevel({3, 1});
  std::vector<eng::SpriteRef> hair;
  for (int k = 0; k < 3; ++k) hair.push_back(eng::assets().addSprite("hair" + std::to_string(k), eng::PixelImage{}));
  *level.pictures(3) = hair;
  level.pictures(1)->resize(2);  // too few for the three options
  scene.build({level});
  engine.random().script({1.0, 0, 0});
  scene.enterPlatform(3);
  const eng::Image* images[] = {&*scene.picker->fOptionAvatar, &*scene.picker->sOptionAvatar,
                                &*scene.picker->tOptionAvatar};
  for (int k = 0; k < 3; ++k) EXPECT_EQ(images[k]->sprite, hair[std::size_t(k)]) << k;
  engine.advance(4.2);
  engine.random().script({1.0, 0, 0});
  scene.enterPlatform(1);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(images[k]->sprite, hair[std::size_t(k)]) << k;
  // Choosing still works.
  ASSERT_TRUE(scene.tapOption(1));
  ASSERT_TRUE(scene.tapApply(1));
  EXPECT_EQ(scene.playerOutfit->numberScore.size(), 2u);
}

TEST_F(OutfitPickerTest, SuggestionModeHighlightsTheFirstBestOption) {
  Cards level = runtest::makeLevel({4}, {FIVE, NINE, NINE});
  scene.build({level});
  scene.highlights[2]->gameObject().setActive(true);  // left over from an earlier platform
  PlayerData::isTutorial = true;
  engine.random().script({1.0});
  scene.enterPlatform(4);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(scene.highlights[std::size_t(k)]->gameObject().activeSelf(), k == 1) << k;
}

TEST_F(OutfitPickerTest, ApplyPulsesOnlyWhenVibrationIsOn) {
  for (bool vibrate : {true, false}) {
    SCOPED_TRACE(vibrate);
    build();
    engine.settings().setInt("Vibrate", vibrate ? 0 : 1);
    engine.random().script({1.0});
    scene.enterPlatform(3);
    ASSERT_TRUE(scene.tapOption(0));
    const int before = scene.haptics->emphasisCount();
    ASSERT_TRUE(scene.tapApply(0));
    // The Apply tap and the apply step each pulse once when vibration is on.
    EXPECT_EQ(scene.haptics->emphasisCount() - before, vibrate ? 2 : 0);
  }
}

}  // namespace
