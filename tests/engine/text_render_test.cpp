// Text as drawn through SDL's offscreen driver: the glyphs sit where the font's advances and
// kerning put them, at every size and wherever the label's rectangle falls between pixels.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/camera.hpp"
#include "engine/engine.hpp"
#include "engine/render/drawables.hpp"
#include "engine/render/renderer.hpp"
#include "engine/sdl_platform.hpp"
#include "engine/testing/test_engine.hpp"
#include "engine/testing/test_support.hpp"
#include "engine/ui/ui.hpp"
#include "engine/ui/ui_kit.hpp"

using namespace eng;

namespace {

constexpr int kW = 540, kH = 100;  // a strip: one label at a time
constexpr int kInk = 24;  // a column whose brightest pixel is under this reads as blank

class TextRender : public ::testing::Test {
protected:
  TextRender() {
    engine = std::make_unique<eng::testing::TestEngine>();
    platform = eng::testing::headlessWindow(*engine, {kW, kH});
    renderer().attach(*platform);
    auto& cam = engine->createObject("Main Camera");
    cam.tag = "MainCamera";
    cam.transform().setPosition({0, 0, -10});
    cam.addComponent<Camera>();
    renderSettings().skybox.top = renderSettings().skybox.bottom = {0, 0, 0, 1};
    // No scaler: canvas units are screen pixels, so a font size is a pixel size.
    engine->createObject("Canvas", nullptr, true).addComponent<Canvas>();
  }
  ~TextRender() override {
    engine.reset();
    platform.reset();
  }
  GameObject& box(const std::string& name, Transform& parent, Rect r) {
    SceneBuilder b(*engine);
    return uikit::box(b, name, parent.gameObject(), r);
  }
  Transform& canvas() { return engine->findObjectOfType<Canvas>()->transform(); }
  // The brightest red in each column of the frame's rows [top, bottom), white text on black.
  std::vector<int> columns(int top, int bottom) {
    renderer().drawFrame();
    auto img = renderer().readPixels();
    EXPECT_TRUE(img.has_value());
    std::vector<int> out(kW, 0);
    if (!img) return out;
    for (int y = std::max(0, top); y < std::min(kH, bottom); ++y) {
      for (int x = 0; x < kW; ++x) out[std::size_t(x)] = std::max(out[std::size_t(x)], int(img->at(x, y) >> 24));
    }
    return out;
  }

  std::unique_ptr<SdlPlatform> platform;
  std::unique_ptr<eng::testing::TestEngine> engine;
};

struct Gap {
  int from, to;  // blank columns [from, to)
};
// Blank runs between the first and the last inked column.
std::vector<Gap> gapsOf(const std::vector<int>& cols) {
  std::vector<Gap> gaps;
  int first = -1, last = -1;
  for (int x = 0; x < int(cols.size()); ++x) {
    if (cols[std::size_t(x)] >= kInk) {
      if (first < 0) first = x;
      last = x;
    }
  }
  for (int x = first; first >= 0 && x <= last; ++x) {
    if (cols[std::size_t(x)] >= kInk) continue;
    int end = x;
    while (end <= last && cols[std::size_t(end)] < kInk) ++end;
    gaps.push_back({x, end});
    x = end;
  }
  return gaps;
}

// Each label is drawn at a size, starting a fraction of a pixel past a whole column, bare or
// inside a clipping mask (which SDL draws, not the batch). Every space between words must show
// as a blank run around the place the font's advances and kerning give it, wider than any blank
// run inside a word.
TEST_F(TextRender, WordGapsSitWhereTheFontPutsThemAndAreWiderThanGapsInsideWords) {
  const std::vector<std::string> texts = {"Watch an ad to multiply your coins!", "Tap to play", "No video right now",
                                          "AVATAR Yoga WAVE"};
  const std::vector<int> sizes = {9, 10, 11, 12, 13, 14, 15, 16, 18, 20, 24, 31};
  const std::vector<float> shifts = {0.f, 0.25f, 0.5f, 0.75f};
  for (bool masked : {false, true}) {
    GameObject& holder = box("Holder", canvas(), {0, 0, float(kW), float(kH)});
    if (masked) holder.addComponent<RectMask2D>();
    auto& text = box("Label", holder.transform(), {0, 0, 10, 10}).addComponent<Text>();
    text.color = Color::white();
    text.wrap = false;
    for (int size : sizes) {
      for (const std::string& s : texts) {
        for (float shift : shifts) {
          SCOPED_TRACE(::testing::Message() << "\"" << s << "\" at " << size << " px, " << shift << " px right"
                                          << (masked ? ", masked" : ""));
          text.text = s;
          text.fontSize = size;
          auto& rt = *text.rectTransform();
          rt.anchoredPosition = {20.f + shift, 30.f + shift};
          rt.sizeDelta = {500, float(size) * 2};
          engine->frames(1);
          const TextLayout& layout = text.layout();
          ASSERT_EQ(layout.runs.size(), 1u);
          const PlacedRun& run = layout.runs[0];
          const int top = kH - int(run.box.y + run.box.height) - 2, bottom = kH - int(run.box.y) + 2;
          const std::vector<int> cols = columns(top, bottom);
          const std::vector<Gap> gaps = gapsOf(cols);

          // Where the font puts each space: between the text before it and the text up to it.
          TTF_Font* font = fonts().font(run.pixelSize, false, false);
          ASSERT_NE(font, nullptr);
          auto widthOf = [&](const std::string& t) {
            int w = 0, h = 0;
            TTF_SizeUTF8(font, t.c_str(), &w, &h);
            return float(w);
          };
          int spaceAdvance = 0;
          TTF_GlyphMetrics32(font, ' ', nullptr, nullptr, nullptr, nullptr, &spaceAdvance);
          struct Space {
            float from, to;
          };
          std::vector<Space> spaces;
          for (std::size_t i = 0; i < s.size(); ++i) {
            if (s[i] == ' ') spaces.push_back({run.box.x + widthOf(s.substr(0, i)), run.box.x + widthOf(s.substr(0, i + 1))});
          }
          auto holds = [](const Gap& g, const Space& c) { return float(g.from) <= c.to + 1.f && c.from - 1.f <= float(g.to); };
          int widestInWord = 0, narrowestBetween = 1 << 20;
          for (const Gap& g : gaps) {
            const bool isSpace = std::any_of(spaces.begin(), spaces.end(), [&](const Space& c) { return holds(g, c); });
            if (isSpace) {
              narrowestBetween = std::min(narrowestBetween, g.to - g.from);
            } else {
              widestInWord = std::max(widestInWord, g.to - g.from);
            }
          }
          // The columns as drawn, for the messages: '#' inked, '+' faint, '.' blank.
          std::string drawn;
          for (int v : cols) drawn += v >= kInk ? '#' : v > 0 ? '+' : '.';
          for (const Space& c : spaces) {
            const bool blank = std::any_of(gaps.begin(), gaps.end(), [&](const Gap& g) { return holds(g, c); });
            EXPECT_TRUE(blank) << "no gap where the font puts the space, x " << c.from << " to " << c.to << "\n" << drawn;
          }
          if (!spaces.empty()) {
            EXPECT_GT(narrowestBetween, widestInWord) << "a gap inside a word is as wide as one between words\n" << drawn;
            EXPECT_GE(narrowestBetween, std::max(1, spaceAdvance - 2)) << drawn;
          }
          // The ink stays inside the measured box, so what the layout measured is what is drawn.
          const auto first = drawn.find_first_not_of('.'), last = drawn.find_last_not_of('.');
          ASSERT_NE(first, std::string::npos) << "nothing drawn";
          EXPECT_GE(float(first), run.box.x - 1.5f) << drawn;
          EXPECT_LE(float(last), run.box.x + run.box.width + 1.5f) << drawn;
          if (HasFailure()) return;
        }
      }
    }
    engine->destroyImmediate(holder);
  }
}

}  // namespace
