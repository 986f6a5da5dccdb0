/*
 * Counts the level's stars onto the ladder points and then stores them. Begin() waits, checks that
 * the ladder is ready and starts the count, which feeds the block manager a new total each frame
 * and tells it when the count is over. The other methods are thin steps that pass tiers and the
 * bar's fill on to the UI controller or lead home.
 */
#include "levelend/ladder/archivement_manager.hpp"

#include "core/player_data.hpp"
#include "engine/ui/ui_tweens.hpp"
#include "home/audio/audio_manager.hpp"
#include "home/loading/level_loader.hpp"
#include "levelend/ladder/block_manager.hpp"
#include "levelend/ladder/ui_controller.hpp"
#include "levelend/reward_rules.hpp"

void ArchivementManager::start() { startRoutine(Begin()); }

eng::Routine ArchivementManager::Begin() {
  btnNewBattle->onClick.add([self = eng::Ref<ArchivementManager>(this)] { self->OnClickBattle(); });
  co_await eng::wait::seconds(1);
  if (!blockManager->ready()) {
    // No ladder to climb (its data was refused): the way home stays open.
    ShowBtnBattle();
    co_return;
  }
  const float points = float(PlayerData::NumberArchivement());
  // With 480 stored points and 3 stars the count runs from 480 to 483.
  startRoutine(ShowTextArchivement(points, points + float(PlayerData::levelStarValue), 1));
}

eng::Routine ArchivementManager::ShowTextArchivement(float startValue, float endValue, float time) {
  countProgress = 0;
  countRate = 1 / time;
  while (countProgress < 1) {
    countProgress += eng::current().time().delta() * countRate;
    countValue = countUpValue(startValue, endValue, countProgress);
    // Despite the method's name, it is given the running total, cut to a whole number (481.7 gives
    // 481), not an increment.
    blockManager->AddPoint(int(countValue));
    co_await eng::wait::nextFrame();
  }
  // Called while the stored total is still the old one; the stars are added to it just after.
  blockManager->AddPointFinish();
  // Stored as soon as the count ends, before the walk: leaving early keeps the points.
  PlayerData::NumberArchivement(PlayerData::NumberArchivement() + PlayerData::levelStarValue);
  // Reads the total again after the store, so the new stars are included: 350 points fill 350 /
  // 500 = 0.7 of the bar.
  FillBarStar(float(PlayerData::NumberArchivement()) / kBarPoints);
}

void ArchivementManager::ShowCongrulation(int tier) {
  uIController->ShowCongrulation(tier);
  uIController->FillIcon(tier);
}

void ArchivementManager::FillIconGlory(int tier) { uIController->FillIcon(tier); }

void ArchivementManager::FillBarStar(float fillAmount) { eng::tw::fill(*uIController->imagefill, fillAmount, 0); }

void ArchivementManager::ShowBtnBattle() { btnNewBattle->gameObject().setActive(true); }

void ArchivementManager::OnClickBattle() {
  AudioManager::Instance()->Pause("Ranking");
  LevelLoader::Instance()->LoadGame(true);
}
