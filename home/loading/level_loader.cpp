/*
 * Runs scene changes as routines. Each request shows the loading panel and starts a routine that
 * loads its scene, copies the progress to the bar once a frame and hides the panel at the end.
 */
#include "home/loading/level_loader.hpp"

#include <string>

void LevelLoader::awake() {
  SingletonMono<LevelLoader>::awake();
  // An object already being destroyed must not change the scene system's shared setting.
  if (gameObject().dying()) return;
  eng::current().scenes().setAsyncMinimum(kMinimumLoadSeconds);
}

void LevelLoader::start() { LoadGame(true); }

void LevelLoader::LoadGame(bool toHome) {
  showPanel();
  startRoutine(toHome ? LoadYourAsyncSceneHome() : LoadYourAsyncScene());
}

void LevelLoader::LoadShopScene() {
  showPanel();
  startRoutine(LoadYourAsyncSceneShop());
}

void LevelLoader::LoadArchivement() {
  showPanel();
  startRoutine(LoadYourAsyncSceneArchivement());
}

eng::Routine LevelLoader::LoadYourAsyncSceneHome() { return loadScene(std::string(kHomeScene), 0); }
eng::Routine LevelLoader::LoadYourAsyncScene() { return loadScene(std::string(kGameScene), 0); }
eng::Routine LevelLoader::LoadYourAsyncSceneShop() { return loadScene(std::string(kShopScene), 0); }
// The ladder stays covered for a moment after it is ready.
eng::Routine LevelLoader::LoadYourAsyncSceneArchivement() { return loadScene(std::string(kArchivementScene), 1); }

void LevelLoader::showPanel() { loadingControll->gameObject().setActive(true); }

// The name is taken by value because the routine outlives the call that starts it; a reference
// could dangle after the first suspension.
eng::Routine LevelLoader::loadScene(std::string scene, double holdSeconds) {
  auto load = eng::current().scenes().loadAsync(scene);
  while (!load->done()) {
    loadingControll->fillLoading->setFillAmount(load->progress());
    co_await eng::wait::nextFrame();
  }
  if (holdSeconds > 0) co_await eng::wait::seconds(holdSeconds);
  loadingControll->gameObject().setActive(false);
}
