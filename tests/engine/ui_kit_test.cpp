// The UI kit: where its placed objects land at every window shape (the canvas grows on the side
// with room to spare), which of its pieces take taps, and bound buttons whose target is gone.
#include "engine/ui/ui_kit.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/engine.hpp"
#include "engine/platform.hpp"
#include "engine/rect_of.hpp"
#include "engine/testing/test_engine.hpp"
#include "engine/ui/ui.hpp"

using namespace eng;
using eng::testing::TestEngine;
namespace ui = eng::uikit;

namespace {

::testing::AssertionResult sameRect(Rect a, Rect b) {
  // Positions pass through scale division and anchor fractions, so exact float equality would fail
  // on rounding. The slack is in canvas units.
  const float tol = 0.05f;
  if (std::abs(a.x - b.x) <= tol && std::abs(a.y - b.y) <= tol && std::abs(a.width - b.width) <= tol &&
      std::abs(a.height - b.height) <= tol) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "{" << a.x << ", " << a.y << ", " << a.width << ", " << a.height << "} != {"
                                       << b.x << ", " << b.y << ", " << b.width << ", " << b.height << "}";
}

// Measures from the canvas's lower-left corner with y upwards, in canvas units, so the expected
// numbers hold whatever the pixel size of the window.
Rect placed(GameObject& o) { return canvasRectOf(rectOf(o)); }

struct Counter : Component {
  int taps = 0;
  void tap() { ++taps; }
};

class UiKitTest : public ::testing::Test {
protected:
  TestEngine engine;
  SceneBuilder b{engine};
};

TEST_F(UiKitTest, PlacedObjectsKeepTheirEdgeOrCentreAtEveryWindowShape) {
  auto& canvas = ui::canvas(b, "Ui", nullptr, 0);
  auto& box = ui::box(b, "Box", canvas, {100, 200, 300, 400});
  auto& punch = ui::centredBox(b, "Punch", canvas, {100, 200, 300, 400});
  auto& middle = ui::centred(b, "Middle", canvas, {50, -100}, {200, 100});
  auto& cover = ui::stretch(b, "Cover", canvas);
  // Anchor and pivot are both the top-right corner, so the object's own corner sits 20 in and 30
  // down from the canvas's. On 1080 x 1920 its lower-left lands at (960, 1830).
  auto& corner = ui::anchored(b, "Corner", canvas, {1, 1}, {1, 1}, {-20, -30}, {100, 60});
  // A top bar laid out at the reference width, then spread over the window: its left item keeps
  // to the left, the right one to the right edge and the middle one to the middle.
  auto& bar = ui::anchored(b, "Bar", canvas, {0.5f, 1}, {0.5f, 1}, {0, -24}, {1080, 130});
  auto& left = ui::box(b, "Left", bar, {30, 5, 120, 120});
  auto& mid = ui::box(b, "Mid", bar, {330, 12, 420, 106});
  auto& right = ui::box(b, "Right", bar, {770, 10, 280, 110});
  // The children were placed in a 1080-wide bar. Once the bar spans the window its width varies,
  // so each pin below is told the size the layout was drawn for.
  ui::spanWidth(bar);
  // The box runs from 330 to 750, so its middle is 540, exactly half of 1080, and it keeps no
  // offset from the centre. On a 1440-wide canvas its left edge is 720 - 210 = 510.
  ui::pin(mid, {0.5f, 0}, {ui::kReferenceWidth, 130});
  // The right edge was at 1050, 30 short of 1080, and that gap is kept: x becomes W - 310, or 1130
  // on a 1440-wide canvas.
  ui::pin(right, {1, 0}, {ui::kReferenceWidth, 130});

  struct Shape {
    int w, h;
    float canvasW, canvasH;
  };
  // The smaller of the width and height scales wins, so the canvas never drops below 1080 x 1920.
  // For 720 x 960 the scales are 0.667 and 0.5; dividing by 0.5 gives 1440 x 1920, with the spare
  // room in the width.
  const Shape shapes[] = {
      {540, 960, 1080, 1920}, {720, 960, 1440, 1920}, {540, 1200, 1080, 2400}, {1080, 1920, 1080, 1920}};
  for (const Shape& s : shapes) {
    SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
    screen().setMetrics(s.w, s.h, 60);
    // The canvas takes its new size during a frame, so the rectangles are read after one has run.
    engine.frames(1);
    const float W = s.canvasW, H = s.canvasH, top = H - 24 - 130;
    EXPECT_TRUE(sameRect(placed(cover), {0, 0, W, H}));
    EXPECT_TRUE(sameRect(placed(box), {100, 200, 300, 400}));
    EXPECT_TRUE(sameRect(placed(punch), {100, 200, 300, 400}));
    // The offset (50, -100) moves the centre, and half the size comes off that: W / 2 + 50 - 100
    // and H / 2 - 100 - 50.
    EXPECT_TRUE(sameRect(placed(middle), {W / 2 - 50, H / 2 - 150, 200, 100}));
    EXPECT_TRUE(sameRect(placed(corner), {W - 120, H - 90, 100, 60}));
    EXPECT_TRUE(sameRect(placed(bar), {0, top, W, 130}));
    EXPECT_TRUE(sameRect(placed(left), {30, top + 5, 120, 120}));
    EXPECT_TRUE(sameRect(placed(mid), {W / 2 - 210, top + 12, 420, 106}));
    EXPECT_TRUE(sameRect(placed(right), {W - 310, top + 10, 280, 110}));
  }
  // The punch box scales about its middle, the plain box about its corner.
  EXPECT_EQ(rectOf(punch).pivot, (Vec2{0.5f, 0.5f}));
  EXPECT_EQ(rectOf(box).pivot, (Vec2{0, 0}));
}

TEST_F(UiKitTest, BackdropsAndFacesTakeTapsWhilePicturesAndTextsLetThemThrough) {
  screen().setMetrics(540, 960, 60);
  auto& canvas = ui::canvas(b, "Ui", nullptr, 0);
  // Centred on the canvas at (540, 960), so the tap at its middle also falls inside every
  // full-canvas cover tried below.
  Button& under = ui::button(b, "Under", canvas, {340, 860, 400, 200}, "UNDER", Color::white());
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas can't capture and get the builder handed in.
    void (*cover)(SceneBuilder&, GameObject& over);
    bool reachesTheButton;
  };
  const Case cases[] = {
      {"a backdrop",
       [](SceneBuilder& sb, GameObject& over) {
         ui::blocker(sb, over, {0, 0, 0, 0.5f});
       },
       false},
      {"a plain image", [](SceneBuilder&, GameObject& over) { ui::image(over, Color::white()); }, false},
      {"a rounded face", [](SceneBuilder&, GameObject& over) { ui::rounded(over, Color::white()); }, false},
      {"a picture", [](SceneBuilder&, GameObject& over) { ui::picture(over, Color::white(), ui::whiteSprite()); },
       true},
      {"an icon",
       [](SceneBuilder& sb, GameObject& over) {
         ui::iconIn(sb, over, "Icon", {0, 0, 1080, 1920}, ui::whiteSprite());
       },
       true},
      {"a text", [](SceneBuilder&, GameObject& over) { ui::text(over, "OVER", 200); }, true},
      {"a label",
       [](SceneBuilder& sb, GameObject& over) {
         ui::label(sb, over, "Label", {0, 0, 1080, 1920}, "OVER", 200);
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto& over = ui::stretch(b, "Over", canvas);
    c.cover(b, over);
    EXPECT_EQ(engine.click(under), c.reachesTheButton);
    // The cover goes at the end of the frame's work, hence the frame before the second click. That
    // click shows the button was reachable all along, so a refusal came from the cover, and the
    // next case starts uncovered.
    engine.destroy(over);
    engine.frames(1);
    EXPECT_TRUE(engine.click(under));
  }
}

TEST_F(UiKitTest, ABoundButtonCallsItsTargetAndOnceTheTargetIsGoneLogsInsteadOfTouchingIt) {
  screen().setMetrics(540, 960, 60);
  auto& canvas = ui::canvas(b, "Ui", nullptr, 0);
  Button& button = ui::button(b, "Tap", canvas, {340, 860, 400, 200}, "TAP", Color::white());
  auto& target = b.create("Target");
  ui::bind(button, target.addComponent<Counter>(), &Counter::tap);
  ASSERT_TRUE(engine.click(button));
  EXPECT_EQ(target.getComponent<Counter>()->taps, 1);

  engine.destroy(target);
  engine.frames(1);
  // Emptied so that the count below covers just the click made after the target went.
  engine.logs().clear();
  // The tap still reaches the button and counts as a click; it is the bound call that fails,
  // leaving one exception entry that names the button.
  EXPECT_TRUE(engine.click(button));
  EXPECT_EQ(engine.logs().count(LogLevel::Exception), 1);
  EXPECT_TRUE(engine.logs().containsPart("Tap"));
}

TEST_F(UiKitTest, AButtonsLabelIsBoldCentredAndLetsTheTapReachTheButton) {
  screen().setMetrics(540, 960, 60);
  auto& canvas = ui::canvas(b, "Ui", nullptr, 0);
  Button& button = ui::button(b, "Go", canvas, {340, 860, 400, 200}, "GO", Color::white(), 64, Color::black());
  // The label is expected as the button's first child; the ASSERT ends the test before a missing
  // Text is dereferenced.
  Text* label = button.gameObject().transform().child(0).gameObject().getComponent<Text>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text, "GO");
  EXPECT_TRUE(label->bold);
  EXPECT_EQ(label->fontSize, 64);
  EXPECT_EQ(label->alignment, TextAnchor::MiddleCenter);
  EXPECT_EQ(label->color, Color::black());
  engine.frames(1);
  // The label fills the whole face, so the tap at the centre lands on the text's rectangle and
  // must still arrive at the button.
  EXPECT_TRUE(sameRect(placed(label->gameObject()), {340, 860, 400, 200}));
  EXPECT_TRUE(engine.click(button));
}

}  // namespace
