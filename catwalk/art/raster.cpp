// Drawing runs per pixel; keep it optimised in debug builds too, or loading a level takes seconds.
#pragma GCC optimize("O2")
#include "catwalk/art/raster.hpp"

#include <array>
#include <string_view>

namespace art {

// The weights sum to 1, so a grey returns its own level; alpha plays no part.
float luminance(Rgba c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

// Red goes in the top byte and alpha in the lowest, which is why the compositing code reads alpha
// with `& 0xFF`.
std::uint32_t pack(Rgba c) {
  // Clamping first keeps an out-of-range channel from spilling into its neighbour's byte. Adding
  // 0.5 rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128.
  auto byte = [](float v) { return std::uint32_t(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
  return (byte(c.r) << 24) | (byte(c.g) << 16) | (byte(c.b) << 8) | byte(c.a);
}

Rgba unpack(std::uint32_t px) {
  return {float((px >> 24) & 0xFF) / 255.f, float((px >> 16) & 0xFF) / 255.f, float((px >> 8) & 0xFF) / 255.f,
          float(px & 0xFF) / 255.f};
}

Canvas::Canvas(int width, int height, float scale, eng::Vec2 offset) : scale_(scale), offset_(offset) {
  image_.width = width;
  image_.height = height;
  image_.rgba.assign(std::size_t(width) * std::size_t(height), 0u);
}

void Canvas::clear(Rgba c) { std::fill(image_.rgba.begin(), image_.rgba.end(), pack(c)); }

// Source-over with straight (not premultiplied) alpha. Opacity comes from `a` alone; `c.a` is
// ignored, so callers must pass the source alpha separately.
std::uint32_t Canvas::over(std::uint32_t dst, Rgba c, float a) {
  if (a >= 0.999f) return pack({c.r, c.g, c.b, 1.f});
  if ((dst & 0xFF) == 0) return pack({c.r, c.g, c.b, a});
  const Rgba d = unpack(dst);
  const float outA = a + d.a * (1.f - a);
  if (outA <= 0.f) return 0u;
  const float k = d.a * (1.f - a);
  // Dividing by outA turns the weighted sum back into straight colour. With a = 0.5 over d.a =
  // 0.5, outA is 0.75 and k is 0.25, so the source weighs 2/3 and the destination 1/3.
  return pack({(c.r * a + d.r * k) / outA, (c.g * a + d.g * k) / outA, (c.b * a + d.b * k) / outA, outA});
}

// A layer of another size is skipped silently. Its rgba must hold width * height pixels, because
// the loop is bounded by this canvas's buffer.
void Canvas::draw(const eng::PixelImage& layer) {
  if (layer.width != image_.width || layer.height != image_.height) return;
  for (std::size_t i = 0; i < image_.rgba.size(); ++i) {
    const std::uint32_t s = layer.rgba[i];
    if ((s & 0xFF) == 0) continue;
    // In both cases `over` would return the source pixel unchanged, so copying it skips the float
    // round trip.
    if ((s & 0xFF) == 0xFF || (image_.rgba[i] & 0xFF) == 0) {
      image_.rgba[i] = s;
      continue;
    }
    const float a = float(s & 0xFF) / 255.f;
    image_.rgba[i] = over(image_.rgba[i], unpack(s), a);
  }
}

// ---- Shapes

float Ellipse::sdf(float x, float y) const {
  // Close to the true distance near the edge, which is where antialiasing needs it.
  const float px = (x - cx), py = (y - cy);
  // k0 is 1 on the edge and smaller inside; dividing by k1 turns that ratio into a length. For a
  // circle of radius 10 and a point 12 from the centre: 1.2 * 0.2 / 0.12 = 2.
  const float k0 = len2d(px / rx, py / ry);
  // At the centre k1 is also zero, so the division below must not be reached; the nearest edge
  // there is the smaller radius away.
  if (k0 < 1e-6f) return -std::min(rx, ry);
  const float k1 = len2d(px / (rx * rx), py / (ry * ry));
  return k0 * (k0 - 1.f) / k1;
}

float RoundRect::sdf(float x, float y) const {
  const float hx = (x1 - x0) * 0.5f, hy = (y1 - y0) * 0.5f;
  // A radius larger than half a side would turn the inner box inside out, so a 20 by 10 box with
  // radius 8 uses 5.
  const float r = std::min({radius, hx, hy});
  // fabs folds the four corners into one, and q is then the offset from that corner's circle
  // centre. At the middle of a 20 by 10 box with radius 2, q is (-8, -3) and the result is -3 - 2
  // = -5.
  const float qx = std::fabs(x - (x0 + hx)) - hx + r, qy = std::fabs(y - (y0 + hy)) - hy + r;
  return len2d(std::max(qx, 0.f), std::max(qy, 0.f)) + std::min(std::max(qx, qy), 0.f) - r;
}

namespace {
float segmentDistance(float x, float y, float ax, float ay, float bx, float by) {
  const float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
  const float len2 = dx * dx + dy * dy;
  // Clamping h measures points past an end to the end itself, which gives capsules and strokes
  // round caps. A zero-length segment acts as a point.
  const float h = len2 > 0 ? std::clamp((px * dx + py * dy) / len2, 0.f, 1.f) : 0.f;
  return len2d(px - dx * h, py - dy * h);
}

Box boxOf(const std::vector<eng::Vec2>& pts) {
  Box b{1e9f, 1e9f, -1e9f, -1e9f};
  for (auto p : pts) b = b.joined({p.x, p.y, p.x, p.y});
  return pts.empty() ? Box{} : b;
}
}  // namespace

float Capsule::sdf(float x, float y) const { return segmentDistance(x, y, ax, ay, bx, by) - halfWidth; }

// box is computed from the member `points`, since `pts` has already been moved from. This relies
// on `points` being declared before `box` in the class.
Polygon::Polygon(std::vector<eng::Vec2> pts) : points(std::move(pts)), box(boxOf(points)) {
  constexpr std::size_t kRun = 6;
  const std::size_t n = points.size();
  // Edge i goes from point i-1 to point i, so the closing edge is edge 0. Fourteen points give
  // runs of 6, 6 and 2 edges. sdf trusts these boxes, so the points must not change without
  // rebuilding the runs.
  for (std::size_t i = 0; i < n; i += kRun) {
    Run r{i, std::min(kRun, n - i), {}};
    Box b{1e9f, 1e9f, -1e9f, -1e9f};
    for (std::size_t k = 0; k <= r.count; ++k) {
      const eng::Vec2 p = points[(i + k) % n];  // edge i+k-1 -> i+k; run covers edges ending in it
      b = b.joined({p.x, p.y, p.x, p.y});
    }
    // The run's first edge starts at this point; without it the box could miss part of that edge
    // and sdf might skip it. Adding n keeps the unsigned index from wrapping at i = 0.
    const eng::Vec2 prev = points[(i + n - 1) % n];
    r.box = b.joined({prev.x, prev.y, prev.x, prev.y});
    runs.push_back(r);
  }
}

// Sign and size are found separately: crossings of a ray towards +x decide inside by the even-odd
// rule, and the smallest squared edge distance gives the magnitude.
float Polygon::sdf(float x, float y) const {
  const std::size_t n = points.size();
  // Fewer than three points enclose nothing and count as far outside. This also guarantees that
  // runs[nearest] exists below.
  if (n < 3) return 1e9f;
  float d2 = 1e30f;
  bool inside = false;
  auto edge = [&](std::size_t i, bool cross, bool dist) {
    const std::size_t j = (i + n - 1) % n;
    const eng::Vec2 a = points[j], b = points[i];
    const float ex = b.x - a.x, ey = b.y - a.y;
    // Comparing with > on both ends counts a shared vertex for one edge only where the outline
    // passes through the ray. Horizontal edges fail the test first, so ey is never zero in the
    // division.
    if (cross && (a.y > y) != (b.y > y) && x < a.x + (y - a.y) * ex / ey) inside = !inside;
    if (dist) {
      const float wx = x - a.x, wy = y - a.y;
      const float len2 = ex * ex + ey * ey;
      const float h = len2 > 0 ? std::clamp((wx * ex + wy * ey) / len2, 0.f, 1.f) : 0.f;
      const float dx = wx - ex * h, dy = wy - ey * h;
      d2 = std::min(d2, dx * dx + dy * dy);
    }
  };
  // Squared distance to a box, zero inside it. No edge in the box can be nearer, so a run whose
  // value is not below d2 can be skipped for distance.
  auto boxD2 = [&](const Box& b) {
    const float bx = std::max({b.x0 - x, 0.f, x - b.x1}), by = std::max({b.y0 - y, 0.f, y - b.y1});
    return bx * bx + by * by;
  };
  // Seed the distance from the nearest run so most others are skipped by their boxes.
  std::size_t nearest = 0;
  float best = 1e30f;
  for (std::size_t r = 0; r < runs.size(); ++r) {
    const float b2 = boxD2(runs[r].box);
    if (b2 < best) best = b2, nearest = r;
  }
  // Crossings are left out here because the loop below visits this run again for them; counting
  // them twice would cancel each toggle.
  for (std::size_t k = 0; k < runs[nearest].count; ++k) edge(runs[nearest].first + k, false, true);
  for (std::size_t r = 0; r < runs.size(); ++r) {
    const Run& run = runs[r];
    // A run whose box does not contain y cannot cross the ray. One that does must be visited
    // however far away it is, or the sign would be wrong.
    const bool spansY = y >= run.box.y0 && y <= run.box.y1;
    const bool near = r != nearest && boxD2(run.box) < d2;
    if (!spansY && !near) continue;
    for (std::size_t k = 0; k < run.count; ++k) edge(run.first + k, spansY, near);
  }
  const float d = std::sqrt(d2);
  return inside ? -d : d;
}

Stroke::Stroke(std::vector<eng::Vec2> pts, float half) : points(std::move(pts)), halfWidth(half) {
  box = boxOf(points).grown(half);
}

float Stroke::sdf(float x, float y) const {
  if (points.empty()) return 1e9f;
  // Starting from the first point makes a one-point stroke a disc of radius halfWidth.
  float d = len2d(x - points[0].x, y - points[0].y);
  for (std::size_t i = 1; i < points.size(); ++i)
    d = std::min(d, segmentDistance(x, y, points[i - 1].x, points[i - 1].y, points[i].x, points[i].y));
  return d - halfWidth;
}

namespace {
float boxDistance(const Box& b, float x, float y) {
  const float dx = std::max({b.x0 - x, 0.f, x - b.x1}), dy = std::max({b.y0 - y, 0.f, y - b.y1});
  return std::sqrt(dx * dx + dy * dy);
}
}  // namespace

float Blob::sdf(float x, float y) const {
  // Parts whose box is farther than the best distance so far cannot be nearer.
  float d = 1e9f;
  // The union is the minimum over the parts. Box distances are never negative, so once d is below
  // zero the remaining parts are skipped: the first part found to contain the point sets the
  // depth.
  auto take = [&](const auto& list) {
    for (const auto& part : list)
      if (boxDistance(part.bounds(), x, y) < d) d = std::min(d, part.sdf(x, y));
  };
  take(ellipses);
  take(polygons);
  take(capsules);
  take(strokes);
  take(rects);
  // Holes subtract through max(d, -hole), so they must run after all parts are joined. At d = -3,
  // a hole 5 away changes nothing, while being 2 inside a hole gives max(-3, 2) = 2, outside.
  // Points already outside skip every hole.
  auto cutBy = [&](const auto& list) {
    for (const auto& hole : list)
      if (boxDistance(hole.bounds(), x, y) < -d) d = std::max(d, -hole.sdf(x, y));
  };
  cutBy(holeEllipses);
  cutBy(holePolygons);
  return d;
}

// Holes are left out since they only remove area. If the box is still inverted at the end, there
// were no parts and an empty Box is returned.
Box Blob::bounds() const {
  Box b{1e9f, 1e9f, -1e9f, -1e9f};
  for (const auto& e : ellipses) b = b.joined(e.bounds());
  for (const auto& p : polygons) b = b.joined(p.bounds());
  for (const auto& c : capsules) b = b.joined(c.bounds());
  for (const auto& s : strokes) b = b.joined(s.bounds());
  for (const auto& r : rects) b = b.joined(r.bounds());
  return b.x0 > b.x1 ? Box{} : b;
}

// ---- Patterns

const std::vector<std::string_view>& patternNames() {
  // The order must match the Pattern enum, because patternFromName casts the index straight to it.
  static const std::vector<std::string_view> names = {"plain",    "stripes", "dots",     "check", "sparkles",
                                                      "hearts",   "flowers", "gradient", "denim", "sequins"};
  return names;
}

// An unknown name falls back to plain, so only `ok` tells it apart from a real "plain". `ok` may
// be null.
Pattern patternFromName(std::string_view name, bool* ok) {
  const auto& names = patternNames();
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) {
      if (ok) *ok = true;
      return Pattern(i);
    }
  if (ok) *ok = false;
  return Pattern::plain;
}

namespace {
// floor rather than truncation keeps patterns continuous across zero: -0.25 gives 0.75.
float fract(float v) { return v - std::floor(v); }
// Depends only on its inputs, so the same cell looks the same on each redraw.
float hash2(float x, float y) { return fract(std::sin(x * 127.1f + y * 311.7f) * 43758.5453f); }
float smoothstep(float e0, float e1, float v) {
  const float t = std::clamp((v - e0) / (e1 - e0), 0.f, 1.f);
  return t * t * (3.f - 2.f * t);
}
// Distance-based coverage of a small motif centred in each pattern cell; returns 0..1.
float cellMotif(Pattern p, float u, float v, float cellX, float cellY) {
  switch (p) {
    case Pattern::dots: return smoothstep(0.26f, 0.20f, len2d(u - 0.5f, v - 0.5f));
    case Pattern::sparkles: {
      if (hash2(cellX, cellY) < 0.55f) return 0.f;
      const float ox = 0.3f + 0.4f * hash2(cellY, cellX), oy = 0.3f + 0.4f * hash2(cellX + 7, cellY);
      const float dx = std::fabs(u - ox), dy = std::fabs(v - oy);
      // Four-pointed glint: thin along both axes.
      const float star = std::min(dx * 6.f + dy * 0.9f, dy * 6.f + dx * 0.9f);
      return smoothstep(0.34f, 0.22f, star);
    }
    case Pattern::hearts: {
      // Fills alternate cells like a chessboard. Comparing with != 0 also handles negative cells,
      // where % yields -1.
      if (int(cellX + cellY) % 2 != 0) return 0.f;
      // y is negated because v grows downwards while the heart curve below is upright with y up.
      const float x = (u - 0.5f) * 2.6f, y = -(v - 0.45f) * 2.6f;
      const float a = x * x + y * y - 1.f;
      return a * a * a - x * x * y * y * y < 0.f ? 1.f : 0.f;
    }
    case Pattern::flowers: {
      const float dx = u - 0.5f, dy = v - 0.5f;
      const float r = len2d(dx, dy), th = std::atan2(dy, dx);
      // Five petals, with the radius swinging between 0.10 and 0.34, so the 0.09 centre always
      // lies within them.
      const float petal = 0.22f + 0.12f * std::cos(5.f * th);
      return r < 0.09f ? 2.f : (r < petal ? 1.f : 0.f);  // 2 marks the centre
    }
    case Pattern::sequins: {
      const float shift = int(cellY) % 2 ? 0.5f : 0.f;
      const float du = fract(u + shift) - 0.5f;
      return smoothstep(0.48f, 0.40f, len2d(du, v - 0.5f));
    }
    default: return 0.f;
  }
}
}  // namespace

// depth counts inwards from the shape's edge. The rim shade is strongest at 0 and fades out at
// `rim`: with rim 4 and depth 1 it is -0.28 * 0.75 = -0.21. `period` must not be zero.
Rgba Fabric::operator()(float x, float y, float depth) const {
  Rgba c = base;
  const float u = x / period, v = y / period;
  switch (pattern) {
    case Pattern::plain: break;
    case Pattern::stripes:
      c = fract(v) < 0.5f ? base : second;
      break;
    case Pattern::check: {
      const bool a = fract(u) < 0.5f, b = fract(v) < 0.5f;
      // Where both bands meet the colour is full `second`, where one passes it is half mixed, and
      // elsewhere it is base, as in gingham.
      c = a && b ? second : (a || b ? mix(base, second, 0.5f) : base);
      break;
    }
    case Pattern::gradient: {
      const float t = extent.height() > 0 ? std::clamp((y - extent.y0) / extent.height(), 0.f, 1.f) : 0.f;
      c = mix(base, second, t);
      break;
    }
    case Pattern::denim: {
      // Flooring the scaled position gives grain in small blocks; the twill line adds diagonal
      // bands that repeat every 3 units of x + y.
      const float n = hash2(std::floor(x * 1.3f), std::floor(y * 1.3f));
      const float twill = fract((x + y) / 3.f) < 0.5f ? 0.04f : -0.02f;
      c = shade(base, twill + (n - 0.5f) * 0.08f);
      break;
    }
    default: {
      const float m = cellMotif(pattern, fract(u), fract(v), std::floor(u), std::floor(v));
      if (pattern == Pattern::flowers && m >= 2.f)
        c = second;
      else if (pattern == Pattern::sequins)
        c = mix(base, shade(accent, (fract(v) - 0.5f) * 0.6f), std::min(m, 1.f));
      else
        c = mix(base, accent, std::min(m, 1.f));
      break;
    }
  }
  // Volume: a darker rim and a soft light from the upper left.
  if (rim > 0.f && depth < rim) c = shade(c, -0.28f * (1.f - std::max(depth, 0.f) / rim));
  return c;
}

// ---- Outline helpers

std::vector<eng::Vec2> smooth(const std::vector<eng::Vec2>& points, int rounds, bool closed) {
  // Corner cutting: each round replaces every edge with its points at 1/4 and 3/4. Open and closed
  // paths both double in size, so 10 points become 80 after 3 rounds. Paths under three points
  // come back unchanged.
  std::vector<eng::Vec2> cur = points;
  for (int r = 0; r < rounds && cur.size() >= 3; ++r) {
    std::vector<eng::Vec2> next;
    const std::size_t n = cur.size();
    // An open path keeps its exact end points, which cutting alone would pull inwards.
    if (!closed) next.push_back(cur.front());
    const std::size_t last = closed ? n : n - 1;
    for (std::size_t i = 0; i < last; ++i) {
      const eng::Vec2 a = cur[i], b = cur[(i + 1) % n];
      next.push_back(eng::lerp(a, b, 0.25f));
      next.push_back(eng::lerp(a, b, 0.75f));
    }
    if (!closed) next.push_back(cur.back());
    cur = std::move(next);
  }
  return cur;
}

std::vector<eng::Vec2> mirrored(const std::vector<eng::Vec2>& leftHalf, float axis) {
  std::vector<eng::Vec2> out = leftHalf;
  // Walking backwards makes the mirrored side continue from the last point towards the first, so
  // the result is one closed outline. With the axis at 10, x = 4 maps to 16.
  for (auto it = leftHalf.rbegin(); it != leftHalf.rend(); ++it) {
    if (std::fabs(it->x - axis) < 1e-4f) continue;  // points on the axis appear once
    out.push_back({2.f * axis - it->x, it->y});
  }
  return out;
}

// Returns steps + 1 points with both ends included, so a full turn repeats its first point.
// `steps` is a divisor and must be at least 1.
std::vector<eng::Vec2> arc(float cx, float cy, float rx, float ry, float fromDeg, float toDeg, int steps) {
  std::vector<eng::Vec2> out;
  for (int i = 0; i <= steps; ++i) {
    const float t = (fromDeg + (toDeg - fromDeg) * float(i) / float(steps)) * eng::kDeg2Rad;
    out.push_back({cx + rx * std::cos(t), cy + ry * std::sin(t)});
  }
  return out;
}

std::vector<eng::Vec2> ribbon(const std::vector<eng::Vec2>& path, const std::vector<float>& halfWidths) {
  const std::size_t n = path.size();
  if (n < 2 || halfWidths.size() != n) return {};
  std::vector<eng::Vec2> left, right;
  for (std::size_t i = 0; i < n; ++i) {
    // Summing the unit directions of the neighbouring segments makes the normal at a bend split
    // the angle, whatever their lengths. The 1e-4 floors keep repeated points from dividing by
    // zero.
    eng::Vec2 d{};
    if (i > 0) d += (path[i] - path[i - 1]) / std::max((path[i] - path[i - 1]).length(), 1e-4f);
    if (i + 1 < n) d += (path[i + 1] - path[i]) / std::max((path[i + 1] - path[i]).length(), 1e-4f);
    const float len = std::max(d.length(), 1e-4f);
    const eng::Vec2 nrm{-d.y / len, d.x / len};
    left.push_back(path[i] + nrm * halfWidths[i]);
    right.push_back(path[i] - nrm * halfWidths[i]);
  }
  // The right side is appended in reverse so that the outline goes up one side and back down the
  // other without crossing itself at the end.
  left.insert(left.end(), right.rbegin(), right.rend());
  return left;
}

// Cuts by length, not by point count. With segments of 3 and 7 and a fraction of 0.5, want starts
// at 5, drops to 2 after the first segment, and the cut falls 2/7 along the second.
std::vector<eng::Vec2> partOf(const std::vector<eng::Vec2>& path, float fraction) {
  if (path.size() < 2) return path;
  float total = 0;
  for (std::size_t i = 1; i < path.size(); ++i) total += (path[i] - path[i - 1]).length();
  float want = total * std::clamp(fraction, 0.f, 1.f);
  std::vector<eng::Vec2> out{path[0]};
  for (std::size_t i = 1; i < path.size(); ++i) {
    const float seg = (path[i] - path[i - 1]).length();
    if (want <= seg) {
      out.push_back(eng::lerp(path[i - 1], path[i], seg > 0 ? want / seg : 0.f));
      return out;
    }
    want -= seg;
    out.push_back(path[i]);
  }
  // Reached when rounding leaves `want` slightly above the last segment; the whole path is then
  // returned.
  return out;
}

std::vector<eng::Vec2> starPoints(float cx, float cy, float outer, float inner, int points, float rotationDeg) {
  std::vector<eng::Vec2> out;
  for (int i = 0; i < points * 2; ++i) {
    const float r = i % 2 ? inner : outer;
    // Tips and notches alternate, 180 / points degrees apart, which is 36 for a five-pointed star.
    // The first vertex is a tip at rotationDeg.
    const float t = (rotationDeg + 180.f * float(i) / float(points)) * eng::kDeg2Rad;
    out.push_back({cx + r * std::cos(t), cy + r * std::sin(t)});
  }
  return out;
}

std::vector<eng::Vec2> heartPoints(float cx, float cy, float width) {
  std::vector<eng::Vec2> out;
  const float k = width / 34.f;
  // Stopping short of a full turn avoids repeating the first point.
  for (int i = 0; i < 64; ++i) {
    const float t = float(i) / 64.f * 2.f * eng::kPi;
    const float x = 16.f * std::pow(std::sin(t), 3.f);
    const float y = 13.f * std::cos(t) - 5.f * std::cos(2 * t) - 2.f * std::cos(3 * t) - std::cos(4 * t);
    // The curve has y up, so it is flipped for the canvas. Adding 2 roughly centres it on cy,
    // since y runs from -17 at the tip to about 12 at the lobes.
    out.push_back({cx + x * k, cy - (y + 2.f) * k});
  }
  return out;
}

}  // namespace art
