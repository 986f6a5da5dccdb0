/*
 * Pairs each build index and scene name with the function that builds the scene. The builders are
 * passed, not called, so registering runs none of their code here.
 */
#include "scenes/registry.hpp"

#include "engine/engine.hpp"
#include "scenes/boot/boot_scene.hpp"
#include "scenes/bootstrap/bootstrap_scene.hpp"
#include "scenes/gameplay/gameplay_scene.hpp"
#include "scenes/home/home_screen.hpp"
#include "scenes/ladder/ladder_scene.hpp"
#include "scenes/shop/shop_scene.hpp"

namespace scenes {

void registerAll(eng::Scenes& s) {
  s.registerScene(kBootBuildIndex, kBootSceneName, buildBoot);
  s.registerScene(kBootstrapBuildIndex, kBootstrapSceneName, buildBootstrap);
  s.registerScene(kMainHomeBuildIndex, kMainHomeSceneName, buildHomeScreen);
  s.registerScene(kGamePlayBuildIndex, kGamePlaySceneName, buildGamePlay);
  s.registerScene(kMainShopBuildIndex, kMainShopSceneName, buildMainShop);
  // Index 5 and the name "AchievementRanking" both come from the ladder's own header.
  s.registerScene(kAchievementRankingBuildIndex, kAchievementRankingSceneName, buildAchievementRanking);
}

}  // namespace scenes
