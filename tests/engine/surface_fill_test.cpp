// The direct fill must draw exactly what SDL's software renderer draws for the same polygons,
// or frames would change depending on which path a polygon took.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "engine/render/surface_fill.hpp"

namespace {

// SDL surfaces must be released with SDL_FreeSurface, not delete, so the unique_ptr needs this
// deleter. It also frees them when a failed ASSERT leaves a test early.
struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

// Zero fills the whole pixel, the alpha or unused byte included, so two blank surfaces of one
// format compare equal under the full mask. The depth is fixed at 32 because the row code reads
// pixels as Uint32.
Surface blank(int w, int h, Uint32 format) {
  Surface s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format));
  SDL_FillRect(s.get(), nullptr, 0);
  return s;
}

// Pixels that differ in the bits of `mask`.
long differing(const SDL_Surface& a, const SDL_Surface& b, Uint32 mask = 0xffffffffu) {
  long n = 0;
  // The size comes from `a` alone, so `b` must be at least as large. Each row is found through its
  // own surface's pitch, counted in bytes, since a row may be longer than w * 4.
  for (int y = 0; y < a.h; ++y) {
    auto* ra = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(a.pixels) + y * a.pitch);
    auto* rb = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(b.pixels) + y * b.pitch);
    for (int x = 0; x < a.w; ++x) n += (ra[x] & mask) != (rb[x] & mask);
  }
  return n;
}

// One polygon through SDL (blend off, as the batch draws opaque colour) and through the fill.
long compare(std::vector<SDL_Vertex> v, const SDL_Rect* clip, Uint32 format) {
  constexpr int W = 540, H = 960;
  // Both surfaces start out identical, so a difference at the end can only come from the drawing.
  Surface sdl = blank(W, H, format), ours = blank(W, H, format);
  std::vector<int> fan;
  // Splits the polygon into triangles that all share corner 0: four corners give 0,1,2 and 0,2,3.
  // Both sides get this same list, because another split would interpolate shaded colours
  // differently.
  for (int i = 1; i + 1 < int(v.size()); ++i) fan.insert(fan.end(), {0, i, i + 1});
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(sdl.get());
  // Without a texture, SDL_RenderGeometry takes its blend mode from the renderer's draw mode, so
  // this has to be set before the call. A null clip on the next line turns clipping off.
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
  SDL_RenderSetClipRect(r, clip);
  SDL_RenderGeometry(r, nullptr, v.data(), int(v.size()), fan.data(), int(fan.size()));
  // The renderer queues its commands. They must have run before the surface's pixels are compared.
  SDL_RenderFlush(r);
  SDL_DestroyRenderer(r);
  const SDL_Rect whole{0, 0, W, H};
  // A refusal is reported here as a failure of its own, apart from any pixel difference. The fill
  // has no null clip, so the whole surface stands in for it.
  EXPECT_TRUE(eng::fillGradientTriangles(*ours, clip ? *clip : whole, v.data(), int(v.size()), fan.data(),
                                         int(fan.size())));
  // The default mask compares all 32 bits, so the fill must also leave the same value as SDL in
  // the byte RGB888 does not use.
  return differing(*sdl, *ours);
}

// The kind of case follows from remainders of t, while the fixed seed supplies the numbers, so the
// triangle number in a failure message is enough to find the case again. A clip is used when t % 3
// is 0 and the alpha format when it is 2, so clipped triangles are always RGB888.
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
      // One case in four gives all three corners the same colour; the others get a random colour
      // per corner. Alpha stays 255 because compare() draws with blending off.
      c.color = t % 4 == 1 ? SDL_Color{40, 200, 90, 255} : SDL_Color{Uint8(rng()), Uint8(rng()), Uint8(rng()), 255};
      c.tex_coord = {};
    }
    // The clip may reach past the 540 by 960 surface: x = 119 with width 599 ends at 718. The fill
    // must then stop at the surface edge just as SDL does.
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
    // The colour changes only between the y0 and y1 corners. The coordinates are not sorted, so x0
    // may lie right of x1 and y0 below y1, which gives both windings. The two triangles meet on
    // the diagonal from corner 0 to corner 2, where a missed pixel would show up as a difference.
    std::vector<SDL_Vertex> v = {{{x0, y0}, top, {}}, {{x1, y0}, top, {}}, {{x1, y1}, bottom, {}}, {{x0, y1}, bottom, {}}};
    ASSERT_EQ(compare(v, nullptr, SDL_PIXELFORMAT_RGB888), 0) << "rectangle " << t;
  }
}

TEST(SurfaceFill, CornersOutOfRangeAreLeftToSdlAndNothingIsWrittenPastTheSurface) {
  Surface s = blank(64, 32, SDL_PIXELFORMAT_RGB888);
  const SDL_Color c{255, 0, 0, 255};
  // Only the second corner is bad in each list, so one corner is enough to have the polygon
  // refused.
  std::vector<SDL_Vertex> far = {{{0, 0}, c, {}}, {{1e9f, 0}, c, {}}, {{0, 10}, c, {}}};
  std::vector<SDL_Vertex> nan = {{{0, 0}, c, {}}, {{NAN, 0}, c, {}}, {{0, 10}, c, {}}};
  const int fan[3] = {0, 1, 2};
  const SDL_Rect whole{0, 0, 64, 32};
  EXPECT_FALSE(eng::fillGradientTriangles(*s, whole, far.data(), 3, fan, 3));
  EXPECT_FALSE(eng::fillGradientTriangles(*s, whole, nan.data(), 3, fan, 3));
  const int bad[3] = {0, 1, 7};
  EXPECT_FALSE(eng::fillGradientTriangles(*s, whole, far.data(), 3, bad, 3));
  // The refused calls must have left every pixel at zero. A refusal after a partial fill would
  // leave marks under whatever SDL draws next.
  Surface clean = blank(64, 32, SDL_PIXELFORMAT_RGB888);
  EXPECT_EQ(differing(*s, *clean), 0);
  // A clip reaching past the surface is cut to it.
  std::vector<SDL_Vertex> big = {{{-500, -500}, c, {}}, {{600, -500}, c, {}}, {{-500, 600}, c, {}}};
  // The triangle covers the whole surface: its long side runs along x + y = 100, and the farthest
  // surface corner, 64 + 32 = 96, is still inside. So every row would overrun if the clip were
  // used uncut.
  const SDL_Rect wide{-100, -100, 1000, 1000};
  EXPECT_TRUE(eng::fillGradientTriangles(*s, wide, big.data(), 3, fan, 3));
}

// Random background, so blending shows.
Surface noise(int w, int h, Uint32 format, unsigned seed) {
  // The background depends only on size, format and seed. Calling this twice with the same values
  // gives two equal surfaces, one for SDL and one for the code under test.
  Surface s = blank(w, h, format);
  std::mt19937 rng(seed);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    // Amask is zero for a format without alpha, so the unused top byte stays random there. With an
    // alpha format the pixels become opaque.
    for (int x = 0; x < w; ++x) row[x] = rng() | s->format->Amask;
  }
  return s;
}

// Pixels that differ in colour (a surface without alpha keeps whatever its alpha byte holds).
long colourDiffering(const SDL_Surface& a, const SDL_Surface& b) { return differing(a, b, 0xffffffu); }

// RGBA texels, a quarter of them opaque and a quarter clear.
std::vector<Uint32> randomTexels(int count, std::mt19937& rng) {
  std::vector<Uint32> texels(static_cast<std::size_t>(count));
  for (Uint32& p : texels) {
    // Alpha is the lowest byte of an RGBA8888 texel. The clear step runs last and wins when both
    // rolls hit. It leaves the colour bits random, so a copy that lets the colour of a clear texel
    // through will show.
    p = rng();
    if (rng() % 4 == 0) p |= 255;    // opaque
    if (rng() % 4 == 0) p &= ~255u;  // clear
  }
  return texels;
}

TEST(SurfaceFill, OneColourUprightQuadsMatchSdlWhicheverWayRoundAndHoweverTranslucent) {
  // SDL takes some corner orders as a rectangle and the rest as two triangles; both must match.
  constexpr int W = 300, H = 400;
  std::mt19937 rng(23);
  std::uniform_real_distribution<float> x(-60, W + 60), y(-60, H + 60);
  int rectangles = 0;
  for (int t = 0; t < 480; ++t) {
    float x0 = x(rng), x1 = x(rng), y0 = y(rng), y1 = y(rng);
    // The width runs from 0 to 1.99 pixels. At exactly 0 there is no rectangle, and rectangleOf is
    // expected to say so.
    if (t % 6 == 0) x1 = x0 + float(rng() % 200) / 100.f;  // thinner than two pixels
    if (t % 7 == 0) y0 = float(int(y0));
    const SDL_FPoint ring[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    const int start = t % 4;
    const bool reverse = (t / 4) % 2;
    const Uint8 alpha = t % 3 == 0 ? 255 : Uint8(rng() % 256);
    const SDL_Color c{Uint8(rng()), Uint8(rng()), Uint8(rng()), alpha};
    std::vector<SDL_Vertex> v(4);
    // Walks the ring from any corner in either direction; t % 4 and t / 4 go through all eight
    // orders every eight cases. With start 1 reversed the corners are 1, 0, 3, 2. Using 4 - i
    // keeps the index from going negative. No texture is bound, so the random texture coordinates
    // must not affect the result.
    for (int i = 0; i < 4; ++i) v[i] = {ring[(start + (reverse ? 4 - i : i)) % 4], c, {float(rng() % 7), 0}};
    const SDL_BlendMode mode = t % 5 == 4 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    const SDL_Rect clip{int(rng() % 80), int(rng() % 80), 100 + int(rng() % 250), 100 + int(rng() % 350)};
    const SDL_Rect* useClip = t % 2 ? &clip : nullptr;

    // Both surfaces get the same noise, since a translucent result depends on what lies beneath
    // it.
    Surface sdl = noise(W, H, SDL_PIXELFORMAT_RGB888, unsigned(t)), ours = noise(W, H, SDL_PIXELFORMAT_RGB888, unsigned(t));
    const int fan[6] = {0, 1, 2, 0, 2, 3};
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(sdl.get());
    SDL_SetRenderDrawBlendMode(r, mode);
    SDL_RenderSetClipRect(r, useClip);
    SDL_RenderGeometry(r, nullptr, v.data(), 4, fan, 6);
    SDL_RenderFlush(r);
    SDL_DestroyRenderer(r);

    const SDL_Rect whole{0, 0, W, H};
    // This answer picks the path the quad takes below, and so also checks that rectangleOf agrees
    // with SDL: a quad SDL draws as two triangles but taken here as a rectangle could cover
    // different pixels.
    const std::optional<SDL_Rect> rect = eng::rectangleOf(v.data(), 4);
    if (alpha != 255 && mode == SDL_BLENDMODE_NONE) continue;  // the batch never asks for it
    if (rect) {
      ++rectangles;
      ASSERT_TRUE(eng::fillRectangle(*ours, useClip ? clip : whole, *rect, c, mode == SDL_BLENDMODE_BLEND));
    } else if (alpha == 255 || mode == SDL_BLENDMODE_NONE) {
      ASSERT_TRUE(eng::fillGradientTriangles(*ours, useClip ? clip : whole, v.data(), 4, fan, 6));
    } else {
      continue;  // translucent triangles stay with SDL
    }
    long diff = 0;
    for (int py = 0; py < H; ++py) {
      auto* ra = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(sdl->pixels) + py * sdl->pitch);
      auto* rb = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(ours->pixels) + py * ours->pitch);
      // Only the colour bits count. The top byte started as noise and means nothing in RGB888.
      for (int px = 0; px < W; ++px) diff += (ra[px] & 0xffffff) != (rb[px] & 0xffffff);
    }
    ASSERT_EQ(diff, 0) << "quad " << t << " from corner " << start << (reverse ? " reversed" : "")
                       << (rect ? " as a rectangle" : " as triangles") << ", alpha " << int(alpha);
  }
  // Guards against a rectangleOf that refuses nearly everything, in which case the loop would pass
  // without testing the rectangle path.
  EXPECT_GT(rectangles, 150);
}

TEST(SurfaceFill, RectanglesWithoutAreaOrOutOfRangeAreNotRectangles) {
  const SDL_Color c{1, 2, 3, 255};
  auto quad = [&](float x0, float y0, float x1, float y1) {
    return std::vector<SDL_Vertex>{{{x0, y0}, c, {}}, {{x1, y0}, c, {}}, {{x1, y1}, c, {}}, {{x0, y1}, c, {}}};
  };
  EXPECT_FALSE(eng::rectangleOf(quad(5, 5, 5, 20).data(), 4));
  EXPECT_FALSE(eng::rectangleOf(quad(5, 5, 1e9f, 20).data(), 4));
  EXPECT_FALSE(eng::rectangleOf(quad(5, 5, NAN, 20).data(), 4));
  // Shows the rounding. The left edge -0.5 goes toward zero to 0, not down to -1, and the top 2.7
  // becomes 2. The height is the difference cut to a whole number, 10 - 2.7 = 7.3 giving 7, not 10
  // - 2 = 8. The width of 0.3 is raised to 1, so a thin rectangle does not vanish.
  const std::optional<SDL_Rect> thin = eng::rectangleOf(quad(-0.5f, 2.7f, -0.2f, 10.f).data(), 4);
  ASSERT_TRUE(thin);
  EXPECT_EQ(thin->x, 0);
  EXPECT_EQ(thin->w, 1);
  EXPECT_EQ(thin->y, 2);
  EXPECT_EQ(thin->h, 7);
  // Blending needs a surface without alpha.
  Surface withAlpha = blank(8, 8, SDL_PIXELFORMAT_ARGB8888);
  EXPECT_FALSE(eng::fillRectangle(*withAlpha, {0, 0, 8, 8}, *thin, {9, 9, 9, 100}, true));
}

TEST(SurfaceFill, TexturedRectanglesAreCopiedAsSdlCopiesThem) {
  // Scaled or not, tinted or not, inside the surface or cut by it, whole texture or part.
  constexpr int W = 240, H = 200, TW = 37, TH = 29;
  std::mt19937 rng(31);
  const std::vector<Uint32> texels = randomTexels(TW * TH, rng);
  int copied = 0;
  for (int t = 0; t < 600; ++t) {
    std::uniform_real_distribution<float> x(-40, W + 40), y(-40, H + 40), inX(0, W), inY(0, H), unit(0, 1);
    const bool inside = t % 3 == 0;
    float x0 = inside ? inX(rng) : x(rng), x1 = inside ? inX(rng) : x(rng);
    float y0 = inside ? inY(rng) : y(rng), y1 = inside ? inY(rng) : y(rng);
    // A copy is only taken when the first corner is the top left one, so the corners are sorted to
    // keep most cases from being refused.
    if (x0 > x1) std::swap(x0, x1);
    if (y0 > y1) std::swap(y0, y1);
    if (t % 5 == 0) {  // texel for pixel
      // Keeps the size at exactly TW by TH, so nothing is scaled, while the left edge sits on a
      // quarter pixel: 12.7 may become 12.75, with the right edge at 49.75. The top is a whole
      // number.
      x0 = float(int(x0)) + 0.25f * float(rng() % 4);
      x1 = x0 + TW;
      y0 = float(int(y0));
      y1 = y0 + TH;
    }
    float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
    if (t % 4 == 1) {
      u0 = unit(rng), u1 = unit(rng), v0 = unit(rng), v1 = unit(rng);
      // Texture coordinates that run backwards mean a mirrored image, which rectangleCopyOf
      // refuses, so these are sorted as well.
      if (u0 > u1) std::swap(u0, u1);
      if (v0 > v1) std::swap(v0, v1);
    }
    SDL_Color tint{255, 255, 255, 255};
    if (t % 3 == 1) tint = {Uint8(rng()), Uint8(rng()), Uint8(rng()), 255};
    if (t % 7 == 2) tint.a = Uint8(rng());
    const std::vector<SDL_Vertex> v = {
        {{x0, y0}, tint, {u0, v0}}, {{x1, y0}, tint, {u1, v0}}, {{x1, y1}, tint, {u1, v1}}, {{x0, y1}, tint, {u0, v1}}};
    const std::optional<eng::RectangleCopy> copy = eng::rectangleCopyOf(v.data(), 4, TW, TH);
    if (!copy) continue;  // SDL draws those some other way; they stay with it

    Surface sdl = noise(W, H, SDL_PIXELFORMAT_RGB888, unsigned(t)), ours = noise(W, H, SDL_PIXELFORMAT_RGB888, unsigned(t));
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(sdl.get());
    SDL_Texture* tex = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_STATIC, TW, TH);
    SDL_UpdateTexture(tex, nullptr, texels.data(), TW * 4);
    // Textured geometry blends by the texture's mode, not by the renderer's draw mode.
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    const int fan[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(r, tex, v.data(), 4, fan, 6);
    SDL_RenderFlush(r);
    SDL_DestroyTexture(tex);
    SDL_DestroyRenderer(r);

    // The copy takes no clip, so cutting it to the surface is its own job. That matters for the
    // cases placed up to 40 pixels outside.
    ASSERT_TRUE(eng::copyRectangle(*ours, {texels.data(), TW, TH, TW * 4}, *copy, tint));
    ASSERT_EQ(colourDiffering(*sdl, *ours), 0) << "copy " << t << " to " << x0 << "," << y0 << " .. " << x1 << "," << y1 << " from " << u0 << ","
                       << v0 << " .. " << u1 << "," << v1 << ", tint " << int(tint.r) << " " << int(tint.g) << " "
                       << int(tint.b) << " " << int(tint.a);
    ++copied;
  }
  // Refused cases are skipped without an error, so this makes sure that enough of the 600 were
  // really compared.
  EXPECT_GT(copied, 450);
}

TEST(SurfaceFill, OnlyUprightTexturedQuadsTheRightWayRoundAreCopies) {
  const SDL_Color c{255, 255, 255, 255};
  auto quad = [&](float x0, float y0, float x1, float y1, float u0, float u1) {
    return std::vector<SDL_Vertex>{
        {{x0, y0}, c, {u0, 0}}, {{x1, y0}, c, {u1, 0}}, {{x1, y1}, c, {u1, 1}}, {{x0, y1}, c, {u0, 1}}};
  };
  EXPECT_TRUE(eng::rectangleCopyOf(quad(1, 1, 50, 60, 0, 1).data(), 4, 16, 16));
  EXPECT_FALSE(eng::rectangleCopyOf(quad(1, 1, 50, 60, 1, 0).data(), 4, 16, 16));       // mirrored
  EXPECT_FALSE(eng::rectangleCopyOf(quad(50, 1, 1, 60, 0, 1).data(), 4, 16, 16));       // other corner first
  // 0.01 of a 16 texel texture is 0.16 texels, less than one whole texel to copy from.
  EXPECT_FALSE(eng::rectangleCopyOf(quad(1, 1, 50, 60, 0.5f, 0.51f).data(), 4, 16, 16)); // under a texel
  EXPECT_FALSE(eng::rectangleCopyOf(quad(1, 1, 1.5f, 60, 0, 1).data(), 4, 16, 16));     // under a pixel
  EXPECT_FALSE(eng::rectangleCopyOf(quad(1, 1, 50, 60, 0, 1.5f).data(), 4, 16, 16));    // past the texture
  std::vector<SDL_Vertex> slanted = quad(1, 1, 50, 60, 0, 1);
  // Lowering one corner by half a pixel is enough to make the top edge no longer level.
  slanted[1].position.y += 0.5f;
  EXPECT_FALSE(eng::rectangleCopyOf(slanted.data(), 4, 16, 16));
  Surface withAlpha = blank(8, 8, SDL_PIXELFORMAT_ARGB8888);
  const Uint32 texel = 0xffffffffu;
  EXPECT_FALSE(eng::copyRectangle(*withAlpha, {&texel, 1, 1, 4}, {{0, 0, 1, 1}, {0, 0, 4, 4}}, c));
}

TEST(SurfaceFill, PolygonsTakenAsCoveringNothingDrawNothingInSdl) {
  // Near each side, just inside and just past the one-pixel margin, in colour and textured,
  // as triangles and as rectangles.
  constexpr int W = 64, H = 48;
  const SDL_Rect area{0, 0, W, H};
  std::mt19937 rng(41);
  std::uniform_real_distribution<float> near(-2.5f, 0.5f), along(-10, 70), size(0.1f, 6);
  std::vector<Uint32> texels(16 * 16, 0xffffffffu);
  int culled = 0;
  for (int t = 0; t < 800; ++t) {
    const int side = t % 4;
    // `inward` is the distance inside the chosen side and `pos` runs along it, so one set of
    // random numbers serves all sides. Negative values lie outside: on side 1 an inward of -1.5
    // gives x = 65.5 for the 64 wide surface.
    auto place = [&](float inward, float pos) -> SDL_FPoint {
      switch (side) {
        case 0: return {inward, pos};
        case 1: return {float(W) - inward, pos};
        case 2: return {pos, inward};
        default: return {pos, float(H) - inward};
      }
    };
    std::vector<SDL_Vertex> v;
    const SDL_Color c{255, 255, 255, 255};
    if (t % 2) {
      // The rectangle grows outward from `a`, so `a` is its edge nearest the surface. On side 1, a
      // = -1.2 and a size of 2 give x from 65.2 to 67.2.
      const float a = near(rng), b = a - size(rng), p = along(rng), q = p + size(rng) * 4;
      const SDL_FPoint p0 = place(std::min(a, b), p), p2 = place(std::max(a, b), q);
      // On the right and bottom sides place() flips the direction, so the corners are sorted again
      // to give x0 <= x1 and y0 <= y1.
      const float x0 = std::min(p0.x, p2.x), x1 = std::max(p0.x, p2.x), y0 = std::min(p0.y, p2.y), y1 = std::max(p0.y, p2.y);
      v = {{{x0, y0}, c, {0, 0}}, {{x1, y0}, c, {1, 0}}, {{x1, y1}, c, {1, 1}}, {{x0, y1}, c, {0, 1}}};
    } else {
      for (int i = 0; i < 3; ++i) v.push_back({place(near(rng), along(rng)), c, {float(i % 2), float(i / 2)}});
    }
    // Only a claim to cover nothing is checked. A polygon that is kept although it draws nothing
    // costs time but changes no pixel, so it is not an error here.
    if (!eng::coversNoPixel(v.data(), int(v.size()), area)) continue;
    ++culled;
    Surface s = blank(W, H, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s.get());
    SDL_Texture* tex = nullptr;
    // One case in three is textured. Texels and corner colours are opaque white, so any pixel SDL
    // touches stands out from the zero background.
    if (t % 3 == 0) {
      tex = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_STATIC, 16, 16);
      SDL_UpdateTexture(tex, nullptr, texels.data(), 16 * 4);
    }
    std::vector<int> fan;
    for (int i = 1; i + 1 < int(v.size()); ++i) fan.insert(fan.end(), {0, i, i + 1});
    SDL_RenderGeometry(r, tex, v.data(), int(v.size()), fan.data(), int(fan.size()));
    SDL_RenderFlush(r);
    if (tex) SDL_DestroyTexture(tex);
    SDL_DestroyRenderer(r);
    ASSERT_EQ(differing(*s, *blank(W, H, SDL_PIXELFORMAT_RGB888)), 0) << "polygon " << t << " at side " << side;
  }
  // Without this a coversNoPixel that always returned false would pass.
  EXPECT_GT(culled, 150);
}

TEST(SurfaceFill, TexturedTrianglesAreDrawnAsSdlDrawsThem) {
  // Fans of 3 to 8 corners anywhere near the surface, mirrored, rotated or sheared; texture
  // coordinates anywhere in 0..1 or on quarters, so corners share their largest texel; white,
  // tinted, translucent and clear.
  constexpr int W = 200, H = 160, TW = 37, TH = 29;
  std::mt19937 rng(53);
  const std::vector<Uint32> texels = randomTexels(TW * TH, rng);
  int drawn = 0, refused = 0;
  for (int t = 0; t < 500; ++t) {
    const float reach = t % 5 == 0 ? 300.f : 30.f;
    std::uniform_real_distribution<float> x(-reach, W + reach), y(-reach, H + reach), unit(0, 1);
    SDL_Color tint{255, 255, 255, 255};
    if (t % 4 == 1) tint = {Uint8(rng()), Uint8(rng()), Uint8(rng()), 255};
    if (t % 4 == 2) tint = {Uint8(rng()), Uint8(rng()), Uint8(rng()), Uint8(rng())};
    if (t % 23 == 3) tint.a = 0;
    std::vector<SDL_Vertex> v(3 + rng() % 6);
    // The corners are in random order, so triangles of one fan may overlap and wind either way.
    // Translucent overlaps blend twice, so the order in which the triangles are drawn matters as
    // well as their shape.
    for (SDL_Vertex& p : v) {
      p.position = {x(rng), y(rng)};
      // All corners share one colour because copyTriangles takes a single tint for the whole
      // polygon.
      p.color = tint;
      p.tex_coord = t % 3 == 0 ? SDL_FPoint{float(rng() % 5) / 4, float(rng() % 5) / 4} : SDL_FPoint{unit(rng), unit(rng)};
    }
    std::vector<int> fan;
    for (int i = 1; i + 1 < int(v.size()); ++i) fan.insert(fan.end(), {0, i, i + 1});

    Surface sdl = noise(W, H, SDL_PIXELFORMAT_RGB888, unsigned(t)), ours = noise(W, H, SDL_PIXELFORMAT_RGB888, unsigned(t));
    // No index list is passed, so copyTriangles must split the polygon into the same fan that SDL
    // is given below. A refusal has to come before the first write, even when only a later
    // triangle of the fan is at fault, and the noise comparison checks that.
    if (!eng::copyTriangles(*ours, {texels.data(), TW, TH, TW * 4}, v.data(), int(v.size()), tint)) {
      // Only a triangle whose corners all sit on the texture's far edge is refused here.
      EXPECT_EQ(colourDiffering(*ours, *noise(W, H, SDL_PIXELFORMAT_RGB888, unsigned(t))), 0);
      ++refused;
      continue;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(sdl.get());
    SDL_Texture* tex = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_STATIC, TW, TH);
    SDL_UpdateTexture(tex, nullptr, texels.data(), TW * 4);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(r, tex, v.data(), int(v.size()), fan.data(), int(fan.size()));
    SDL_RenderFlush(r);
    SDL_DestroyTexture(tex);
    SDL_DestroyRenderer(r);
    ASSERT_EQ(colourDiffering(*sdl, *ours), 0)
        << "polygon " << t << " of " << v.size() << " corners, tint " << int(tint.r) << " " << int(tint.g) << " "
        << int(tint.b) << " " << int(tint.a);
    ++drawn;
  }
  EXPECT_GT(drawn, 450);
  // Refusals are allowed but must stay rare, or the comparison with SDL would be skipped for too
  // many polygons.
  EXPECT_LT(refused, 30);
}

TEST(SurfaceFill, TexturedTrianglesSdlWouldDrawAnotherWayAreLeftToIt) {
  const Uint32 texels[4] = {0xff0000ffu, 0x00ff00ffu, 0x0000ffffu, 0xffffffffu};
  const eng::TexturePixels tex{texels, 2, 2, 8};
  const SDL_Color c{255, 255, 255, 255};
  // The positions are fixed and lie inside the 32 by 32 surface, so only the texture coordinates
  // can cause a refusal in the table below.
  auto triangle = [&](SDL_FPoint a, SDL_FPoint b, SDL_FPoint d) {
    return std::vector<SDL_Vertex>{{{1, 1}, c, a}, {{30, 2}, c, b}, {{5, 25}, c, d}};
  };
  const float nan = std::nanf("");
  const struct {
    const char* what;
    std::vector<SDL_Vertex> v;
  } refused[] = {
      {"past the texture", triangle({0, 0}, {1.5f, 0}, {0, 1})},
      {"before the texture", triangle({-0.1f, 0}, {1, 0}, {0, 1})},
      {"not a number", triangle({nan, 0}, {1, 0}, {0, 1})},
      {"all on the far edge", triangle({0, 1}, {1, 1}, {0.5f, 1})},
  };
  // The background is built again from the same seed, so the check shows that the refused call
  // changed no colour.
  for (const auto& r : refused) {
    Surface s = noise(32, 32, SDL_PIXELFORMAT_RGB888, 3);
    EXPECT_FALSE(eng::copyTriangles(*s, tex, r.v.data(), 3, c)) << r.what;
    EXPECT_EQ(colourDiffering(*s, *noise(32, 32, SDL_PIXELFORMAT_RGB888, 3)), 0) << r.what;
  }
  std::vector<SDL_Vertex> far = triangle({0, 0}, {1, 0}, {0, 1});
  // The texture coordinates are valid here, which leaves the position as the only reason to
  // refuse.
  far[1].position.x = 1e9f;
  Surface s = noise(32, 32, SDL_PIXELFORMAT_RGB888, 3);
  EXPECT_FALSE(eng::copyTriangles(*s, tex, far.data(), 3, c)) << "corner out of range";
  // The stated width is 65536, but only four texels exist behind the pointer, so the size must be
  // refused before any texel is read.
  const eng::TexturePixels huge{texels, 1 << 16, 2, 8};
  EXPECT_FALSE(eng::copyTriangles(*s, huge, triangle({0, 0}, {1, 0}, {0, 1}).data(), 3, c)) << "texture too big";
  Surface withAlpha = blank(8, 8, SDL_PIXELFORMAT_ARGB8888);
  EXPECT_FALSE(eng::copyTriangles(*withAlpha, tex, triangle({0, 0}, {1, 0}, {0, 1}).data(), 3, c));
}

}  // namespace
