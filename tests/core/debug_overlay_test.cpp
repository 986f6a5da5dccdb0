// Developer aids: the on-screen log with its toggle, and the frame-rate meter drawn through the
// immediate-mode GUI.
#include <gtest/gtest.h>

#include "core/debug/devlogger.hpp"
#include "core/debug/fps_helper.hpp"
#include "core_test_support.hpp"
#include "engine/platform.hpp"
#include "engine/ui/ui.hpp"

using core_test::playScene;
using eng::testing::TestEngine;

namespace {

// The overlay as the scene data lays it out: a canvas holding the message and the toggle's caption.
Devlogger& addOverlay(eng::SceneBuilder& b, const char* name) {
  auto& root = b.create(name, nullptr, true);
  root.addComponent<eng::Canvas>();
  auto& logger = root.addComponent<Devlogger>();
  logger.msg = b.create("Msg", &root.transform(), true).addComponent<eng::Text>();
  logger.buttonText = b.create("ButtonText", &root.transform(), true).addComponent<eng::Text>();
  logger.buttonText->text = "Close Log";
  return logger;
}

// Built after the second overlay in the same scene: sees what that overlay's creation step left.
struct AfterProbe : eng::Component {
  eng::Ref<Devlogger> watched;
  bool watchedAlive = true;
  void awake() override { watchedAlive = watched.alive(); }
};

TEST(DevloggerTest, ShowsTheLastMessageAndToggles) {
  TestEngine engine;
  Devlogger* logger = nullptr;
  playScene(engine, "A", [&](eng::SceneBuilder& b) { logger = &addOverlay(b, "Overlay"); });
  EXPECT_EQ(Devlogger::instance.get(), logger);
  Devlogger::Log("first", false);
  Devlogger::Log("second", true);
  EXPECT_EQ(logger->msg->text, "second");

  logger->ToggleLogger();
  EXPECT_FALSE(logger->msg->gameObject().activeSelf());
  EXPECT_EQ(logger->buttonText->text, "Open Log");
  logger->ToggleLogger();
  EXPECT_TRUE(logger->msg->gameObject().activeSelf());
  EXPECT_EQ(logger->buttonText->text, "Close Log");
}

TEST(DevloggerTest, ASecondOverlayInALaterSceneRemovesItselfAtOnce) {
  TestEngine engine;
  Devlogger* first = nullptr;
  playScene(engine, "A", [&](eng::SceneBuilder& b) { first = &addOverlay(b, "Overlay"); });
  Devlogger::Log("kept", false);

  AfterProbe* probe = nullptr;
  playScene(engine, "B", [&](eng::SceneBuilder& b) {
    Devlogger& second = addOverlay(b, "Overlay2");
    probe = &b.create("Probe").addComponent<AfterProbe>();
    probe->watched = second;
  });
  EXPECT_FALSE(probe->watchedAlive);  // gone before the next object's creation step
  EXPECT_EQ(Devlogger::instance.get(), first);
  ASSERT_TRUE(Devlogger::instance.alive());  // the first survived the scene load
  EXPECT_EQ(engine.findObjectsOfType<Devlogger>().size(), 1u);
  Devlogger::Log("still here", false);
  EXPECT_EQ(first->msg->text, "still here");
}

TEST(DevloggerTest, LoggingWithoutAnOverlayFailsClearly) {
  TestEngine engine;
  EXPECT_THROW(Devlogger::Log("nobody", false), eng::MissingReference);
}

class FpsHelperTest : public ::testing::Test {
protected:
  FpsHelperTest() {
    eng::screen().setMetrics(1080, 2400, 60);
    eng::ui();  // the GUI runs without any canvas
  }
  const eng::GuiItem& drawn() {
    const auto& items = eng::ui().guiItems();
    EXPECT_EQ(items.size(), 1u);
    return items.at(0);
  }
  TestEngine engine;
};

TEST_F(FpsHelperTest, TheButtonSitsTopLeftHalfTheWidthAndAFortiethHigh) {
  auto& meter = engine.createObject("Fps").addComponent<FpsHelper>();
  EXPECT_EQ(FpsHelper::Instance().get(), &meter);
  EXPECT_EQ(meter.buttonRect, (eng::Rect{0, 0, 540, 60}));
  EXPECT_EQ(meter.style.fontSize, 60);
  EXPECT_EQ(meter.style.alignment, eng::TextAnchor::MiddleLeft);
  EXPECT_EQ(meter.style.textColor, (eng::Color{1, 0, 0, 1}));
  meter.setRectButton(1081, 2439);  // integer divisions drop the remainder
  EXPECT_EQ(meter.buttonRect, (eng::Rect{0, 0, 540, 60}));
  EXPECT_EQ(meter.style.fontSize, 60);

  engine.frames(1);
  const eng::GuiItem& item = drawn();
  EXPECT_EQ(item.kind, eng::GuiItem::Kind::Button);
  EXPECT_EQ(item.rect, (eng::Rect{0, 2340, 540, 60}));  // the top edge of the screen
  EXPECT_EQ(item.style.fontSize, 60);
}

TEST_F(FpsHelperTest, SmoothedTimeRateAndAverageAreDrawnAndAPressRestartsTheAverage) {
  auto& meter = engine.createObject("Fps").addComponent<FpsHelper>();
  engine.frames(1);
  // The smoothing starts from 0, so the first values overstate the rate.
  EXPECT_NEAR(meter.fps, 600.f, 1.f);
  engine.frames(299);
  EXPECT_EQ(meter.avgSampleCount, 300);
  EXPECT_NEAR(meter.avgFps, 65.4f, 0.1f);  // the early values still weigh in
  EXPECT_NEAR(meter.frameMs, 16.667f, 0.01f);

  engine.tapAt({100, 2370});
  EXPECT_EQ(meter.avgSampleCount, 0);
  EXPECT_EQ(meter.avgFps, 0.f);
  engine.frames(1);
  EXPECT_EQ(drawn().text, " 16.7ms 060fps 060.0Avg");
  EXPECT_EQ(drawn().style.textColor, (eng::Color{0, 1, 0, 1}));
  EXPECT_EQ(meter.avgSampleCount, 1);

  engine.tapAt({700, 2370});  // beside the button
  EXPECT_EQ(meter.avgSampleCount, 2);
}

TEST_F(FpsHelperTest, TheAverageTurnsGreenOnlyAboveFiftyFive) {
  auto& meter = engine.createObject("Fps").addComponent<FpsHelper>();
  struct Case {
    float fps;
    eng::Color colour;
  };
  for (Case c : {Case{55.0f, {1, 0, 0, 1}}, Case{55.1f, {0, 1, 0, 1}}, Case{30.f, {1, 0, 0, 1}}}) {
    SCOPED_TRACE(c.fps);
    meter.ResetAvgFps();
    meter.UpdateCumulativeMovingAverageFPS(c.fps);
    EXPECT_EQ(meter.avgSampleCount, 1);
    EXPECT_FLOAT_EQ(meter.avgFps, c.fps);
    EXPECT_EQ(meter.style.textColor, c.colour);
  }
  meter.ResetAvgFps();
  meter.UpdateCumulativeMovingAverageFPS(50.f);
  meter.UpdateCumulativeMovingAverageFPS(70.f);
  EXPECT_FLOAT_EQ(meter.avgFps, 60.f);
}

// Makes the meter in its per-frame step, after this frame's start phase: it is drawn once before
// it ever measured a frame.
struct LateMaker : eng::Component {
  eng::Ref<FpsHelper> made;
  void update() override {
    if (!made) made = eng::current().createObject("Fps").addComponent<FpsHelper>();
  }
};

TEST_F(FpsHelperTest, ADrawBeforeAnyMeasuredFrameLeavesTheAverageAlone) {
  auto& maker = engine.createObject("Maker").addComponent<LateMaker>();
  engine.frames(1);
  ASSERT_TRUE(maker.made.alive());
  EXPECT_EQ(drawn().text, " 00.0ms 000fps 000.0Avg");
  EXPECT_EQ(maker.made->avgSampleCount, 0);
  engine.frames(1);
  EXPECT_EQ(maker.made->avgSampleCount, 1);
  EXPECT_NEAR(maker.made->avgFps, 600.f, 1.f);
}

}  // namespace
