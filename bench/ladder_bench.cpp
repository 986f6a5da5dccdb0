// The ranking ladder of 500 blocks, reached from the home screen as a won level reaches it: its
// build with the first frame, and one whole frame of it drawn in software at 540 × 960.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

#include "core/player_data.hpp"
#include "engine/render/renderer.hpp"
#include "engine/sdl_platform.hpp"
#include "engine/testing/test_engine.hpp"
#include "levelend/ladder/block_manager.hpp"
#include "scenes/ladder/ladder_scene.hpp"
#include "bench/bench_window.hpp"
#include "scenes/registry.hpp"
#include "sdk/testing/fakes.hpp"

namespace {

struct LadderRig {
  std::unique_ptr<eng::SdlPlatform> platform;
  eng::testing::TestEngine engine;
  sdk::testing::Fakes fakes = sdk::testing::installFakes(engine);

  LadderRig() {
    platform = bench::offscreenWindow(engine);
    scenes::registerAll(engine.scenes());
    engine.scenes().registerScene(90, "Empty", [](eng::SceneBuilder&) {});
    engine.scenes().load(0);
    waitFor("MainHome");
    eng::renderer().attach(*platform);
    engine.frames(2);  // the home screen's textures and text made
  }
  ~LadderRig() { eng::renderer().detach(); }

  void waitFor(std::string_view scene) {
    for (int i = 0; i < 600 && !(engine.scenes().activeName() == scene && !engine.scenes().changePending()); ++i) {
      engine.frames(1);
    }
    if (engine.scenes().activeName() != scene) throw std::runtime_error("never reached " + std::string(scene));
  }
  // A won level's stars on top of stored points mid-ladder: the player walks a few blocks.
  void openLadder() {
    PlayerData::NumberArchivement(185);
    PlayerData::LevelArchivementNumber(0);
    PlayerData::levelStarValue = 14;
    engine.scenes().load(scenes::kAchievementRankingSceneName);
    engine.frames(1);
  }
  // Its pictures are drawn on worker threads: frames until the ladder says it is built, or the
  // figure would be that of an empty frame.
  bool waitBuilt(double seconds = 20) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
      auto* ladder = engine.findObjectOfType<BlockManager>();
      if (ladder && ladder->ready()) return true;
      if (std::chrono::steady_clock::now() > end) return false;
      engine.frames(1);
    }
  }
  // Away to an empty scene, so a build times the ladder alone.
  void leave() {
    engine.scenes().load("Empty");
    engine.frames(1);
  }
};

void BM_BuildLadder(benchmark::State& state) {
  LadderRig rig;
  rig.openLadder();  // the content loaded and the ladder's pictures drawn once in the run
  if (!rig.waitBuilt()) {
    state.SkipWithError("the ladder was not built");
    return;
  }
  rig.leave();
  for (auto _ : state) {
    rig.openLadder();
    state.PauseTiming();
    auto* ladder = rig.engine.findObjectOfType<BlockManager>();
    if (!ladder || !ladder->ready()) state.SkipWithError("the ladder was not built");
    state.counters["objects"] = double(rig.engine.objectCount());
    rig.leave();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BuildLadder)->Unit(benchmark::kMillisecond);

void BM_DrawLadder(benchmark::State& state) {
  LadderRig rig;
  rig.openLadder();
  if (!rig.waitBuilt()) {
    state.SkipWithError("the ladder was not built");
    return;
  }
  rig.engine.advance(2.2);  // the count-up done, the player on its block
  // The draw step alone, so every iteration draws the same picture.
  eng::Renderer& renderer = eng::renderer();
  renderer.drawFrame();
  if (renderer.stats().worldItems == 0) {
    state.SkipWithError("nothing of the ladder is on screen");
    return;
  }
  for (auto _ : state) {
    renderer.drawFrame();
    renderer.present();
  }
  state.counters["world_items"] = eng::renderer().stats().worldItems;
  state.counters["draw_calls"] = eng::renderer().stats().drawCalls;
}
BENCHMARK(BM_DrawLadder)->Unit(benchmark::kMillisecond);

}  // namespace
