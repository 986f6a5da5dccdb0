/*
 * Books a won level when the screen is enabled, then takes the player out through a single exit
 * step. Booking moves the stored level index and the shown level number on, so whatever runs
 * afterwards already sees the next level's number. The no-thanks button and the end of the coin
 * count-up both call OnNothanks, and flags kept for the panel's lifetime let booking and exit
 * happen once each.
 */
#include "levelend/game_complete_panel.hpp"

#include "catwalk/level/game_manager.hpp"
#include "catwalk/level/level_manager.hpp"
#include "catwalk/ui/ui_manager.hpp"
#include "core/game_constants.hpp"
#include "core/level_index.hpp"
#include "levelend/end_panel.hpp"
#include "core/player_data.hpp"
#include "core/remote_config.hpp"
#include "home/audio/audio_manager.hpp"
#include "home/loading/level_loader.hpp"
#include "services/ads/tev_ad_bridge.hpp"
#include "services/boot/analytic_helper.hpp"

namespace {
constexpr GameCompletePanel::AnalyticsHook kAnalyticHelper = &corvane::tev::AnalyticHelper::LogEvent;
// The hook hears of the first hundred levels only.
constexpr int kLastLoggedLevel = 100;
// The comma expression runs the registration during static initialisation; the reset puts the
// default hook back in place of a replaced one.
[[maybe_unused]] const bool kResetRegistered =
    (eng::registerStaticReset([] { GameCompletePanel::analyticsHook = kAnalyticHelper; }), true);
}  // namespace

GameCompletePanel::AnalyticsHook GameCompletePanel::analyticsHook = kAnalyticHelper;

void GameCompletePanel::awake() {
  btnNothanks->onClick.add([self = eng::Ref<GameCompletePanel>(this)] { self->OnNothanks(false); });
}

void GameCompletePanel::onEnable() {
  // Showing the screen again in the same level books nothing more.
  if (!winBooked_) bookWin();
  startRoutine(WaitShowBtn());
}

void GameCompletePanel::bookWin() {
  winBooked_ = true;
  eng::Settings& store = eng::current().settings();
  const int levelCount = int(LevelManager::instance->levelsData.size());
  store.setInt(kCurrentLevelIndexKey, NextLevelIndex(store.getInt(kCurrentLevelIndexKey, 0), levelCount));
  // Read before the raise below, so the event names the level just won: at 7 the event ends in 7
  // and 8 is stored.
  const int shown = PlayerData::LevelShow();
  if (shown <= kLastLoggedLevel) {
    eventParams.clear();
    analyticsHook(std::string(GameConstants::WIN_LEVEL_) + std::to_string(shown), eventParams);
  }
  PlayerData::LevelShow(shown + 1);
}

eng::Routine GameCompletePanel::WaitShowBtn() {
  co_await eng::wait::seconds(3);
  btnNothanks->gameObject().setActive(true);
}

eng::Routine GameCompletePanel::WaitEndGame() {
  co_await eng::wait::seconds(1);
  PlayerData::LevelShow(PlayerData::LevelShow() + 1);
  LevelLoader::Instance()->LoadGame(false);
}

void GameCompletePanel::onRewardClaimed(EndPanel& reward) {
  adWatched_ = true;
  reward_ = &reward;
}

void GameCompletePanel::OnNothanks(bool skipInterstitial) {
  // The button and the coin reward can both lead out; the first one does.
  if (exited_) return;
  // Set before anything is paid or loaded: a reward claimed after this point sees exited() and is
  // credited directly, without a count-up.
  exited_ = true;
  // Empty unless a zone was claimed. Paying here, ahead of any scene change, also stops a count-up
  // still running.
  if (EndPanel* reward = reward_.get()) reward->payOwed();
  if (adWatched_) skipInterstitial = true;
  AudioManager::Instance()->Pause("GamePlay");
  // With a bonus item the heart panel takes over, so neither the interstitial nor the load below
  // is reached.
  if (GameManager::instance->itemBonus) {
    UiManager::instance->ShowHeartPanel();
    return;
  }
  // The win has already raised LevelShow: with a threshold of 5, winning level 4 shows the
  // interstitial.
  if (!skipInterstitial && PlayerData::LevelShow() >= RemoteConfig::Instance()->levelStartShowInter) {
    corvane::tev::TevAdBridge::instance->LoadAdNormal(0);
  }
  LevelLoader::Instance()->LoadGame(true);
}
