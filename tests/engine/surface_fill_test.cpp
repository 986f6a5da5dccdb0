// The direct fill must draw exactly what SDL's software renderer draws for the same polygons,
// or frames would change depending on which path a polygon took.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <memory>
#include <random>
#include <vector>

#include "engine/render/surface_fill.hpp"

namespace {

struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

Surface blank(int w, int h, Uint32 format) {
  Surface s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format));
  SDL_FillRect(s.get(), nullptr, 0);
  return s;
}

long differing(const SDL_Surface& a, const SDL_Surface& b) {
  long n = 0;
  for (int y = 0; y < a.h; ++y) {
    auto* ra = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(a.pixels) + y * a.pitch);
    auto* rb = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(b.pixels) + y * b.pitch);
    for (int x = 0; x < a.w; ++x) n += ra[x] != rb[x];
  }
  return n;
}

// One polygon through SDL (blend off, as the batch draws opaque colour) and through the fill.
long compare(std::vector<SDL_Vertex> v, const SDL_Rect* clip, Uint32 format) {
  constexpr int W = 540, H = 960;
  Surface sdl = blank(W, H, format), ours = blank(W, H, format);
  std::vector<int> fan;
  for (int i = 1; i + 1 < int(v.size()); ++i) fan.insert(fan.end(), {0, i, i + 1});
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(sdl.get());
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
  SDL_RenderSetClipRect(r, clip);
  SDL_RenderGeometry(r, nullptr, v.data(), int(v.size()), fan.data(), int(fan.size()));
  SDL_RenderFlush(r);
  SDL_DestroyRenderer(r);
  const SDL_Rect whole{0, 0, W, H};
  EXPECT_TRUE(eng::fillGradientTriangles(*ours, clip ? *clip : whole, v.data(), int(v.size()), fan.data(),
                                         int(fan.size())));
  return differing(*sdl, *ours);
}

TEST(SurfaceFill, RandomShadedAndFlatTrianglesMatchSdlPixelForPixel) {
  std::mt19937 rng(11);
  int checked = 0;
  for (int t = 0; t < 400; ++t) {
    // Small ones near the screen, huge ones reaching far past it (as after guard-band clipping).
    const float reach = t % 2 ? 900.f : 40.f;
    std::uniform_real_distribution<float> x(-reach, 540 + reach), y(-reach, 960 + reach);
    std::vector<SDL_Vertex> v(3);
    for (auto& c : v) {
      c.position = {x(rng), y(rng)};
      if (t % 5 == 0) c.position.x = float(int(c.position.x));  // corners on whole pixels too
      c.color = t % 4 == 1 ? SDL_Color{40, 200, 90, 255} : SDL_Color{Uint8(rng()), Uint8(rng()), Uint8(rng()), 255};
      c.tex_coord = {};
    }
    const SDL_Rect clip{int(rng() % 120), int(rng() % 120), 300 + int(rng() % 300), 500 + int(rng() % 500)};
    const Uint32 format = t % 3 == 2 ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGB888;
    ASSERT_EQ(compare(v, t % 3 == 0 ? &clip : nullptr, format), 0) << "triangle " << t;
    ++checked;
  }
  EXPECT_EQ(checked, 400);
}

TEST(SurfaceFill, ShadedUprightRectanglesMatchSdlToo) {
  // Fogged floors clipped at the guard band become upright rectangles shaded top to bottom.
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> x(-700, 1240), y(-700, 1660);
  for (int t = 0; t < 200; ++t) {
    const float x0 = x(rng), x1 = x(rng), y0 = y(rng), y1 = y(rng);
    const SDL_Color top{Uint8(rng()), Uint8(rng()), Uint8(rng()), 255}, bottom{Uint8(rng()), 30, 60, 255};
    std::vector<SDL_Vertex> v = {{{x0, y0}, top, {}}, {{x1, y0}, top, {}}, {{x1, y1}, bottom, {}}, {{x0, y1}, bottom, {}}};
    ASSERT_EQ(compare(v, nullptr, SDL_PIXELFORMAT_RGB888), 0) << "rectangle " << t;
  }
}

TEST(SurfaceFill, CornersOutOfRangeAreLeftToSdlAndNothingIsWrittenPastTheSurface) {
  Surface s = blank(64, 32, SDL_PIXELFORMAT_RGB888);
  const SDL_Color c{255, 0, 0, 255};
  std::vector<SDL_Vertex> far = {{{0, 0}, c, {}}, {{1e9f, 0}, c, {}}, {{0, 10}, c, {}}};
  std::vector<SDL_Vertex> nan = {{{0, 0}, c, {}}, {{NAN, 0}, c, {}}, {{0, 10}, c, {}}};
  const int fan[3] = {0, 1, 2};
  const SDL_Rect whole{0, 0, 64, 32};
  EXPECT_FALSE(eng::fillGradientTriangles(*s, whole, far.data(), 3, fan, 3));
  EXPECT_FALSE(eng::fillGradientTriangles(*s, whole, nan.data(), 3, fan, 3));
  const int bad[3] = {0, 1, 7};
  EXPECT_FALSE(eng::fillGradientTriangles(*s, whole, far.data(), 3, bad, 3));
  Surface clean = blank(64, 32, SDL_PIXELFORMAT_RGB888);
  EXPECT_EQ(differing(*s, *clean), 0);
  // A clip reaching past the surface is cut to it.
  std::vector<SDL_Vertex> big = {{{-500, -500}, c, {}}, {{600, -500}, c, {}}, {{-500, 600}, c, {}}};
  const SDL_Rect wide{-100, -100, 1000, 1000};
  EXPECT_TRUE(eng::fillGradientTriangles(*s, wide, big.data(), 3, fan, 3));
}

}  // namespace
