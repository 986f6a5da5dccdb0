/*
 * Measures what a graphic covers in screen pixels and builds the outline of a partly filled image.
 * The rectangles come from the canvas helpers, and drawRect may shrink them to the sprite's
 * aspect. fillFan works apart from them in a unit square, returning a fan's centre followed by its
 * rim points in order.
 */
#include "engine/ui/graphic.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/ui/canvas.hpp"

namespace eng {

RectTransform* Graphic::rectTransform() const { return castTo<RectTransform>(&transform()); }

Canvas* Graphic::canvas() const { return findCanvas(gameObject()); }

Rect Graphic::screenRect() const {
  RectTransform* r = rectTransform();
  return r ? screenRectOf(*r) : Rect{};
}

bool Graphic::hitTest(Vec2 screenPoint) const {
  Rect r = screenRect();
  return r.width > 0 && r.height > 0 && r.contains(screenPoint);
}

// ---- Image --------------------------------------------------------------------------------

void Image::setFillAmount(float amount) {
  // NaN is caught first because clamp would let it through.
  fillAmount_ = std::isnan(amount) ? 0.f : std::clamp(amount, 0.f, 1.f);
}

Rect Image::drawRect() const {
  Rect r = screenRect();
  if (!preserveAspect || !sprite || sprite->width() <= 0 || sprite->height() <= 0 || r.width <= 0 || r.height <= 0) {
    return r;
  }
  float aspect = float(sprite->width()) / float(sprite->height());
  float w = r.width, h = r.height;
  // A 200 x 100 sprite in a 300 x 300 rectangle has aspect 2, so h becomes 150; the pivot shares
  // out the spare 150, leaving 75 below when centred.
  if (w / h > aspect) {
    w = h * aspect;
  } else {
    h = w / aspect;
  }
  Vec2 pivot = rectTransform() ? rectTransform()->pivot : Vec2{0.5f, 0.5f};
  return {r.x + (r.width - w) * pivot.x, r.y + (r.height - h) * pivot.y, w, h};
}

void Image::setNativeSize() {
  RectTransform* r = rectTransform();
  if (!r || !sprite || sprite->width() <= 0) return;
  // A sprite 64 wide at 50 pixels per unit comes out 128 wide.
  float k = sprite->pixelsPerUnit > 0 ? 100.f / sprite->pixelsPerUnit : 1.f;
  r->setSizeWithCurrentAnchors({float(sprite->width()) * k, float(sprite->height()) * k});
}

// ---- fill geometry ------------------------------------------------------------------------

namespace {

float wrapDegrees(float d) {
  d = std::fmod(d, 360.f);
  // fmod keeps the sign, so -90 needs the added turn to become 270.
  return d < 0 ? d + 360.f : d;
}

Vec2 onSquare(Vec2 c, float degrees) {
  float a = degrees * kDeg2Rad;
  Vec2 d{std::cos(a), std::sin(a)};
  float t = 1e9f;
  // Finds the nearest wall along the ray. Near-zero components are skipped: from corner (0, 0) at
  // 90 degrees, rounding can make d.x slightly negative, which would give t = 0 and collapse the
  // point onto the centre.
  if (std::abs(d.x) > 1e-6f) t = std::min(t, ((d.x > 0 ? 1.f : 0.f) - c.x) / d.x);
  if (std::abs(d.y) > 1e-6f) t = std::min(t, ((d.y > 0 ? 1.f : 0.f) - c.y) / d.y);
  Vec2 p{c.x + d.x * t, c.y + d.y * t};
  return {std::clamp(p.x, 0.f, 1.f), std::clamp(p.y, 0.f, 1.f)};
}

std::vector<Vec2> radial(Vec2 c, float start, float sweep) {
  std::vector<Vec2> fan{c, onSquare(c, start)};
  float span = std::abs(sweep);
  float dir = sweep < 0 ? -1.f : 1.f;
  std::vector<std::pair<float, Vec2>> corners;
  for (Vec2 k : {Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}}) {
    Vec2 v = k - c;
    // A corner that is the centre itself has no direction.
    if (v.length() < 1e-6f) continue;
    // Angles are measured from the start along the sweep, so one ascending sort serves both
    // directions.
    float rel = wrapDegrees((std::atan2(v.y, v.x) * kRad2Deg - start) * dir);
    // Corners at either end are dropped, since onSquare already adds those points.
    if (rel > 1e-3f && rel < span - 1e-3f) corners.emplace_back(rel, k);
  }
  std::sort(corners.begin(), corners.end(), [](auto& a, auto& b) { return a.first < b.first; });
  for (auto& [rel, k] : corners) fan.push_back(k);
  fan.push_back(onSquare(c, start + sweep));
  return fan;
}

std::vector<Vec2> box(float x0, float y0, float x1, float y1) {
  // The first corner is repeated to close the fan.
  return {{(x0 + x1) / 2, (y0 + y1) / 2}, {x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}};
}

}  // namespace

std::vector<Vec2> fillFan(FillMethod method, int origin, bool clockwise, float amount) {
  float a = std::isnan(amount) ? 0.f : std::clamp(amount, 0.f, 1.f);
  if (a <= 0) return {};
  // Keeps the array lookups below in range.
  int o = std::clamp(origin, 0, 3);
  switch (method) {
    case FillMethod::Horizontal: return (o % 2 == 0) ? box(0, 0, a, 1) : box(1 - a, 0, 1, 1);
    case FillMethod::Vertical: return (o % 2 == 0) ? box(0, 0, 1, a) : box(0, 1 - a, 1, 1);
    case FillMethod::Radial90: {
      constexpr std::array<Vec2, 4> centres{{{0, 0}, {0, 1}, {1, 1}, {1, 0}}};
      constexpr std::array<float, 4> inward{45, 315, 225, 135};
      float n = inward[std::size_t(o)];
      // The arc is centred on the inward angle. Origin 0, clockwise and full, starts at 90 and
      // sweeps -90: (0, 0), (0, 1), (1, 1), (1, 0).
      return clockwise ? radial(centres[std::size_t(o)], n + 45, -90 * a) : radial(centres[std::size_t(o)], n - 45, 90 * a);
    }
    case FillMethod::Radial180: {
      constexpr std::array<Vec2, 4> centres{{{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}}};
      constexpr std::array<float, 4> inward{90, 0, 270, 180};
      float n = inward[std::size_t(o)];
      return clockwise ? radial(centres[std::size_t(o)], n + 90, -180 * a)
                       : radial(centres[std::size_t(o)], n - 90, 180 * a);
    }
    case FillMethod::Radial360: {
      constexpr std::array<float, 4> starts{270, 0, 90, 180};
      return radial({0.5f, 0.5f}, starts[std::size_t(o)], (clockwise ? -360.f : 360.f) * a);
    }
  }
  return {};
}

}  // namespace eng
