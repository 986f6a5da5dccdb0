// The boot road on the real scenes: build scene 0 starts the analytics service and loads the
// bootstrap, whose loader brings up "MainHome" behind the loading panel; Play loads "GamePlay".
#include "tests/e2e/e2e_fixture.hpp"

#include <SDL.h>

#include "core/bootstrap/do_on_main_thread.hpp"
#include "home/audio/audio_manager.hpp"
#include "home/loading/level_loader.hpp"
#include "services/ads/tev_ad_bridge.hpp"
#include "services/ads/tev_ad_play.hpp"
#include "services/boot/game_analytics_init.hpp"

namespace {

using corvane::tev::TevAdBridge;
using corvane::tev::Tev_AdPlay;

class BootRoad : public e2e::Playthrough {};

TEST_F(BootRoad, BootLoadsTheBootstrapWhoseLoaderBringsUpTheHomeBehindTheLoadingPanel) {
  engine->scenes().load(0);
  engine->frames(1);
  EXPECT_EQ(engine->scenes().activeName(), "Boot");
  EXPECT_TRUE(fakes->analytics.initialized());
  engine->frames(1);
  ASSERT_EQ(engine->scenes().activeName(), "Bootstrap");

  // The panel covers the wait with a bar that shows progress below 1, for at least one frame.
  eng::GameObject* panel = bootstrapObject("LoadingPanel");
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->activeSelf());
  auto& loading = *panel->getComponent<LoadingControll>();
  std::vector<float> fills;
  ASSERT_TRUE(engine->runUntil([&] {
    if (panel->activeSelf()) fills.push_back(loading.fillLoading->fillAmount());
    return sceneStarted("MainHome");
  }, 3));
  ASSERT_FALSE(fills.empty());
  EXPECT_LT(fills.back(), 1.f);
  for (std::size_t i = 1; i < fills.size(); ++i) EXPECT_GE(fills[i], fills[i - 1]);
  engine->frames(1);
  EXPECT_FALSE(panel->activeSelf()) << "hidden once the home screen is ready";

  // What the bootstrap brought stays for every later scene.
  EXPECT_TRUE(corvane::tev::GameAnalyticsInit::instance);
  EXPECT_TRUE(LevelLoader::Instance());
  EXPECT_TRUE(DoOnMainThread::Instance());
  EXPECT_TRUE(AudioManager::Instance());
  EXPECT_TRUE(TevAdBridge::instance);
  EXPECT_TRUE(Tev_AdPlay::instance);
  EXPECT_FALSE(TevAdBridge::instance->displaymessage->activeSelf());
  EXPECT_EQ(exceptions(), 0);
}

TEST_F(BootRoad, TheBootstrapKeepsTheScreenAwakeThroughSdl) {
  attachWindow();
  platform->pollEvents(*engine);
  EXPECT_TRUE(SDL_IsScreenSaverEnabled()) << "the screen may sleep until the game says otherwise";
  bootToHome();
  platform->pollEvents(*engine);  // as every frame of the binary does
  EXPECT_FALSE(SDL_IsScreenSaverEnabled());
  eng::screen().setNeverSleep(false);
  platform->pollEvents(*engine);
  EXPECT_TRUE(SDL_IsScreenSaverEnabled());
}

TEST_F(BootRoad, PlayOnTheHomeScreenLoadsALevelAndTheBootstrapSurvivesIt) {
  bootToHome();
  AudioManager* audio = AudioManager::Instance().get();
  TevAdBridge* bridge = TevAdBridge::instance.get();
  const int loads = engine->scenes().loadCount();

  ASSERT_TRUE(engine->click(homePlayButton()));
  EXPECT_TRUE(bootstrapObject("LoadingPanel")->activeSelf());
  ASSERT_TRUE(engine->runUntil([&] { return sceneStarted("GamePlay"); }, 3));
  engine->frames(1);
  EXPECT_EQ(engine->scenes().loadCount(), loads + 1);
  EXPECT_FALSE(bootstrapObject("LoadingPanel")->activeSelf());
  EXPECT_EQ(AudioManager::Instance().get(), audio) << "the level's own player gives way to the persistent one";
  EXPECT_EQ(TevAdBridge::instance.get(), bridge);
  EXPECT_EQ(engine->findObjectsOfType<AudioManager>().size(), 1u);
  EXPECT_TRUE(ui().tapToPlay->activeSelf());
  EXPECT_EQ(GameManager::instance->currentGameState, GameManager::wait);
  EXPECT_EQ(exceptions(), 0);
}

}  // namespace
