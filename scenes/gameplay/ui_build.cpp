/*
 * Creates child UI objects and sets their anchors: box pins a fixed rectangle to the parent's
 * lower-left corner, fill follows the parent's size.
 */
#include "scenes/gameplay/ui_build.hpp"

#include "engine/engine.hpp"

namespace scenes::ui {

eng::GameObject& box(eng::SceneBuilder& b, const std::string& name, eng::GameObject& parent, eng::Rect r) {
  auto& g = b.create(name, &parent.transform(), true);
  auto& rt = static_cast<eng::RectTransform&>(g.transform());
  rt.anchorMin = rt.anchorMax = {0, 0};
  rt.pivot = {0, 0};
  rt.anchoredPosition = {r.x, r.y};
  rt.sizeDelta = {r.width, r.height};
  return g;
}

eng::GameObject& fill(eng::SceneBuilder& b, const std::string& name, eng::GameObject& parent) {
  auto& g = b.create(name, &parent.transform(), true);
  auto& rt = static_cast<eng::RectTransform&>(g.transform());
  rt.anchorMin = {0, 0};
  rt.anchorMax = {1, 1};
  // With anchors on opposite corners, sizeDelta is the difference from the parent's size, so zero
  // means an exact fit.
  rt.sizeDelta = {0, 0};
  return g;
}

}  // namespace scenes::ui
