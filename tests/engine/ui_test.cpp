// UI: rectangles and scaling, taps and drags through the real dispatch, editing, rich text,
// text layout, automatic layout and size-change notifications.
#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <cstdio>

#include "engine/engine.hpp"
#include "engine/input.hpp"
#include "engine/platform.hpp"
#include "engine/testing/test_engine.hpp"
#include "engine/ui/ui.hpp"
#include "engine/ui/ui_kit.hpp"

using namespace eng;
using eng::testing::TestEngine;

namespace {

::testing::AssertionResult sameRect(Rect a, Rect b, float tol = 0.01f) {
  // A NaN in any field makes its comparison false, so a broken rectangle is reported as a mismatch
  // instead of slipping through.
  if (std::abs(a.x - b.x) <= tol && std::abs(a.y - b.y) <= tol && std::abs(a.width - b.width) <= tol &&
      std::abs(a.height - b.height) <= tol) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "{" << a.x << ", " << a.y << ", " << a.width << ", " << a.height
                                       << "} != {" << b.x << ", " << b.y << ", " << b.width << ", " << b.height << "}";
}

// Counts the events that arrive at its object. Placed on a parent as well as on the pressed
// object, it shows how far up the hierarchy an event travels.
struct Recorder : Component {
  int clicks = 0, drags = 0, sizeChanges = 0;
  Vec2 lastDelta{};
  void onPointerClick(const PointerEvent&) override { ++clicks; }
  void onDrag(const PointerEvent& e) override {
    ++drags;
    lastDelta = {e.delta.x, e.delta.y};
  }
  void onRectSizeChanged() override { ++sizeChanges; }
};

// Shows whether a frame ran through to the component updates, and how many frames a helper call
// took.
struct Ticker : Component {
  int updates = 0;
  void update() override { ++updates; }
};

class UiTest : public ::testing::Test {
protected:
  // The engine member is built before this body runs, so the metrics go to a live screen. At 1080
  // x 1920 the scale is 1, and canvas coordinates can be used directly as tap positions in pixels.
  UiTest() { screen().setMetrics(1080, 1920, 60); }

  GameObject& canvas(std::string name = "Canvas", int sortOrder = 0) {
    // The last argument asks for a rectangle transform, which rectOf's unchecked cast depends on.
    auto& g = engine.createObject(std::move(name), nullptr, true);
    g.addComponent<Canvas>().sortOrder = sortOrder;
    g.addComponent<CanvasScaler>();
    return g;
  }
  // A rectangle placed from the parent's lower-left corner, in canvas units.
  GameObject& box(const std::string& name, GameObject& parent, Rect r) {
    SceneBuilder b(engine);
    return uikit::box(b, name, parent, r);
  }
  Button& button(std::string name, GameObject& parent, Rect r) {
    auto& g = box(std::move(name), parent, r);
    // The image is what a tap hits. A button without any graphic on it or below it would have
    // nothing for the raycast to find.
    g.addComponent<Image>();
    return g.addComponent<Button>();
  }
  // The cast isn't checked, so the object must have been created with a rectangle transform. Plain
  // objects such as the Ticker's must not be passed here.
  static RectTransform& rectOf(GameObject& g) { return static_cast<RectTransform&>(g.transform()); }
  // Gives screen pixels, which is what the pointer calls expect, so it stays right when the canvas
  // scale isn't 1.
  static Vec2 centreOf(Component& c) { return center(screenRectOf(static_cast<RectTransform&>(c.transform()))); }

  TestEngine engine;
};

// ---- rectangles and scaling -----------------------------------------------------------------

TEST_F(UiTest, AnchorsPivotsAndPositionsResolveAgainstTheParent) {
  // The root has no canvas and no parent rectangle, so its size is simply its sizeDelta, and the
  // cases test the rectangle arithmetic without any scaling.
  auto& root = engine.createObject("Root", nullptr, true);
  rectOf(root).sizeDelta = {1000, 2000};
  struct Case {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
    // The local rectangle is measured from the object's own pivot, the other one from the root's
    // lower-left corner.
    Rect local, inRoot;
  };
  // Size is the anchor span plus sizeDelta: the stretched case has 1000 - 20 by 2000 - 40, so 980
  // x 1960 with margins of 10 and 20. Position is the anchor point plus the offset, less the
  // pivot's share of the size: the top-right case has its pivot at (990, 1990) and starts at (790,
  // 1890). The order of the first two cases matters, as they are fetched by child index after the
  // loop.
  const Case cases[] = {
      {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, {-50, -25, 100, 50}, {450, 975, 100, 50}},
      {"stretched with margins", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -40}, {-490, -980, 980, 1960},
       {10, 20, 980, 1960}},
      {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {200, 100}, {-200, -100, 200, 100},
       {790, 1890, 200, 100}},
      {"bottom strip", {0, 0}, {1, 0}, {.5f, 0}, {0, 30}, {0, 120}, {-500, 0, 1000, 120}, {0, 30, 1000, 120}},
      {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {40, -60}, {300, 80}, {0, -80, 300, 80}, {40, 1860, 300, 80}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& g = engine.createObject(c.name, &root.transform(), true);
    auto& rt = rectOf(g);
    rt.anchorMin = c.anchorMin;
    rt.anchorMax = c.anchorMax;
    rt.pivot = c.pivot;
    rt.anchoredPosition = c.position;
    rt.sizeDelta = c.sizeDelta;
    EXPECT_TRUE(sameRect(rt.rect(), c.local));
    EXPECT_TRUE(sameRect(rt.rootRect(), c.inRoot));
    EXPECT_TRUE(sameRect(canvasRectOf(rt), c.inRoot));
  }
  // Nested inside the stretched one: its anchor point is the middle of that rectangle.
  auto& inner = engine.createObject("inner", &rectOf(root).child(1), true);
  // The anchors keep their default, the parent's centre. The stretched rectangle starts at (10,
  // 20) and measures 980 x 1960, so its middle is (500, 1000) and the offset of 10 gives (510,
  // 1010).
  auto& irt = rectOf(inner);
  irt.pivot = {0, 0};
  irt.anchoredPosition = {10, 10};
  irt.sizeDelta = {50, 50};
  EXPECT_TRUE(sameRect(irt.rootRect(), {510, 1010, 50, 50}));
  // Local scale grows the rectangle about its pivot for hit tests and drawing.
  auto& scaled = rectOf(root).child(0);
  // The centred box covers 450 to 550 by 975 to 1025 around (500, 1000). Doubling about that pivot
  // gives 400 to 600 by 950 to 1050.
  scaled.setLocalScale({2, 2, 1});
  EXPECT_TRUE(sameRect(canvasRectOf(static_cast<RectTransform&>(scaled)), {400, 950, 200, 100}));
}

TEST_F(UiTest, ScalerBlendsWidthAndHeightInLogSpace) {
  struct Case {
    int w, h;
    float match, factor;
  };
  // The factor is (w / 1080)^(1 - match) * (h / 1920)^match. For 1080 x 1080 at one half that is
  // the square root of 1 * 0.5625, so 0.75, where a plain average would give 0.78. Doubling just
  // the width gives the square root of 2.
  const Case cases[] = {
      {1080, 1920, 0.f, 1.f},     {540, 960, 0.f, .5f},         {1080, 1080, 0.f, 1.f},  {1080, 1080, 1.f, .5625f},
      {1080, 1080, .5f, .75f},    {2160, 1920, .5f, 1.41421f},  {720, 1280, .5f, .66667f},
  };
  auto& c = canvas();
  auto& scaler = *c.getComponent<CanvasScaler>();
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.w) + "x" + std::to_string(k.h) + " match " + std::to_string(k.match));
    screen().setMetrics(k.w, k.h, 60);
    scaler.matchWidthOrHeight = k.match;
    // The factor follows the screen and the match value at once, while the canvas rectangle below
    // is checked after a frame has applied it.
    EXPECT_NEAR(scaler.scaleFactor(), k.factor, 1e-4f);
    engine.frames(1);
    // The overlay canvas spans the screen in canvas units.
    EXPECT_NEAR(rectOf(c).size().x, float(k.w) / k.factor, 0.05f);
    EXPECT_NEAR(rectOf(c).size().y, float(k.h) / k.factor, 0.05f);
    // Scaling back to pixels multiplies rounded quotients, hence a looser tolerance than the
    // default.
    EXPECT_TRUE(sameRect(screenRectOf(rectOf(c)), {0, 0, float(k.w), float(k.h)}, 0.05f));
  }
  auto& child = box("Child", c, {100, 200, 300, 400});
  EXPECT_EQ(findCanvas(child), c.getComponent<Canvas>());
  EXPECT_EQ(findCanvasScaler(child), &scaler);
  // A notched phone at half scale: the safe panel covers the safe area's pixels.
  screen().setMetrics(540, 960, 60);
  // In pixels: 40 are kept free at the bottom and 960 - 40 - 860 = 60 at the top. At half scale
  // the panel therefore measures 1080 x 1720 canvas units, starting 80 up.
  screen().setSafeArea({0, 40, 540, 860});
  scaler.matchWidthOrHeight = 0;
  engine.frames(1);
  fitToSafeArea(rectOf(child));
  EXPECT_TRUE(sameRect(screenRectOf(rectOf(child)), {0, 40, 540, 860}));
}

TEST_F(UiTest, FillAmountIsClampedAndShapesTheFill) {
  auto& img = box("Bar", canvas(), {0, 0, 100, 10}).addComponent<Image>();
  // NaN compares false with everything, so a clamp built on comparisons alone could let it
  // through; here it has to end up as an empty bar.
  const std::pair<float, float> cases[] = {{-1.f, 0.f}, {0.25f, 0.25f}, {1.f, 1.f}, {2.5f, 1.f}, {NAN, 0.f}};
  for (auto [in, out] : cases) {
    img.setFillAmount(in);
    EXPECT_EQ(img.fillAmount(), out) << in;
  }
  auto bounds = [](const std::vector<Vec2>& fan) {
    // The fan lies in the unit square, so the minimum starts at 1 and the maximum at 0, and any
    // point pulls them in. An empty fan would come out with negative size, which is why that case
    // is checked separately.
    Rect r{1, 1, 0, 0};
    float x1 = 0, y1 = 0;
    for (Vec2 p : fan) {
      r.x = std::min(r.x, p.x);
      r.y = std::min(r.y, p.y);
      x1 = std::max(x1, p.x);
      y1 = std::max(y1, p.y);
    }
    return Rect{r.x, r.y, x1 - r.x, y1 - r.y};
  };
  EXPECT_TRUE(sameRect(bounds(fillFan(FillMethod::Horizontal, 0, true, 0.4f)), {0, 0, 0.4f, 1}));
  // Origin 1 fills from the far side: 0.4 of the width measured from the right starts at 1 - 0.4 =
  // 0.6.
  EXPECT_TRUE(sameRect(bounds(fillFan(FillMethod::Horizontal, 1, true, 0.4f)), {0.6f, 0, 0.4f, 1}));
  EXPECT_TRUE(sameRect(bounds(fillFan(FillMethod::Vertical, 1, true, 0.5f)), {0, 0.5f, 1, 0.5f}));
  // A quarter clockwise from the bottom is the lower-left quarter.
  EXPECT_TRUE(sameRect(bounds(fillFan(FillMethod::Radial360, 0, true, 0.25f)), {0, 0, 0.5f, 0.5f}));
  // The same start at the bottom turned the other way sweeps the lower-right quarter.
  EXPECT_TRUE(sameRect(bounds(fillFan(FillMethod::Radial360, 0, false, 0.25f)), {0.5f, 0, 0.5f, 0.5f}));
  // A full turn covers the square whatever its starting side.
  EXPECT_TRUE(sameRect(bounds(fillFan(FillMethod::Radial360, 2, true, 1.f)), {0, 0, 1, 1}));
  // Nothing to fill gives no points at all, not a fan of zero area.
  EXPECT_TRUE(fillFan(FillMethod::Radial90, 0, true, 0.f).empty());
}

// ---- taps -----------------------------------------------------------------------------------

TEST_F(UiTest, TapReachesOnlyTheTopmostActiveRaycastTarget) {
  auto& c = canvas();
  // Back covers 100 to 400 both ways, so its centre (250, 250) lies inside Front, which covers 200
  // to 500.
  Button& back = button("Back", c, {100, 100, 300, 300});
  Button& front = button("Front", c, {200, 200, 300, 300});  // drawn later: on top
  auto& label = box("Label", front.gameObject(), {0, 0, 300, 300});
  label.addComponent<Text>().text = "Go";  // the label takes the tap for its button
  int backClicks = 0, frontClicks = 0;
  back.onClick.add([&] { ++backClicks; });
  front.onClick.add([&] { ++frontClicks; });

  // The helper taps the button's centre and reports whether that very button was clicked. A
  // refused click is still a real tap, which is why Front's count goes up here.
  EXPECT_FALSE(engine.click(back));  // its centre is under Front
  EXPECT_EQ(frontClicks, 1);
  EXPECT_TRUE(engine.click(front));
  EXPECT_EQ(frontClicks, 2);

  // Graphics that are no tap targets let taps through.
  front.gameObject().getComponent<Image>()->raycastTarget = false;
  // The label covers the same area as its button, so the image and the text must both be switched
  // off; either one would still catch the tap for Front.
  label.getComponent<Text>()->raycastTarget = false;
  EXPECT_TRUE(engine.click(back));
  front.gameObject().getComponent<Image>()->raycastTarget = true;

  // Inactive, disabled or not interactable: refused.
  back.gameObject().setActive(false);
  EXPECT_FALSE(engine.click(back));
  back.gameObject().setActive(true);
  back.setEnabled(false);
  EXPECT_FALSE(engine.click(back));
  back.setEnabled(true);
  back.interactable = false;
  EXPECT_FALSE(engine.click(back));
  back.interactable = true;
  // Off screen.
  rectOf(back.gameObject()).anchoredPosition = {-1000, 100};
  EXPECT_FALSE(engine.click(back));
  EXPECT_EQ(backClicks, 1);
}

TEST_F(UiTest, CanvasesStackBySortOrderThenHierarchy) {
  auto& popup = canvas("Popup", 5);  // made first, but sorted above
  auto& blocker = box("Blocker", popup, {0, 0, 1080, 1920});
  blocker.addComponent<Image>().color = Color::clear();  // invisible still blocks
  auto& main = canvas("Main", 0);
  Button& play = button("Play", main, {400, 800, 280, 120});

  EXPECT_FALSE(engine.click(play));
  // Sorted below Main, the blocker no longer covers the button, although nothing in the hierarchy
  // has changed.
  popup.getComponent<Canvas>()->sortOrder = -1;
  EXPECT_TRUE(engine.click(play));
  popup.getComponent<Canvas>()->sortOrder = 0;  // same order: the later canvas is on top
  EXPECT_TRUE(engine.click(play));
  popup.getComponent<Canvas>()->sortOrder = 5;
  // The popup is back on top with its image still a target, so it's the group alone that lets the
  // tap through.
  blocker.addComponent<CanvasGroup>().blocksRaycasts = false;
  EXPECT_TRUE(engine.click(play));
  // Blocking is restored first, so that the disabled canvas is the one remaining reason for the
  // next tap to get through. The render mode check below is set up the same way.
  blocker.getComponent<CanvasGroup>()->blocksRaycasts = true;
  popup.getComponent<Canvas>()->setEnabled(false);
  EXPECT_TRUE(engine.click(play));
  // A world canvas is never tapped.
  popup.getComponent<Canvas>()->setEnabled(true);
  popup.getComponent<Canvas>()->renderMode = RenderMode::World;
  EXPECT_TRUE(engine.click(play));
}

// Nested canvases draw within their root unless sorted on their own; a switched-off canvas
// anywhere above hides what is below it. Many canvases share the chain above their parents.
TEST_F(UiTest, SortingRootsFollowNestingAndSwitchedOffCanvasesAbove) {
  // Signs are nested as World, Rows, Block, Sign, so they share the upper part of their chain
  // while the blocks differ: some have no canvas, one a disabled canvas and one an enabled canvas.
  auto& world = canvas("World", 0);
  world.getComponent<Canvas>()->renderMode = RenderMode::World;
  auto& rows = box("Rows", world, {0, 0, 100, 100});
  // The first list holds the canvases that must be listed as sorting roots, the second those that
  // must not.
  std::vector<Canvas*> own, inner;
  for (int i = 0; i < 6; ++i) {
    auto& block = box("Block" + std::to_string(i), rows, {0, 0, 10, 10});
    if (i == 2) block.addComponent<Canvas>().setEnabled(false);  // hides its sign
    if (i == 4) block.addComponent<Canvas>();                   // an enabled one between
    auto& sign = box("Sign" + std::to_string(i), block, {0, 0, 5, 5});
    auto& c = sign.addComponent<Canvas>();
    // Signs 0, 2, 3 and 4 sort on their own. Sign 2 sits below a disabled canvas, so the roots are
    // 0, 3 and 4, while 1, 2 and 5 belong to the inner list.
    c.overrideSorting = i % 2 == 0 || i == 3;
    (c.overrideSorting && i != 2 ? own : inner).push_back(&c);
  }
  auto& overlay = canvas("Overlay", 1);
  auto& nested = box("Nested", overlay, {0, 0, 10, 10}).addComponent<Canvas>();
  auto& off = canvas("Off", 2);
  off.getComponent<Canvas>()->setEnabled(false);
  auto& underOff = box("UnderOff", off, {0, 0, 10, 10}).addComponent<Canvas>();
  // Sorting on its own doesn't save it: the disabled canvas above still hides it.
  underOff.overrideSorting = true;
  engine.frames(1);

  auto has = [](const std::vector<Canvas*>& list, const Canvas* c) {
    return std::find(list.begin(), list.end(), c) != list.end();
  };
  const std::vector<Canvas*> worldRoots = ui().canvases(RenderMode::World);
  EXPECT_TRUE(has(worldRoots, world.getComponent<Canvas>()));
  for (Canvas* c : own) EXPECT_TRUE(has(worldRoots, c)) << c->gameObject().name;
  for (Canvas* c : inner) EXPECT_FALSE(has(worldRoots, c)) << c->gameObject().name;
  // World plus three signs makes four. The count also catches a canvas listed twice, and the
  // enabled canvas on Block4, which doesn't sort on its own and so is no root.
  EXPECT_EQ(worldRoots.size(), 1 + own.size());
  const std::vector<Canvas*> overlayRoots = ui().canvases(RenderMode::ScreenOverlay);
  EXPECT_TRUE(has(overlayRoots, overlay.getComponent<Canvas>()));
  EXPECT_FALSE(has(overlayRoots, &nested));
  EXPECT_FALSE(has(overlayRoots, &underOff));
  // The signs never had a render mode set; they follow the world canvas at their root and must not
  // show up among the overlays.
  for (Canvas* c : own) EXPECT_FALSE(has(overlayRoots, c));
}

TEST_F(UiTest, AClickNeedsDownAndUpOnTheSameButton) {
  auto& c = canvas();
  Button& a = button("A", c, {100, 100, 200, 200});
  Button& b = button("B", c, {500, 100, 200, 200});
  int clicks = 0;
  a.onClick.add([&] { ++clicks; });
  b.onClick.add([&] { ++clicks; });
  Input& in = input();
  // The press is handled in a frame of its own before the release, so the button under the press
  // is already settled when the pointer comes up elsewhere.
  in.pointerDown(centreOf(a));
  engine.frames(1);
  in.pointerUp(centreOf(b));
  engine.frames(1);
  EXPECT_EQ(clicks, 0);
  // Wandering inside the button is still a tap when nothing scrolls.
  in.pointerDown(centreOf(a));
  // The button reaches 100 to either side of its centre, so 60 is still inside it.
  in.pointerMove(centreOf(a) + Vec2{60, 0});
  engine.frames(1);
  in.pointerUp(centreOf(a) + Vec2{60, 0});
  engine.frames(1);
  EXPECT_EQ(clicks, 1);
  // The button going away while held cancels the click.
  in.pointerDown(centreOf(a));
  engine.frames(1);
  // Switched off between press and release. Its rectangle can still be computed, so the release
  // goes to the same spot as the press.
  a.gameObject().setActive(false);
  in.pointerUp(centreOf(a));
  engine.frames(1);
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, TapsOnOtherTargetsReachTheHitObjectAndItsParents) {
  auto& c = canvas();
  // The panel reaches up to y = 1000, so both taps fall inside it, but it has no graphic of its
  // own. The first tap finds the tile and is passed up to the panel; the second finds nothing, so
  // there is nothing to pass up.
  auto& panel = box("Panel", c, {0, 0, 1080, 1000});
  auto& parentRec = panel.addComponent<Recorder>();
  auto& tile = box("Tile", panel, {100, 100, 200, 200});
  tile.addComponent<Image>();
  auto& tileRec = tile.addComponent<Recorder>();
  engine.tapAt({200, 200});
  EXPECT_EQ(tileRec.clicks, 1);
  EXPECT_EQ(parentRec.clicks, 1);  // the panel has no graphic, but is a parent
  engine.tapAt({700, 700});        // nothing there takes taps
  EXPECT_EQ(parentRec.clicks, 1);
}

TEST_F(UiTest, AThrowingClickListenerIsLoggedAndTheFrameGoesOn) {
  auto& c = canvas();
  Button& ok = button("OK", c, {100, 100, 200, 100});
  auto& ticker = engine.createObject("Ticker").addComponent<Ticker>();
  int after = 0;
  ok.onClick.add([] { throw std::runtime_error("listener failed"); });
  ok.onClick.add([&] { ++after; });  // an event stops at the first exception
  // Runs before the count is taken, so that the ticker is already updating and the click's own
  // frame is the one extra update measured.
  engine.frames(1);
  int updates = ticker.updates;
  EXPECT_TRUE(engine.click(ok));
  EXPECT_EQ(ticker.updates, updates + 1);
  auto errors = engine.logs().texts(LogLevel::Exception);
  ASSERT_EQ(errors.size(), 1u);
  // A search that may match just at position 0 is a test for the beginning, so the log entry may
  // carry more text after the component's name.
  EXPECT_EQ(errors[0].rfind("listener failed (in click of OK (eng.Button))", 0), 0u) << errors[0];
  EXPECT_EQ(after, 0);
  EXPECT_TRUE(engine.click(ok));  // and the button still works
}

// ---- editing --------------------------------------------------------------------------------

TEST_F(UiTest, InputFieldEndsEditingOnReturnAndWhenFocusMovesAway) {
  auto& c = canvas();
  auto& fieldObj = box("NameField", c, {100, 1000, 600, 100});
  fieldObj.addComponent<Image>();
  auto& field = fieldObj.addComponent<InputField>();
  auto& shown = box("Text", fieldObj, {0, 0, 600, 100}).addComponent<Text>();
  // The field keeps its own text and mirrors it into this component, so both are checked after an
  // edit.
  field.textComponent = shown;
  field.characterLimit = 12;
  Button& other = button("Other", c, {100, 200, 200, 100});
  std::vector<std::string> ended;
  // Collects the text handed over at each end of an edit. The list shows how often the event fired
  // as well as what it carried.
  auto record = [&](std::string s) { ended.push_back(std::move(s)); };
  field.onEndEdit.add(record);
  field.onEndEdit.add(record);  // attached twice: runs twice

  EXPECT_TRUE(engine.endEdit(field, "Ann<b>"));
  EXPECT_EQ(ended, (std::vector<std::string>{"Ann<b>", "Ann<b>"}));
  EXPECT_EQ(field.text(), "Ann<b>");
  EXPECT_EQ(shown.text, "Ann<b>");
  EXPECT_FALSE(shown.richText);  // typed text shows literally
  EXPECT_FALSE(field.isFocused());

  // Focus selects everything, so typing replaces; Backspace deletes one character.
  ended.clear();
  engine.tapAt(centreOf(field));
  EXPECT_TRUE(field.isFocused());
  // The last letter takes more than one byte in UTF-8. Backspace has to remove it whole, or a
  // broken byte sequence would be left behind.
  engine.typeText("Zoë");
  EXPECT_EQ(field.text(), "Zoë");
  engine.key(Key::Backspace);
  EXPECT_EQ(field.text(), "Zo");
  // Typing and deleting change the text without ending the edit, so nothing has been reported yet.
  EXPECT_TRUE(ended.empty());
  EXPECT_TRUE(engine.click(other));  // focus lost to another target
  EXPECT_EQ(ended, (std::vector<std::string>{"Zo", "Zo"}));

  ended.clear();
  EXPECT_TRUE(engine.endEdit(field, "A very long name"));
  // Cut at the limit of 12 characters, counting the spaces: the twelfth is the space after "long",
  // and it isn't trimmed.
  EXPECT_EQ(field.text(), "A very long ");
  // Hiding the field while editing ends the edit.
  ended.clear();
  engine.tapAt(centreOf(field));
  engine.typeText("Q");
  // Switching the object off ends the edit within this call; no frame runs before the list is
  // checked.
  fieldObj.setActive(false);
  EXPECT_EQ(ended, (std::vector<std::string>{"Q", "Q"}));
  // A hidden field can't be tapped into focus, so the edit is refused.
  EXPECT_FALSE(engine.endEdit(field, "hidden"));
}

// ---- rich text and layout -------------------------------------------------------------------

std::string describe(const TextRun& r) {
  // Channels are floats from 0 to 1. Rounding brings back the byte that was parsed, where
  // truncation could turn 128 / 255 into 127.
  Color32 c{std::uint8_t(std::lround(r.color.r * 255)), std::uint8_t(std::lround(r.color.g * 255)),
            std::uint8_t(std::lround(r.color.b * 255)), std::uint8_t(std::lround(r.color.a * 255))};
  char hex[16];
  std::snprintf(hex, sizeof hex, "%02x%02x%02x%02x", c.r, c.g, c.b, c.a);
  std::string out = "[" + r.text + "]";
  if (r.bold) out += " b";
  if (r.italic) out += " i";
  if (std::string(hex) != "ffffffff") out += std::string(" #") + hex;
  if (r.size != 14) out += " size " + std::to_string(int(r.size));
  if (r.linkIndex >= 0) out += " link " + std::to_string(r.linkIndex) + ":" + r.link;
  return out;
}

TEST(RichText, ParsesTagsAndShowsEverythingElseAsWritten) {
  using Runs = std::vector<std::string>;
  struct Case {
    std::string markup;
    Runs runs;
  };
  // Tags nest, so closing yellow returns to the blue around it, and a three-digit colour doubles
  // each digit. A tag with an unknown name or a bad value stays as text together with its closing
  // tag, as does a closing tag that has no opener. Links are numbered from 0 in the order they
  // appear, and an empty pair of tags yields no run.
  const Case cases[] = {
      {"plain", {"[plain]"}},
      {"a<b>b</b>c", {"[a]", "[b] b", "[c]"}},
      {"<i><b>x</b></i>", {"[x] b i"}},
      {"<B>caps</B>", {"[caps] b"}},
      {"<color=#ff0000>r</color>", {"[r] #ff0000ff"}},
      {"<color=#00FF0080>g</color>", {"[g] #00ff0080"}},
      {"<color=red>r</color><color=\"lime\">l</color>", {"[r] #ff0000ff", "[l] #00ff00ff"}},
      {"<color=#00f>a<color=yellow>b</color>c</color>", {"[a] #0000ffff", "[b] #ffff00ff", "[c] #0000ffff"}},
      {"<size=20>big</size> small", {"[big] size 20", "[ small]"}},
      {"<link=\"privacy\">go</link> <link=terms>x</link>", {"[go] link 0:privacy", "[ ]", "[x] link 1:terms"}},
      {"<b></b>", {}},
      {"<b>unclosed", {"[unclosed] b"}},
      {"1 < 2 > 0", {"[1 < 2 > 0]"}},
      {"<unknown>x</unknown>", {"[<unknown>x</unknown>]"}},
      {"</b>x", {"[</b>x]"}},
      {"<color=nope>x</color>", {"[<color=nope>x</color>]"}},
      {"<size=-3>x", {"[<size=-3>x]"}},
      {"<<b>x</b>", {"[<]", "[x] b"}},
      {"<noparse><b>x</b></noparse>", {"[<b>x</b>]"}},
      // Escaped text never turns into markup, whatever it holds.
      {escapeRichText("<b>Ann</b>"), {"[<b>Ann</b>]"}},
      {escapeRichText("</noparse><i>x"), {"[</noparse><i>x]"}},
      {"<color=red>" + escapeRichText("<color=blue>Zed</color>") + "</color>", {"[<color=blue>Zed</color>] #ff0000ff"}},
      {"<b>" + escapeRichText("a<") + "</b>", {"[a<] b"}},
  };
  for (const Case& c : cases) {
    Runs got;
    for (auto& r : parseRichText(c.markup)) got.push_back(describe(r));
    EXPECT_EQ(got, c.runs) << c.markup;
  }
  // Stripping removes real tags but keeps escaped ones as the characters the reader would see.
  EXPECT_EQ(stripRichText("Hi <b>" + escapeRichText("<i>Bo") + "</b>!"), "Hi <i>Bo!");
  // Five digits match no colour format, and g is no hex digit. An empty result is what lets the
  // parser leave such a tag as plain text.
  EXPECT_FALSE(parseColor("#12345").has_value());
  EXPECT_FALSE(parseColor("#gg0000").has_value());
}

// A line that mixes styles is made of several runs, so its text has to be pieced together by line
// number.
std::string lineText(const TextLayout& l, int line) {
  std::string s;
  for (auto& r : l.runs) {
    if (r.line == line) s += r.text;
  }
  return s;
}

TEST(TextLayoutTest, WrapsWordsInsideTheWidthAndAligns) {
  auto runs = parseRichText("The quick brown <b>fox</b> jumps over the lazy dog", {Color::white(), 30});
  Rect area{0, 0, 220, 600};
  TextLayout left = layoutText(runs, area, {TextAnchor::UpperLeft});
  // Stops here if the text didn't wrap, since the checks on line order below would otherwise prove
  // nothing.
  ASSERT_GE(left.lines.size(), 3u);
  std::string all;
  for (std::size_t i = 0; i < left.lines.size(); ++i) {
    const TextLine& line = left.lines[i];
    EXPECT_LE(line.width, area.width + 0.5f) << i;
    std::string t = lineText(left, int(i));
    EXPECT_NE(t.front(), ' ') << t;  // breaks drop the spaces
    EXPECT_NE(t.back(), ' ') << t;
    // Each break swallowed one space, so joining the lines with a space must give back the
    // sentence. This catches lost, repeated and reordered words.
    all += (i ? " " : "") + t;
    if (i) {
      // The y axis points up, so each following line has a lower baseline, and the first line's
      // top is the area's top, 600.
      EXPECT_LT(line.baseline, left.lines[i - 1].baseline);
    }
  }
  EXPECT_EQ(all, "The quick brown fox jumps over the lazy dog");
  EXPECT_NEAR(left.lines[0].top, 600, 0.01f);
  // Holds just when the bold run is exactly the word, with no neighbouring space or word drawn
  // into it.
  for (auto& r : left.runs) EXPECT_EQ(r.bold, r.text == "fox") << r.text;

  TextLayout right = layoutText(runs, area, {TextAnchor::MiddleRight});
  for (auto& line : right.lines) {
    // Runs of all lines share one array, and a line refers to its stretch by start and count. The
    // last one ends the line, so its right edge has to touch the area's.
    const PlacedRun& last = right.runs[std::size_t(line.firstRun + line.runCount - 1)];
    EXPECT_NEAR(last.box.x + last.box.width, 220, 0.5f);
  }
  // The block is centred on the middle of the area at 300, so its top is half the text height
  // above that.
  EXPECT_NEAR(right.lines[0].top, 300 + right.size.y / 2, 0.5f);

  // A word wider than the line is split; unwrapped text runs on.
  TextLayout split = layoutText(plainRun("Supercalifragilistic", {Color::white(), 30}), {0, 0, 100, 400});
  ASSERT_GE(split.lines.size(), 2u);
  std::string joined;
  for (auto& r : split.runs) {
    EXPECT_LE(r.box.width, 100.5f);
    joined += r.text;
  }
  // Joined without separators: the split adds no hyphen and loses no letter.
  EXPECT_EQ(joined, "Supercalifragilistic");
  // With wrapping off, the same text stays on one line and may be wider than the area.
  TextLayout oneLine = layoutText(runs, area, {TextAnchor::UpperLeft, 1.f, false});
  EXPECT_EQ(oneLine.lines.size(), 1u);
  EXPECT_GT(oneLine.size.x, area.width);
  // The empty line between the two breaks keeps its place, so three lines result.
  EXPECT_EQ(layoutText(plainRun("a\n\nb"), area).lines.size(), 3u);
  EXPECT_TRUE(layoutText({}, area).runs.empty());
}

// Passes the event's screen position straight to the text on the same object, which must be
// present. A tap beside a link is still received but adds nothing.
struct LinkReader : Component {
  std::vector<std::string> opened;
  void onPointerClick(const PointerEvent& e) override {
    if (auto hit = gameObject().getComponent<Text>()->linkAt({e.position.x, e.position.y})) opened.push_back(hit->id);
  }
};

TEST_F(UiTest, LinkUnderThePointerIsFoundFromTheLayout) {
  screen().setMetrics(540, 960, 60);  // half scale: layout in screen pixels
  auto& c = canvas();
  auto& g = box("Legal", c, {100, 1000, 800, 300});
  auto& text = g.addComponent<Text>();
  text.fontSize = 40;
  text.text = "By playing you accept our <link=\"privacy\">privacy policy</link> and <link=terms>terms</link>.";
  auto& reader = g.addComponent<LinkReader>();
  engine.frames(1);

  const TextLayout& l = text.layout();
  // The box in canvas units times 0.5. The layout is kept in screen pixels, so pointer positions
  // need no conversion before they are looked up.
  EXPECT_TRUE(sameRect(l.area, {50, 500, 400, 150}));
  const PlacedRun* terms = nullptr;
  const PlacedRun* plain = nullptr;
  for (auto& r : l.runs) {
    // Font size 40 at half scale.
    EXPECT_EQ(r.pixelSize, 20);
    EXPECT_GE(r.box.x, 50 - 0.01f);
    EXPECT_LE(r.box.x + r.box.width, 450.5f);
    // A link may be split over several runs when it wraps; any of them will do, as they carry the
    // same id. For plain text the first run is kept.
    if (r.link == "terms") terms = &r;
    if (r.linkIndex < 0 && !plain) plain = &r;
  }
  ASSERT_NE(terms, nullptr);
  ASSERT_NE(plain, nullptr);
  // The privacy link comes first and has index 0, so this one has index 1.
  EXPECT_EQ(text.linkAt(center(terms->box)), (LinkHit{1, "terms"}));
  EXPECT_FALSE(text.linkAt(center(plain->box)).has_value());
  EXPECT_FALSE(text.linkAt({10, 10}).has_value());

  engine.tapAt(center(terms->box));
  engine.tapAt(center(plain->box));
  EXPECT_EQ(reader.opened, (std::vector<std::string>{"terms"}));
  EXPECT_EQ(input().pointerPosition(), center(plain->box));
}

TEST_F(UiTest, PlayerNamesShowLiterallyInLabels) {
  auto& text = box("Name", canvas(), {0, 0, 400, 100}).addComponent<Text>();
  // The prefix is markup written by the caller and the name is data, so just the name is escaped.
  text.text = "Winner: " + escapeRichText("<color=red><b>Bob</b>");
  auto runs = text.runs();
  // The escaped name has the same style as the prefix and must join it in a single run.
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].text, "Winner: <color=red><b>Bob</b>");
  EXPECT_FALSE(runs[0].bold);
}

// ---- automatic layout and size changes --------------------------------------------------------

TEST_F(UiTest, LayoutGroupsArrangeActiveChildren) {
  auto& c = canvas();
  auto& column = box("Column", c, {0, 0, 400, 1000});
  auto& v = column.addComponent<VerticalLayoutGroup>();
  // The column's top is at 1000. Less 20 of padding and A's height of 50, A starts at 930 and x =
  // 10. B follows at 930 - 5 - 70 = 855, with the inactive child taking neither room nor spacing.
  v.padding = {10, 10, 20, 0};
  v.spacing = 5;
  auto& a = box("A", column, {0, 0, 100, 50});
  auto& hidden = box("Hidden", column, {0, 0, 200, 60});
  auto& b = box("B", column, {0, 0, 150, 70});
  hidden.setActive(false);

  auto& row = box("Row", c, {0, 1200, 1000, 200});
  auto& h = row.addComponent<HorizontalLayoutGroup>();
  // The content is 100 + 10 + 200 = 310 wide in a row of 1000, so it starts at 345, and R2 follows
  // at 455. Each child is centred on the row's middle at y = 1300.
  h.childAlignment = TextAnchor::MiddleCenter;
  h.spacing = 10;
  auto& r1 = box("R1", row, {0, 0, 100, 50});
  auto& r2 = box("R2", row, {0, 0, 200, 100});

  auto& grid = box("Grid", c, {500, 0, 350, 400});
  auto& gl = grid.addComponent<GridLayoutGroup>();
  // Cells are set to this size, whatever they were made with. Three need 320 of the 350 available
  // and a fourth would need 430, so five cells take two rows: 100 + 10 + 100 = 210 high.
  gl.cellSize = {100, 100};
  gl.spacing = {10, 10};
  auto& fitter = grid.addComponent<ContentSizeFitter>();
  fitter.verticalFit = ContentSizeFitter::Fit::PreferredSize;
  std::vector<GameObject*> cells;
  for (int i = 0; i < 5; ++i) cells.push_back(&box("Cell" + std::to_string(i), grid, {0, 0, 10, 10}));

  engine.frames(1);
  EXPECT_TRUE(sameRect(canvasRectOf(rectOf(a)), {10, 930, 100, 50}));
  EXPECT_TRUE(sameRect(canvasRectOf(rectOf(b)), {10, 855, 150, 70}));
  EXPECT_TRUE(sameRect(canvasRectOf(rectOf(r1)), {345, 1275, 100, 50}));
  EXPECT_TRUE(sameRect(canvasRectOf(rectOf(r2)), {455, 1250, 200, 100}));
  // Three columns fit; the fitter makes the grid two rows tall, keeping its bottom edge.
  EXPECT_NEAR(rectOf(grid).size().y, 210, 0.01f);
  EXPECT_TRUE(sameRect(canvasRectOf(rectOf(*cells[0])), {500, 110, 100, 100}));
  EXPECT_TRUE(sameRect(canvasRectOf(rectOf(*cells[2])), {720, 110, 100, 100}));
  EXPECT_TRUE(sameRect(canvasRectOf(rectOf(*cells[3])), {500, 0, 100, 100}));

  // Once active it takes its place by child order, between A and B: 930 - 5 - 60 = 865, which
  // moves B down by 65 to 790.
  hidden.setActive(true);
  engine.frames(1);
  EXPECT_TRUE(sameRect(canvasRectOf(rectOf(hidden)), {10, 865, 200, 60}));
  EXPECT_TRUE(sameRect(canvasRectOf(rectOf(b)), {10, 790, 150, 70}));
}

TEST_F(UiTest, RectSizeChangesAreReportedOnceAfterAScreenResize) {
  auto& c = canvas();
  auto& rootRec = c.addComponent<Recorder>();
  auto& stretched = engine.createObject("Stretched", &c.transform(), true);
  rectOf(stretched).anchorMin = {0, 0};
  rectOf(stretched).anchorMax = {1, 1};
  rectOf(stretched).sizeDelta = {0, 0};
  auto& stretchedRec = stretched.addComponent<Recorder>();
  auto& fixedRec = box("Fixed", c, {0, 0, 100, 100}).addComponent<Recorder>();
  auto& deep = engine.createObject("Deep", &stretched.transform(), true);
  // Stretched over the lower half of a parent that is itself stretched, so a screen change has to
  // pass through two levels to reach it.
  rectOf(deep).anchorMin = {0, 0};
  rectOf(deep).anchorMax = {1, 0.5f};
  rectOf(deep).sizeDelta = {0, 0};
  auto& deepRec = deep.addComponent<Recorder>();
  // Objects getting their first size must not count as a change, so the zero is checked once the
  // layout has settled.
  engine.frames(2);
  EXPECT_EQ(rootRec.sizeChanges + stretchedRec.sizeChanges + fixedRec.sizeChanges + deepRec.sizeChanges, 0);

  screen().setMetrics(1080, 2340, 60);  // taller phone: width matched, so the canvas grows
  engine.frames(1);
  EXPECT_EQ(rootRec.sizeChanges, 1);
  EXPECT_EQ(stretchedRec.sizeChanges, 1);
  EXPECT_EQ(deepRec.sizeChanges, 1);
  EXPECT_EQ(fixedRec.sizeChanges, 0);
  EXPECT_NEAR(rectOf(deep).size().y, 1170, 0.01f);
  // With nothing changing, further frames must not repeat the report.
  engine.frames(3);
  EXPECT_EQ(rootRec.sizeChanges, 1);

  // A size set from code is reported like one caused by the screen, in the next frame.
  rectOf(fixedRec.gameObject()).sizeDelta = {120, 100};
  engine.frames(1);
  EXPECT_EQ(fixedRec.sizeChanges, 1);
}

// ---- drags ------------------------------------------------------------------------------------

TEST_F(UiTest, DragsReachThePressedObjectAndItsParentsAndScrollContent) {
  auto& c = canvas();
  auto& area = box("Area", c, {0, 1500, 1080, 400});
  auto& areaRec = area.addComponent<Recorder>();
  auto& handle = box("Handle", area, {100, 100, 200, 200});
  handle.addComponent<Image>();
  auto& handleRec = handle.addComponent<Recorder>();
  // Presses the handle's centre and moves 40 to the right in a single step, hence one drag event.
  // The area gets it as a parent, although it has no graphic.
  engine.drag(handleRec, 40);
  EXPECT_EQ(handleRec.drags, 1);
  EXPECT_EQ(areaRec.drags, 1);
  EXPECT_EQ(handleRec.lastDelta, (Vec2{40, 0}));
  EXPECT_EQ(handleRec.clicks, 1);  // nothing scrolled, so it was a tap as well

  // A horizontal list three viewports wide.
  auto& view = box("View", c, {100, 100, 500, 500});
  view.addComponent<Image>();
  view.addComponent<RectMask2D>();
  auto& scroll = view.addComponent<ScrollRect>();
  scroll.vertical = false;
  auto& content = box("Content", view, {0, 0, 1500, 500});
  // The content is 1500 wide in a viewport of 500, so it can travel 1000. Its x runs from 0 down
  // to -1000, and the normalized position is the share of that distance covered.
  scroll.content = rectOf(content);
  Button& first = button("First", content, {50, 50, 200, 200});
  Button& far = button("Far", content, {600, 50, 200, 200});
  std::vector<Vec2> changes;
  scroll.onValueChanged.add([&](Vec2 p) { changes.push_back(p); });
  engine.frames(1);

  // Far starts at 100 + 600 = 700 on screen, while the viewport ends at 600. After the drag by
  // -300 it lies between 400 and 600 and can be tapped.
  EXPECT_FALSE(engine.click(far));  // on screen, but outside the viewport: clipped
  engine.drag(first, -300);
  EXPECT_NEAR(rectOf(content).anchoredPosition.x, -300, 0.01f);
  // 300 of the 1000 that can be travelled.
  EXPECT_NEAR(scroll.normalizedPosition().x, 0.3f, 1e-4f);
  EXPECT_EQ(first.clickCount(), 0u);  // a scroll is no tap
  EXPECT_TRUE(engine.click(far));
  // Far beyond the end in both directions: the content stops at the limits, -1000 and 0.
  engine.drag(scroll, -5000);
  EXPECT_NEAR(rectOf(content).anchoredPosition.x, -1000, 0.01f);
  engine.drag(scroll, 5000);
  EXPECT_NEAR(rectOf(content).anchoredPosition.x, 0, 0.01f);
  // One notice for each drag that moved the content; the second carries the end position, 1.
  ASSERT_EQ(changes.size(), 3u);
  EXPECT_NEAR(changes[1].x, 1.f, 1e-4f);
  EXPECT_NEAR(rectOf(content).anchoredPosition.y, 0, 0.01f);  // not scrolled vertically
}

// ---- immediate-mode GUI -----------------------------------------------------------------------

struct DebugPanel : Component {
  int pressed = 0;
  void onGui(Gui& gui) override {
    // Turns a rectangle measured from the top into one measured from the bottom: 1920 - 10 - 40 =
    // 1870.
    gui.label(gui.fromTop({10, 10, 300, 40}), "FPS 60", {TextAnchor::UpperLeft, 20, Color::white()});
    if (gui.button({10, 10, 200, 80}, "Skip level")) ++pressed;
  }
};

TEST_F(UiTest, GuiButtonsAnswerTapsInTheirRectangleAndAreRecorded) {
  ui();  // no canvas here to bring the UI up
  auto& panel = engine.createObject("Debug").addComponent<DebugPanel>();
  engine.frames(1);
  auto& items = ui().guiItems();
  // Items are recorded in the order they were drawn, the label before the button.
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].kind, GuiItem::Kind::Label);
  EXPECT_TRUE(sameRect(items[0].rect, {10, 1870, 300, 40}));
  EXPECT_EQ(items[1].kind, GuiItem::Kind::Button);
  EXPECT_EQ(items[1].text, "Skip level");
  EXPECT_FALSE(items[1].layout.runs.empty());
  EXPECT_EQ(panel.pressed, 0);
  engine.tapAt({50, 50});
  EXPECT_EQ(panel.pressed, 1);
  engine.tapAt({500, 50});
  EXPECT_EQ(panel.pressed, 1);
  panel.setEnabled(false);
  engine.frames(1);
  // The list holds the latest frame's items, so a disabled panel leaves nothing behind that could
  // still be tapped.
  EXPECT_TRUE(ui().guiItems().empty());
}

}  // namespace

namespace {

// A band reserved along the bottom (a banner): overlay canvases lay out above it, so a button
// anchored to the bottom edge moves up out of it and takes taps there; a canvas that covers the
// band, and the safe-area fit, follow the band too.
TEST_F(UiTest, OverlayCanvasesLayOutAboveTheReservedBottomBand) {
  auto& c = canvas();  // 1080 × 1920 at scale 1
  Button& bottom = button("Bottom", c, {100, 0, 300, 100});
  auto& stretched = box("Panel", c, {0, 0, 0, 0});
  auto& over = canvas("Over", 10);
  // Opts this canvas out of the band, so its button stays at y = 0 and still takes taps there.
  over.getComponent<Canvas>()->coversReservedArea = true;
  Button& inBand = button("InBand", over, {700, 0, 300, 100});
  engine.frames(1);
  EXPECT_TRUE(sameRect(screenRectOf(rectOf(bottom.gameObject())), {100, 0, 300, 100}));

  screen().setReservedBottom(160);
  // The panel has no size until this call stretches it over the safe area, which now starts at 160
  // and is 1920 - 160 = 1760 high.
  fitToSafeArea(rectOf(stretched));
  engine.frames(1);
  EXPECT_TRUE(sameRect(screenRectOf(rectOf(bottom.gameObject())), {100, 160, 300, 100}));
  EXPECT_TRUE(sameRect(screenRectOf(rectOf(stretched)), {0, 160, 1080, 1760}));
  EXPECT_TRUE(sameRect(screenRectOf(rectOf(inBand.gameObject())), {700, 0, 300, 100}));
  int clicks = 0;
  bottom.onClick.add([&] { ++clicks; });
  EXPECT_TRUE(engine.click(bottom));
  EXPECT_TRUE(engine.click(inBand));
  EXPECT_EQ(clicks, 1);

  // Releasing the band puts the button back at the edge, so the shift isn't kept in the button's
  // own position.
  screen().setReservedBottom(0);
  engine.frames(1);
  EXPECT_TRUE(sameRect(screenRectOf(rectOf(bottom.gameObject())), {100, 0, 300, 100}));
}

}  // namespace

// Overlay canvases of one sort order stack in root order: a canvas that leaves the root list and
// comes back goes on top, and a canvas that is made or enabled joins the list once.
TEST_F(UiTest, OverlayCanvasesOfOneSortOrderStackInTheOrderTheyBecameRoots) {
  std::vector<GameObject*> canvases;
  for (const char* name : {"A", "B", "C"}) {
    auto& c = canvas(name);
    // Each face fills the screen, so the name found at the centre tells which canvas is on top.
    box(std::string(name) + "Face", c, {0, 0, 1080, 1920}).addComponent<Image>();
    canvases.push_back(&c);
  }
  auto& holder = engine.createObject("Holder", nullptr, true);
  engine.frames(1);
  auto topName = [&] {
    Graphic* hit = ui().raycast({540, 960});
    return hit ? hit->gameObject().name : std::string("none");
  };
  EXPECT_EQ(topName(), "CFace");
  // Leaving the root list and returning puts A at its end, so the order becomes B, C, A.
  canvases[0]->transform().setParent(&holder.transform(), false);  // nested in nothing: still a root canvas
  canvases[0]->transform().setParent(nullptr, false);
  EXPECT_EQ(topName(), "AFace");
  canvases[1]->getComponent<Canvas>()->setEnabled(false);
  canvases[1]->getComponent<Canvas>()->setEnabled(true);
  // The repeated enable must not add B a second time, which the count of three confirms. No frame
  // runs here, so the list has to be up to date right after each call.
  canvases[1]->getComponent<Canvas>()->setEnabled(true);
  EXPECT_EQ(topName(), "AFace") << "enabling keeps the root order";
  EXPECT_EQ(ui().canvases(RenderMode::ScreenOverlay).size(), 3u);
  // With A gone at once, B and C remain and C is the later of the two.
  engine.destroyImmediate(*canvases[0]);
  EXPECT_EQ(topName(), "CFace");
}
