/*
 * Scrolls a content rectangle behind a view by shifting its anchored position. Drags become canvas
 * units and go through scrollBy, which moves, clamps and then reports a changed normalized
 * position. Rectangles are measured afresh in each step, so clamping sees the move just made.
 */
#include "engine/ui/scroll_rect.hpp"

#include <algorithm>

#include "engine/ui/canvas.hpp"

namespace eng {

RectTransform* ScrollRect::viewRect() const {
  if (RectTransform* v = viewport.get()) return v;
  return dynamic_cast<RectTransform*>(&transform());
}

void ScrollRect::onDrag(const PointerEvent& e) {
  float k = canvasScaleOf(gameObject());
  // Pointer deltas are divided by the canvas scale: 30 at scale 2 moves the content 15.
  scrollBy(Vec2{e.delta.x, e.delta.y} / k);
}

void ScrollRect::scrollBy(Vec2 d) {
  RectTransform* c = content.get();
  RectTransform* v = viewRect();
  if (!c || !v) return;
  Vec2 before = normalizedPosition();
  Rect cr = canvasRectOf(*c), vr = canvasRectOf(*v);
  // Content that already fits the view does not scroll on that axis.
  if (horizontal && cr.width > vr.width) c->anchoredPosition.x += d.x;
  if (vertical && cr.height > vr.height) c->anchoredPosition.y += d.y;
  clampContent();
  Vec2 after = normalizedPosition();
  if (!(after == before)) onValueChanged.invoke(after);
}

void ScrollRect::clampContent() {
  RectTransform* c = content.get();
  RectTransform* v = viewRect();
  if (!c || !v) return;
  Rect cr = canvasRectOf(*c), vr = canvasRectOf(*v);
  // Larger content must cover the view; smaller content must stay inside it. With a view from 0 to
  // 100, content from 20 to 320 shifts by -20.
  auto shift = [](float cMin, float cSize, float vMin, float vSize) {
    float cMax = cMin + cSize, vMax = vMin + vSize;
    if (cSize >= vSize) {
      if (cMin > vMin) return vMin - cMin;
      if (cMax < vMax) return vMax - cMax;
    } else {
      if (cMin < vMin) return vMin - cMin;
      if (cMax > vMax) return vMax - cMax;
    }
    return 0.f;
  };
  // Canvas units map 1:1 to anchored position unless a parent is scaled.
  c->anchoredPosition.x += shift(cr.x, cr.width, vr.x, vr.width);
  c->anchoredPosition.y += shift(cr.y, cr.height, vr.y, vr.height);
}

Vec2 ScrollRect::normalizedPosition() const {
  RectTransform* c = content.get();
  RectTransform* v = viewRect();
  if (!c || !v) return {};
  Rect cr = canvasRectOf(*c), vr = canvasRectOf(*v);
  auto axis = [](float cMin, float cSize, float vMin, float vSize) {
    // 0 aligns the lower or left edges, 1 the opposite ones. Content from -50 to 250 in a view
    // from 0 to 100 gives 50 / 200 = 0.25.
    return cSize > vSize ? std::clamp((vMin - cMin) / (cSize - vSize), 0.f, 1.f) : 0.f;
  };
  return {axis(cr.x, cr.width, vr.x, vr.width), axis(cr.y, cr.height, vr.y, vr.height)};
}

// Inverts normalizedPosition without raising onValueChanged.
void ScrollRect::setNormalizedPosition(Vec2 p) {
  RectTransform* c = content.get();
  RectTransform* v = viewRect();
  if (!c || !v) return;
  Rect cr = canvasRectOf(*c), vr = canvasRectOf(*v);
  if (cr.width > vr.width) c->anchoredPosition.x += (vr.x - std::clamp(p.x, 0.f, 1.f) * (cr.width - vr.width)) - cr.x;
  if (cr.height > vr.height) {
    c->anchoredPosition.y += (vr.y - std::clamp(p.y, 0.f, 1.f) * (cr.height - vr.height)) - cr.y;
  }
}

}  // namespace eng
