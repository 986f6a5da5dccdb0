#include "scenes/gameplay/feedback_bars.hpp"

#include <string>

#include "engine/rect_of.hpp"
#include "engine/ui/canvas.hpp"

namespace {

eng::GameObject& box(eng::SceneBuilder& b, const std::string& name, eng::GameObject& parent, eng::Rect r) {
  auto& g = b.create(name, &parent.transform(), true);
  auto& rt = eng::rectOf(g);
  rt.anchorMin = rt.anchorMax = {0, 0};
  rt.pivot = {0, 0};
  rt.anchoredPosition = {r.x, r.y};
  rt.sizeDelta = {r.width, r.height};
  return g;
}

template <class Bar>
Bar& bar(eng::SceneBuilder& b, const std::string& name, eng::GameObject& canvas, float x, eng::Color colour) {
  auto& root = box(b, name, canvas, {x, 1700, 380, 34});
  root.addComponent<eng::Image>().color = {0.1f, 0.06f, 0.16f, 0.55f};
  auto& fillObject = box(b, "Fill", root, {4, 4, 372, 26});
  auto& fill = fillObject.addComponent<eng::Image>();
  fill.color = colour;
  fill.type = eng::ImageType::Filled;
  fill.fillMethod = eng::FillMethod::Horizontal;
  fill.setFillAmount(0);
  fill.raycastTarget = false;
  auto& controller = root.addComponent<Bar>();
  controller.progressFill = &fill;
  return controller;
}

}  // namespace

OutfitFeedbackBars buildOutfitFeedbackBars(eng::SceneBuilder& b, eng::GameObject& canvas) {
  OutfitFeedbackBars bars;
  bars.player = &bar<PlayerOutfitFeedbackController>(b, "PlayerFeedback", canvas, 40, {1, 0.45f, 0.7f, 1});
  bars.npc = &bar<NpcOutfitFeedbackController>(b, "NpcFeedback", canvas, 660, {0.45f, 0.75f, 1, 1});
  return bars;
}
