/*
 * Fits overlay root canvases to the screen and converts rectangles between canvas units and
 * pixels. A canvas takes its factor from its scaler, the scaler measures the canvas's screenArea,
 * and refit divides that area by the factor, so screenArea must not depend on the scale. Rectangle
 * queries fold a RectFrame from the topmost rectangle down to the one asked for, then multiply by
 * the root canvas's factor to get pixels.
 */
#include "engine/ui/canvas.hpp"

#include <algorithm>
#include <cmath>

#include "engine/platform.hpp"
#include "engine/ui/ui_system.hpp"

namespace eng {

namespace {
RectTransform* uiRect(const Component& c) { return castTo<RectTransform>(&c.transform()); }
}  // namespace

// ---- Canvas -------------------------------------------------------------------------------

void Canvas::awake() {
  if (!uiRect(*this)) log().error("Canvas on \"" + gameObject().name + "\" needs a UI object (RectTransform)");
}

void Canvas::onEnable() {
  if (!uiRect(*this)) return;
  // Fitted before it is registered, so the UI system first meets an overlay root at its current
  // size.
  refit();
  ui().addCanvas(*this);
}

void Canvas::onDisable() {
  if (auto* s = current().findSubsystem<UiSystem>()) s->removeCanvas(*this);
}

RectTransform& Canvas::rectTransform() const {
  RectTransform* r = uiRect(*this);
  if (!r) throw std::logic_error("Canvas on \"" + gameObject().name + "\" has no RectTransform");
  return *r;
}

bool Canvas::isRootCanvas() const {
  // The walk starts at the parent, so the canvas's own enabled state plays no part, and disabled
  // canvases above are passed over.
  for (Transform* t = transform().parent(); t; t = t->parent()) {
    if (auto* c = t->gameObject().getComponent<Canvas>(); c && c->enabled()) return false;
  }
  return true;
}

Canvas& Canvas::rootCanvas() {
  Canvas* root = this;
  for (Transform* t = transform().parent(); t; t = t->parent()) {
    // Overwritten on the way up, so the topmost enabled canvas wins.
    if (auto* c = t->gameObject().getComponent<Canvas>(); c && c->enabled()) root = c;
  }
  return *root;
}

bool Canvas::isSortingRoot() const { return overrideSorting || isRootCanvas(); }

float Canvas::scaleFactor() const {
  if (auto* s = gameObject().getComponent<CanvasScaler>(); s && s->enabled()) return s->scaleFactor();
  // A zero or negative fallback counts as 1, because refit divides by the result.
  return fallbackScaleFactor > 0 ? fallbackScaleFactor : 1.f;
}

Rect Canvas::screenArea() const {
  Screen& s = screen();
  if (renderMode != RenderMode::ScreenOverlay || coversReservedArea) return {0, 0, float(s.width()), float(s.height())};
  return s.overlayArea();
}

void Canvas::refit() {
  RectTransform* r = uiRect(*this);
  // Nested and world canvases keep the size they were given.
  if (!r || renderMode != RenderMode::ScreenOverlay || !isRootCanvas()) return;
  float k = scaleFactor();
  Rect area = screenArea();
  // An area of 1080 x 1800 starting 120 pixels up, with k = 1.5, gives a size of 720 x 1200 and a
  // position of (0, 80).
  r->sizeDelta = {area.width / k, area.height / k};  // a root's size is its size delta
  // A root's anchored position is where its lower-left corner sits on the screen.
  r->anchoredPosition = {area.x / k, area.y / k};
}

Vec3 Canvas::canvasToWorld(Vec2 p) const {
  RectTransform& r = rectTransform();
  Vec2 size = r.size();
  // Local points are measured from the pivot: with size 200 x 100 and a centred pivot, canvas
  // point (0, 0) becomes local (-100, -50).
  return r.transformPoint({p.x - r.pivot.x * size.x, p.y - r.pivot.y * size.y, 0});
}

// ---- CanvasScaler -------------------------------------------------------------------------

float CanvasScaler::scaleFor(Vec2 screenSize, Vec2 reference, float match) {
  if (screenSize.x <= 0 || screenSize.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1.f;
  float m = std::clamp(match, 0.f, 1.f);
  float w = std::log2(screenSize.x / reference.x);
  float h = std::log2(screenSize.y / reference.y);
  // Blending logarithms makes doubling and halving cancel: 2160 x 960 against 1080 x 1920 gives w
  // = 1 and h = -1, so match 0.5 yields 2^0 = 1, where a linear blend would give 1.25.
  return std::exp2(lerp(w, h, m));
}

float CanvasScaler::scaleFor(Vec2 screenSize, Vec2 reference, ScreenMatchMode mode, float match) {
  if (mode == ScreenMatchMode::MatchWidthOrHeight) return scaleFor(screenSize, reference, match);
  if (screenSize.x <= 0 || screenSize.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1.f;
  // The smaller ratio leaves spare room on the other side: 1080 x 2400 against 1080 x 1920 gives
  // min(1, 1.25) = 1, a canvas 480 units taller than the reference.
  return std::min(screenSize.x / reference.x, screenSize.y / reference.y);
}

float CanvasScaler::scaleFactor() const {
  // Scaled to the area the canvas lays out in, so a layout kept above the banner's band still fits.
  Vec2 size{float(screen().width()), float(screen().height())};
  if (auto* c = gameObject().getComponent<Canvas>()) {
    const Rect area = c->screenArea();
    size = {area.width, area.height};
  }
  return scaleFor(size, referenceResolution, screenMatchMode, matchWidthOrHeight);
}

void CanvasScaler::onEnable() {
  // The factor may have been the canvas's fallback until now, so the size is worked out again.
  if (auto* c = gameObject().getComponent<Canvas>()) c->refit();
}

// ---- lookups ------------------------------------------------------------------------------

Canvas* findCanvas(const GameObject& object) { return object.getComponentInParent<Canvas>(); }

Canvas* findRootCanvas(const GameObject& object) {
  Canvas* root = nullptr;
  for (Transform* t = &object.transform(); t; t = t->parent()) {
    if (auto* c = t->gameObject().getComponent<Canvas>(); c && c->enabled()) root = c;
  }
  return root;
}

CanvasScaler* findCanvasScaler(const GameObject& object) { return object.getComponentInParent<CanvasScaler>(); }

float canvasScaleOf(const GameObject& object) {
  Canvas* c = findRootCanvas(object);
  return c ? c->scaleFactor() : 1.f;
}

Rect canvasRectOf(const RectTransform& rect) { return RectFrame::of(rect).bounds(); }

Rect screenRectOf(const RectTransform& rect) {
  Rect r = canvasRectOf(rect);
  float k = canvasScaleOf(rect.gameObject());
  // Undoes refit's division: an overlay root's frame starts at area / k, so multiplying by k
  // brings back the pixel position.
  return {r.x * k, r.y * k, r.width * k, r.height * k};
}

void fitToSafeArea(RectTransform& rect) { fitToScreenArea(rect, screen().safeArea()); }

void fitToScreenArea(RectTransform& rect, Rect area) {
  Screen& s = screen();
  if (s.width() <= 0 || s.height() <= 0) return;
  Canvas* root = findRootCanvas(rect.gameObject());
  Rect span = root ? root->screenArea() : Rect{0, 0, float(s.width()), float(s.height())};
  if (span.width <= 0 || span.height <= 0) return;
  // With no overlap the rectangle collapses to zero size at the span's lower-left corner.
  Rect fit = intersect(area, span).value_or(Rect{span.x, span.y, 0, 0});
  // Anchors are fractions of the span. For a span 1800 high from y = 120 and an area from 60 to
  // 1740, the cut runs from 120 to 1740, so the vertical anchors are 0 and 1620 / 1800 = 0.9.
  rect.anchorMin = {(fit.x - span.x) / span.width, (fit.y - span.y) / span.height};
  rect.anchorMax = {(fit.x + fit.width - span.x) / span.width, (fit.y + fit.height - span.y) / span.height};
  // Both offsets are cleared so that the anchors alone decide the edges.
  rect.anchoredPosition = {};
  rect.sizeDelta = {};
}

std::optional<Rect> intersect(Rect a, Rect b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  // Strict comparisons: rectangles that only touch give a zero-size result, not nullopt.
  if (x1 < x0 || y1 < y0) return std::nullopt;
  return Rect{x0, y0, x1 - x0, y1 - y0};
}

// ---- RectFrame ----------------------------------------------------------------------------

RectFrame RectFrame::root(const RectTransform& r) {
  RectFrame f;
  f.size = r.sizeDelta;  // nothing above to stretch against
  // The offset is the pivot's position, so without the shift below bounds() starts at (0, 0).
  // Scale stays 1: the topmost rectangle's own local scale is not applied.
  f.offset = {r.pivot.x * f.size.x, r.pivot.y * f.size.y};
  // An overlay canvas above the reserved band starts that far up the screen.
  if (auto* c = r.gameObject().getComponent<Canvas>(); c && c->renderMode == RenderMode::ScreenOverlay) {
    f.offset += r.anchoredPosition;
  }
  f.pivot = r.pivot;
  return f;
}

RectFrame RectFrame::of(const RectTransform& rect) {
  std::vector<const RectTransform*> chain;
  for (const RectTransform* t = &rect; t; t = t->parentRect()) chain.push_back(t);
  RectFrame f = root(*chain.back());
  // The chain was gathered from child to root and holds at least the rectangle itself; going
  // backwards from the second-last entry gives each child its parent's finished frame.
  for (auto it = chain.rbegin() + 1; it != chain.rend(); ++it) f = f.child(**it);
  return f;
}

RectFrame RectFrame::child(const RectTransform& r) const {
  RectFrame f;
  // Anchors 0 and 1 in a parent 400 wide with a size delta of -20 give 380; equal anchors leave
  // just the size delta.
  f.size = {size.x * (r.anchorMax.x - r.anchorMin.x) + r.sizeDelta.x,
            size.y * (r.anchorMax.y - r.anchorMin.y) + r.sizeDelta.y};
  f.pivot = r.pivot;
  // Anchor reference in the parent's pivot-origin space.
  Vec2 ref{-pivot.x * size.x + size.x * lerp(r.anchorMin.x, r.anchorMax.x, r.pivot.x),
           -pivot.y * size.y + size.y * lerp(r.anchorMin.y, r.anchorMax.y, r.pivot.y)};
  // In a parent 400 wide with pivot 0.5, both anchors at 1 give ref.x = -200 + 400 = 200, the
  // right edge; an anchored x of -30 then puts the pivot at 170.
  Vec2 at = ref + r.anchoredPosition;
  // Only the parent's scale moves the pivot; this rectangle's own scale enters below, so it grows
  // about its pivot without shifting.
  f.offset = {offset.x + scale.x * at.x, offset.y + scale.y * at.y};
  Vec3 s = r.localScale();
  f.scale = {scale.x * s.x, scale.y * s.y};
  return f;
}

Rect RectFrame::bounds() const {
  Vec2 a{offset.x - scale.x * pivot.x * size.x, offset.y - scale.y * pivot.y * size.y};
  Vec2 b{a.x + scale.x * size.x, a.y + scale.y * size.y};
  // A negative scale swaps the corners, so the smaller one becomes the origin and the width and
  // height stay non-negative.
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

}  // namespace eng
