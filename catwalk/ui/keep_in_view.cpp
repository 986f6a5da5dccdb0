/*
 * Projects the text's corners to screen pixels, then shrinks and shifts the object until that box
 * lies inside the margins. Each placement starts again from the local position and scale recorded
 * in awake, so corrections don't pile up from frame to frame. Scale is settled before position,
 * because the shift has to be measured on the shrunken box.
 */
#include "catwalk/ui/keep_in_view.hpp"

#include <algorithm>
#include <cmath>

#include "engine/camera.hpp"
#include "engine/platform.hpp"
#include "engine/ui/canvas.hpp"

std::optional<eng::Rect> textScreenRect(const eng::Text& label) {
  eng::Camera* camera = eng::Camera::main();
  eng::Canvas* canvas = label.canvas();
  eng::RectTransform* rect = label.rectTransform();
  if (!camera || !canvas || !rect) return std::nullopt;
  const eng::Screen& screen = eng::current().subsystem<eng::Screen>();
  // The text's own box inside its rectangle, by its alignment.
  const eng::Rect area = rect->rootRect();
  const eng::Vec2 size = label.preferredSize();
  const float x = area.x + (area.width - size.x) * eng::horizontalFraction(label.alignment);
  // A vertical fraction of 0 puts the text at the high end of y: 20 units of text in an area of
  // 100 start 80 above its lower edge.
  const float y = area.y + (area.height - size.y) * (1 - eng::verticalFraction(label.alignment));
  float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  for (eng::Vec2 corner : {eng::Vec2{x, y}, eng::Vec2{x + size.x, y}, eng::Vec2{x, y + size.y},
                           eng::Vec2{x + size.x, y + size.y}}) {
    const auto p = camera->worldToScreen(canvas->canvasToWorld(corner), screen.width(), screen.height());
    if (!p) return std::nullopt;
    x0 = std::min(x0, p->x);
    y0 = std::min(y0, p->y);
    x1 = std::max(x1, p->x);
    y1 = std::max(y1, p->y);
  }
  return eng::Rect{x0, y0, x1 - x0, y1 - y0};
}

void KeepInView::awake() {
  homePosition_ = transform().localPosition();
  homeScale_ = transform().localScale();
}

void KeepInView::place() {
  eng::Camera* camera = eng::Camera::main();
  if (!label || !camera) return;
  eng::Transform& self = transform();
  self.setLocalPosition(homePosition_);
  self.setLocalScale(homeScale_);
  const eng::Screen& screen = eng::current().subsystem<eng::Screen>();
  const float w = float(screen.width()), h = float(screen.height());
  std::optional<eng::Rect> r = textScreenRect(*label);
  if (!r || r->width <= 0 || r->height <= 0) return;
  // Shrunk about its centre to what the screen holds between the margins.
  const float k = std::min({1.f, (w - 2 * margin) / r->width, (h - 2 * margin) / r->height});
  // A text 1200 wide on a screen 1080 wide with a margin of 12 gives 1056 / 1200 = 0.88. It is
  // measured again because scaling moves its edges.
  if (k < 1) {
    self.setLocalScale(homeScale_ * k);
    r = textScreenRect(*label);
    if (!r) return;
  }
  auto inward = [](float lo, float hi, float min, float max) {
    if (lo < min) return min - lo;
    if (hi > max) return max - hi;
    return 0.f;
  };
  const float dx = inward(r->x, r->x + r->width, margin, w - margin);
  const float dy = inward(r->y, r->y + r->height, margin, h - margin);
  if (dx == 0 && dy == 0) return;
  // The shift is in pixels but the object moves in world units, so it is converted at the object's
  // depth: 30 pixels at 60 per unit are 0.5 along the camera's axis.
  const float depth = camera->worldToScreen(self.position(), int(w), int(h)).value_or(eng::Vec3{0, 0, 1}).z;
  const float perPixel = 1.f / camera->pixelsPerUnit(depth, int(h));
  const eng::Transform& view = camera->transform();
  self.setPosition(self.position() + view.right() * (dx * perPixel) + view.up() * (dy * perPixel));
}
