/*
 * Drives the overlay's music, tier icons, progress fill and congratulation text. ShowCongrulation
 * and FillIcon check the tier against the editor lists first, so a tier without an entry changes
 * nothing. FillIcon switches one icon pair, while CheckFill sets the whole row from a fill share.
 */
#include "levelend/ladder/ui_controller.hpp"

#include <algorithm>

#include "core/checked_index.hpp"
#include "core/player_data.hpp"
#include "engine/ui/ui_tweens.hpp"
#include "home/audio/audio_manager.hpp"

void UIController::start() {
  if (PlayerData::IsSoundOn()) {
    AudioManager::Instance()->PlayMusic("Ranking");
  } else {
    AudioManager::Instance()->Pause("Ranking");
  }
}

void UIController::ShowCongrulation(int tier) {
  if (!indexInRange("UIController.stringCongrulations", tier, stringCongrulations.size())) return;
  textCongrulation->text = stringCongrulations[std::size_t(tier)];
  congrulation->setActive(true);
}

void UIController::FillIcon(int tier) {
  if (!indexInRange("UIController.iconOff", tier, iconOff.size()) ||
      !indexInRange("UIController.iconOn", tier, iconOn.size())) {
    return;
  }
  iconOff[std::size_t(tier)]->gameObject().setActive(false);
  iconOn[std::size_t(tier)]->gameObject().setActive(true);
}

void UIController::FillBar(float fillAmount, float duration) { eng::tw::fill(*imagefill, fillAmount, duration); }

void UIController::CheckFill(float fillAmount) {
  const int n = int(iconOff.size());
  for (int i = 0; i < n; ++i) {
    // Icon i lights once the fill reaches its share: with three icons the marks are 1/3, 2/3 and
    // 1, so a fill of 0.7 lights the first two.
    const bool lit = float(i + 1) / float(n) <= fillAmount;
    if (std::size_t(i) < iconOn.size()) iconOn[std::size_t(i)]->gameObject().setActive(lit);
    iconOff[std::size_t(i)]->gameObject().setActive(!lit);
  }
}

int UIController::iconCount() const { return int(std::min(iconOn.size(), iconOff.size())); }
