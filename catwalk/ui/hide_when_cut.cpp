/*
 * Each time the cameras have been placed, projects the row to a box in screen pixels, tests it
 * against the margins and the coin counter, and switches the drawing components on or off. The
 * object itself stays active, so the test goes on while the row is hidden and can bring it back.
 * The last state applied is remembered, and disabling the component shows the row again.
 */
#include "catwalk/ui/hide_when_cut.hpp"

#include <algorithm>
#include <cmath>

#include "catwalk/ui/ui_manager.hpp"
#include "engine/platform.hpp"

namespace {

// Starts inverted, from plus to minus infinity, so the first point added sets all four edges and a
// box that got no point still reads as empty.
struct Box {
  float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  void add(float x, float y) {
    x0 = std::min(x0, x);
    y0 = std::min(y0, y);
    x1 = std::max(x1, x);
    y1 = std::max(y1, y);
  }
  bool empty() const { return x1 < x0; }
};

// The coin counter's box on screen, when it is up.
std::optional<eng::Rect> coinCounter() {
  UiManager* ui = UiManager::instance.get();
  if (!ui || !ui->textCurrency || !ui->textCurrency->isActiveAndEnabled()) return std::nullopt;
  eng::Transform* box = ui->textCurrency->transform().parent();
  auto* rect = box ? dynamic_cast<eng::RectTransform*>(box) : nullptr;
  if (!rect) return std::nullopt;
  return eng::screenRectOf(*rect);
}

}  // namespace

std::optional<eng::Rect> HideWhenCut::screenRect() const {
  eng::Camera* camera = eng::Camera::main();
  if (!camera) return std::nullopt;
  const eng::Screen& screen = eng::current().subsystem<eng::Screen>();
  const int w = screen.width(), h = screen.height();
  Box box;
  if (auto* canvas = gameObject().getComponent<eng::Canvas>()) {
    const eng::Rect r = canvas->rectTransform().rootRect();
    for (eng::Vec2 c : {eng::Vec2{r.x, r.y}, eng::Vec2{r.x + r.width, r.y}, eng::Vec2{r.x, r.y + r.height},
                        eng::Vec2{r.x + r.width, r.y + r.height}}) {
      const auto p = camera->worldToScreen(canvas->canvasToWorld(c), w, h);
      if (!p) return std::nullopt;
      box.add(p->x, p->y);
    }
  } else {
    for (eng::SpriteRenderer* s : gameObject().getComponentsInChildren<eng::SpriteRenderer>(true)) {
      const auto p = camera->worldToScreen(s->transform().position(), w, h);
      if (!p) return std::nullopt;
      // Half the sprite's size in pixels at its own depth: a size of 2 at 50 pixels per unit gives
      // 50.
      const eng::Vec2 half = s->size() * (0.5f * camera->pixelsPerUnit(p->z, h));
      box.add(p->x - half.x, p->y - half.y);
      box.add(p->x + half.x, p->y + half.y);
    }
  }
  if (box.empty()) return std::nullopt;
  return eng::Rect{box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0};
}

void HideWhenCut::onCamerasPlaced() {
  const eng::Screen& screen = eng::current().subsystem<eng::Screen>();
  const float w = float(screen.width()), h = float(screen.height());
  const auto r = screenRect();
  // With a margin of 2 on a screen 1080 wide the row must lie between x 2 and 1078. Having no
  // rectangle also counts as not shown.
  bool shown = r && r->x >= margin && r->y >= margin && r->x + r->width <= w - margin &&
               r->y + r->height <= h - margin;
  if (shown) {
    if (auto counter = coinCounter()) shown = !eng::intersect(*r, *counter).has_value();
  }
  show(shown);
}

void HideWhenCut::onDisable() {
  show(true);
  eng::CameraPlacedListener::onDisable();
}

void HideWhenCut::show(bool shown) {
  if (hidden_ == !shown) return;
  hidden_ = !shown;
  if (auto* canvas = gameObject().getComponent<eng::Canvas>()) {
    canvas->setEnabled(shown);
    return;
  }
  for (eng::SpriteRenderer* s : gameObject().getComponentsInChildren<eng::SpriteRenderer>(true)) s->setEnabled(shown);
}
