/*
 * Builds the scenes' UI from small steps: one group of functions creates and places objects,
 * another adds images, text and buttons to them, and a third draws the two shared sprites on first
 * use. spanWidth and pin work afterwards on a box that is already laid out, rewriting its anchors
 * while it keeps its place at the reference size. The sprites live in the engine's asset registry
 * under fixed names, so later calls find them there.
 */
#include "scenes/common/ui_kit.hpp"

#include <algorithm>
#include <cmath>

#include "engine/engine.hpp"
#include "engine/ui/canvas.hpp"

namespace scenes::ui {

namespace {

constexpr int kRoundedSize = 96;
constexpr float kRoundedRadius = 40;

eng::PixelImage roundedSquare() {
  eng::PixelImage image;
  image.width = image.height = kRoundedSize;
  image.rgba.resize(std::size_t(kRoundedSize * kRoundedSize));
  const float r = kRoundedRadius;
  for (int y = 0; y < kRoundedSize; ++y) {
    for (int x = 0; x < kRoundedSize; ++x) {
      // Distance outside the rounded square, sampled at the pixel centre; one pixel of soft edge.
      const float px = float(x) + 0.5f, py = float(y) + 0.5f;
      // The nearest point of the inner square from 40 to 56. In a corner that is the centre of the
      // arc; along a straight side it lies directly inward, so one distance formula serves both.
      const float cx = std::clamp(px, r, float(kRoundedSize) - r), cy = std::clamp(py, r, float(kRoundedSize) - r);
      const float d = std::hypot(px - cx, py - cy) - r;
      // Half a pixel inside the edge gives 1, on the edge 0.5, half a pixel outside 0.
      const float a = std::clamp(0.5f - d, 0.f, 1.f);
      const auto alpha = std::uint32_t(std::lround(a * 255.f));
      // Alpha is the lowest byte. The colour stays white even where the pixel is transparent, so
      // smoothing at the edge mixes in no dark fringe.
      image.rgba[std::size_t(y * kRoundedSize + x)] = 0xFFFFFF00u | alpha;
    }
  }
  return image;
}

}  // namespace

eng::GameObject& box(eng::SceneBuilder& b, const std::string& name, eng::GameObject& parent, eng::Rect r) {
  auto& g = b.create(name, &parent.transform(), true);
  // The cast is unchecked and relies on the object having been created as a UI object, which the
  // last argument of create asks for.
  auto& rt = static_cast<eng::RectTransform&>(g.transform());
  rt.anchorMin = rt.anchorMax = {0, 0};
  rt.pivot = {0, 0};
  rt.anchoredPosition = {r.x, r.y};
  rt.sizeDelta = {r.width, r.height};
  return g;
}

eng::GameObject& centredBox(eng::SceneBuilder& b, const std::string& name, eng::GameObject& parent, eng::Rect r) {
  auto& g = box(b, name, parent, r);
  auto& rt = static_cast<eng::RectTransform&>(g.transform());
  rt.pivot = {0.5f, 0.5f};
  // Moving the pivot to the middle would shift the rectangle, so the position moves by half the
  // size as well: {100, 200, 300, 80} gets (250, 240) and covers the same area.
  rt.anchoredPosition = {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
  return g;
}

eng::GameObject& fill(eng::SceneBuilder& b, const std::string& name, eng::GameObject& parent) {
  auto& g = b.create(name, &parent.transform(), true);
  auto& rt = static_cast<eng::RectTransform&>(g.transform());
  rt.anchorMin = {0, 0};
  rt.anchorMax = {1, 1};
  rt.sizeDelta = {0, 0};
  return g;
}

eng::GameObject& anchored(eng::SceneBuilder& b, const std::string& name, eng::GameObject& parent, eng::Vec2 anchor,
                          eng::Vec2 pivot, eng::Vec2 position, eng::Vec2 size) {
  auto& g = b.create(name, &parent.transform(), true);
  auto& rt = static_cast<eng::RectTransform&>(g.transform());
  rt.anchorMin = rt.anchorMax = anchor;
  rt.pivot = pivot;
  rt.anchoredPosition = position;
  rt.sizeDelta = size;
  return g;
}

// Expects both x anchors on one point and a parent laid out at the reference width. A box 1000
// wide ends with a sizeDelta of -80 and so stays 80 narrower than its parent at any width.
void spanWidth(eng::GameObject& o) {
  auto& rt = static_cast<eng::RectTransform&>(o.transform());
  // Read before the anchors are overwritten below. A box anchored at 0.5 with pivot 0 and x = -540
  // moves by 0.5 × 1080 to 0, the parent's left edge.
  const float x = rt.anchorMin.x;
  // Same place at the reference width: the anchor reference point moves from x to the pivot's share.
  rt.anchoredPosition.x += (x - rt.pivot.x) * kReferenceWidth;
  rt.anchorMin.x = 0;
  rt.anchorMax.x = 1;
  rt.sizeDelta.x -= kReferenceWidth;
}

void pin(eng::GameObject& o, eng::Vec2 anchor, eng::Vec2 parentSize) {
  auto& rt = static_cast<eng::RectTransform&>(o.transform());
  // The position has to be corrected while the old anchor is still set. In a parent 1080 wide, a
  // box at x = 900 from anchor 0 pinned to anchor 1 gets -180, measured from the right end. Only
  // anchorMin is read, so the box must be anchored at one point.
  rt.anchoredPosition.x -= (anchor.x - rt.anchorMin.x) * parentSize.x;
  rt.anchoredPosition.y -= (anchor.y - rt.anchorMin.y) * parentSize.y;
  rt.anchorMin = rt.anchorMax = anchor;
}

void fitReference(eng::CanvasScaler& scaler) {
  scaler.referenceResolution = {kReferenceWidth, kReferenceHeight};
  scaler.screenMatchMode = eng::ScreenMatchMode::Expand;
}

eng::GameObject& canvas(eng::SceneBuilder& b, const std::string& name, eng::Transform* parent, int sortOrder) {
  auto& g = b.create(name, parent, true);
  g.addComponent<eng::Canvas>().sortOrder = sortOrder;
  // Between width and height, so a taller or wider phone keeps the layout readable.
  fitReference(g.addComponent<eng::CanvasScaler>());
  return g;
}

eng::Image& image(eng::GameObject& o, eng::Color color, eng::SpriteRef sprite) {
  auto& i = o.addComponent<eng::Image>();
  i.color = color;
  i.sprite = std::move(sprite);
  return i;
}

eng::Image& rounded(eng::GameObject& o, eng::Color color) {
  auto& i = image(o, color, roundedSprite());
  i.type = eng::ImageType::Sliced;
  // 4 pixels more than the radius, so the whole curve and its soft edge stay in the unstretched
  // corners. That leaves 96 - 88 = 8 pixels in the middle to stretch.
  i.border = {kRoundedRadius + 4, kRoundedRadius + 4, kRoundedRadius + 4, kRoundedRadius + 4};
  return i;
}

eng::Text& text(eng::GameObject& o, std::string value, int size, eng::Color color, eng::TextAnchor anchor) {
  auto& t = o.addComponent<eng::Text>();
  t.text = std::move(value);
  t.fontSize = size;
  t.color = color;
  t.alignment = anchor;
  // Text lies over button faces and cards; without this a label could take the tap meant for the
  // button under it.
  t.raycastTarget = false;
  return t;
}

eng::Button& button(eng::SceneBuilder& b, const std::string& name, eng::GameObject& parent, eng::Rect r,
                    const std::string& label, eng::Color face, int fontSize, eng::Color labelColor) {
  auto& o = box(b, name, parent, r);
  rounded(o, face);
  auto& button = o.addComponent<eng::Button>();
  text(ui::fill(b, "Label", o), label, fontSize, labelColor).bold = true;
  return button;
}

eng::Image& blocker(eng::SceneBuilder& b, eng::GameObject& parent, float alpha) {
  // The dimmer stretches over its parent, so it covers the screen only when the parent does.
  auto& i = image(fill(b, "Dim", parent), {0.04f, 0.02f, 0.08f, alpha});
  i.raycastTarget = true;
  return i;
}

eng::SpriteRef roundedSprite() {
  eng::Assets& assets = eng::assets();
  static constexpr const char* kName = "ui/rounded";
  if (assets.hasSprite(kName)) return assets.sprite(kName);
  return assets.addSprite(kName, roundedSquare(), {0.5f, 0.5f}, 100.f);
}

eng::SpriteRef whiteSprite() {
  eng::Assets& assets = eng::assets();
  static constexpr const char* kName = "ui/white";
  if (assets.hasSprite(kName)) return assets.sprite(kName);
  eng::PixelImage image;
  image.width = image.height = 8;
  // One entry for each of the 8 × 8 pixels; the count has to follow the size set above.
  image.rgba.assign(64, 0xFFFFFFFFu);
  // 8 pixels at 8 pixels per unit make the sprite one unit wide.
  return assets.addSprite(kName, std::move(image), {0.5f, 0.5f}, 8.f);
}

}  // namespace scenes::ui
