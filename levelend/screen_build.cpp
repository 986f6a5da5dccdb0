/*
 * Creates UI objects below a parent transform and gives them images, text or buttons. box, centred
 * and stretch only place an empty object; image, panel and label add one graphic to an object that
 * already exists, so a caller nests one call in the other. button does both steps itself.
 */
#include "levelend/screen_build.hpp"

#include "engine/engine.hpp"
#include "engine/rect_of.hpp"
#include "levelend/levelend_art.hpp"

namespace levelend_ui {

using eng::rectOf;

eng::GameObject& box(eng::SceneBuilder& b, const std::string& name, eng::Transform& parent, eng::Rect r) {
  auto& g = b.create(name, &parent, true);
  auto& rt = rectOf(g);
  // With both anchors on one point, sizeDelta is the object's size itself and does not follow the
  // parent.
  rt.anchorMin = rt.anchorMax = {0, 0};
  rt.pivot = {0, 0};
  rt.anchoredPosition = {r.x, r.y};
  rt.sizeDelta = {r.width, r.height};
  return g;
}

eng::GameObject& centred(eng::SceneBuilder& b, const std::string& name, eng::Transform& parent, eng::Vec2 offset,
                         eng::Vec2 size) {
  auto& g = b.create(name, &parent, true);
  auto& rt = rectOf(g);
  rt.anchorMin = rt.anchorMax = {0.5f, 0.5f};
  rt.pivot = {0.5f, 0.5f};
  rt.anchoredPosition = offset;
  rt.sizeDelta = size;
  return g;
}

eng::GameObject& stretch(eng::SceneBuilder& b, const std::string& name, eng::Transform& parent) {
  auto& g = b.create(name, &parent, true);
  auto& rt = rectOf(g);
  rt.anchorMin = {0, 0};
  rt.anchorMax = {1, 1};
  // With the anchors on opposite corners, sizeDelta is the difference from the parent's size, so
  // zero fills it exactly.
  rt.sizeDelta = {0, 0};
  return g;
}

eng::Image& image(eng::GameObject& o, eng::Color color, eng::SpriteRef sprite) {
  auto& i = o.addComponent<eng::Image>();
  i.color = color;
  i.sprite = std::move(sprite);
  // Tests the member, because the parameter has just been moved from. A plain colour block without
  // a sprite has no aspect to keep and fills its rectangle.
  i.preserveAspect = i.sprite != nullptr;
  i.raycastTarget = false;
  return i;
}

eng::Image& panel(eng::GameObject& o, eng::Color color) {
  auto& i = o.addComponent<eng::Image>();
  levelend_art::roundedImage(i, color);
  i.raycastTarget = false;
  return i;
}

eng::Text& label(eng::GameObject& o, std::string text, int size, eng::Color color, eng::TextAnchor anchor, bool bold) {
  auto& t = o.addComponent<eng::Text>();
  t.text = std::move(text);
  t.fontSize = size;
  t.color = color;
  t.alignment = anchor;
  t.bold = bold;
  t.raycastTarget = false;
  return t;
}

eng::Button& button(eng::SceneBuilder& b, const std::string& name, eng::Transform& parent, eng::Vec2 offset,
                    eng::Vec2 size, eng::Color color, const std::string& text, int fontSize) {
  auto& o = centred(b, name, parent, offset, size);
  // Added directly and not through panel(), which would clear raycastTarget on the face that has
  // to receive the tap. The label clears its own, so it does not get in the way.
  auto& face = o.addComponent<eng::Image>();
  levelend_art::roundedImage(face, color);
  auto& click = o.addComponent<eng::Button>();
  label(stretch(b, "Label", o.transform()), text, fontSize, eng::Color::white(), eng::TextAnchor::MiddleCenter, true);
  return click;
}

}  // namespace levelend_ui
