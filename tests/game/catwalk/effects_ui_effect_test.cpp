// UI effects on scene objects: the endless pulse, the scale sequence on real time, the rotational
// punch with its buzz, and the outfit feedback bars.
#include <gtest/gtest.h>

#include <cmath>

#include "catwalk/effects/ui_effect.hpp"
#include "catwalk/feedback/outfit_feedback.hpp"
#include "engine/platform.hpp"
#include "engine/tween.hpp"
#include "engine/ui/canvas.hpp"
#include "scenes/common/ui_effect_presets.hpp"
#include "scenes/gameplay/feedback_bars.hpp"
#include "tests/game/catwalk/run_fixtures.hpp"

using eng::testing::TestEngine;

namespace {

// For a unit quaternion, w is the cosine of half the rotation angle, so twice its arccosine,
// turned into degrees, is the angle. A turn of 30 degrees has w of about 0.966 and gives back 30.
// The abs makes q and -q, which are the same rotation, read alike, and the min keeps a w rounded
// slightly above 1 from turning acos into NaN. The direction of the turn is lost.
float angleFromRest(const eng::Transform& t) {
  const eng::Quat q = t.localRotation();
  return 2.f * std::acos(std::min(1.f, std::abs(q.w))) * 57.2957795f;
}

// `fx` stays null until a test calls make(), so that call has to come before scale() or any use of
// the effect.
class UIEffectTest : public ::testing::Test {
protected:
  // An inactive object with the effect, configured by `setup` before it is ever shown.
  UIEffect& make(const std::function<void(UIEffect&)>& setup) {
    runtest::loadScene(engine, [&](eng::SceneBuilder& b) {
      auto& o = b.create("Button");
      fx = &o.addComponent<UIEffect>();
      setup(*fx);
      o.setActive(false);
    });
    return *fx;
  }
  // Reads x alone, so these tests would not notice y or z scaling differently.
  float scale() const { return fx->transform().localScale().x; }

  TestEngine engine;
  UIEffect* fx = nullptr;
};

// One leg of the pulse takes 0.55 s after a delay of 0.1 s: 1 to 0.85 by 0.65 s, and back to 1 by
// 1.2 s.
TEST_F(UIEffectTest, PulseLoopsBetweenOneAndPointEightFiveAndRestartsFromOneOnEachActivation) {
  make([](UIEffect& e) { e.playOnEnable = false; });
  auto& tweens = engine.subsystem<eng::Tweens>();
  fx->gameObject().setActive(true);
  EXPECT_EQ(scale(), 1.f);
  EXPECT_TRUE(fx->pulseTween.active());
  engine.advance(0.1 + 0.55);
  EXPECT_NEAR(scale(), 0.85f, 1e-3);
  engine.advance(0.55);
  EXPECT_NEAR(scale(), 1.f, 1e-3);
  // Stops partway down the second shrinking leg. The two ASSERTs make sure the scale is clear of
  // both ends, because otherwise a jump to an end value on deactivation could go unnoticed below.
  engine.advance(0.3);
  const float midway = scale();
  ASSERT_GT(midway, 0.86f);
  ASSERT_LT(midway, 0.99f);

  // A copied handle, so the old tween can still be questioned apart from whatever the field holds
  // after deactivation.
  const eng::Tween first = fx->pulseTween;
  fx->gameObject().setActive(false);
  // Killed where it was: no jump to an end value, no completion.
  EXPECT_FALSE(first.active());
  EXPECT_FALSE(first.isComplete());
  EXPECT_FALSE(fx->pulseTween.active());
  // Half a second would move the scale visibly if anything were still driving it.
  engine.advance(0.5);
  EXPECT_EQ(scale(), midway);
  EXPECT_EQ(tweens.activeCount(), 0u);

  // Reactivation puts the scale back to 1 at once instead of resuming from midway, and the count
  // of 1 shows that no second pulse is stacked on the first.
  fx->gameObject().setActive(true);
  EXPECT_EQ(scale(), 1.f);
  EXPECT_EQ(tweens.activeCount(), 1u);
  engine.advance(0.05);
  EXPECT_EQ(scale(), 1.f);  // still in the 0.1 s delay
  // At 0.35 s the pulse is 0.25 s past its delay and must be shrinking.
  engine.advance(0.3);
  EXPECT_LT(scale(), 1.f);
}

TEST_F(UIEffectTest, SequenceSkipsStepsWithoutDurationAndEndsOnTheLastScale) {
  make([](UIEffect& e) {
    e.playOnEnable = true;
    // Each entry reads as ease, start scale, end scale and seconds. The middle one has no
    // duration, so its scales of 5 and 6 must never appear.
    e.effects = {{eng::Ease::Linear, 0.8f, 1.2f, 0.2f}, {eng::Ease::Linear, 5.f, 6.f, 0.f},
                 {eng::Ease::Linear, 1.2f, 1.f, 0.1f}};
  });
  fx->gameObject().setActive(true);
  EXPECT_EQ(scale(), 0.8f);
  EXPECT_FALSE(fx->pulseTween.active());
  // Sampled on each check of the loop, so even a single frame at scale 5 would be caught.
  float largest = 0;
  const std::int64_t from = engine.time().frame();
  engine.runUntil([&] {
    largest = std::max(largest, scale());
    return engine.routineCount() == 0;
  }, 2);
  EXPECT_EQ(engine.routineCount(), 0u);
  // The skipped step never set its start scale of 5.
  EXPECT_NEAR(largest, 1.2f, 1e-3);
  EXPECT_NEAR(scale(), 1.f, 1e-4);
  // 0.3 s of waits (at least a frame each) plus one frame per step.
  const int frames = int(engine.time().frame() - from);
  // At 60 frames a second the 0.3 s make 18 frames, and 3 more for the three entries give 21. The
  // upper bound leaves two frames for rounding in the waits.
  EXPECT_GE(frames, 18 + 3);
  EXPECT_LE(frames, 18 + 3 + 2);
}

TEST_F(UIEffectTest, EachPlayStartsAnotherRunOfTheSequence) {
  make([](UIEffect& e) {
    e.playOnEnable = true;
    e.effects = {{eng::Ease::Linear, 0.5f, 1.f, 1.f}};
  });
  fx->gameObject().setActive(true);
  // Halfway through the 1 s step the scale is well above 0.5, so reading exactly 0.5 after
  // PlayEffect() shows that the new run applies its start scale immediately. The first run is not
  // cancelled, hence two routines.
  engine.advance(0.5);
  fx->PlayEffect();
  EXPECT_EQ(engine.routineCount(), 2u);
  EXPECT_EQ(scale(), 0.5f);
  fx->gameObject().setActive(false);  // the runs stop with the object
  EXPECT_EQ(engine.routineCount(), 0u);
}

TEST_F(UIEffectTest, SequenceScalesOnRealTimeWhileItsPacingWaitsOnGameTime) {
  make([](UIEffect& e) {
    e.playOnEnable = true;
    e.effects = {{eng::Ease::Linear, 0.f, 1.f, 0.2f}, {eng::Ease::Linear, 2.f, 3.f, 0.2f}};
  });
  // With game time frozen, only real time advances. The 0.5 s that follow are enough for the 0.2 s
  // scaling of the first step but count nothing towards the wait that leads to the second.
  engine.time().setScale(0);
  engine.frames(1);
  fx->gameObject().setActive(true);
  engine.advance(0.5);
  // The first step ran to its end during the pause; the second waits for game time to move.
  EXPECT_NEAR(scale(), 1.f, 1e-4);
  EXPECT_EQ(engine.routineCount(), 1u);
  engine.time().setScale(1);
  // 0.25 s of game time covers the 0.2 s wait, so the second step has set its start scale of 2.
  // Another 0.3 s brings it to 3 and ends the routine.
  engine.advance(0.25);
  EXPECT_GE(scale(), 2.f);
  engine.advance(0.3);
  EXPECT_NEAR(scale(), 3.f, 1e-4);
  EXPECT_EQ(engine.routineCount(), 0u);
}

// The object is already active when a test body begins, with `playOnEnable` set so that the pulse
// does not start. The shakes under test are the ones the tests call themselves.
class ShakeTest : public UIEffectTest {
protected:
  void SetUp() override {
    make([](UIEffect& e) {
      e.playOnEnable = true;
      e.shakeP = {{0, 0, 30}, 0.6f, 6, 0.5f};
    });
    fx->gameObject().setActive(true);
  }
};

TEST_F(ShakeTest, ShakeOnADisabledEffectOnlyResetsTheRotation) {
  // Tilted first, so that the return to rest is a visible result of Shake() and not merely the
  // starting state.
  fx->transform().setLocalEulerAngles({0, 0, 40});
  fx->setEnabled(false);
  const int buzzes = eng::device().vibrations();
  fx->Shake();
  EXPECT_EQ(angleFromRest(fx->transform()), 0.f);
  EXPECT_FALSE(fx->shakeTween.active());
  EXPECT_EQ(eng::device().vibrations(), buzzes);
  // Still at rest later, which rules out a shake that started without being stored in
  // `shakeTween`.
  engine.advance(0.3);
  EXPECT_EQ(angleFromRest(fx->transform()), 0.f);
}

TEST_F(ShakeTest, ASecondShakeKillsTheFirstWhereItIsAndStartsFromRest) {
  // A twin shaken once, from rest, at the moment of the second shake.
  auto& twinObject = engine.createObject("Twin");
  // The twin serves as the reference motion. If the second shake took the leftover tilt of the
  // first as its base, the two rotations would part within the frames compared below.
  UIEffect& twin = twinObject.addComponent<UIEffect>();
  twin.playOnEnable = true;
  twin.shakeP = fx->shakeP;
  fx->Shake();
  engine.advance(0.1);
  // Confirms that the first shake has really turned the object; without that, the zero angle after
  // the second call would prove nothing.
  EXPECT_GT(angleFromRest(fx->transform()), 1.f);
  const eng::Tween first = fx->shakeTween;
  fx->Shake();
  twin.Shake();
  EXPECT_FALSE(first.active());
  EXPECT_FALSE(first.isComplete());
  EXPECT_EQ(angleFromRest(fx->transform()), 0.f);
  float peak = 0;
  // Thirty frames are 0.5 s, most of the 0.6 s shake. The peak is tracked because two objects that
  // both stood still would also match in every frame.
  for (int i = 0; i < 30; ++i) {
    engine.frames(1);
    EXPECT_EQ(fx->transform().localRotation(), twin.transform().localRotation()) << i;
    peak = std::max(peak, angleFromRest(fx->transform()));
  }
  EXPECT_GT(peak, 20.f);
  // Takes the total to 0.9 s, past the end of the shake, where the rotation must be exactly the
  // identity with no residue.
  engine.advance(0.4);
  EXPECT_TRUE(fx->shakeTween.isComplete());
  EXPECT_EQ(fx->transform().localRotation(), eng::Quat::identity());
}

TEST_F(ShakeTest, TheBuzzFollowsTheVibrationSwitch) {
  struct Case {
    int stored;  // "Vibrate": 0 or absent is on
    int buzzes;
  };
  for (Case c : {Case{0, 1}, Case{1, 0}}) {
    engine.settings().setInt("Vibrate", c.stored);
    // The counter keeps adding up across the two cases, so each one compares against its own
    // starting count. The switch silences the buzz only: the tween must run in both.
    const int before = eng::device().vibrations();
    fx->Shake();
    EXPECT_EQ(eng::device().vibrations() - before, c.buzzes) << c.stored;
    EXPECT_TRUE(fx->shakeTween.active());
  }
}

TEST_F(UIEffectTest, ActivationShakesAndBuzzesBeforeItsSequence) {
  make([](UIEffect& e) {
    e.playOnEnable = false;
    e.doShake = true;
    e.shakeP = {{0, 0, 20}, 0.4f, 4, 1.f};
  });
  fx->gameObject().setActive(true);
  // An absolute count, unlike the differences taken above, so it relies on the device counter
  // starting at zero for this test.
  EXPECT_EQ(eng::device().vibrations(), 1);
  EXPECT_TRUE(fx->shakeTween.active());
  // The shake turns the object and the pulse scales it, so the two run side by side and neither
  // replaces the other.
  EXPECT_TRUE(fx->pulseTween.active());
}

TEST(UIEffectPresets, APopInBuiltActiveRunsFromTheSceneAndAPulseStartsAtOnce) {
  TestEngine engine;
  UIEffect* pop = nullptr;
  UIEffect* pulse = nullptr;
  runtest::loadScene(engine, [&](eng::SceneBuilder& b) {
    pop = &addUIEffectPopIn(b.create("Title"), true);
    pulse = &addUIEffectPulse(b.create("Play"));
  });
  // One buzz for both presets together, already counted when the scene has been loaded, with no
  // activation by the test.
  EXPECT_EQ(eng::device().vibrations(), 1);
  EXPECT_TRUE(pulse->pulseTween.active());
  EXPECT_FALSE(pop->pulseTween.active());
  EXPECT_LT(pop->transform().localScale().x, 1.f);
  engine.advance(1);
  EXPECT_NEAR(pop->transform().localScale().x, 1.f, 1e-4);
  EXPECT_EQ(pop->transform().localRotation(), eng::Quat::identity());
}

// ---- outfit feedback bars ---------------------------------------------------------------------

class FeedbackTest : public ::testing::Test {
protected:
  // The builder supplies the first pair of bars and the loop starts at 1, so `copies` of 1 adds
  // nothing and 2 adds one extra player bar. The extra's fill image sits on the same object as its
  // controller.
  void build(int copies = 1) {
    runtest::loadScene(engine, [copies, this](eng::SceneBuilder& b) {
      auto& canvas = b.create("Canvas", nullptr, true);
      canvas.addComponent<eng::Canvas>();
      bars = buildOutfitFeedbackBars(b, canvas);
      for (int i = 1; i < copies; ++i) {
        auto& extra = b.create("ExtraPlayerBar", &canvas.transform(), true);
        extra.addComponent<PlayerOutfitFeedbackController>().progressFill = &extra.addComponent<eng::Image>();
      }
    });
  }
  // Counts lines whose whole text matches, by adding each comparison as 0 or 1.
  int lines() {
    int n = 0;
    for (const auto& l : engine.logs().lines()) n += l.text == "Update Player Feedback Ui";
    return n;
  }
  TestEngine engine;
  OutfitFeedbackBars bars;
};

TEST_F(FeedbackTest, FiveStepsFillAnEmptyBarAndASixthChangesNothing) {
  build();
  eng::Image& fill = *bars.player->progressFill;
  ASSERT_EQ(fill.fillAmount(), 0.f);
  // Each step adds a fifth of the bar. The sixth call leaves the fill at 1 but still writes its
  // log line, which is why six lines are expected.
  for (int i = 0; i < 5; ++i) PlayerOutfitFeedbackController::instance->updateFeedbackProgress();
  EXPECT_EQ(fill.fillAmount(), 1.f);
  PlayerOutfitFeedbackController::instance->updateFeedbackProgress();
  EXPECT_EQ(fill.fillAmount(), 1.f);
  EXPECT_EQ(lines(), 6);
  // The other bar is untouched.
  EXPECT_EQ(bars.npc->progressFill->fillAmount(), 0.f);
}

TEST_F(FeedbackTest, AStepFromNineTenthsFillsTheBarAndBothClassesWriteTheSameLine) {
  build();
  // A fifth on top of 0.9 would be 1.1, so this checks that the fill is capped at exactly 1.
  bars.npc->progressFill->setFillAmount(0.9f);
  NpcOutfitFeedbackController::instance->updateFeedbackProgress();
  EXPECT_EQ(bars.npc->progressFill->fillAmount(), 1.f);
  EXPECT_EQ(lines(), 1);
}

TEST_F(FeedbackTest, ALaterCopyDestroysItsObjectAndTheSlotEmptiesWithTheScene) {
  build(2);
  // The first controller keeps the slot and the later one goes, which leaves a single controller
  // in the scene. Loading another scene must then empty both slots, or they would refer to
  // destroyed objects.
  EXPECT_EQ(PlayerOutfitFeedbackController::instance.get(), bars.player);
  EXPECT_EQ(engine.findObjectsOfType<PlayerOutfitFeedbackController>().size(), 1u);
  runtest::loadScene(engine, [](eng::SceneBuilder& b) { b.create("Empty"); });
  EXPECT_FALSE(PlayerOutfitFeedbackController::instance);
  EXPECT_FALSE(NpcOutfitFeedbackController::instance);
}

}  // namespace
