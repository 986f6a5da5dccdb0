/*
 * Fills in the labels of a ladder block and of a character standing on it, passing names through
 * escapeRichText. In start a block names itself only when isPoint is off, and a character only
 * when isPlayer is on; the setters can overwrite the labels later.
 */
#include "levelend/ladder/block_controller.hpp"

#include "core/global_config.hpp"
#include "core/player_data.hpp"
#include "engine/ui/rich_text.hpp"

#include <stdexcept>

void BlockController::start() {
  if (!isPoint) SetTextName();
}

void BlockController::SetTextName(std::optional<std::string> name) {
  displayName = name ? std::move(*name) : GlobalConfig::Instance()->GetRdName();
  // Names are shown as written, markup included.
  if (textName) textName->text = eng::escapeRichText(displayName);
}

void BlockController::SetTextRank(const std::string& text) { rankCount->text = text; }

void BlockController::ShowEffect() {
  for (auto& effect : effectShow) effect->play();
  if (cameraShow) cameraShow->setActive(true);
}

void ShowPointController::start() {
  if (isPlayer) SetTextName();
}

void ShowPointController::SetTextName() {
  displayName = PlayerData::Name();
  textName->text = eng::escapeRichText(displayName);
}

void ShowPointController::SetTxtPoint(const std::string& text) { txt_Point->text = text; }

void ShowPointController::OffNameAndPoint() {
  // The name is hidden through its parent, so the plate goes with it; a label without a parent
  // throws before anything is hidden.
  eng::Transform* plate = textName->transform().parent();
  if (!plate) throw std::logic_error("ShowPointController: the name label \"" + textName->gameObject().name + "\" has no name plate");
  plate->gameObject().setActive(false);
  txt_Point->gameObject().setActive(false);
}
