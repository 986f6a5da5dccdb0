// One whole frame of a level mid-run, the way the player meets it: booted from build scene 0,
// Play on the home screen, both models walking slowly over a platform with the outfit picker open
// and its bar running. Update, routines, tweens and the software draw at 540 × 960 included.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "catwalk/characters/character.hpp"
#include "catwalk/picker/combine_ui_controller.hpp"
#include "catwalk/ui/ui_manager.hpp"
#include "engine/render/renderer.hpp"
#include "engine/sdl_platform.hpp"
#include "engine/testing/test_engine.hpp"
#include "engine/testing/test_support.hpp"
#include "engine/ui/button.hpp"
#include "home/loading/level_loader.hpp"
#include "home/ui/ui_home_manager.hpp"
#include "scenes/registry.hpp"
#include "sdk/testing/fakes.hpp"

namespace {

struct LevelRig {
  std::unique_ptr<eng::SdlPlatform> platform;
  eng::testing::TestEngine engine;
  sdk::testing::Fakes fakes = sdk::testing::installFakes(engine);

  LevelRig() {
    platform = eng::testing::headlessWindow(engine);
    eng::renderer().attach(*platform);
    scenes::registerAll(engine.scenes());
    engine.scenes().load(0);
    until([&] { return started("MainHome"); }, 10, "the home screen");
    nextLevel();
  }
  ~LevelRig() { eng::renderer().detach(); }

  bool started(std::string_view scene) {
    return engine.scenes().activeName() == scene && !engine.scenes().changePending();
  }
  // Level loads wait on worker threads, so the bound is real time, not a count of frames.
  void until(const std::function<bool()>& done, double seconds, const char* what) {
    if (!engine.runUntil(done, seconds, {.worker = true})) throw std::runtime_error(std::string("never reached ") + what);
  }
  static bool midPlatform() {
    if (!UiManager::instance || !UiManager::instance->combiSelectorUi->activeSelf()) return false;
    auto* picker = UiManager::instance->combiSelectorUi->getComponent<CombineUiController>();
    const float left = picker->fillTimeSprite->fillAmount();
    return Character::isWalking && !picker->isDecided && left > 0 && left < 1;
  }
  // A fresh level from the home screen's loader, up to its first platform.
  void nextLevel() {
    LevelLoader::Instance()->LoadGame(false);
    until([&] { return started("GamePlay") && UiManager::instance; }, 10, "GamePlay");
    until(midPlatform, 60, "a platform's picker");
  }
  // The next platform of this level (the bar left to run out), or of the next level.
  void nextPlatform() {
    for (int i = 0; i < 30 * 60 && !midPlatform(); ++i) {
      if (started("GamePlay") && UiManager::instance &&
          (UiManager::instance->completedLevelUi->activeSelf() || UiManager::instance->looseLevelUi->activeSelf())) {
        nextLevel();
        return;
      }
      engine.frames(1);
    }
    if (!midPlatform()) nextLevel();
  }
};

void BM_LevelFrame(benchmark::State& state) {
  LevelRig rig;
  long platforms = 1;
  for (auto _ : state) {
    rig.engine.frames(1);
    if (!LevelRig::midPlatform()) {
      state.PauseTiming();
      rig.nextPlatform();
      ++platforms;
      state.ResumeTiming();
    }
  }
  state.counters["platforms"] = double(platforms);
  state.counters["world_items"] = eng::renderer().stats().worldItems;
  state.counters["draw_calls"] = eng::renderer().stats().drawCalls;
  state.counters["objects"] = double(rig.engine.objectCount());
}
BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace
