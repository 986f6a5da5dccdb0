#pragma once
// A small raster drawing kit over eng::PixelImage. Shapes are signed distance functions in a
// drawing space that the canvas maps to pixels (scale + offset), so the same drawing code makes a
// 256-pixel model piece and a close-up icon. Edges are antialiased from the distance; interiors
// are filled block by block without per-pixel distance work.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/assets.hpp"
#include "engine/math.hpp"

namespace art {

// Plain square root of the sum: std::hypot's overflow care costs too much per pixel.
inline float len2d(float x, float y) { return std::sqrt(x * x + y * y); }

// Straight-alpha colour, components 0..1.
struct Rgba {
  float r = 0, g = 0, b = 0, a = 1;
};
constexpr Rgba rgb(std::uint32_t hex, float a = 1.f) {
  return {float((hex >> 16) & 0xFF) / 255.f, float((hex >> 8) & 0xFF) / 255.f, float(hex & 0xFF) / 255.f, a};
}
constexpr Rgba rgba(eng::Color32 c) { return {c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f}; }
inline Rgba mix(Rgba a, Rgba b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
// k < 0 darkens toward black, k > 0 lightens toward white; alpha kept.
inline Rgba shade(Rgba c, float k) {
  Rgba t = k < 0 ? Rgba{0, 0, 0, c.a} : Rgba{1, 1, 1, c.a};
  return mix(c, t, std::fabs(k));
}
inline Rgba withAlpha(Rgba c, float a) { return {c.r, c.g, c.b, a}; }
float luminance(Rgba c);
std::uint32_t pack(Rgba c);
Rgba unpack(std::uint32_t px);

struct Box {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  Box grown(float d) const { return {x0 - d, y0 - d, x1 + d, y1 + d}; }
  Box joined(const Box& o) const {
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
  }
  float width() const { return x1 - x0; }
  float height() const { return y1 - y0; }
};

class Canvas {
public:
  Canvas(int width, int height, float scale = 1.f, eng::Vec2 offset = {});
  int width() const { return image_.width; }
  int height() const { return image_.height; }
  float scale() const { return scale_; }
  // Drawing space to pixels: pixel = point * scale + offset.
  eng::Vec2 toPixel(eng::Vec2 p) const { return {p.x * scale_ + offset_.x, p.y * scale_ + offset_.y}; }
  eng::Vec2 toSpace(float px, float py) const { return {(px - offset_.x) / scale_, (py - offset_.y) / scale_}; }
  // Source-over blend of c at `coverage` (0..1).
  void blend(int x, int y, Rgba c, float coverage) {
    float a = c.a * coverage;
    if (a <= 0.f) return;
    std::uint32_t& px = image_.rgba[std::size_t(y) * std::size_t(image_.width) + std::size_t(x)];
    px = over(px, c, a);
  }
  void clear(Rgba c);
  const eng::PixelImage& image() const { return image_; }
  eng::PixelImage take() { return std::move(image_); }
  // Composites another image of the same size on top.
  void draw(const eng::PixelImage& layer);

private:
  static std::uint32_t over(std::uint32_t dst, Rgba c, float a);
  eng::PixelImage image_;
  float scale_;
  eng::Vec2 offset_;
};

// ---- Shapes: sdf(x, y) < 0 inside, in drawing units; bounds() a box that holds the inside.

struct Ellipse {
  float cx, cy, rx, ry;
  float sdf(float x, float y) const;
  Box bounds() const { return {cx - rx, cy - ry, cx + rx, cy + ry}; }
};
struct Circle {
  float cx, cy, r;
  float sdf(float x, float y) const { return len2d(x - cx, y - cy) - r; }
  Box bounds() const { return {cx - r, cy - r, cx + r, cy + r}; }
};
struct RoundRect {
  float x0, y0, x1, y1, radius = 0;
  float sdf(float x, float y) const;
  Box bounds() const { return {x0, y0, x1, y1}; }
};
// A thick line with round caps; halfWidth is half its thickness.
struct Capsule {
  float ax, ay, bx, by, halfWidth;
  float sdf(float x, float y) const;
  Box bounds() const {
    return Box{std::min(ax, bx), std::min(ay, by), std::max(ax, bx), std::max(ay, by)}.grown(halfWidth);
  }
};
struct Polygon {
  std::vector<eng::Vec2> points;
  Polygon() = default;
  explicit Polygon(std::vector<eng::Vec2> pts);
  float sdf(float x, float y) const;
  Box bounds() const { return box; }
  Box box;
  // Runs of consecutive edges with their boxes, so far edges are skipped cheaply.
  struct Run {
    std::size_t first, count;
    Box box;
  };
  std::vector<Run> runs;
};
// An open polyline stroke with round joins and caps.
struct Stroke {
  std::vector<eng::Vec2> points;
  float halfWidth = 1;
  Stroke() = default;
  Stroke(std::vector<eng::Vec2> pts, float half);
  float sdf(float x, float y) const;
  Box bounds() const { return box; }
  Box box;
};

// A union of simple shapes with holes cut out: the general shape of hair, clothes and icons.
struct Blob {
  std::vector<Ellipse> ellipses;
  std::vector<Polygon> polygons;
  std::vector<Capsule> capsules;
  std::vector<Stroke> strokes;
  std::vector<RoundRect> rects;
  std::vector<Ellipse> holeEllipses;
  std::vector<Polygon> holePolygons;
  Blob& add(Ellipse e) { ellipses.push_back(e); return *this; }
  Blob& add(Circle c) { ellipses.push_back({c.cx, c.cy, c.r, c.r}); return *this; }
  Blob& add(Polygon p) { polygons.push_back(std::move(p)); return *this; }
  Blob& add(Capsule c) { capsules.push_back(c); return *this; }
  Blob& add(Stroke s) { strokes.push_back(std::move(s)); return *this; }
  Blob& add(RoundRect r) { rects.push_back(r); return *this; }
  Blob& cut(Ellipse e) { holeEllipses.push_back(e); return *this; }
  Blob& cut(Polygon p) { holePolygons.push_back(std::move(p)); return *this; }
  float sdf(float x, float y) const;
  Box bounds() const;
  bool empty() const { return ellipses.empty() && polygons.empty() && capsules.empty() && strokes.empty() && rects.empty(); }
};

template <class A, class B>
struct Union {
  A a;
  B b;
  float sdf(float x, float y) const { return std::min(a.sdf(x, y), b.sdf(x, y)); }
  Box bounds() const { return a.bounds().joined(b.bounds()); }
};
template <class A, class B>
struct Minus {
  A a;
  B b;
  float sdf(float x, float y) const { return std::max(a.sdf(x, y), -b.sdf(x, y)); }
  Box bounds() const { return a.bounds(); }
};
template <class A, class B>
struct Both {
  A a;
  B b;
  float sdf(float x, float y) const { return std::max(a.sdf(x, y), b.sdf(x, y)); }
  Box bounds() const { return a.bounds(); }
};
// The shape grown by d (shrunk for d < 0): outlines are the grown shape drawn underneath.
template <class S>
struct Grown {
  S s;
  float d;
  float sdf(float x, float y) const { return s.sdf(x, y) - d; }
  Box bounds() const { return s.bounds().grown(std::max(d, 0.f)); }
};
template <class A, class B>
Union<A, B> unite(A a, B b) { return {std::move(a), std::move(b)}; }
template <class A, class B>
Minus<A, B> minus(A a, B b) { return {std::move(a), std::move(b)}; }
template <class A, class B>
Both<A, B> intersect(A a, B b) { return {std::move(a), std::move(b)}; }
template <class S>
Grown<S> grow(S s, float d) { return {std::move(s), d}; }

// ---- Paints: colour at a point; `depth` is how far inside the edge the point is, in drawing units.

struct Solid {
  Rgba c;
  Rgba operator()(float, float, float) const { return c; }
};
struct VGradient {
  float y0, y1;
  Rgba top, bottom;
  Rgba operator()(float, float y, float) const {
    float t = std::clamp((y - y0) / (y1 - y0), 0.f, 1.f);
    return mix(top, bottom, t);
  }
};
struct RadialGradient {
  float cx, cy, r;
  Rgba inner, outer;
  Rgba operator()(float x, float y, float) const {
    float t = std::clamp(len2d(x - cx, y - cy) / r, 0.f, 1.f);
    return mix(inner, outer, t);
  }
};

enum class Pattern { plain, stripes, dots, check, sparkles, hearts, flowers, gradient, denim, sequins };
Pattern patternFromName(std::string_view name, bool* ok = nullptr);
const std::vector<std::string_view>& patternNames();

// Cloth: a base colour with a pattern in the second and accent colours, a darker rim that gives
// the piece volume and a soft highlight toward the top-left.
struct Fabric {
  Rgba base, second, accent;
  Pattern pattern = Pattern::plain;
  float period = 14.f;  // pattern size in drawing units
  float rim = 5.f;      // width of the edge shading
  Box extent{};         // for the gradient pattern
  Rgba operator()(float x, float y, float depth) const;
};

// Fills a shape with a paint. `Paint` is any callable (x, y, depth) -> Rgba.
template <class S, class P>
void fill(Canvas& canvas, const S& shape, const P& paint);

// Draws a shape with an outline of width w around it, in one pass.
template <class S, class P>
void fillOutlined(Canvas& canvas, const S& shape, const P& paint, Rgba outline, float w = 2.2f);

// Helpers for building outlines.
std::vector<eng::Vec2> smooth(const std::vector<eng::Vec2>& points, int rounds = 2, bool closed = true);
// Points of a left half (x <= axis) mirrored into a closed outline, top to bottom then back up.
std::vector<eng::Vec2> mirrored(const std::vector<eng::Vec2>& leftHalf, float axis);
std::vector<eng::Vec2> arc(float cx, float cy, float rx, float ry, float fromDeg, float toDeg, int steps);
// Five or four pointed star outline.
std::vector<eng::Vec2> starPoints(float cx, float cy, float outer, float inner, int points, float rotationDeg = -90);
// A band along a polyline whose half width goes from the first to the last value, flat ends.
std::vector<eng::Vec2> ribbon(const std::vector<eng::Vec2>& path, const std::vector<float>& halfWidths);
// The first `fraction` (0..1) of a polyline by length.
std::vector<eng::Vec2> partOf(const std::vector<eng::Vec2>& path, float fraction);
// A heart outline centred on (cx, cy) of the given width.
std::vector<eng::Vec2> heartPoints(float cx, float cy, float width);

// ---- Implementation of fill.

namespace detail {
// Visits the pixels of a shape grown by `grow` units: 16-pixel blocks and 4-pixel cells are
// classified by the distance at their centre (distances are 1-Lipschitz), so only edge pixels
// pay for an exact distance and interiors get a depth interpolated from cell corners.
// visit(x, y, qx, qy, d): d is the signed distance in drawing units at the pixel centre (or
// an interpolated estimate when `exact` is false deep inside).
template <class S, class V>
void rasterize(Canvas& canvas, const S& shape, float grow, float depthNeeded, const V& visit) {
  const Box b = shape.bounds().grown(grow);
  const float s = canvas.scale();
  const eng::Vec2 p0 = canvas.toPixel({b.x0, b.y0}), p1 = canvas.toPixel({b.x1, b.y1});
  const int xs = std::max(0, int(std::floor(p0.x)) - 1), ys = std::max(0, int(std::floor(p0.y)) - 1);
  const int xe = std::min(canvas.width(), int(std::ceil(p1.x)) + 1);
  const int ye = std::min(canvas.height(), int(std::ceil(p1.y)) + 1);
  const float growPx = grow * s;
  constexpr int kBlock = 16, kCell = 4;
  const float blockReach = float(kBlock) * 0.7072f + 0.75f, cellReach = float(kCell) * 0.7072f + 0.75f;
  const float depthPx = depthNeeded * s;
  auto sdfPx = [&](float px, float py) {
    const eng::Vec2 q = canvas.toSpace(px, py);
    return shape.sdf(q.x, q.y) * s;
  };
  for (int by = ys; by < ye; by += kBlock) {
    for (int bx = xs; bx < xe; bx += kBlock) {
      const int bxe = std::min(bx + kBlock, xe), bye = std::min(by + kBlock, ye);
      const float dc = sdfPx(float(bx + bxe) * 0.5f, float(by + bye) * 0.5f);
      if (dc - growPx > blockReach) continue;
      // Distances at the 5 x 5 cell corners of the block, computed when a cell first needs them.
      float corner[5][5];
      bool have[5][5] = {};
      auto cornerAt = [&](int i, int j) {
        if (!have[j][i]) {
          corner[j][i] = sdfPx(float(std::min(bx + i * kCell, bxe)), float(std::min(by + j * kCell, bye)));
          have[j][i] = true;
        }
        return corner[j][i];
      };
      for (int cy = by, j = 0; cy < bye; cy += kCell, ++j) {
        for (int cx = bx, i = 0; cx < bxe; cx += kCell, ++i) {
          const int cxe = std::min(cx + kCell, bxe), cye = std::min(cy + kCell, bye);
          const float dcell = sdfPx(float(cx + cxe) * 0.5f, float(cy + cye) * 0.5f);
          if (dcell - growPx > cellReach) continue;
          if (dcell < -cellReach - 0.5f) {
            // Inside the fill: depth matters only near the edge, and varies smoothly there.
            if (-dcell - cellReach >= depthPx) {
              const float deep = (-dcell - cellReach) / s;
              for (int y = cy; y < cye; ++y)
                for (int x = cx; x < cxe; ++x) {
                  const eng::Vec2 q = canvas.toSpace(float(x) + 0.5f, float(y) + 0.5f);
                  visit(x, y, q.x, q.y, -deep);
                }
              continue;
            }
            const float d00 = cornerAt(i, j), d10 = cornerAt(i + 1, j);
            const float d01 = cornerAt(i, j + 1), d11 = cornerAt(i + 1, j + 1);
            const float w = float(cxe - cx), h = float(cye - cy);
            for (int y = cy; y < cye; ++y) {
              const float v = (float(y - cy) + 0.5f) / h;
              for (int x = cx; x < cxe; ++x) {
                const float u = (float(x - cx) + 0.5f) / w;
                const float d = (d00 * (1 - u) + d10 * u) * (1 - v) + (d01 * (1 - u) + d11 * u) * v;
                const eng::Vec2 q = canvas.toSpace(float(x) + 0.5f, float(y) + 0.5f);
                visit(x, y, q.x, q.y, d / s);
              }
            }
            continue;
          }
          for (int y = cy; y < cye; ++y)
            for (int x = cx; x < cxe; ++x) {
              const eng::Vec2 q = canvas.toSpace(float(x) + 0.5f, float(y) + 0.5f);
              visit(x, y, q.x, q.y, shape.sdf(q.x, q.y));
            }
        }
      }
    }
  }
}

// How deep inside a paint looks at the distance (edge shading); 0 for paints that ignore it.
template <class P>
float depthReach(const P& paint) {
  if constexpr (requires { paint.rim; }) return paint.rim;
  else return 0.f;
}
}  // namespace detail

template <class S, class P>
void fill(Canvas& canvas, const S& shape, const P& paint) {
  const float s = canvas.scale();
  detail::rasterize(canvas, shape, 0.f, detail::depthReach(paint), [&](int x, int y, float qx, float qy, float d) {
    const float cov = std::clamp(0.5f - d * s, 0.f, 1.f);
    if (cov > 0.f) canvas.blend(x, y, paint(qx, qy, -d), cov);
  });
}

template <class S, class P>
void fillOutlined(Canvas& canvas, const S& shape, const P& paint, Rgba outline, float w) {
  const float s = canvas.scale();
  detail::rasterize(canvas, shape, w, detail::depthReach(paint), [&](int x, int y, float qx, float qy, float d) {
    const float covOutline = std::clamp(0.5f - (d - w) * s, 0.f, 1.f);
    if (covOutline <= 0.f) return;
    const float cov = std::clamp(0.5f - d * s, 0.f, 1.f);
    if (cov < 1.f) canvas.blend(x, y, outline, covOutline);
    if (cov > 0.f) canvas.blend(x, y, paint(qx, qy, -d), cov);
  });
}

}  // namespace art
