/*
 * Paints flat rectangles, colour gradients and textured shapes straight into the memory of a
 * 32-bit SDL surface. rectangleOf and rectangleCopyOf recognise vertex lists that form upright
 * rectangles and return them in the form fillRectangle and copyRectangle take; other shapes are
 * drawn as triangles through coveredRuns, which finds the pixels of each row and hands them to the
 * gradient or texel shading. The drawing functions decline by returning false before they write a
 * pixel, so a caller can still draw the shape another way; true also covers the case where nothing
 * was visible. They don't test the pixel size themselves, so surfaceFillable has to hold first. No
 * state is kept between calls.
 */
#include "engine/render/surface_fill.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <utility>

namespace eng {

namespace {

using i64 = std::int64_t;

// Corners are whole pixels (truncated, as SDL does) at twice the scale, so pixel centres are odd.
struct Point {
  // A corner at 3.7 is stored as 6 and the centre of pixel 3 is 7, so a centre can't coincide with
  // a corner or lie on a vertical or horizontal edge; only sloping edges can pass through one.
  i64 x, y;
};

// Corners beyond this are left to SDL: products of their coordinates would overflow the sums.
constexpr float kMaxCoordinate = float(1 << 22);
// Under 2^22 a doubled coordinate stays below 2^23 and a difference below 2^24, so cross stays
// below 2^49 and still fits 64 bits after being multiplied by a 255 channel and summed.
bool inRange(float f) { return std::abs(f) < kMaxCoordinate; }  // false for NaN too

// Zero when c is on the line a-b, positive on the inner side of a triangle with positive area. The
// three edge values at any one point add up to the cross of the whole triangle, which is why they
// serve as corner weights.
i64 cross(Point a, Point b, i64 cx, i64 cy) { return (b.x - a.x) * (cy - a.y) - (b.y - a.y) * (cx - a.x); }

// C++ division truncates towards zero, which is wrong for the negative weights and steps used
// here: -3 / 2 gives -1, while this gives -2.
i64 floorDiv(i64 a, i64 b) {  // b > 0
  i64 q = a / b;
  return (a % b != 0 && a < 0) ? q - 1 : q;
}
// For example 5 and 4 give -floorDiv(-5, 4) = 2.
i64 ceilDiv(i64 a, i64 b) { return -floorDiv(-a, b); }  // b > 0

// An edge owns the pixel centres on it when it is a top or left edge of the triangle.
bool ownsCentres(Point a, Point b) { return (a.y == b.y && a.x < b.x) || b.y < a.y; }

// A channel's value floor(sum / area), stepped along a row without dividing.
struct Stepper {
  // The value is q + r / area with 0 <= r < area. dq and dr split the step in the same way, so dq
  // may be negative but dr is not.
  i64 q = 0, r = 0, dq = 0, dr = 0;
  // With sum 10, step -3 and area 4 this sets q = 2, r = 2, dq = -1, dr = 1. The following values
  // are 1, 1 and 0, the floors of 7/4, 4/4 and 1/4.
  void start(i64 sum, i64 step, i64 area) {
    q = floorDiv(sum, area);
    r = sum - q * area;
    dq = floorDiv(step, area);
    dr = step - dq * area;
  }
  void next(i64 area) {
    q += dq;
    r += dr;
    // r and dr are both below area, so their sum is below twice the area and one carry is enough.
    if (r >= area) {
      r -= area;
      ++q;
    }
  }
};

// A run of shaded pixels; with the usual channel order the shifts are constants.
template <bool kStandard>
void shadeRun(std::uint32_t* out, i64 n, Stepper r, Stepper g, Stepper b, i64 area, int rs, int gs, int bs,
              std::uint32_t alpha) {
  if constexpr (kStandard) {
    rs = 16;
    gs = 8;
    bs = 0;
  }
  for (i64 i = 0; i < n; ++i) {
    // Inside the triangle the weights are non-negative and add up to area, so each quotient lies
    // between the corners' values, within 0..255, and can't spill into a neighbouring channel.
    out[i] = (std::uint32_t(r.q) << rs) | (std::uint32_t(g.q) << gs) | (std::uint32_t(b.q) << bs) | alpha;
    r.next(area);
    g.next(area);
    b.next(area);
  }
}

// Each row's run of covered pixel centres inside clip, for corners in the order that gives a
// positive area: run(y, lo, hi, w, stepX) with w the corners' weights at (lo, y). Edge e is
// opposite corner e; its weight is that corner's share.
template <class Run>
void coveredRuns(const Point d[3], const SDL_Rect& clip, Run&& run) {
  // Edge e runs from corner e + 1 to corner e + 2, counted round.
  const Point ea[3] = {d[1], d[2], d[0]}, eb[3] = {d[2], d[0], d[1]};
  i64 bias[3], stepX[3], stepY[3];
  for (int e = 0; e < 3; ++e) {
    // Weights are integers, so a bias of -1 turns w >= 0 into w > 0 and drops centres lying
    // exactly on an edge that isn't owned. Two triangles on either side of a shared edge run along
    // it in opposite directions, so exactly one of them owns it: no gap, and no pixel blended
    // twice.
    bias[e] = ownsCentres(ea[e], eb[e]) ? 0 : -1;
    // One pixel is two units in doubled coordinates, hence the factor 2 in both steps.
    stepX[e] = -(eb[e].y - ea[e].y) * 2;
    stepY[e] = (eb[e].x - ea[e].x) * 2;
  }
  const i64 minX = std::min({d[0].x, d[1].x, d[2].x}), maxX = std::max({d[0].x, d[1].x, d[2].x});
  const i64 minY = std::min({d[0].y, d[1].y, d[2].y}), maxY = std::max({d[0].y, d[1].y, d[2].y});
  // The box may be one pixel too generous on each side: with minX = 6 it starts at pixel 2,
  // although the first centre inside is 7, in pixel 3. The edge tests below trim that.
  const i64 x0 = std::max<i64>(clip.x, floorDiv(minX - 1, 2)), x1 = std::min<i64>(clip.x + clip.w - 1, floorDiv(maxX, 2));
  const i64 y0 = std::max<i64>(clip.y, floorDiv(minY - 1, 2)), y1 = std::min<i64>(clip.y + clip.h - 1, floorDiv(maxY, 2));
  if (x0 > x1 || y0 > y1) return;
  i64 w[3];
  // Full products are needed only for this first centre; further rows and columns are reached by
  // adding the steps.
  for (int e = 0; e < 3; ++e) w[e] = cross(ea[e], eb[e], x0 * 2 + 1, y0 * 2 + 1);
  for (i64 y = y0; y <= y1; ++y, w[0] += stepY[0], w[1] += stepY[1], w[2] += stepY[2]) {
    // The row's covered run, from each edge's own inequality w + bias >= 0.
    i64 lo = x0, hi = x1;
    // Solves at + k * stepX >= 0 for the column offset k. With at = -5 and stepX = 4, k starts at
    // ceil(5/4) = 2; with at = 5 and stepX = -4, it ends at floor(5/4) = 1. A horizontal edge has
    // stepX 0 and accepts or rejects the row as a whole.
    for (int e = 0; e < 3 && lo <= hi; ++e) {
      const i64 at = w[e] + bias[e];
      if (stepX[e] == 0) {
        if (at < 0) hi = lo - 1;
      } else if (stepX[e] > 0) {
        lo = std::max(lo, x0 + ceilDiv(-at, stepX[e]));
      } else {
        hi = std::min(hi, x0 + floorDiv(at, -stepX[e]));
      }
    }
    // A thin sliver can cross a row without containing a pixel centre.
    if (lo > hi) continue;
    const i64 k = lo - x0;
    // The bias is left out here: it only decides coverage, and with it the weights would no longer
    // add up to area.
    const i64 at[3] = {w[0] + stepX[0] * k, w[1] + stepX[1] * k, w[2] + stepX[2] * k};
    run(y, lo, hi, at, stepX);
  }
}

// Shades one triangle with its corner colours blended by weight. The corners' alpha is ignored:
// pixels are written opaque, not mixed with what is there.
void fillOne(SDL_Surface& s, const SDL_Rect& clip, const SDL_Vertex* v0, const SDL_Vertex* v1, const SDL_Vertex* v2) {
  Point d[3];
  SDL_Color c[3] = {v0->color, v1->color, v2->color};
  const SDL_Vertex* vs[3] = {v0, v1, v2};
  for (int i = 0; i < 3; ++i) {
    d[i] = {i64(int(vs[i]->position.x)) * 2, i64(int(vs[i]->position.y)) * 2};
  }
  i64 area = cross(d[0], d[1], d[2].x, d[2].y);
  // Also keeps a zero divisor away from the Steppers.
  if (area == 0) return;
  // Opposite winding would make the inside weights negative. The colours are swapped along with
  // the corners so that each weight still belongs to its own colour.
  if (area < 0) {
    std::swap(d[1], d[2]);
    std::swap(c[1], c[2]);
    area = -area;
  }
  const SDL_PixelFormat& f = *s.format;
  const std::uint32_t alpha = f.Amask;
  const int rs = f.Rshift, gs = f.Gshift, bs = f.Bshift;
  const bool standard = rs == 16 && gs == 8 && bs == 0;
  coveredRuns(d, clip, [&](i64 y, i64 lo, i64 hi, const i64* w, const i64* stepX) {
    // Given the weights, this is the channel's value times area; given stepX, its change per
    // pixel. The three steps add up to zero, so equal corner colours give a step of exactly zero.
    auto sum = [&](const i64* k, int ch) {
      auto of = [ch](SDL_Color col) { return i64(ch == 0 ? col.r : ch == 1 ? col.g : col.b); };
      return k[0] * of(c[0]) + k[1] * of(c[1]) + k[2] * of(c[2]);
    };
    Stepper r, g, b;
    r.start(sum(w, 0), sum(stepX, 0), area);
    g.start(sum(w, 1), sum(stepX, 1), area);
    b.start(sum(w, 2), sum(stepX, 2), area);
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s.pixels) + y * s.pitch);
    // Colour that only changes down the triangle (or not at all) makes each row one colour.
    if (r.dq == 0 && r.dr == 0 && g.dq == 0 && g.dr == 0 && b.dq == 0 && b.dr == 0) {
      // hi is the last covered pixel, not one past it, hence the + 1.
      std::fill(row + lo, row + hi + 1,
                (std::uint32_t(r.q) << rs) | (std::uint32_t(g.q) << gs) | (std::uint32_t(b.q) << bs) | alpha);
      return;
    }
    if (standard) {
      shadeRun<true>(row + lo, hi - lo + 1, r, g, b, area, 16, 8, 0, alpha);
    } else {
      shadeRun<false>(row + lo, hi - lo + 1, r, g, b, area, rs, gs, bs, alpha);
    }
  });
}

}  // namespace

// Accepts four corners in order round an upright rectangle, starting at its top-left or
// bottom-right, in either direction. Only positions are looked at, so the caller has to know that
// colour and texture allow a plain fill.
std::optional<SDL_Rect> rectangleOf(const SDL_Vertex* v, int count) {
  if (count != 4) return std::nullopt;
  const SDL_FPoint a = v[0].position, c = v[2].position, b = v[1].position, d = v[3].position;
  const bool corners = (b.x == c.x && b.y == a.y && d.x == a.x && d.y == c.y) ||
                       (b.x == a.x && b.y == c.y && d.x == c.x && d.y == a.y);
  if (!corners || a.x == c.x || a.y == c.y) return std::nullopt;
  // The other diagonal is drawn as triangles.
  if ((c.x > a.x) != (c.y > a.y)) return std::nullopt;
  const float x0 = std::min(a.x, c.x), x1 = std::max(a.x, c.x), y0 = std::min(a.y, c.y), y1 = std::max(a.y, c.y);
  if (!inRange(x0) || !inRange(x1) || !inRange(y0) || !inRange(y1)) return std::nullopt;
  // The size is the truncated difference, not the difference of truncated ends, and is at least
  // one pixel: x from 2.7 to 5.4 gives start 2 and width 2, and a width of 0.4 still fills one
  // column.
  return SDL_Rect{int(x0), int(y0), std::max(1, int(x1 - x0)), std::max(1, int(y1 - y0))};
}

// Writes or blends a single colour. Blending is declined on a surface with an alpha channel,
// because the table method below produces colour channels only.
bool fillRectangle(SDL_Surface& surface, const SDL_Rect& clip, const SDL_Rect& rect, SDL_Color color, bool blend) {
  const SDL_PixelFormat& f = *surface.format;
  if (blend && f.Amask) return false;
  const SDL_Rect whole{0, 0, surface.w, surface.h};
  SDL_Rect inside{}, area{};
  if (!SDL_IntersectRect(&clip, &whole, &inside) || !SDL_IntersectRect(&rect, &inside, &area)) return true;
  const bool lock = SDL_MUSTLOCK(&surface);
  if (lock && SDL_LockSurface(&surface) != 0) return false;
  auto rowAt = [&](int y) {
    return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface.pixels) + std::ptrdiff_t(y) * surface.pitch) +
           area.x;
  };
  // Without blending the colour's own alpha is stored where the surface has alpha bits; elsewhere
  // Amask is 0 and removes it.
  if (!blend || color.a == 255) {
    const std::uint32_t flat = (std::uint32_t(color.r) << f.Rshift) | (std::uint32_t(color.g) << f.Gshift) |
                               (std::uint32_t(color.b) << f.Bshift) | (f.Amask & (std::uint32_t(color.a) << f.Ashift));
    for (int y = area.y; y < area.y + area.h; ++y) std::fill(rowAt(y), rowAt(y) + area.w, flat);
  } else {
    // Each channel of the result depends only on the one below, so a table per channel does it.
    const unsigned a = color.a, keep = 255 - a;
    // Both shares are truncated separately. Colour 200 at alpha 128 adds 100; a pixel of 50 keeps
    // 50 * 127 / 255 = 24, giving 124. The two shares can't exceed 255 together, so the shifted
    // table entries can be joined with OR.
    const unsigned add[3] = {color.r * a / 255, color.g * a / 255, color.b * a / 255};
    std::uint32_t table[3][256];
    const int shift[3] = {f.Rshift, f.Gshift, f.Bshift};
    for (int ch = 0; ch < 3; ++ch) {
      for (unsigned d = 0; d < 256; ++d) table[ch][d] = (d * keep / 255 + add[ch]) << shift[ch];
    }
    for (int y = area.y; y < area.y + area.h; ++y) {
      std::uint32_t* row = rowAt(y);
      for (int x = 0; x < area.w; ++x) {
        const std::uint32_t p = row[x];
        row[x] = table[0][(p >> shift[0]) & 255] | table[1][(p >> shift[1]) & 255] | table[2][(p >> shift[2]) & 255];
      }
    }
  }
  if (lock) SDL_UnlockSurface(&surface);
  return true;
}

// A cheap, cautious rejection: true only when all corners lie beyond the same side of the area.
// False doesn't promise a visible pixel, since a shape passing diagonally outside a corner also
// gives false. An empty list gives true.
bool coversNoPixel(const SDL_Vertex* v, int count, const SDL_Rect& area) {
  // One pixel of margin allows for truncated coordinates: an area of x 10 and width 5 gives limits
  // of 9 and 16.
  const float left = float(area.x) - 1, right = float(area.x + area.w) + 1;
  const float top = float(area.y) - 1, bottom = float(area.y + area.h) + 1;
  bool l = true, r = true, t = true, b = true;
  for (int i = 0; i < count; ++i) {
    const SDL_FPoint p = v[i].position;
    l = l && p.x <= left;
    r = r && p.x >= right;
    t = t && p.y <= top;
    b = b && p.y >= bottom;
  }
  return l || r || t || b;
}

// Recognises an upright, unmirrored textured rectangle and turns it into whole-pixel source and
// destination rectangles. Vertex colours aren't compared here.
std::optional<RectangleCopy> rectangleCopyOf(const SDL_Vertex* v, int count, int textureWidth, int textureHeight) {
  if (count != 4 || textureWidth <= 0 || textureHeight <= 0) return std::nullopt;
  const SDL_FPoint p0 = v[0].position, p2 = v[2].position;
  const SDL_FPoint t0 = v[0].tex_coord, t2 = v[2].tex_coord;
  // Top-left, top-right, bottom-right, bottom-left; texture coordinates growing the same way.
  if (!(p0.x < p2.x && p0.y < p2.y && t0.x < t2.x && t0.y < t2.y)) return std::nullopt;
  // The comparisons are exact on purpose: a slightly slanted or skewed quad can't be expressed as
  // a rectangle copy.
  if (v[1].position.x != p2.x || v[1].position.y != p0.y || v[3].position.x != p0.x || v[3].position.y != p2.y)
    return std::nullopt;
  if (v[1].tex_coord.x != t2.x || v[1].tex_coord.y != t0.y || v[3].tex_coord.x != t0.x || v[3].tex_coord.y != t2.y)
    return std::nullopt;
  if (!inRange(p0.x) || !inRange(p0.y) || !inRange(p2.x) || !inRange(p2.y)) return std::nullopt;
  if (!(t0.x >= 0 && t0.y >= 0 && t2.x <= 1 && t2.y <= 1)) return std::nullopt;
  RectangleCopy c;
  c.destination = {int(p0.x), int(p0.y), int(p2.x - p0.x), int(p2.y - p0.y)};
  // Here both ends are truncated before subtracting, unlike the destination size. In a texture 16
  // wide, coordinates 0.25 to 0.5 give texels 4 up to but not including 8.
  const int sx0 = int(t0.x * float(textureWidth)), sx1 = int(t2.x * float(textureWidth));
  const int sy0 = int(t0.y * float(textureHeight)), sy1 = int(t2.y * float(textureHeight));
  c.source = {sx0, sy0, sx1 - sx0, sy1 - sy0};
  if (c.destination.w < 1 || c.destination.h < 1 || c.source.w < 1 || c.source.h < 1) return std::nullopt;
  if (sx1 > textureWidth || sy1 > textureHeight) return std::nullopt;
  return c;
}

namespace {
// n / 255 for 0 <= n < 65536 without dividing.
inline unsigned div255(unsigned n) { return (n + 1 + (n >> 8)) >> 8; }

// Bit positions of the channels in a destination pixel; texels have their own fixed layout.
struct Shifts {
  int r, g, b;
};

// One row of a copy. A texel's own share is worked out once for a run of equal texels (an
// enlarged picture repeats each one); opaque and clear texels take the short ways.
template <bool kStraight, bool kModulated, bool kStandard>
void copyRow(std::uint32_t* row, int x0, int x1, const std::uint32_t* texels, std::uint32_t posX, std::uint32_t incX,
             SDL_Color tint, Shifts sh) {
  if constexpr (kStandard) sh = {16, 8, 0};
  std::uint32_t last = 0;  // clear: nothing to draw
  unsigned sa = 0, sr = 0, sg = 0, sb = 0, keep = 255;
  std::uint32_t opaque = 0;
  for (int x = x0; x < x1; ++x, posX += incX) {
    // posX is 16.16 fixed point, with the texel index in the upper half.
    const std::uint32_t s = texels[posX >> 16];
    if (s != last) {
      last = s;
      // Texels are laid out with red in the top byte and alpha in the lowest, whatever the
      // surface's order is.
      sa = s & 255u;
      sr = s >> 24;
      sg = (s >> 16) & 255u;
      sb = (s >> 8) & 255u;
      if constexpr (kModulated) {
        sa = div255(sa * tint.a);
        sr = div255(sr * tint.r);
        sg = div255(sg * tint.g);
        sb = div255(sb * tint.b);
      }
      // Taken before premultiplying, which is fine because it is used only at alpha 255, where
      // premultiplying changes nothing.
      opaque = (std::uint32_t(sr) << sh.r) | (std::uint32_t(sg) << sh.g) | (std::uint32_t(sb) << sh.b);
      keep = 255 - sa;
      if constexpr (!kStraight) {
        // Premultiplied once for the run.
        sr = div255(sr * sa);
        sg = div255(sg * sa);
        sb = div255(sb * sa);
      }
    }
    if (sa == 0) continue;
    if (sa == 255) {
      row[x] = opaque;
      continue;
    }
    const std::uint32_t d = row[x];
    const unsigned dr = (d >> sh.r) & 255u, dg = (d >> sh.g) & 255u, db = (d >> sh.b) & 255u;
    unsigned r, g, b;
    // The two forms round differently and so aren't interchangeable. Source 100 at alpha 128 over
    // 50 gives 50 + 25 = 75 here, but 50 + 24 = 74 in the premultiplied form.
    if constexpr (kStraight) {
      // d + (s - d) * a / 255, the division truncating towards zero.
      auto mix = [a = sa](unsigned sv, unsigned dv) {
        return sv >= dv ? dv + div255((sv - dv) * a) : dv - div255((dv - sv) * a);
      };
      r = mix(sr, dr);
      g = mix(sg, dg);
      b = mix(sb, db);
    } else {
      r = sr + div255(keep * dr);
      g = sg + div255(keep * dg);
      b = sb + div255(keep * db);
    }
    row[x] = (std::uint32_t(r) << sh.r) | (std::uint32_t(g) << sh.g) | (std::uint32_t(b) << sh.b);
  }
}
}  // namespace

bool copyRectangle(SDL_Surface& surface, const TexturePixels& texture, const RectangleCopy& copy, SDL_Color tint) {
  const SDL_PixelFormat& f = *surface.format;
  if (f.Amask || !texture.pixels) return false;
  const SDL_Rect& src = copy.source;
  const SDL_Rect& dst = copy.destination;
  // copyRow reads texels without bounds checks, so the source rectangle has to lie wholly within
  // the texture.
  if (src.x < 0 || src.y < 0 || src.w < 1 || src.h < 1 || dst.w < 1 || dst.h < 1 || src.x + src.w > texture.width ||
      src.y + src.h > texture.height)
    return false;
  const bool scaled = src.w != dst.w || src.h != dst.h;
  const bool modulated = tint.r != 255 || tint.g != 255 || tint.b != 255 || tint.a != 255;
  const bool inside = dst.x >= 0 && dst.y >= 0 && dst.x + dst.w <= surface.w && dst.y + dst.h <= surface.h;
  // Picks the rounding used in copyRow: straight for an untinted copy that is unscaled or hangs
  // over the surface's edge, premultiplied for the rest.
  const bool straight = !modulated && (!scaled || !inside);
  const int x0 = std::max(0, dst.x), x1 = std::min(surface.w, dst.x + dst.w);
  const int y0 = std::max(0, dst.y), y1 = std::min(surface.h, dst.y + dst.h);
  if (x0 >= x1 || y0 >= y1) return true;
  const bool lock = SDL_MUSTLOCK(&surface);
  if (lock && SDL_LockSurface(&surface) != 0) return false;
  // Source texels per destination pixel in 16.16. Two texels over four pixels give a step of
  // 32768; starting half a step in, at 16384, the pixels read texels 0, 0, 1, 1.
  const std::uint32_t incX = (std::uint32_t(src.w) << 16) / std::uint32_t(dst.w);
  const std::uint32_t incY = (std::uint32_t(src.h) << 16) / std::uint32_t(dst.h);
  // The tags carry the flags as types, so each combination gets its own copyRow without tests for
  // them in the pixel loop.
  auto rows = [&](auto straightTag, auto modulatedTag) {
    constexpr bool kStraight = decltype(straightTag)::value, kModulated = decltype(modulatedTag)::value;
    const Shifts sh{f.Rshift, f.Gshift, f.Bshift};
    for (int y = y0; y < y1; ++y) {
      const std::uint32_t posY = incY / 2 + std::uint32_t(y - dst.y) * incY;
      const auto* texels = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(texture.pixels) +
                                                                  std::ptrdiff_t(src.y + int(posY >> 16)) * texture.pitch) +
                           src.x;
      auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface.pixels) +
                                                   std::ptrdiff_t(y) * surface.pitch);
      // Columns cut off on the left still advance the position, so clipping doesn't shift the
      // picture.
      const std::uint32_t posX = incX / 2 + std::uint32_t(x0 - dst.x) * incX;
      if (sh.r == 16 && sh.g == 8 && sh.b == 0) {
        copyRow<kStraight, kModulated, true>(row, x0, x1, texels, posX, incX, tint, sh);
      } else {
        copyRow<kStraight, kModulated, false>(row, x0, x1, texels, posX, incX, tint, sh);
      }
    }
  };
  using Yes = std::true_type;
  using No = std::false_type;
  if (straight) {
    rows(Yes{}, No{});
  } else if (modulated) {
    rows(No{}, Yes{});
  } else {
    rows(No{}, No{});
  }
  if (lock) SDL_UnlockSurface(&surface);
  return true;
}

namespace {
// Weights (up to 2^48 for corners in range) times texels must stay well inside 64 bits.
constexpr int kMaxTextureSide = 4096;

// A corner of a textured triangle: doubled pixel position and its texel.
struct TexelCorner {
  Point d;
  // Column, then row.
  i64 s[2];
};

// SDL's texels for the triangle's corners; false when one lies outside the texture.
bool texelCorners(const SDL_Vertex* const vs[3], int tw, int th, TexelCorner c[3]) {
  for (int i = 0; i < 3; ++i) {
    c[i].d = {i64(int(vs[i]->position.x)) * 2, i64(int(vs[i]->position.y)) * 2};
    c[i].s[0] = int(vs[i]->tex_coord.x * float(tw));
    c[i].s[1] = int(vs[i]->tex_coord.y * float(th));
  }
  const i64 size[2] = {tw, th};
  for (int a = 0; a < 2; ++a) {
    // Taken before the loop changes any corner, so each corner at the far end is compared with the
    // same value.
    const i64 hi = std::max({c[0].s[a], c[1].s[a], c[2].s[a]}), lo = std::min({c[0].s[a], c[1].s[a], c[2].s[a]});
    for (int i = 0; i < 3; ++i) {
      // The far end is exclusive, so it steps back one texel: coordinate 1 in a texture 16 wide
      // becomes 16, then 15. When all three corners share a texel nothing steps back, and 16 is
      // then rejected below.
      if (hi > lo && c[i].s[a] == hi) --c[i].s[a];
      if (c[i].s[a] < 0 || c[i].s[a] >= size[a]) return false;
    }
  }
  return true;
}

// Blends one textured triangle, stepping the texel column and row along each covered run. Expects
// corners that passed texelCorners: every sample lies between the corners' texels, so the lookup
// needs no bounds check.
void copyOne(SDL_Surface& s, const TexturePixels& tex, TexelCorner c[3], SDL_Color tint) {
  i64 area = cross(c[0].d, c[1].d, c[2].d.x, c[2].d.y);
  if (area == 0) return;
  if (area < 0) {
    std::swap(c[1], c[2]);
    area = -area;
  }
  const Point d[3] = {c[0].d, c[1].d, c[2].d};
  const SDL_Rect whole{0, 0, s.w, s.h};
  const auto* texels = static_cast<const std::uint32_t*>(tex.pixels);
  // Pitch is in bytes and the stride in texels; copyTriangles has made sure it divides by 4.
  const std::ptrdiff_t stride = tex.pitch / 4;
  const SDL_PixelFormat& f = *s.format;
  const int rs = f.Rshift, gs = f.Gshift, bs = f.Bshift;
  coveredRuns(d, whole, [&](i64 y, i64 lo, i64 hi, const i64* w, const i64* stepX) {
    auto sum = [&](const i64* k, int axis) { return k[0] * c[0].s[axis] + k[1] * c[1].s[axis] + k[2] * c[2].s[axis]; };
    Stepper sx, sy;
    sx.start(sum(w, 0), sum(stepX, 0), area);
    sy.start(sum(w, 1), sum(stepX, 1), area);
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s.pixels) + y * s.pitch);
    std::uint32_t last = 0;  // clear: nothing to draw
    unsigned sa = 0, pr = 0, pg = 0, pb = 0, keep = 255;
    std::uint32_t opaque = 0;
    for (i64 x = lo; x <= hi; ++x, sx.next(area), sy.next(area)) {
      const std::uint32_t t = texels[std::ptrdiff_t(sy.q) * stride + sx.q];
      if (t != last) {
        last = t;
        // The tint is applied without a test for white, since div255(v * 255) gives back v for
        // every byte.
        sa = div255((t & 255u) * tint.a);
        const unsigned sr = div255((t >> 24) * tint.r), sg = div255(((t >> 16) & 255u) * tint.g),
                       sb = div255(((t >> 8) & 255u) * tint.b);
        pr = div255(sr * sa);
        pg = div255(sg * sa);
        pb = div255(sb * sa);
        keep = 255 - sa;
        opaque = (std::uint32_t(pr) << rs) | (std::uint32_t(pg) << gs) | (std::uint32_t(pb) << bs);
      }
      if (sa == 0) continue;
      if (sa == 255) {  // the blend keeps nothing of what is there
        row[x] = opaque;
        continue;
      }
      const std::uint32_t dp = row[x];
      // Same rounding as the premultiplied form in copyRow.
      const unsigned r = pr + div255(keep * ((dp >> rs) & 255u)), g = pg + div255(keep * ((dp >> gs) & 255u)),
                     b = pb + div255(keep * ((dp >> bs) & 255u));
      row[x] = (std::uint32_t(r) << rs) | (std::uint32_t(g) << gs) | (std::uint32_t(b) << bs);
    }
  });
}
}  // namespace

// Draws the polygon as a fan around its first corner. At most 16 corners are taken, which makes
// the 14 triangles that corners has room for.
bool copyTriangles(SDL_Surface& surface, const TexturePixels& texture, const SDL_Vertex* v, int count, SDL_Color tint) {
  if (surface.format->Amask || !texture.pixels || count < 3 || count > 16 || texture.width <= 0 ||
      texture.height <= 0 || texture.pitch % 4 != 0 || texture.width > kMaxTextureSide ||
      texture.height > kMaxTextureSide)
    return false;
  TexelCorner corners[14][3];
  for (int i = 0; i < count; ++i) {
    const SDL_Vertex& p = v[i];
    // Checked before texelCorners converts to int, as converting a float that doesn't fit is
    // undefined. The negated test on the next line rejects NaN too.
    if (!inRange(p.position.x) || !inRange(p.position.y)) return false;
    if (!(p.tex_coord.x >= 0 && p.tex_coord.x <= 1 && p.tex_coord.y >= 0 && p.tex_coord.y <= 1)) return false;
  }
  // All triangles are prepared before the first is drawn. If one failed halfway, the caller's
  // fallback would blend over pixels already painted.
  for (int i = 0; i + 2 < count; ++i) {
    const SDL_Vertex* const fan[3] = {&v[0], &v[i + 1], &v[i + 2]};
    if (!texelCorners(fan, texture.width, texture.height, corners[i])) return false;
  }
  // Clear colour leaves every pixel as it was.
  if (tint.a == 0) return true;
  const bool lock = SDL_MUSTLOCK(&surface);
  if (lock && SDL_LockSurface(&surface) != 0) return false;
  for (int i = 0; i + 2 < count; ++i) copyOne(surface, texture, corners[i], tint);
  if (lock) SDL_UnlockSurface(&surface);
  return true;
}

// False for a null renderer and when SDL can't supply its info.
bool softwareRenderer(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  return renderer && SDL_GetRendererInfo(renderer, &info) == 0 && info.name && std::string_view(info.name) == "software";
}

// Requires four bytes per pixel and a full eight bits for red, green and blue, which is what the
// uint32 writes and plain channel shifts above rely on.
bool surfaceFillable(const SDL_Surface& surface) {
  const SDL_PixelFormat* f = surface.format;
  return f && surface.pixels && f->BytesPerPixel == 4 && f->Rloss == 0 && f->Gloss == 0 && f->Bloss == 0 &&
         f->Rmask && f->Gmask && f->Bmask;
}

// Draws an indexed triangle list. Every index and position is checked before the first write; one
// or two indices left over at the end are checked but not drawn.
bool fillGradientTriangles(SDL_Surface& surface, const SDL_Rect& clip, const SDL_Vertex* vertices, int vertexCount,
                           const int* indices, int indexCount) {
  for (int i = 0; i < indexCount; ++i) {
    if (indices[i] < 0 || indices[i] >= vertexCount) return false;
    const SDL_FPoint p = vertices[indices[i]].position;
    if (!inRange(p.x) || !inRange(p.y)) return false;
  }
  // Never past the surface, whatever the caller's clip says.
  const SDL_Rect whole{0, 0, surface.w, surface.h};
  SDL_Rect area{};
  if (!SDL_IntersectRect(&clip, &whole, &area)) return true;
  const bool lock = SDL_MUSTLOCK(&surface);
  if (lock && SDL_LockSurface(&surface) != 0) return false;
  for (int i = 0; i + 2 < indexCount; i += 3) {
    fillOne(surface, area, &vertices[indices[i]], &vertices[indices[i + 1]], &vertices[indices[i + 2]]);
  }
  if (lock) SDL_UnlockSurface(&surface);
  return true;
}

}  // namespace eng
