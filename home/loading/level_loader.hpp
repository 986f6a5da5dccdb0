#pragma once
// Moves the game between its four scenes behind a loading panel with a progress bar. It sits on a
// persistent object, so its routines and panel outlive the scenes they replace.
#include <string_view>

#include "core/singleton_mono.hpp"
#include "engine/routine.hpp"
#include "home/loading/loading_controll.hpp"

class LevelLoader : public SingletonMono<LevelLoader> {
public:
  static constexpr std::string_view kHomeScene = "MainHome";
  static constexpr std::string_view kGameScene = "GamePlay";
  static constexpr std::string_view kShopScene = "MainShop";
  static constexpr std::string_view kArchivementScene = "AchievementRanking";
  // Lets the bar be seen filling instead of flashing by on a fast load, without holding the boot.
  static constexpr double kMinimumLoadSeconds = 0.1;

  // Set in the editor.
  eng::Ref<LoadingControll> loadingControll;

  void awake() override;
  // The home screen comes up through the loader's own first request.
  void start() override;

  // "MainHome" when toHome is true, "GamePlay" otherwise. Nothing stops a second request while
  // one is loading: each shows the panel and runs its own load.
  void LoadGame(bool toHome);
  void LoadShopScene();
  void LoadArchivement();

  eng::Routine LoadYourAsyncSceneHome();
  eng::Routine LoadYourAsyncScene();
  eng::Routine LoadYourAsyncSceneShop();
  eng::Routine LoadYourAsyncSceneArchivement();

private:
  void showPanel();
  eng::Routine loadScene(std::string scene, double holdSeconds);
};
