/*
 * Creates UI objects through a SceneBuilder, sets their rectangles and adds the graphics, texts
 * and buttons they show. Fixed-size boxes all go through anchored(), while stretch() ties a child
 * to its parent's corners; the drawing functions add a component to an object already placed and
 * return it for further changes. spanWidth() and pin() rewrite the anchors of a placed box without
 * moving it at the reference size. The two generated sprites are registered in the assets by name
 * and reused.
 */
#include "engine/ui/ui_kit.hpp"

#include <algorithm>
#include <cmath>

#include "engine/engine.hpp"
#include "engine/rect_of.hpp"

namespace eng::uikit {

namespace {

constexpr int kRoundedSize = 96;
// rounded() slices at this radius plus 4, so twice that must stay below kRoundedSize: 2 × 44 = 88
// leaves 8 of the 96 pixels between the corners.
constexpr float kRoundedRadius = 40;

PixelImage roundedSquare() {
  PixelImage image;
  image.width = image.height = kRoundedSize;
  image.rgba.resize(std::size_t(kRoundedSize * kRoundedSize));
  const float r = kRoundedRadius;
  for (int y = 0; y < kRoundedSize; ++y) {
    for (int x = 0; x < kRoundedSize; ++x) {
      // Distance outside the rounded square, sampled at the pixel centre; one pixel of soft edge.
      const float px = float(x) + 0.5f, py = float(y) + 0.5f;
      // The nearest point of the inner square from 40 to 56; the distance to it minus the radius
      // is negative inside the shape. Pixel (0, 0) is about 55.9 away, so d is 15.9 and it stays
      // transparent.
      const float cx = std::clamp(px, r, float(kRoundedSize) - r), cy = std::clamp(py, r, float(kRoundedSize) - r);
      const float d = std::hypot(px - cx, py - cy) - r;
      // Half coverage falls exactly on the outline. The colour is white throughout and only alpha
      // varies, so the image's tint decides what is seen.
      const float a = std::clamp(0.5f - d, 0.f, 1.f);
      const auto alpha = std::uint32_t(std::lround(a * 255.f));
      image.rgba[std::size_t(y * kRoundedSize + x)] = 0xFFFFFF00u | alpha;
    }
  }
  return image;
}

}  // namespace

GameObject& anchored(SceneBuilder& b, const std::string& name, GameObject& parent, Vec2 anchor, Vec2 pivot,
                     Vec2 position, Vec2 size) {
  auto& g = b.create(name, &parent.transform(), true);
  auto& rt = rectOf(g);
  // With both anchors on one point, sizeDelta is the size itself and not a difference from the
  // parent's size.
  rt.anchorMin = rt.anchorMax = anchor;
  rt.pivot = pivot;
  rt.anchoredPosition = position;
  rt.sizeDelta = size;
  return g;
}

GameObject& box(SceneBuilder& b, const std::string& name, GameObject& parent, Rect r) {
  return anchored(b, name, parent, {0, 0}, {0, 0}, {r.x, r.y}, {r.width, r.height});
}

GameObject& centredBox(SceneBuilder& b, const std::string& name, GameObject& parent, Rect r) {
  // The position names the pivot, hence the half size added: {100, 200, 60, 40} is placed at {130,
  // 220}.
  return anchored(b, name, parent, {0, 0}, {0.5f, 0.5f}, {r.x + r.width * 0.5f, r.y + r.height * 0.5f},
                  {r.width, r.height});
}

GameObject& centred(SceneBuilder& b, const std::string& name, GameObject& parent, Vec2 offset, Vec2 size) {
  return anchored(b, name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, offset, size);
}

GameObject& stretch(SceneBuilder& b, const std::string& name, GameObject& parent) {
  auto& g = b.create(name, &parent.transform(), true);
  auto& rt = rectOf(g);
  rt.anchorMin = {0, 0};
  rt.anchorMax = {1, 1};
  rt.sizeDelta = {0, 0};
  return g;
}

// Expects a box anchored at one x in a parent of the reference width, and its final pivot. A box
// at x 40, 1000 wide, with anchor and pivot 0 keeps position 40 and gets sizeDelta -80, so a
// parent of 1300 makes it 1220 wide. Call it once per box: a second call would subtract the
// reference width again.
void spanWidth(GameObject& o) {
  auto& rt = rectOf(o);
  const float x = rt.anchorMin.x;
  // Same place at the reference width: the anchor reference point moves from x to the pivot's share.
  rt.anchoredPosition.x += (x - rt.pivot.x) * kReferenceWidth;
  rt.anchorMin.x = 0;
  rt.anchorMax.x = 1;
  rt.sizeDelta.x -= kReferenceWidth;
}

// Keeps the size and changes only what the offset is measured from. At x 900 in a parent 1080
// wide, anchor 1 turns the offset into -180, which is x 1120 once the parent is 1300 wide. The old
// anchor must be read before it is overwritten.
void pin(GameObject& o, Vec2 anchor, Vec2 parentSize) {
  auto& rt = rectOf(o);
  rt.anchoredPosition.x -= (anchor.x - rt.anchorMin.x) * parentSize.x;
  rt.anchoredPosition.y -= (anchor.y - rt.anchorMin.y) * parentSize.y;
  rt.anchorMin = rt.anchorMax = anchor;
}

void fitReference(CanvasScaler& scaler) {
  scaler.referenceResolution = {kReferenceWidth, kReferenceHeight};
  scaler.screenMatchMode = ScreenMatchMode::Expand;
}

GameObject& canvas(SceneBuilder& b, const std::string& name, Transform* parent, int sortOrder) {
  auto& g = b.create(name, parent, true);
  g.addComponent<Canvas>().sortOrder = sortOrder;
  fitReference(g.addComponent<CanvasScaler>());
  return g;
}

GameObject& worldCanvas(SceneBuilder& b, const std::string& name, GameObject& parent, Vec3 at, Vec2 size, float scale) {
  auto& g = b.create(name, &parent.transform(), true);
  g.addComponent<Canvas>().renderMode = RenderMode::World;
  rectOf(g).sizeDelta = size;
  g.transform().setLocalPosition(at);
  g.transform().setLocalScale({scale, scale, scale});
  return g;
}

Image& image(GameObject& o, Color color, SpriteRef sprite) {
  auto& i = o.addComponent<Image>();
  i.color = color;
  i.sprite = std::move(sprite);
  return i;
}

Image& picture(GameObject& o, Color tint, SpriteRef sprite) {
  auto& i = image(o, tint, std::move(sprite));
  i.preserveAspect = true;
  i.raycastTarget = false;
  return i;
}

Image& rounded(GameObject& o, Color color) {
  auto& i = image(o, color, roundedSprite());
  i.type = ImageType::Sliced;
  // Reaching 4 past the radius keeps the whole curve and its soft edge inside the corner slices.
  i.border = {kRoundedRadius + 4, kRoundedRadius + 4, kRoundedRadius + 4, kRoundedRadius + 4};
  return i;
}

Text& text(GameObject& o, std::string value, int size, Color color, TextAnchor anchor) {
  auto& t = o.addComponent<Text>();
  t.text = std::move(value);
  t.fontSize = size;
  t.color = color;
  t.alignment = anchor;
  t.raycastTarget = false;
  return t;
}

Text& label(SceneBuilder& b, GameObject& parent, const std::string& name, Rect r, const std::string& value, int size,
            Color color, TextAnchor anchor) {
  return text(box(b, name, parent, r), value, size, color, anchor);
}

Image& iconIn(SceneBuilder& b, GameObject& parent, const std::string& name, Rect r, SpriteRef sprite, Color tint) {
  return picture(box(b, name, parent, r), tint, std::move(sprite));
}

Text& buttonLabel(SceneBuilder& b, GameObject& face, const std::string& value, int size, Color color) {
  auto& t = text(stretch(b, "Label", face), value, size, color);
  t.bold = true;
  return t;
}

Button& button(SceneBuilder& b, const std::string& name, GameObject& parent, Rect r, const std::string& label,
               Color face, int fontSize, Color labelColor) {
  auto& o = box(b, name, parent, r);
  // The face image takes the taps; the label laid over it has raycastTarget off and does not get
  // in the way.
  rounded(o, face);
  auto& button = o.addComponent<Button>();
  buttonLabel(b, o, label, fontSize, labelColor);
  return button;
}

Image& blocker(SceneBuilder& b, GameObject& parent, Color color) {
  // An image takes taps by default.
  return image(stretch(b, "Dim", parent), color);
}

SpriteRef roundedSprite() {
  Assets& assets = eng::assets();
  static constexpr const char* kName = "ui/rounded";
  // The picture is drawn only when the assets do not hold the name yet; later calls return the
  // registered sprite.
  if (assets.hasSprite(kName)) return assets.sprite(kName);
  return assets.addSprite(kName, roundedSquare(), {0.5f, 0.5f}, 100.f);
}

SpriteRef whiteSprite() {
  Assets& assets = eng::assets();
  static constexpr const char* kName = "ui/white";
  if (assets.hasSprite(kName)) return assets.sprite(kName);
  PixelImage image;
  image.width = image.height = 8;
  // The count must equal width times height, 8 × 8 = 64.
  image.rgba.assign(64, 0xFFFFFFFFu);
  return assets.addSprite(kName, std::move(image), {0.5f, 0.5f}, 8.f);
}

}  // namespace eng::uikit
