/*
 * Wires the offer's two buttons. Accepting asks the ad bridge for a rewarded ad, whose callback
 * closes the offer and starts play in suggestion mode; declining only closes the offer.
 */
#include "catwalk/ui/tutorial_controller.hpp"

#include "catwalk/ui/ui_manager.hpp"
#include "core/player_data.hpp"
#include "services/ads/tev_ad_bridge.hpp"

void TutorialController::awake() {
  eng::Ref<TutorialController> self = this;
  btnUseCollection->onClick.add([self] { self->OnClickUseCollection(); });
  btnNoThank->onClick.add([self] { self->OnClickNoThanks(); });
}

void TutorialController::OnClickUseCollection() {
  eng::Ref<TutorialController> self = this;
  corvane::tev::TevAdBridge::instance->LoadAdRewarded([self] {
    self->gameObject().setActive(false);
    // Set before startToPlay, which reads it to show the avatar.
    PlayerData::isTutorial = true;
    UiManager::instance->startToPlay();
  });
}

void TutorialController::OnClickNoThanks() { gameObject().setActive(false); }
