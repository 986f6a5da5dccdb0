// Safe-area fitting: stretching a panel over the safe area, refitting when its size changes,
// shifting scrolling content once, and the top inset in reference units.
#include <gtest/gtest.h>

#include <cmath>

#include "core/safe_area/safe_area.hpp"
#include "core_test_support.hpp"
#include "engine/platform.hpp"
#include "engine/ui/ui.hpp"

using eng::Rect;
using eng::Vec2;
using eng::testing::TestEngine;

namespace {

::testing::AssertionResult near(Vec2 a, Vec2 b, float tol = 1e-4f) {
  if (std::abs(a.x - b.x) <= tol && std::abs(a.y - b.y) <= tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ") != (" << b.x << ", " << b.y << ")";
}

::testing::AssertionResult near(Rect a, Rect b, float tol = 0.05f) {
  if (std::abs(a.x - b.x) <= tol && std::abs(a.y - b.y) <= tol && std::abs(a.width - b.width) <= tol &&
      std::abs(a.height - b.height) <= tol) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "{" << a.x << ", " << a.y << ", " << a.width << ", " << a.height << "} != {"
                                       << b.x << ", " << b.y << ", " << b.width << ", " << b.height << "}";
}

eng::RectTransform& rectOf(eng::GameObject& g) { return static_cast<eng::RectTransform&>(g.transform()); }

class SafeAreaTest : public ::testing::Test {
protected:
  SafeAreaTest() { eng::screen().setMetrics(1080, 2400, 60); }

  // A full-screen canvas made for 1080 × 1920 holding a stretched panel with two children.
  SafeArea& build(bool scrolling, bool withScaler = true) {
    auto& canvas = engine.createObject("Canvas", nullptr, true);
    canvas.addComponent<eng::Canvas>();
    if (withScaler) canvas.addComponent<eng::CanvasScaler>().referenceResolution = {1080, 1920};
    auto& panel = engine.createObject("Panel", &canvas.transform(), true);
    panel.setActive(false);  // wake it once the children are in place
    rectOf(panel).anchorMin = {0, 0};
    rectOf(panel).anchorMax = {1, 1};
    rectOf(panel).sizeDelta = {};
    top = &rectOf(engine.createObject("Top", &panel.transform(), true));
    top->anchoredPosition = {10, 0};
    list = &rectOf(engine.createObject("List", &panel.transform(), true));
    list->anchoredPosition = {0, -300};
    auto& safe = panel.addComponent<SafeArea>();
    safe.isScrollingContent = scrolling;
    engine.logs().clear();
    panel.setActive(true);
    return safe;
  }

  TestEngine engine;
  eng::RectTransform* top = nullptr;
  eng::RectTransform* list = nullptr;
};

TEST_F(SafeAreaTest, FittingStretchesThePanelOverTheSafeAreaAndLogsIt) {
  struct Case {
    Rect safe;
    Vec2 min, max;
    const char* line;
  };
  const Case cases[] = {
      {{0, 0, 1080, 2400}, {0, 0}, {1, 1}, "(x:0.00, y:0.00, width:1080.00, height:2400.00)"},
      // A notch at the top and a gesture bar at the bottom.
      {{0, 48, 1080, 2252}, {0, 0.02f}, {1, 2300.f / 2400}, "(x:0.00, y:48.00, width:1080.00, height:2252.00)"},
      {{60, 0, 960, 2400}, {60.f / 1080, 0}, {1020.f / 1080, 1}, "(x:60.00, y:0.00, width:960.00, height:2400.00)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    eng::screen().setSafeArea(c.safe);
    SafeArea& safe = build(false);
    auto& panel = rectOf(safe.gameObject());
    EXPECT_TRUE(near(panel.anchorMin, c.min));
    EXPECT_TRUE(near(panel.anchorMax, c.max));
    EXPECT_TRUE(near(panel.anchoredPosition, {0, 0}));
    EXPECT_TRUE(near(panel.sizeDelta, {0, 0}));
    EXPECT_EQ(safe.lastSafeArea, c.safe);
    EXPECT_EQ(engine.logs().texts(eng::LogLevel::Info), std::vector<std::string>{c.line});
    engine.frames(1);
    EXPECT_TRUE(near(eng::screenRectOf(panel), c.safe));
    EXPECT_TRUE(near(top->anchoredPosition, {10, 0}));  // fitting leaves the children alone
    eng::current().destroyImmediate(safe.gameObject().transform().root().gameObject());
  }
}

TEST_F(SafeAreaTest, ASizeChangeRefitsOnlyWhenTheSafeAreaMoved) {
  eng::screen().setSafeArea({0, 0, 1080, 2300});
  SafeArea& safe = build(false);
  auto& panel = rectOf(safe.gameObject());
  engine.frames(2);  // frames with an unchanged layout refit nothing
  EXPECT_EQ(engine.logs().count(eng::LogLevel::Info), 1);

  // The window grows and the notch moves with it.
  eng::screen().setMetrics(1200, 2400, 60);
  eng::screen().setSafeArea({0, 0, 1200, 2280});
  engine.frames(2);
  EXPECT_TRUE(near(panel.anchorMax, {1, 0.95f}));
  EXPECT_EQ(engine.logs().texts(eng::LogLevel::Info).back(), "(x:0.00, y:0.00, width:1200.00, height:2280.00)");
  EXPECT_EQ(engine.logs().count(eng::LogLevel::Info), 2);
  EXPECT_TRUE(near(eng::screenRectOf(panel), {0, 0, 1200, 2280}));

  // A new safe area alone changes no size, so nothing is told.
  eng::screen().setSafeArea({0, 0, 1200, 2200});
  engine.frames(2);
  EXPECT_EQ(engine.logs().count(eng::LogLevel::Info), 2);
}

TEST_F(SafeAreaTest, ScrollingContentMovesDownOnceByTheTopInsetInReferenceUnits) {
  // 100 px of a 2400 px screen at a reference height of 1920 is 80 units.
  eng::screen().setSafeArea({0, 0, 1080, 2300});
  SafeArea& safe = build(true);
  auto& panel = rectOf(safe.gameObject());
  EXPECT_FLOAT_EQ(SafeArea::GetTopDistance(panel), 80.f);
  EXPECT_TRUE(near(top->anchoredPosition, {10, -80}));
  EXPECT_TRUE(near(list->anchoredPosition, {0, -380}));
  EXPECT_TRUE(safe.isContentShifted);
  EXPECT_TRUE(near(panel.anchorMax, {1, 1}));  // the panel itself is not fitted
  engine.frames(1);

  eng::screen().setMetrics(1080, 2340, 60);
  eng::screen().setSafeArea({0, 0, 1080, 2200});
  engine.frames(2);
  EXPECT_EQ(engine.logs().count(eng::LogLevel::Info), 2);  // applied, and logged
  EXPECT_EQ(safe.lastSafeArea, (Rect{0, 0, 1080, 2200}));
  EXPECT_TRUE(near(top->anchoredPosition, {10, -80}));
  EXPECT_TRUE(near(list->anchoredPosition, {0, -380}));
}

TEST_F(SafeAreaTest, WithoutACanvasNothingHappens) {
  eng::screen().setSafeArea({0, 0, 1080, 2300});
  auto& panel = engine.createObject("Loose", nullptr, true);
  rectOf(panel).anchorMax = {0.5f, 0.5f};
  auto& safe = panel.addComponent<SafeArea>();
  EXPECT_FALSE(safe.parentCanvas.alive());
  EXPECT_EQ(engine.logs().count(eng::LogLevel::Info), 0);
  EXPECT_EQ(safe.lastSafeArea, (Rect{}));
  EXPECT_TRUE(near(rectOf(panel).anchorMax, {0.5f, 0.5f}));
}

TEST_F(SafeAreaTest, ScrollingContentWithoutAScalerFailsClearlyAndShiftsNothing) {
  eng::screen().setSafeArea({0, 0, 1080, 2300});
  SafeArea& safe = build(true, false);
  EXPECT_FALSE(safe.isContentShifted);
  EXPECT_TRUE(near(top->anchoredPosition, {10, 0}));
  EXPECT_TRUE(engine.logs().containsPart("SafeArea.GetTopDistance: no CanvasScaler on \"Panel\" or above it"));
  EXPECT_EQ(safe.lastSafeArea, (Rect{}));  // tried again at the next size change
}

}  // namespace
