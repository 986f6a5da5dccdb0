/*
 * Offers the two ways out of a failed level. Replay goes through a rewarded ad and reloads the
 * active scene from the ad's callback; No-thanks loads home, after an interstitial once the shown
 * level is high enough. Neither path changes the stored progress.
 */
#include "levelend/game_over_panel.hpp"

#include <string>

#include "core/player_data.hpp"
#include "core/remote_config.hpp"
#include "engine/input.hpp"
#include "home/loading/level_loader.hpp"
#include "services/ads/tev_ad_bridge.hpp"

void GameOverPanel::awake() {
  btnReplay->onClick.add([self = eng::Ref<GameOverPanel>(this)] { self->OnReplay(); });
  btnNoThank->onClick.add([self = eng::Ref<GameOverPanel>(this)] { self->OnNoThank(); });
}

void GameOverPanel::onEnable() { startRoutine(ShowNoThanks()); }

eng::Routine GameOverPanel::ShowNoThanks() {
  co_await eng::wait::seconds(3);
  btnNoThank->gameObject().setActive(true);
}

void GameOverPanel::update() {
  // The key takes the button's path, rewarded ad included.
  if (eng::input().keyDown(eng::Key::N)) OnReplay();
}

void GameOverPanel::OnReplay() {
  corvane::tev::TevAdBridge::instance->LoadAdRewarded([] {
    // The stored level index has not moved: the same level starts again.
    eng::Scenes& scenes = eng::current().scenes();
    scenes.load(std::string(scenes.activeName()));
  });
}

void GameOverPanel::OnNoThank() {
  // A loss leaves LevelShow as it was: with a threshold of 5, failing level 4 shows no
  // interstitial.
  if (PlayerData::LevelShow() >= RemoteConfig::Instance()->levelStartShowInter) {
    corvane::tev::TevAdBridge::instance->LoadAdNormal(0);
  }
  LevelLoader::Instance()->LoadGame(true);
}

void GameOverPanel::Show(bool hideReplay) {
  // The replay button is set before the panel is activated, so it does not appear first and then
  // vanish.
  btnReplay->gameObject().setActive(!hideReplay);
  gameObject().setActive(true);
}
