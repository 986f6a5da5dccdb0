// Drawing through SDL's offscreen driver: the demonstration scene against its reference image,
// world ordering, what the frame leaves out, fog, fills, texture refresh, screenshots, PNG
// sprites and platform events.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "engine/assets.hpp"
#include "engine/camera.hpp"
#include "engine/engine.hpp"
#include "engine/input.hpp"
#include "engine/particles.hpp"
#include "engine/platform.hpp"
#include "engine/render/drawables.hpp"
#include "engine/render/png.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/texture_cache.hpp"
#include "engine/sdl_platform.hpp"
#include "engine/testing/test_engine.hpp"
#include "engine/testing/test_support.hpp"
#include "engine/ui/ui.hpp"
#include "engine/ui/ui_kit.hpp"

using namespace eng;
using eng::testing::TestEngine;

namespace {

// Half of 1080 x 1920, the size the overlay boxes below are written for, so a canvas coordinate
// halves to give a pixel: a box at x 140 and 800 wide covers pixels 70 to 470.
constexpr int kW = 540, kH = 960;

// Packs red into the top byte and alpha into the lowest, the layout that pixel() and compare()
// unpack: rgba(1, 2, 3) is 0x010203ff. Parts must lie in 0..255; nothing masks them, so a larger
// one would spill into its neighbour.
std::uint32_t rgba(int r, int g, int b, int a = 255) {
  return std::uint32_t(r) << 24 | std::uint32_t(g) << 16 | std::uint32_t(b) << 8 | std::uint32_t(a);
}
// Signed channels, so that a difference can go below zero before its absolute value is taken.
// Alpha is not kept.
struct Px {
  int r, g, b;
};
// A pixel of a frame, counted from the lower-left corner like the engine's screen.
Px pixel(const PixelImage& img, int x, int yUp) {
  // Rows are stored from the top, so the height is turned round: yUp 0 in a 960-row frame reads
  // row 959, and yUp 959 reads row 0.
  std::uint32_t p = img.at(x, img.height - 1 - yUp);
  return {int(p >> 24), int((p >> 16) & 255), int((p >> 8) & 255)};
}
::testing::AssertionResult near(Px p, Px want, int tol = 12) {
  // Each channel has to be within tol by itself, the limit included: with 12, a red of 243 passes
  // for 255 and 242 does not.
  if (std::abs(p.r - want.r) <= tol && std::abs(p.g - want.g) <= tol && std::abs(p.b - want.b) <= tol) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "pixel (" << p.r << ", " << p.g << ", " << p.b << ") is not near (" << want.r
                                       << ", " << want.g << ", " << want.b << ")";
}

PixelImage solid(int w, int h, std::uint32_t c) {
  PixelImage img;
  img.width = w;
  img.height = h;
  img.rgba.assign(std::size_t(w) * std::size_t(h), c);
  return img;
}

// Shapes for the demonstration: f(u, v) with u, v in 0..1 from the top-left gives a colour.
template <class F>
PixelImage paint(int w, int h, F f) {
  PixelImage img;
  img.width = w;
  img.height = h;
  img.rgba.resize(std::size_t(w) * std::size_t(h));
  // f gets the centre of each pixel, hence the added half: at a width of 4 the columns are sampled
  // at u 0.125, 0.375, 0.625 and 0.875, not at the edges 0 and 1.
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      img.rgba[std::size_t(y) * std::size_t(w) + std::size_t(x)] =
          f((float(x) + 0.5f) / float(w), (float(y) + 0.5f) / float(h));
    }
  }
  return img;
}

bool inEllipse(float u, float v, float cu, float cv, float ru, float rv) {
  float du = (u - cu) / ru, dv = (v - cv) / rv;
  return du * du + dv * dv <= 1;
}

PixelImage modelBody(std::uint32_t dress) {
  return paint(64, 128, [&](float u, float v) -> std::uint32_t {
    if (inEllipse(u, v, 0.5f, 0.13f, 0.17f, 0.09f)) return rgba(240, 200, 170);  // head
    if (v > 0.22f && v < 0.27f && std::abs(u - 0.5f) < 0.05f) return rgba(240, 200, 170);  // neck
    if (v >= 0.27f && v < 0.75f && std::abs(u - 0.5f) < 0.12f + (v - 0.27f) * 0.55f) return dress;
    if (v >= 0.75f && v < 0.97f && (std::abs(u - 0.42f) < 0.04f || std::abs(u - 0.58f) < 0.04f)) {
      return rgba(240, 200, 170);  // legs
    }
    if (v >= 0.97f && (std::abs(u - 0.42f) < 0.06f || std::abs(u - 0.58f) < 0.06f)) return rgba(40, 30, 40);
    return 0;
  });
}

// Has the same 64 x 128 size as modelBody(), and the scene gives both the same pivot and scale, so
// the cap and the two side locks land on the head without being moved sideways.
PixelImage hair() {
  return paint(64, 128, [](float u, float v) -> std::uint32_t {
    if (inEllipse(u, v, 0.5f, 0.1f, 0.2f, 0.08f) && v < 0.14f) return rgba(90, 50, 30);
    if (v >= 0.08f && v < 0.3f && (std::abs(u - 0.33f) < 0.05f || std::abs(u - 0.67f) < 0.05f)) {
      return rgba(90, 50, 30);
    }
    return 0;
  });
}

// Clamping a point to the rectangle inset by the radius gives the nearest corner centre, or a
// point straight in from a side; the distance to it decides what is outside. With 96 x 48 and
// radius 12, the first pixel (0.5, 0.5) is 16.3 from (12, 12), so it is clear. The radius may be
// at most half the shorter side, as clamp needs its lower limit not above its upper one.
PixelImage roundedBox(int w, int h, int radius, std::uint32_t fill, std::uint32_t edge) {
  return paint(w, h, [&](float u, float v) -> std::uint32_t {
    float x = u * float(w), y = v * float(h);
    float cx = std::clamp(x, float(radius), float(w - radius)), cy = std::clamp(y, float(radius), float(h - radius));
    float d = std::hypot(x - cx, y - cy);
    if (d > float(radius)) return 0;
    // The outer 3 pixels take the edge colour: along the arcs they are measured from the corner
    // centre, along the straight sides from the picture's border.
    return d > float(radius) - 3 || x < 3 || y < 3 || x > float(w) - 3 || y > float(h) - 3 ? edge : fill;
  });
}

// The heart is where (x² + y² - 1)³ - x²y³ is not above 0. The factor 2.4 spreads the picture over
// x -1.2..1.2, and v is subtracted because rows run downwards while the curve's y points up.
PixelImage heart() {
  return paint(64, 64, [](float u, float v) -> std::uint32_t {
    float x = (u - 0.5f) * 2.4f, y = (0.45f - v) * 2.4f;
    float a = x * x + y * y - 1;
    return a * a * a - x * x * y * y * y <= 0 ? rgba(235, 60, 110) : 0;
  });
}

// Shows an immediate-mode label and button, as debug overlays do.
struct DebugOverlay : Component {
  void onGui(Gui& gui) override {
    gui.label(gui.fromTop({12, 150, 200, 24}), "debug: 3 models");
    gui.button(gui.fromTop({12, 180, 120, 32}), "Skip");
  }
};

// Lies in the source tree, so a rewritten reference lands among the tests and not in the folder
// they happen to run from.
std::filesystem::path goldenDir() { return std::filesystem::path(CATWALK_SOURCE_DIR) / "tests" / "engine" / "golden"; }

struct Difference {
  double meanAbs = 0;         // per channel, 0..255
  double fractionOver40 = 0;  // pixels with any channel off by more than 40
};
// Needs two pictures of the same size with at least one pixel: it walks a's pixels, indexes b
// alike and divides by the count. Alpha, the low byte, is left out. One channel of one pixel off
// by 60 among 100 pixels gives a mean of 60 / 300 = 0.2 and a fraction of 0.01.
Difference compare(const PixelImage& a, const PixelImage& b) {
  Difference d;
  long long sum = 0, over = 0;
  for (std::size_t i = 0; i < a.rgba.size(); ++i) {
    int worst = 0;
    for (int shift : {24, 16, 8}) {
      int diff = std::abs(int((a.rgba[i] >> shift) & 255) - int((b.rgba[i] >> shift) & 255));
      sum += diff;
      worst = std::max(worst, diff);
    }
    if (worst > 40) ++over;
  }
  d.meanAbs = double(sum) / double(a.rgba.size() * 3);
  d.fractionOver40 = double(over) / double(a.rgba.size());
  return d;
}

// Gives each test a fresh engine drawing into a 540 x 960 headless window, with helpers that put
// objects into the scene. A test builds its objects, steps the engine where layout or time
// matters, then checks the pixels that frame() returns.
class RenderTest : public ::testing::Test {
protected:
  RenderTest() {
    engine = std::make_unique<TestEngine>();
    platform = eng::testing::headlessWindow(*engine, {kW, kH});
    renderer().attach(*platform);
  }
  // The engine goes first, while the window that the renderer is attached to still exists; the
  // platform follows.
  ~RenderTest() override {
    engine.reset();
    platform.reset();
  }

  // Draws the scene as it stands without stepping the engine, so time and input do not move
  // between a change and its picture. A failed read marks the test as failed and yields an empty
  // picture.
  PixelImage frame() {
    renderer().drawFrame();
    auto img = renderer().readPixels();
    EXPECT_TRUE(img.has_value());
    return img ? *img : PixelImage{};
  }
  // Without a turn the camera looks along +z: from z -10 it sees the origin 10 units ahead, and of
  // two things in view the one with the smaller z is nearer.
  Camera& camera(Vec3 at, Vec3 euler = {}) {
    auto& g = engine->createObject("Main Camera");
    g.tag = "MainCamera";
    g.transform().setPosition(at);
    g.transform().setEulerAngles(euler);
    return g.addComponent<Camera>();
  }
  MeshQuad& quad(const std::string& name, Vec3 at, Vec2 size, Color c, QuadFacing facing = QuadFacing::Forward) {
    auto& g = engine->createObject(name);
    g.transform().setPosition(at);
    auto& q = g.addComponent<MeshQuad>();
    q.size = size;
    q.color = c;
    q.facing = facing;
    return q;
  }
  // The position is a world position even under a parent, as the demonstration relies on: it
  // passes the same spot for a model and for the body inside it.
  SpriteRenderer& sprite(const std::string& name, SpriteRef s, Vec3 at, Transform* parent = nullptr) {
    auto& g = engine->createObject(name, parent);
    g.transform().setPosition(at);
    auto& r = g.addComponent<SpriteRenderer>();
    r.sprite = std::move(s);
    return r;
  }
  // The rectangle is x, y, width and height in canvas units, counted from the parent's lower-left
  // corner: {0, 1740, 1080, 180} is the top strip of a canvas 1920 high.
  GameObject& uiBox(const std::string& name, GameObject& parent, Rect r) {
    SceneBuilder b(*engine);
    return uikit::box(b, name, parent, r);
  }
  GameObject& overlayCanvas() {
    auto& g = engine->createObject("Canvas", nullptr, true);
    g.addComponent<Canvas>();
    g.addComponent<CanvasScaler>();
    return g;
  }

  // Declared before the engine and so destroyed after it, the same order as in the destructor.
  std::unique_ptr<SdlPlatform> platform;
  std::unique_ptr<TestEngine> engine;
};

// ---- the demonstration scene ----------------------------------------------------------------

TEST_F(RenderTest, DemonstrationSceneMatchesItsReferenceImage) {
  Assets& a = assets();
  RenderSettings& rs = renderSettings();
  rs.skybox.top = {0.55f, 0.42f, 0.75f, 1};
  rs.skybox.bottom = {0.98f, 0.8f, 0.86f, 1};
  rs.fogEnabled = true;
  rs.fogColor = {0.95f, 0.8f, 0.88f, 1};
  rs.fogStart = 10;
  rs.fogEnd = 40;
  camera({0, 3.2f, -7}, {14, 0, 0});

  // Ground, catwalk and two platforms; floors sit on lower layers than what stands on them.
  quad("Ground", {0, -0.02f, 20}, {60, 80}, {0.35f, 0.22f, 0.42f, 1}, QuadFacing::Up).sortingLayer = -20;
  quad("Catwalk", {0, 0, 18}, {3, 44}, {0.96f, 0.93f, 0.97f, 1}, QuadFacing::Up).sortingLayer = -10;
  for (float x : {-2.6f, 2.6f}) {
    auto& g = engine->createObject("Platform");
    // The centre is half the box's height of 0.5 above the ground, so its base rests on y 0.
    g.transform().setPosition({x, 0.25f, 3});
    auto& b = g.addComponent<BoxShape>();
    b.size = {1.8f, 0.5f, 1.8f};
    b.color = x < 0 ? Color{0.3f, 0.75f, 0.8f, 1} : Color{0.95f, 0.55f, 0.7f, 1};
    b.sortingLayer = -5;
  }
  quad("Backdrop", {0, 4, 42}, {20, 8}, {0.7f, 0.3f, 0.55f, 1});

  // Three paper-doll models along the catwalk, each layered under a sorting group.
  SpriteRef hairSprite = a.addSprite("demo/hair", hair(), {0.5f, 0}, 40);
  const std::uint32_t dresses[] = {rgba(220, 40, 90), rgba(40, 120, 220), rgba(250, 190, 40)};
  const Vec3 spots[] = {{-0.75f, 0, 2.5f}, {0.7f, 0, 8}, {-0.3f, 0, 15}};
  for (int i = 0; i < 3; ++i) {
    auto& model = engine->createObject("Model " + std::to_string(i));
    model.transform().setPosition(spots[i]);
    model.addComponent<SortingGroup>();
    // Each model needs a body sprite under its own name, as the dress colour is painted into the
    // pixels; the hair is shared.
    SpriteRef body = a.addSprite("demo/body" + std::to_string(i), modelBody(dresses[i]), {0.5f, 0}, 40);
    sprite("Body", body, spots[i], &model.transform()).sortingOrder = 0;
    // Hair is higher and nearer the camera than the body, yet must draw on top of it only
    // because of its order inside the group.
    sprite("Hair", hairSprite, spots[i] + Vec3{0, 0, 0.4f}, &model.transform()).sortingOrder = 1;
  }
  // A flat sign standing at an angle beside the catwalk.
  auto& sign = sprite("Sign", a.addSprite("demo/sign", roundedBox(96, 48, 12, rgba(255, 240, 120), rgba(120, 60, 20))),
                      {-2.2f, 1.6f, 7});
  sign.facing = SpriteFacing::Flat;
  sign.transform().setEulerAngles({0, -35, 8});

  // Confetti over the first model (seeded random, so the same every run).
  auto& fx = engine->createObject("Confetti");
  // Kept inactive until the fields are set, so that the burst played on activation uses them.
  fx.setActive(false);
  fx.transform().setPosition({0, 3.5f, 4});
  auto& ps = fx.addComponent<ParticleSystem>();
  ps.startColor = {1, 0.85f, 0.2f, 1};
  ps.endColor = Color{1, 0.3f, 0.6f, 1};
  ps.startSize = 0.15f;
  ps.startSpeed = 2;
  ps.startLifetime = 2;
  ps.emissionCount = 40;
  ps.gravity = 1;
  fx.setActive(true);

  // A name tag on a world canvas above the second model.
  auto& tag = engine->createObject("Name Tag", nullptr, true);
  auto& tagCanvas = tag.addComponent<Canvas>();
  tagCanvas.renderMode = RenderMode::World;
  auto& tagRect = static_cast<RectTransform&>(tag.transform());
  // 240 x 60 canvas units, which the scale of 0.01 below turns into 2.4 x 0.6 world units.
  tagRect.sizeDelta = {240, 60};
  tag.transform().setPosition({0.7f, 3.9f, 8});
  tag.transform().setLocalScale({0.01f, 0.01f, 0.01f});
  auto& tagBg = uiBox("Tag Back", tag, {0, 0, 240, 60});
  tagBg.addComponent<Image>().color = {0.1f, 0.1f, 0.2f, 0.75f};
  auto& tagText = uiBox("Tag Text", tag, {0, 0, 240, 60}).addComponent<Text>();
  tagText.text = "Rival";
  tagText.fontSize = 40;
  tagText.alignment = TextAnchor::MiddleCenter;

  // The overlay: a top bar with an icon and rich text, a progress bar at 0.6, a radial timer
  // and a button with a sliced background and a label.
  auto& canvas = overlayCanvas();
  auto& bar = uiBox("Top Bar", canvas, {0, 1740, 1080, 180});
  bar.addComponent<Image>().color = {0.12f, 0.08f, 0.2f, 0.7f};
  auto& icon = uiBox("Heart", bar, {30, 30, 120, 120}).addComponent<Image>();
  icon.sprite = a.addSprite("demo/heart", heart());
  icon.preserveAspect = true;
  auto& title = uiBox("Title", bar, {170, 20, 880, 140}).addComponent<Text>();
  title.text = "<b>Level 3</b>  <color=#ff6fb0>Pink</color> <i>runway</i>";
  title.fontSize = 64;
  title.alignment = TextAnchor::MiddleLeft;

  auto& track = uiBox("Progress", canvas, {140, 300, 800, 56});
  track.addComponent<Image>().color = {0.2f, 0.15f, 0.25f, 0.85f};
  // As wide as the whole track: the fill amount, not the width, decides how much of it shows.
  auto& fill = uiBox("Fill", track, {0, 0, 800, 56}).addComponent<Image>();
  fill.color = {1, 0.78f, 0.2f, 1};
  fill.type = ImageType::Filled;
  fill.fillMethod = FillMethod::Horizontal;
  fill.setFillAmount(0.6f);

  auto& timer = uiBox("Timer", canvas, {900, 1560, 140, 140}).addComponent<Image>();
  timer.sprite = a.addSprite("demo/disc", paint(64, 64, [](float u, float v) {
                               return inEllipse(u, v, 0.5f, 0.5f, 0.5f, 0.5f) ? rgba(255, 255, 255) : 0u;
                             }));
  timer.color = {0.4f, 0.9f, 0.6f, 1};
  timer.type = ImageType::Filled;
  timer.fillMethod = FillMethod::Radial360;
  timer.setFillAmount(0.75f);

  auto& buttonObj = uiBox("Play", canvas, {290, 120, 500, 140});
  auto& buttonImage = buttonObj.addComponent<Image>();
  buttonImage.sprite = a.addSprite("demo/button", roundedBox(96, 64, 24, rgba(255, 120, 170), rgba(160, 30, 90)));
  buttonImage.type = ImageType::Sliced;
  // 30 a side is more than the 24-pixel corner radius, so the round corners lie wholly in the
  // parts that a sliced image does not stretch along with its middle.
  buttonImage.border = {30, 30, 30, 30};
  buttonObj.addComponent<Button>();
  auto& label = uiBox("Label", buttonObj, {0, 0, 500, 140}).addComponent<Text>();
  label.text = "PLAY";
  label.fontSize = 60;
  label.bold = true;
  label.alignment = TextAnchor::MiddleCenter;

  engine->createObject("Debug").addComponent<DebugOverlay>();

  // Lays out the canvases and carries the confetti 12 / 60 = 0.2 s into its 2 s life, so pieces
  // are in flight in the picture. Another count would give another picture than the reference
  // holds.
  engine->frames(12);
  PixelImage img = frame();
  ASSERT_EQ(img.width, kW);
  ASSERT_EQ(img.height, kH);

  // Things that must hold whatever the reference says. The bar spans x 70..470 at y 150..178.
  EXPECT_TRUE(near(pixel(img, 70 + 400 * 55 / 100, 164), {255, 199, 51})) << "filled up to 60 %";
  EXPECT_FALSE(near(pixel(img, 70 + 400 * 65 / 100, 164), {255, 199, 51}, 60)) << "empty past 60 %";
  // The ground's colour times 255, with no fog mixed in: 0.35, 0.22 and 0.42 give 89, 56 and 107.
  EXPECT_TRUE(near(pixel(img, 5, 300), {89, 56, 107}, 3)) << "the ground beside the catwalk, nearer than the fog";
  // Height 800 is about a sixth of the way down, so red, for one, is 0.55 + 0.43 / 6 = 0.62 of
  // 255, about 159.
  EXPECT_TRUE(near(pixel(img, 5, 800), {159, 123, 196}, 3)) << "the sky's gradient 160 rows from the top";
  EXPECT_GT(renderer().stats().worldItems, 40);

  std::filesystem::path ref = goldenDir() / "render_demo.png";
  const char* update = std::getenv("CATWALK_UPDATE_GOLDEN");
  // With the variable at 1, or with no reference on disk, this frame is saved as the reference and
  // the test ends without comparing.
  if ((update && std::string(update) == "1") || !std::filesystem::exists(ref)) {
    std::filesystem::create_directories(ref.parent_path());
    std::string error;
    ASSERT_TRUE(savePng(ref, img, error)) << error;
    std::printf("wrote the reference image %s\n", ref.string().c_str());
    return;
  }
  PixelImage want;
  std::string error;
  ASSERT_TRUE(loadPng(ref, want, error)) << error;
  // compare() reads both pictures by one index, so unequal sizes must end the test here.
  ASSERT_EQ(want.width, img.width);
  ASSERT_EQ(want.height, img.height);
  Difference d = compare(img, want);
  std::printf("against %s: mean difference %.3f per channel, %.3f %% of pixels off by more than 40\n",
              ref.filename().string().c_str(), d.meanAbs, d.fractionOver40 * 100);
  // The two limits catch different changes: the mean a slight shift over the whole frame, the
  // fraction a small part that is far off. One per cent is 5184 of the 518400 pixels.
  if (d.meanAbs >= 3 || d.fractionOver40 >= 0.01) {
    std::filesystem::create_directories(eng::testing::shotsDir());
    std::filesystem::path got = eng::testing::shotsDir() / "render_demo.actual.png";
    savePng(got, img, error);
    ADD_FAILURE() << "frame differs from " << ref << ": mean " << d.meanAbs << " per channel, "
                  << d.fractionOver40 * 100 << " % of pixels off by more than 40; this frame is at " << got;
  }
}

// ---- world ordering -------------------------------------------------------------------------

struct OrderCase {
  const char* name;
  float redZ, blueZ;   // both quads overlap the centre of the screen
  int redLayer, blueLayer;
  bool redMadeFirst;
  bool redOnTop;
};

// Both quads cover the centre of the screen, so its pixel tells which was drawn last. Seen from z
// -10, z 0 is nearer than z 5. The first two rows differ in creation order alone, and the last two
// set a layer against depth.
TEST_F(RenderTest, WorldSortsByLayerThenDepthWhateverTheCreationOrder) {
  camera({0, 0, -10});
  const OrderCase cases[] = {
      {"nearer wins, made first", 0, 5, 0, 0, true, true},
      {"nearer wins, made last", 0, 5, 0, 0, false, true},
      {"farther loses even when made last", 5, 0, 0, 0, false, false},
      {"a higher layer wins over depth", 5, 0, 1, 0, true, true},
      {"a lower layer loses though nearer", 0, 5, -1, 0, false, false},
  };
  for (const OrderCase& c : cases) {
    SCOPED_TRACE(c.name);
    MeshQuad* red = nullptr;
    MeshQuad* blue = nullptr;
    auto makeRed = [&] { red = &quad("Red", {0, 0, c.redZ}, {4, 4}, {1, 0, 0, 1}); };
    auto makeBlue = [&] { blue = &quad("Blue", {0, 0, c.blueZ}, {4, 4}, {0, 0, 1, 1}); };
    if (c.redMadeFirst) {
      makeRed();
      makeBlue();
    } else {
      makeBlue();
      makeRed();
    }
    // Set after both quads exist, so a layer changed later has to count at the next draw.
    red->sortingLayer = c.redLayer;
    blue->sortingLayer = c.blueLayer;
    PixelImage img = frame();
    EXPECT_TRUE(near(pixel(img, kW / 2, kH / 2), c.redOnTop ? Px{255, 0, 0} : Px{0, 0, 255}, 2));
    // Removed at once, or this pair would still cover the centre in the next case.
    engine->destroyImmediate(red->gameObject());
    engine->destroyImmediate(blue->gameObject());
  }
}

TEST_F(RenderTest, SortingGroupKeepsItsLayeringFromEveryAngle) {
  // A big sprite behind a small one inside a group: the small one (higher order) stays visible
  // even where it sits deeper than the big one.
  SpriteRef big = assets().addSprite("big", solid(8, 8, rgba(0, 255, 0)), {0.5f, 0.5f}, 4);   // 2 units
  SpriteRef small = assets().addSprite("small", solid(4, 4, rgba(255, 0, 255)), {0.5f, 0.5f}, 8);  // 0.5 units
  camera({0, 0, -10});
  auto& group = engine->createObject("Doll");
  group.addComponent<SortingGroup>();
  sprite("Front", big, {0, 0, 0}, &group.transform()).sortingOrder = 0;
  sprite("Back", small, {0, 0, 1}, &group.transform()).sortingOrder = 1;
  // The small sprite is deeper, at z 1, and still shows: inside the group its order of 1 beats 0
  // whatever the depth.
  EXPECT_TRUE(near(pixel(frame(), kW / 2, kH / 2), {255, 0, 255}, 2));
  // Without the group, depth decides and the deeper one is hidden.
  group.getComponent<SortingGroup>()->setEnabled(false);
  // Both sprites keep their sorting orders, so the change of picture is due to the group alone.
  EXPECT_TRUE(near(pixel(frame(), kW / 2, kH / 2), {0, 255, 0}, 2));
}

TEST_F(RenderTest, QuadsCrossingTheNearPlaneAreClippedNotLost) {
  // A floor running from behind the camera to far ahead still covers the bottom of the screen.
  camera({0, 1, 0}, {10, 0, 0});
  // The floor runs from z -50 to 50 with the camera above z 0, so two of its corners are behind
  // the camera and cannot be projected. Dropping the quad because of them would leave sky in the
  // bottom rows checked here.
  quad("Floor", {0, 0, 0}, {10, 100}, {0.2f, 0.8f, 0.3f, 1}, QuadFacing::Up);
  PixelImage img = frame();
  EXPECT_TRUE(near(pixel(img, kW / 2, 2), {51, 204, 77}, 2));
  EXPECT_TRUE(near(pixel(img, 2, 2), {51, 204, 77}, 2));
}

TEST_F(RenderTest, FogTintsWithDistanceAndSkyIsAGradient) {
  RenderSettings& rs = renderSettings();
  rs.skybox.top = {0, 0, 1, 1};
  rs.skybox.bottom = {1, 0, 0, 1};
  camera({0, 0, -10});
  // Nothing in the world: the sky runs from blue at the top to red at the bottom.
  PixelImage sky = frame();
  EXPECT_TRUE(near(pixel(sky, 10, kH - 1), {0, 0, 255}, 2));
  EXPECT_TRUE(near(pixel(sky, 10, 0), {255, 0, 0}, 2));
  // Half way down, the two colours mix evenly: 127.5 of red and of blue.
  EXPECT_TRUE(near(pixel(sky, 10, kH / 2), {128, 0, 128}, 3));

  rs.fogEnabled = true;
  rs.fogColor = {1, 1, 1, 1};
  rs.fogStart = 0;
  rs.fogEnd = 40;
  auto& q = quad("Wall", {0, 0, 10}, {100, 100}, {0, 0, 0, 1});  // 20 units deep: half fogged
  // A fog share of 20 / 40 = 0.5 between the black wall and the white fog gives 128.
  EXPECT_TRUE(near(pixel(frame(), kW / 2, kH / 2), {128, 128, 128}, 4));
  // A sprite fades into the fog too, but its transparent parts stay clear.
  engine->destroyImmediate(q.gameObject());
  // The hole covers columns and rows 2 to 5 of 8, as column 1 has u 0.1875 and column 2 has
  // 0.3125. It is therefore 4 units wide in an 8-unit sprite: at 42 pixels a unit it ends 84
  // pixels from the centre and the sprite at 168, which puts the sample at 120 inside the ring.
  PixelImage ring = paint(8, 8, [](float u, float v) {
    return std::abs(u - 0.5f) < 0.25f && std::abs(v - 0.5f) < 0.25f ? 0u : rgba(0, 0, 0);
  });
  sprite("Ring", assets().addSprite("ring", ring, {0.5f, 0.5f}, 1), {0, 0, 10});
  PixelImage img = frame();
  EXPECT_TRUE(near(pixel(img, kW / 2, kH / 2), {128, 0, 128}, 4)) << "the hole shows the sky";
  Px edge = pixel(img, kW / 2 + 120, kH / 2);  // in the ring: 8 units across at 42 px a unit
  EXPECT_TRUE(near(edge, {128, 128, 128}, 4)) << "the sprite is half fogged";
}

// ---- textures -------------------------------------------------------------------------------

TEST_F(RenderTest, SpriteTexturesAreCachedAndRefreshedWithTheirRevision) {
  camera({0, 0, -10});
  // Built by hand and not through assets(), so the test can change its picture and revision while
  // it is on show.
  auto s = std::make_shared<Sprite>();
  s->image = std::make_shared<const PixelImage>(solid(4, 4, rgba(255, 0, 0)));
  s->pixelsPerUnit = 1;
  auto& r = sprite("Patch", s, {0, 0, 0});
  EXPECT_TRUE(near(pixel(frame(), kW / 2, kH / 2), {255, 0, 0}, 2));
  std::size_t held = renderer().stats().textures;
  EXPECT_EQ(held, 1u);
  frame();
  EXPECT_EQ(renderer().stats().textures, 1u) << "drawn again from the same texture";

  // New pixels under a new revision are uploaded again.
  s->image = std::make_shared<const PixelImage>(solid(4, 4, rgba(0, 255, 0)));
  // The sprite object stays the same one, so the revision is what marks its pixels as changed.
  s->revision++;
  EXPECT_TRUE(near(pixel(frame(), kW / 2, kH / 2), {0, 255, 0}, 2));
  // A sprite replaced by name is a new sprite; the old texture goes once nothing holds it.
  r.sprite = assets().addSprite("patch", solid(4, 4, rgba(0, 0, 255)), {0.5f, 0.5f}, 1);
  s.reset();
  EXPECT_TRUE(near(pixel(frame(), kW / 2, kH / 2), {0, 0, 255}, 2));
  EXPECT_EQ(renderer().stats().textures, 1u);
}

TEST_F(RenderTest, TextureCacheUploadsOncePerRevisionAndDropsUnused) {
  // A separate cache on the window's own SDL renderer, so its counts are not mixed with what the
  // scene draws.
  TextureCache cache(platform->video()->renderer());
  auto s = std::make_shared<Sprite>();
  s->image = std::make_shared<const PixelImage>(solid(2, 2, rgba(1, 2, 3)));
  SDL_Texture* first = cache.texture(s);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(cache.texture(s), first);
  EXPECT_EQ(cache.uploads(), 1u);
  // A jump to another number counts as a change, just as a step by one does.
  s->revision = 7;
  EXPECT_NE(cache.texture(s), nullptr);
  EXPECT_EQ(cache.uploads(), 2u);
  EXPECT_EQ(cache.texture(nullptr), nullptr);
  auto empty = std::make_shared<Sprite>();
  EXPECT_EQ(cache.texture(empty), nullptr) << "no pixels, no texture";
  // Five frames end without a lookup, more than the 3 allowed, so the texture goes even though the
  // test still holds the sprite.
  for (int i = 0; i < 5; ++i) cache.endFrame(3);
  EXPECT_EQ(cache.size(), 0u) << "unused for more than three frames";
}

// A sprite walking through the fog passes many fog levels: each copy goes soon after its last
// use, the memory held is counted, and a copy made again is the same picture.
TEST_F(RenderTest, FoggedCopiesGoSoonAfterUseAndTheBytesHeldAreCounted) {
  TextureCache cache(platform->video()->renderer());
  auto s = std::make_shared<Sprite>();
  s->image = std::make_shared<const PixelImage>(solid(8, 4, rgba(200, 100, 50)));
  const Color fog{0.2f, 0.4f, 0.6f, 1};
  // Four bytes a pixel make 128 bytes for one copy, plain or fogged.
  const std::size_t one = 8 * 4 * 4;
  ASSERT_NE(cache.texture(s), nullptr);
  // Asks for one new fog level in each of 20 frames, as a sprite moving steadily away would.
  for (int level = 1; level <= 20; ++level) {
    ASSERT_NE(cache.fogged(s, fog, level), nullptr);
    cache.endFrame();
  }
  // Room for the plain texture, the copies within the keep time and one more at its edge; the
  // plain one with all 20 copies would be 21 x 128 bytes.
  EXPECT_LE(cache.bytes(), one * (1 + TextureCache::kFoggedKeepFrames + 1))
      << "only the copies of the last few frames stay";
  // At least the plain texture and the latest copy, so dropping a copy in the very frame that used
  // it fails as well.
  EXPECT_GE(cache.bytes(), one * 2);
  // Looks up the plain texture alone for one frame more than fogged copies are kept, so the copies
  // run out while the plain one stays in use.
  for (int i = 0; i <= TextureCache::kFoggedKeepFrames; ++i) {
    cache.texture(s);
    cache.endFrame();
  }
  EXPECT_EQ(cache.bytes(), one) << "the plain texture alone";
  cache.clear();
  EXPECT_EQ(cache.bytes(), 0u);

  // Drawn through the renderer, a copy made again gives the same pixels.
  camera({0, 0, -10});
  eng::renderSettings().fogEnabled = true;
  eng::renderSettings().fogColor = fog;
  eng::renderSettings().fogStart = 0;
  eng::renderSettings().fogEnd = 30;
  auto big = std::make_shared<Sprite>();
  big->image = std::make_shared<const PixelImage>(solid(16, 16, rgba(250, 240, 10)));
  big->pixelsPerUnit = 4;
  auto& r = sprite("Walker", big, {0, 0, 5});
  r.facing = SpriteFacing::Billboard;
  const PixelImage before = frame();
  // At z 5 the sprite is 15 units deep and half fogged; at z 1 it is 11 deep, another fog level.
  // It stays there long enough for the first level's copy to be dropped, so the last frame has to
  // make that copy anew.
  r.transform().setPosition({0, 0, 1});
  for (int i = 0; i < TextureCache::kFoggedKeepFrames + 3; ++i) frame();
  r.transform().setPosition({0, 0, 5});
  const PixelImage after = frame();
  // Compared with no tolerance, so the slightest difference between the two makings fails.
  EXPECT_EQ(before.rgba, after.rgba);
  EXPECT_GT(renderer().stats().textureBytes, 0u);
}

// After a scene change, what only the old scene drew goes once the new one has drawn a frame.
TEST_F(RenderTest, TexturesOnlyTheOldSceneDrewGoAfterTheNewSceneDraws) {
  TextureCache cache(platform->video()->renderer());
  // The test holds all three sprites to the end, so the old one's texture goes for want of use and
  // not for want of a holder.
  auto old = std::make_shared<Sprite>(), both = std::make_shared<Sprite>(), fresh = std::make_shared<Sprite>();
  for (auto* s : {&old, &both, &fresh}) (*s)->image = std::make_shared<const PixelImage>(solid(4, 4, rgba(9, 9, 9)));
  cache.texture(old);
  cache.texture(both);
  cache.endFrame();
  cache.sceneChanged();
  for (int i = 0; i < 2; ++i) {
    cache.texture(both);
    cache.texture(fresh);
    cache.endFrame();
  }
  EXPECT_EQ(cache.size(), 2u) << "the old scene's own texture is gone";
  EXPECT_EQ(cache.bytes(), 2u * 4 * 4 * 4);
  // One upload each for the old, the shared and the new sprite; emptying the cache at the scene
  // change would have made it 4.
  EXPECT_EQ(cache.uploads(), 3u) << "the one both scenes draw was not made again";
}

// Art that may be drawn again is kept within a budget: what something still holds always stays,
// the least recently looked up goes first.
TEST(AssetsBudget, UnheldSpritesBeyondTheBudgetGoOldestFirst) {
  TestEngine engine;
  Assets& a = assets();
  const std::size_t one = 10 * 10 * 4;
  for (const char* name : {"art/a", "art/b", "art/c", "art/d", "other/x"}) a.addSprite(name, solid(10, 10, rgba(1, 2, 3)));
  SpriteRef held = a.sprite("art/a");  // the oldest, but on show
  a.sprite("art/b");                   // looked up again: now the newest unheld one
  // The held art/a does not count: b, c and d come to 1200 bytes against a budget of 801. Dropping
  // c, looked up longest ago, leaves 800, which fits, so one is enough.
  EXPECT_EQ(a.releaseUnused("art/", one * 2 + 1), 1u);
  EXPECT_FALSE(a.hasSprite("art/c")) << "the least recently looked up unheld one";
  EXPECT_TRUE(a.hasSprite("art/a") && a.hasSprite("art/b") && a.hasSprite("art/d"));
  // A budget of 0 takes b and d, the two that nothing holds.
  EXPECT_EQ(a.releaseUnused("art/", 0), 2u);
  EXPECT_TRUE(a.hasSprite("art/a")) << "held sprites stay whatever the budget";
  EXPECT_TRUE(a.hasSprite("other/x")) << "only under the prefix";
  held.reset();
  // With its last outside holder gone, art/a can go too, which leaves other/x alone.
  EXPECT_EQ(a.releaseUnused("art/", 0), 1u);
  EXPECT_EQ(a.spriteCount(), 1u);
}

// Widths are remembered, but never across a change of font files, and the memory stays bounded.
TEST_F(RenderTest, MeasuredWidthsFollowTheFontFiles) {
  constexpr const char* regular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  constexpr const char* bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  fonts().setFontFiles(regular, bold);
  // The bold file gives wider text than the regular one, which is how the test can tell which file
  // a width came from. After the files are swapped, the same text, size and style must not get the
  // remembered value.
  const float plain = fonts().width("Runway rivals", 30, false, false);
  EXPECT_EQ(fonts().width("Runway rivals", 30, false, false), plain);
  EXPECT_GT(fonts().width("Runway rivals", 30, true, false), plain);  // another style, another entry
  fonts().setFontFiles(bold, bold);
  EXPECT_GT(fonts().width("Runway rivals", 30, false, false), plain);
  fonts().setFontFiles(regular, bold);
  EXPECT_EQ(fonts().width("Runway rivals", 30, false, false), plain);
  // Ten thousand different texts crowd the remembered widths; the first one has to come out the
  // same whether it is still remembered or measured again.
  for (int i = 0; i < 10000; ++i) fonts().width("label " + std::to_string(i), 12, false, false);
  EXPECT_EQ(fonts().width("Runway rivals", 30, false, false), plain);
}

// Sizes keep coming (labels scale with distance), but only a bounded number of fonts stays open;
// a closed font opened again draws the same pixels.
TEST_F(RenderTest, FontsStayBoundedAndDrawTheSameWhenOpenedAgain) {
  camera({0, 0, -10});
  auto& canvas = overlayCanvas();
  auto& label = uiBox("Label", canvas, {0, 0, 1000, 300}).addComponent<Text>();
  label.text = "<b>Glamorous!</b> runway 42";
  label.fontSize = 61;
  engine->frames(1);
  const PixelImage before = frame();
  // Asks for 200 sizes, 4 to 203, with the even ones bold, so that fonts have to be closed to stay
  // within the limit.
  for (int size = 4; size < 204; ++size) fonts().width("Wow", size, size % 2 == 0, false);
  EXPECT_LE(fonts().openCount(), FontCache::kMaxOpenFonts);
  renderer().clearCaches();  // the text is rasterised again, from reopened fonts
  engine->frames(1);
  const PixelImage after = frame();
  ASSERT_EQ(before.rgba.size(), after.rgba.size());
  EXPECT_TRUE(before.rgba == after.rgba);
}

// ---- UI -------------------------------------------------------------------------------------

TEST_F(RenderTest, FilledImagesShowTheirAmountAndCanvasesStackBySortOrder) {
  camera({0, 0, -10});
  auto& low = overlayCanvas();
  low.getComponent<Canvas>()->sortOrder = 5;
  auto& bar = uiBox("Bar", low, {0, 0, 1000, 100}).addComponent<Image>();
  bar.color = {1, 1, 1, 1};
  bar.type = ImageType::Filled;
  bar.fillMethod = FillMethod::Vertical;
  bar.setFillAmount(0.5f);
  // Made later but sorted lower: drawn first, under the white bar.
  auto& under = overlayCanvas();
  under.getComponent<Canvas>()->sortOrder = 1;
  uiBox("Under", under, {0, 0, 1000, 100}).addComponent<Image>().color = {0, 0, 1, 1};
  engine->frames(1);
  PixelImage img = frame();  // canvas units are half pixels at 540 × 960
  // On screen the bar is 50 pixels high and filled up to 25: row 10 is in the white part and row
  // 40 above it.
  EXPECT_TRUE(near(pixel(img, 250, 10), {255, 255, 255}, 2)) << "lower half filled";
  EXPECT_TRUE(near(pixel(img, 250, 40), {0, 0, 255}, 2)) << "upper half shows the canvas under it";
  bar.setFillAmount(0);
  // The new amount shows in the next draw with no engine step in between.
  EXPECT_TRUE(near(pixel(frame(), 250, 10), {0, 0, 255}, 2)) << "nothing at 0";
}

TEST_F(RenderTest, MasksClipAndGroupsFade) {
  camera({0, 0, -10});
  // A black sky keeps the expected values plain: where nothing is drawn they are 0, and white at
  // half strength is 128.
  renderSettings().skybox.top = renderSettings().skybox.bottom = {0, 0, 0, 1};
  auto& canvas = overlayCanvas();
  auto& mask = uiBox("Viewport", canvas, {0, 0, 200, 200});
  mask.addComponent<RectMask2D>();
  // 800 units wide in a viewport of 200, so 400 pixels of which 100 may show; the samples at x 50
  // and 150 lie on either side of that limit.
  uiBox("Content", mask, {0, 0, 800, 200}).addComponent<Image>().color = {1, 1, 1, 1};
  auto& faded = uiBox("Faded", canvas, {0, 400, 200, 200});
  // The alpha is set on the parent and has to reach the image of the child, whose own colour is
  // opaque.
  faded.addComponent<CanvasGroup>().alpha = 0.5f;
  uiBox("Square", faded, {0, 0, 200, 200}).addComponent<Image>().color = {1, 1, 1, 1};
  engine->frames(1);
  PixelImage img = frame();
  EXPECT_TRUE(near(pixel(img, 50, 50), {255, 255, 255}, 2));
  EXPECT_TRUE(near(pixel(img, 150, 50), {0, 0, 0}, 2)) << "clipped outside the viewport";
  EXPECT_TRUE(near(pixel(img, 50, 250), {128, 128, 128}, 3)) << "half faded";
}

TEST_F(RenderTest, AFocusedFieldShowsItsSelectionThenItsCaret) {
  camera({0, 0, -10});
  renderSettings().skybox.top = renderSettings().skybox.bottom = {0, 0, 0, 1};
  auto& canvas = overlayCanvas();
  auto& fieldObj = uiBox("Name", canvas, {100, 800, 800, 120});
  fieldObj.addComponent<Image>().color = {0, 0, 0, 1};
  auto& field = fieldObj.addComponent<InputField>();
  auto& text = uiBox("Text", fieldObj, {0, 0, 800, 120}).addComponent<Text>();
  text.fontSize = 60;
  text.alignment = TextAnchor::MiddleLeft;
  field.textComponent = text;
  field.setText("Ann");
  engine->frames(1);
  // A copy of where Ann stands, kept for the checks after the text has changed. It is used as
  // pixel coordinates without conversion, as the layout is in screen pixels.
  Rect box = text.layout().runs.at(0).box;
  Vec2 inBox{box.x + 2, box.y + 2};  // a corner of the glyph box, clear of the letters
  EXPECT_TRUE(near(pixel(frame(), int(inBox.x), int(inBox.y)), {0, 0, 0}, 2)) << "no selection before focus";

  // A tap in the middle of the field focuses it and selects the whole text, which is why the
  // letter typed next replaces Ann.
  engine->tapAt(center(screenRectOf(static_cast<RectTransform&>(fieldObj.transform()))));
  ASSERT_TRUE(field.isFocused());
  EXPECT_TRUE(near(pixel(frame(), int(inBox.x), int(inBox.y)), {29, 63, 115}, 3)) << "all of it selected";

  engine->typeText("Z");  // replaces the selection
  ASSERT_EQ(field.text(), "Z");
  // Read afresh, because the box taken earlier belongs to the old text.
  Rect last = text.layout().runs.back().box;
  PixelImage img = frame();  // real time is under half a second into the blink
  EXPECT_TRUE(near(pixel(img, int(last.x + last.width + 1.5f), int(last.y + last.height / 2)), {255, 255, 255}, 2))
      << "the caret after the last letter";
  // 30 pixels right of where Ann ended: past the caret as well, so the field's own black has to
  // show.
  EXPECT_TRUE(near(pixel(img, int(box.x + box.width + 30), int(last.y + 2)), {0, 0, 0}, 2)) << "no selection left";
}

// ---- screenshots and PNG --------------------------------------------------------------------

TEST_F(RenderTest, ScreenshotWritesTheFrameAndNamesTheFileWhenItCannot) {
  camera({0, 0, -10});
  quad("Red", {0, 0, 0}, {4, 4}, {1, 0, 0, 1});
  eng::testing::TempDir dir("render_test");
  auto file = dir / "shot.png";
  std::string error;
  // No frame() ran before this, so the call itself has to bring the scene into the file.
  ASSERT_TRUE(renderer().saveScreenshot(file, &error)) << error;
  PixelImage back;
  ASSERT_TRUE(loadPng(file, back, error)) << error;
  EXPECT_EQ(back.width, kW);
  EXPECT_EQ(back.height, kH);
  // Tolerance 0, as an opaque colour has to come through the drawing and the lossless PNG
  // unchanged.
  EXPECT_TRUE(near(pixel(back, kW / 2, kH / 2), {255, 0, 0}, 0));

  // The folder in between does not exist, so the write fails; the path must then be in the error
  // text and in the log.
  auto bad = dir / "missing" / "shot.png";
  EXPECT_FALSE(renderer().saveScreenshot(bad, &error));
  EXPECT_NE(error.find(bad.string()), std::string::npos) << error;
  EXPECT_TRUE(engine->logs().containsPart(bad.string()));
}

TEST_F(RenderTest, PngSpritesLoadFromTheAssetRoot) {
  eng::testing::TempDir dir("render_assets");
  std::filesystem::create_directories(dir / "art");
  // The columns are sampled at u 1/6, 1/2 and 5/6, so column 0 alone is below 0.5: one
  // part-transparent column, then two opaque ones.
  PixelImage img = paint(3, 2, [](float u, float) { return u < 0.5f ? rgba(10, 20, 30, 40) : rgba(200, 100, 50); });
  std::string error;
  ASSERT_TRUE(savePng(dir / "art" / "chip.png", img, error)) << error;
  std::filesystem::create_directories(dir / "art" / "broken.png");  // a folder, not a picture
  Assets& a = assets();
  // Sprite names are looked up below this root with the extension added: art/chip is read from
  // art/chip.png.
  a.setRoot(dir.path());
  installPngLoader(a);
  SpriteRef s = a.sprite("art/chip");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->width(), 3);
  EXPECT_EQ(s->height(), 2);
  EXPECT_EQ(s->image->rgba, img.rgba) << "pixels survive the round trip, alpha included";
  // The path exists but cannot be read as a picture: the lookup gives null and logs the name
  // instead of throwing.
  EXPECT_EQ(a.sprite("art/broken"), nullptr);
  EXPECT_TRUE(engine->logs().containsPart("art/broken"));
}

// A PNG of `width` x `height` by its header, with a token image chunk: 74 bytes in all.
std::string pngClaiming(std::uint32_t width, std::uint32_t height) {
  // The CRC-32 that PNG uses, one bit at a time. 0u - (c & 1u) is all ones when the low bit is set
  // and 0 otherwise, so the polynomial is mixed in without a branch. The bytes are read as
  // unsigned, or those above 127 would extend their sign into the upper bits.
  auto crc = [](const std::string& bytes) {
    std::uint32_t c = 0xffffffffu;
    for (unsigned char b : bytes) {
      c ^= b;
      for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
    }
    return c ^ 0xffffffffu;
  };
  // PNG stores numbers with the highest byte first: 8193 becomes 00 00 20 01.
  auto be32 = [](std::uint32_t v) {
    return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
  };
  // The length counts the data alone, while the checksum covers the type and the data. Length,
  // type and checksum add 12 bytes to each chunk.
  auto chunk = [&](const std::string& type, const std::string& data) {
    return be32(std::uint32_t(data.size())) + type + data + be32(crc(type + data));
  };
  // The braces make this a string of the five characters 8, 6, 0, 0 and 0, which together with the
  // two numbers fill the 13 bytes of an IHDR.
  const std::string ihdr = be32(width) + be32(height) + std::string{8, 6, 0, 0, 0};  // 8-bit RGBA
  // 8 bytes of signature, 25 of IHDR, 29 of IDAT and 12 of IEND make 74. The image data is the
  // same 17 bytes whatever size is claimed, so the size stands in the header alone.
  return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", ihdr) + chunk("IDAT", std::string("\x78\x9c", 2) + std::string(15, '\0')) +
         chunk("IEND", "");
}

TEST_F(RenderTest, PngsThatClaimTooManyPixelsAreRefusedFromTheHeader) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* says;
  };
  // 8193 x 1 is one over the side limit though it would decode to just 32 KiB, while 8192 x 8192
  // keeps to the side limit and fails on the total. Cutting at 20 bytes ends the file right after
  // the width, inside the header.
  const Case cases[] = {
      {"huge", pngClaiming(60000, 60000), ": it claims 60000 x 60000 pixels; at most 8192 a side and 128 MiB decoded"},
      {"wide", pngClaiming(8193, 1), ": it claims 8193 x 1 pixels"},
      {"square", pngClaiming(8192, 8192), ": it claims 8192 x 8192 pixels"},  // 256 MiB decoded
      {"empty", pngClaiming(0, 16), ": it claims 0 x 16 pixels"},
      {"short", pngClaiming(1, 1).substr(0, 20), ": not a PNG file"},
      {"text", "not a picture at all, but long enough", ": not a PNG file"},
  };
  eng::testing::TempDir dir("render_hostile_png");
  std::filesystem::create_directories(dir / "art");
  ASSERT_EQ(pngClaiming(60000, 60000).size(), 74u);
  Assets& a = assets();
  a.setRoot(dir.path());
  installPngLoader(a);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto file = dir / "art" / (std::string(c.name) + ".png");
    {
      // The inner block closes the stream, so the bytes are written out before loadPng opens the
      // file.
      std::ofstream out(file, std::ios::binary);
      out << c.bytes;
    }
    PixelImage img;
    std::string error;
    EXPECT_FALSE(loadPng(file, img, error));
    // The match at position 0 means that the message has to begin with the path and the claim;
    // what comes after is left open.
    EXPECT_EQ(error.rfind("cannot read " + file.string() + c.says, 0), 0u) << error;
    EXPECT_TRUE(img.rgba.empty());
    // Cleared so that the count below covers the asset lookup alone, which has to log exactly one
    // error.
    engine->logs().clear();
    EXPECT_EQ(a.sprite("art/" + std::string(c.name)), nullptr);
    const auto errors = engine->logs().texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(file.string() + c.says), std::string::npos) << errors[0];
  }
}

// ---- platform events ------------------------------------------------------------------------

struct PauseRecorder : Component {
  std::vector<bool> seen;
  void onApplicationPause(bool paused) override { seen.push_back(paused); }
};

TEST_F(RenderTest, PlatformTurnsSdlEventsIntoInputScreenAndPause) {
  Input& in = input();
  Uint32 window = SDL_GetWindowID(platform->video()->window());
  // Hands events to the platform directly and not through SDL's queue, so nothing else gets in
  // between them.
  auto send = [&](SDL_Event e) { platform->handleEvent(*engine, e); };

  SDL_Event down{};
  down.type = SDL_MOUSEBUTTONDOWN;
  down.button.button = SDL_BUTTON_LEFT;
  down.button.x = 100;
  down.button.y = 60;  // 60 from the top is 900 from the bottom
  send(down);
  // Keeps the button and position of the press, so just the type differs.
  SDL_Event up = down;
  up.type = SDL_MOUSEBUTTONUP;
  send(up);
  SDL_Event touch{};
  touch.type = SDL_MOUSEBUTTONDOWN;
  touch.button.which = SDL_TOUCH_MOUSEID;  // SDL's copy of a touch: the finger event counts
  send(touch);
  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.fingerId = 3;
  // SDL gives finger positions as shares of the window from its top-left corner: 0.5 x 540 = 270
  // across and (1 - 0.25) x 960 = 720 from the bottom.
  finger.tfinger.x = 0.5f;
  finger.tfinger.y = 0.25f;
  send(finger);
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_ESCAPE;
  send(key);
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  std::snprintf(text.text.text, sizeof text.text.text, "%s", "Zoë");
  send(text);
  // What was sent before this step is read below as the actions, keys and text of one frame.
  engine->frames(1);

  const auto& actions = in.pointerActions();
  // Press, release and finger; a fourth would be the mouse copy of the touch.
  ASSERT_EQ(actions.size(), 3u);
  EXPECT_EQ(actions[0].kind, PointerAction::Kind::Down);
  EXPECT_EQ(actions[0].position, (Vec2{100, 900}));
  EXPECT_EQ(actions[1].kind, PointerAction::Kind::Up);
  EXPECT_EQ(actions[2].position, (Vec2{270, 720}));
  EXPECT_TRUE(in.keyDown(Key::Escape));
  EXPECT_EQ(in.textThisFrame(), "Zoë");

  // Minimise and restore reach components as application pause, once each.
  auto& rec = engine->createObject("Rec").addComponent<PauseRecorder>();
  SDL_Event win{};
  win.type = SDL_WINDOWEVENT;
  win.window.windowID = window;
  win.window.event = SDL_WINDOWEVENT_MINIMIZED;
  send(win);
  // The repeated minimise must not raise a second pause: the recorder is to see one true and one
  // false.
  send(win);
  win.window.event = SDL_WINDOWEVENT_RESTORED;
  send(win);
  engine->frames(1);
  EXPECT_EQ(rec.seen, (std::vector<bool>{true, false}));

  // A resize reaches Screen; closing the window asks to quit.
  SDL_SetWindowSize(platform->video()->window(), 600, 800);
  win.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  send(win);
  EXPECT_EQ(screen().width(), 600);
  EXPECT_EQ(screen().height(), 800);
  EXPECT_EQ(screen().safeArea(), (Rect{0, 0, 600, 800}));
  // Checked before the close event as well, so the minimise and resize events are shown not to ask
  // for quitting.
  EXPECT_FALSE(platform->quitRequested());
  win.window.event = SDL_WINDOWEVENT_CLOSE;
  send(win);
  EXPECT_TRUE(platform->quitRequested());
}

TEST(SdlKeys, TheGameKeysMapAndOthersDoNot) {
  const std::pair<int, Key> cases[] = {
      {SDLK_n, Key::N},           {SDLK_ESCAPE, Key::Escape}, {SDLK_SPACE, Key::Space},  {SDLK_RETURN, Key::Return},
      {SDLK_KP_ENTER, Key::Return}, {SDLK_BACKSPACE, Key::Backspace}, {SDLK_LEFT, Key::Left}, {SDLK_F12, Key::F12},
      {SDLK_q, Key::None},
  };
  for (auto [code, key] : cases) EXPECT_EQ(keyFromSdl(code), key) << SDL_GetKeyName(code);
}

}  // namespace

// A world canvas wholly out of the camera's view is not laid out; back in view it shows its
// layout as it now is, the same pixels as a canvas that never left, whether the frame's own
// pass lays it out or a draw straight after the camera turns back does.
TEST_F(RenderTest, AWorldCanvasBackInViewShowsItsLayoutAsItNowIs) {
  renderSettings().skybox.top = renderSettings().skybox.bottom = {0, 0, 0, 1};
  enum class Way { Stays, BackForAFrame, BackForADraw };
  // Builds the row, changes its children, takes the picture and removes it all again, so each way
  // starts alike. The way decides whether the camera leaves during the change and whether an
  // engine step follows its return.
  auto picture = [&](Way way, PixelImage* first) {
    Camera& cam = camera({0, 0, -10});
    auto& tag = engine->createObject("Row", nullptr, true);
    tag.addComponent<Canvas>().renderMode = RenderMode::World;
    // 400 x 100 units at a scale of 0.01 make a row 4 units wide and 1 high.
    static_cast<RectTransform&>(tag.transform()).sizeDelta = {400, 100};
    tag.transform().setLocalScale({0.01f, 0.01f, 0.01f});
    tag.addComponent<HorizontalLayoutGroup>().spacing = 20;
    auto& red = uiBox("Red", tag, {0, 0, 80, 80});
    red.addComponent<Image>().color = {1, 0, 0, 1};
    auto& green = uiBox("Green", tag, {0, 0, 120, 60});
    green.addComponent<Image>().color = {0, 1, 0, 1};
    engine->frames(1);
    if (first) *first = frame();
    if (way != Way::Stays) {
      cam.transform().setPosition({0, 0, 10});  // the row is behind it now
      engine->frames(1);
    }
    // Changed while out of view: a new cell first, the red one gone.
    auto& blue = uiBox("Blue", tag, {0, 0, 60, 100});
    blue.addComponent<Image>().color = {0, 0, 1, 1};
    blue.transform().setSiblingIndex(0);
    red.setActive(false);
    // In these steps a canvas in view is laid out with its changed children, and one behind the
    // camera is left as it was.
    engine->frames(2);
    if (way != Way::Stays) {
      // uiBox puts the anchor at {0, 0}; finding it still there shows that the layout group has
      // not touched the new cell.
      EXPECT_EQ(static_cast<RectTransform&>(blue.transform()).anchorMin, (Vec2{0, 0})) << "not placed by the row yet";
      cam.transform().setPosition({0, 0, -10});
      if (way == Way::BackForAFrame) engine->frames(1);
    }
    // With BackForADraw no engine step has run since the camera came back, so the drawing itself
    // has to lay out the row.
    PixelImage shown = frame();
    engine->destroyImmediate(tag);
    engine->destroyImmediate(cam.gameObject());
    return shown;
  };
  PixelImage before;
  const PixelImage stays = picture(Way::Stays, &before);
  // Without a visible change the two comparisons below would pass with an outdated layout as well.
  EXPECT_FALSE(stays.rgba == before.rgba) << "the change shows";
  EXPECT_TRUE(picture(Way::BackForAFrame, nullptr).rgba == stays.rgba);
  EXPECT_TRUE(picture(Way::BackForADraw, nullptr).rgba == stays.rgba);
}

// The frame leaves out what lies wholly out of view; each of these has its centre far outside
// the screen (past the guard band, beyond the far plane or behind the camera) but reaches into it.
TEST_F(RenderTest, WhatReachesIntoTheViewIsDrawnWhereverItsCentreLies) {
  renderSettings().skybox.top = renderSettings().skybox.bottom = {0, 0, 0, 1};
  const Color magenta{1, 0, 1, 1};
  // The pivot at the left edge puts the whole sprite to the right of its position, so from x -25 a
  // width of 26 reaches x 1.
  SpriteRef bar = assets().addSprite("bar", solid(4, 4, rgba(255, 0, 255)), {0, 0.5f}, 4);  // 1 unit, pivot left
  struct ReachCase {
    const char* name;
    std::function<void(GameObject& holder)> make;
  };
  auto quadIn = [&](GameObject& holder, Vec3 at, Vec2 size, QuadFacing facing) -> GameObject& {
    MeshQuad& q = quad("Quad", at, size, magenta, facing);
    // The holder stays at the origin without scale, so the quad keeps its place. Destroying the
    // holder later removes the case with all its children.
    q.transform().setParent(&holder.transform());
    return q.gameObject();
  };
  auto spriteIn = [&](GameObject& holder, Vec3 at, SpriteFacing facing) -> GameObject& {
    SpriteRenderer& s = sprite("Bar", bar, at, &holder.transform());
    s.facing = facing;
    return s.gameObject();
  };
  auto boxIn = [&](GameObject& holder, Vec3 at) -> BoxShape& {
    auto& g = engine->createObject("Box", &holder.transform());
    g.transform().setPosition(at);
    auto& b = g.addComponent<BoxShape>();
    b.color = magenta;
    // Shading would change the colour of the sides, and the count below accepts nearly pure
    // magenta only.
    b.shaded = false;
    return b;
  };
  // At 42 pixels a unit the view reaches about 6.4 units to either side at the origin's depth, so
  // x -25 is far outside, yet a length of 52 around it ends at x 1. The floor at z 50 spans 10 to
  // 90 and the far plane is at -10 + 30 = 20; the floor at z -20 spans -40 to 0 and passes the
  // camera at -10.
  const ReachCase cases[] = {
      {"a long quad", [&](GameObject& h) { quadIn(h, {-25, 0, 0}, {52, 1}, QuadFacing::Forward); }},
      {"a quad scaled long",
       [&](GameObject& h) { quadIn(h, {-25, 0, 0}, {1, 1}, QuadFacing::Forward).transform().setLocalScale({52, 1, 1}); }},
      {"a quad scaled long the wrong way round",
       [&](GameObject& h) { quadIn(h, {-25, 0, 0}, {1, 1}, QuadFacing::Forward).transform().setLocalScale({-52, 1, 1}); }},
      {"a tall quad turned on its side",
       [&](GameObject& h) {
         // The quarter turn lays the height of 52 along x. Judged by its unturned size, the quad
         // would be 1 wide and wholly out of view.
         quadIn(h, {-25, 0, 0}, {1, 52}, QuadFacing::Forward).transform().setLocalEulerAngles({0, 0, 90});
       }},
      {"a floor whose middle is past the far plane",
       [&](GameObject& h) { quadIn(h, {0, -1, 50}, {2, 80}, QuadFacing::Up); }},
      {"a floor whose middle is behind the camera",
       [&](GameObject& h) { quadIn(h, {0, -1, -20}, {2, 40}, QuadFacing::Up); }},
      {"a box scaled long",
       [&](GameObject& h) { boxIn(h, {-25, 0, 0}).transform().setLocalScale({52, 1, 1}); }},
      {"a box drawn far from its object",
       [&](GameObject& h) {
         BoxShape& b = boxIn(h, {0, 0, 0});
         // Here the object itself is in view, and the shape's own offset moves what is drawn out
         // to x -25.
         b.center = {-25, 0, 0};
         b.size = {52, 1, 1};
       }},
      {"a flat sprite held by its left end",
       [&](GameObject& h) { spriteIn(h, {-25, 0, 0}, SpriteFacing::Flat).transform().setLocalScale({26, 1, 1}); }},
      {"a billboard held by its left end",
       [&](GameObject& h) { spriteIn(h, {-25, 0, 0}, SpriteFacing::Billboard).transform().setLocalScale({26, 1, 1}); }},
      {"a sprite under a scaled parent",
       [&](GameObject& h) {
         auto& parent = engine->createObject("Parent", &h.transform());
         parent.transform().setPosition({-25, 0, 0});
         parent.transform().setLocalScale({26, 26, 26});
         // The parent's 26 times 1/26 leaves a height of 1, while the width keeps the full 26. The
         // sprite's own scale alone would not show that it reaches the view.
         spriteIn(parent, {-25, 0, 0}, SpriteFacing::Flat).transform().setLocalScale({1, 1.f / 26, 1});
       }},
      {"a world canvas turned on its side",
       [&](GameObject& h) {
         auto& tag = engine->createObject("Tag", &h.transform(), true);
         tag.addComponent<Canvas>().renderMode = RenderMode::World;
         // 5200 units at 0.01 are 52 world units, which the quarter turn below lays along x.
         static_cast<RectTransform&>(tag.transform()).sizeDelta = {100, 5200};
         tag.transform().setPosition({-25, 0, 0});
         tag.transform().setLocalScale({0.01f, 0.01f, 0.01f});
         tag.transform().setLocalEulerAngles({0, 0, 90});
         uiBox("Fill", tag, {0, 0, 100, 5200}).addComponent<Image>().color = magenta;
       }},
  };
  camera({0, 0, -10}).farClipPlane = 30;
  for (const ReachCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto& holder = engine->createObject("Case");
    c.make(holder);
    engine->frames(1);  // canvases laid out once, so they have bounds to be told by
    const PixelImage img = frame();
    // Counts nearly pure magenta. The sky is black and nothing else is in the scene, so what is
    // counted comes from the case's own object.
    const auto shown = std::count_if(img.rgba.begin(), img.rgba.end(), [](std::uint32_t p) {
      return (p >> 24) > 247 && ((p >> 16) & 255) < 8 && ((p >> 8) & 255) > 247;
    });
    EXPECT_GT(shown, 100);
    engine->destroyImmediate(holder);
  }
}
