/*
 * Builds the player's and the NPC's bars from one template: a track image, an inset fill that
 * starts at zero, and a controller that is handed that fill.
 */
#include "scenes/gameplay/feedback_bars.hpp"

#include <string>

#include "core/palette.hpp"
#include "engine/ui/ui_kit.hpp"

namespace {

namespace ui = eng::uikit;

template <class Bar>
Bar& bar(eng::SceneBuilder& b, const std::string& name, eng::GameObject& canvas, float x, eng::Color colour) {
  auto& root = ui::box(b, name, canvas, {x, 1700, 380, 34});
  ui::image(root, palette::kFeedbackTrack);
  // Inset by 4 units a side: 380 - 8 = 372 wide, 34 - 8 = 26 high.
  auto& fill = ui::image(ui::box(b, "Fill", root, {4, 4, 372, 26}), colour);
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
  bars.player = &bar<PlayerOutfitFeedbackController>(b, "PlayerFeedback", canvas, 40, palette::kPlayerFeedback);
  // Ends at 660 + 380 = 1040, which mirrors the player's 40-unit margin on the 1080-wide canvas.
  bars.npc = &bar<NpcOutfitFeedbackController>(b, "NpcFeedback", canvas, 660, palette::kRivalFeedback);
  return bars;
}
