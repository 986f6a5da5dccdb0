// Drawing: one whole frame in software at 540 × 960, the way headless runs and screenshots draw.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "engine/assets.hpp"
#include "engine/camera.hpp"
#include "engine/render/drawables.hpp"
#include "engine/render/renderer.hpp"
#include "engine/sdl_platform.hpp"
#include "engine/testing/test_engine.hpp"
#include "engine/testing/test_support.hpp"
#include "engine/ui/ui.hpp"
#include "engine/ui/ui_kit.hpp"

namespace {

// Draws a filled ellipse that touches the edges of a 32 × 64 image, with 0 in the pixels outside
// it. The offsets are scaled by the half sizes, so the test is against a unit circle: corner (0,
// 0) gives about 0.94 + 0.97 = 1.91 and stays empty, while (0, 31) gives about 0.94 and is
// coloured.
eng::PixelImage figure(std::uint32_t colour) {
  eng::PixelImage img;
  img.width = 32;
  img.height = 64;
  img.rgba.resize(32 * 64);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 32; ++x) {
      float dx = (float(x) - 15.5f) / 16.f, dy = (float(y) - 31.5f) / 32.f;
      img.rgba[std::size_t(y * 32 + x)] = dx * dx + dy * dy <= 1 ? colour : 0;
    }
  }
  return img;
}

eng::GameObject& uiRect(eng::Engine& e, const std::string& name, eng::GameObject& parent, eng::Rect r) {
  eng::SceneBuilder b(e);
  return eng::uikit::box(b, name, parent, r);
}

// 300 world sprites spread along a catwalk, a floor, and a canvas with a bar, a button and text;
// drawn and presented every iteration.
void BM_DrawFrame540x960(benchmark::State& state) {
  // Declared before the window, so the engine is destroyed after it.
  eng::testing::TestEngine engine;
  auto window = eng::testing::headlessWindow(engine);
  eng::SdlPlatform& platform = *window;
  eng::renderer().attach(platform);

  auto& cam = engine.createObject("Main Camera");
  cam.tag = "MainCamera";
  cam.transform().setPosition({0, 3, -6});
  cam.transform().setEulerAngles({12, 0, 0});
  cam.addComponent<eng::Camera>();
  eng::renderSettings().fogEnabled = true;
  eng::renderSettings().fogStart = 10;
  eng::renderSettings().fogEnd = 60;

  auto& floor = engine.createObject("Floor");
  floor.transform().setPosition({0, 0, 30});
  auto& q = floor.addComponent<eng::MeshQuad>();
  q.size = {4, 70};
  q.sortingLayer = -1;

  eng::Assets& a = eng::assets();
  // All 300 figures share these three images, so the scene has many sprites but few distinct
  // pictures.
  eng::SpriteRef looks[3] = {a.addSprite("a", figure(0xE04070FFu), {0.5f, 0}, 32),
                             a.addSprite("b", figure(0x4070E0FFu), {0.5f, 0}, 32),
                             a.addSprite("c", figure(0xF0C040FFu), {0.5f, 0}, 32)};
  // Five figures to a row, x from -2 to 2, in 60 rows 0.9 apart: figure 7 stands at x 0, z 1.9
  // with the second look. The last row is at z 54.1, so from the camera at z -6 the rows lie 7 to
  // 60.1 away along z, which covers the fog's range of 10 to 60.
  for (int i = 0; i < 300; ++i) {
    auto& g = engine.createObject("Figure");
    g.transform().setPosition({float(i % 5) - 2.f, 0, 1.f + float(i / 5) * 0.9f});
    g.addComponent<eng::SpriteRenderer>().sprite = looks[i % 3];
  }

  auto& canvas = engine.createObject("Canvas", nullptr, true);
  canvas.addComponent<eng::Canvas>();
  canvas.addComponent<eng::CanvasScaler>();
  // The canvas rects are laid out on 1080 × 1920 units, twice the window's 540 × 960 each way; the
  // bar ends at 1760 + 160 = 1920.
  uiRect(engine, "Bar", canvas, {0, 1760, 1080, 160}).addComponent<eng::Image>().color = {0.1f, 0.1f, 0.2f, 0.7f};
  auto& title = uiRect(engine, "Title", canvas, {40, 1770, 1000, 140}).addComponent<eng::Text>();
  title.text = "<b>Level 12</b>  <color=#ff80c0>Evening gala</color>  1,250 coins";
  title.fontSize = 56;
  title.alignment = eng::TextAnchor::MiddleLeft;
  auto& fill = uiRect(engine, "Fill", canvas, {140, 300, 800, 50}).addComponent<eng::Image>();
  fill.type = eng::ImageType::Filled;
  fill.fillMethod = eng::FillMethod::Horizontal;
  fill.setFillAmount(0.6f);
  auto& button = uiRect(engine, "Button", canvas, {290, 120, 500, 140});
  button.addComponent<eng::Image>().color = {1, 0.5f, 0.7f, 1};
  button.addComponent<eng::Button>();
  // A child of the button with the same size and no offset, so the centred text sits in the middle
  // of it.
  auto& label = uiRect(engine, "Label", button, {0, 0, 500, 140}).addComponent<eng::Text>();
  label.text = "CONTINUE";
  label.fontSize = 56;
  label.alignment = eng::TextAnchor::MiddleCenter;

  engine.frames(2);  // textures and text made
  for (auto _ : state) engine.runFrame();
  // Read once after the loop, so collecting the figures adds nothing to the timed frames.
  state.counters["world_items"] = eng::renderer().stats().worldItems;
  state.counters["draw_calls"] = eng::renderer().stats().drawCalls;
}
BENCHMARK(BM_DrawFrame540x960)->Unit(benchmark::kMillisecond);

}  // namespace
