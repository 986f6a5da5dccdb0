// The ranking ladder of n blocks (the game ships 500), reached from the home screen as a won level
// reaches it: its build with the first frame, and one whole frame of it drawn in software at
// 540 × 960. The player stands on the same block at every size, so the picture is the same.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

#include "core/player_data.hpp"
#include "core/remote_config.hpp"
#include "engine/render/renderer.hpp"
#include "engine/sdl_platform.hpp"
#include "engine/testing/test_engine.hpp"
#include "engine/testing/test_support.hpp"
#include "levelend/ladder/block_manager.hpp"
#include "scenes/ladder/ladder_scene.hpp"
#include "scenes/registry.hpp"
#include "sdk/testing/fakes.hpp"

namespace {

struct LadderRig {
  std::unique_ptr<eng::SdlPlatform> platform;
  eng::testing::TestEngine engine;
  sdk::testing::Fakes fakes = sdk::testing::installFakes(engine);

  std::shared_ptr<scenes::LadderContent> content = std::make_shared<scenes::LadderContent>();

  explicit LadderRig(int blocks) {
    platform = eng::testing::headlessWindow(engine);
    scenes::registerAll(engine.scenes());
    engine.scenes().registerScene(90, "Empty", [](eng::SceneBuilder&) {});
    // The shipped scene with another block count, one point per block as it authors them.
    engine.scenes().registerScene(91, "SizedLadder", [this, blocks](eng::SceneBuilder& b) {
      scenes::buildAchievementRankingFrom(b, content);
      b.engine().findObjectOfType<RemoteConfig>(true)->limitArchivement = blocks;
      auto& points = b.engine().findObjectOfType<BlockManager>(true)->PointNPC;
      points.resize(std::size_t(blocks));
      for (std::size_t i = 0; i < points.size(); ++i) points[i] = int(i);
    });
    engine.scenes().load(0);
    waitFor("MainHome");
    if (!scenes::loadLadderContent(*content).ok()) throw std::runtime_error("the ladder's content does not load");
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
    engine.scenes().load("SizedLadder");
    engine.frames(1);
  }
  // Its pictures are drawn on worker threads: frames until the ladder says it is built, or the
  // figure would be that of an empty frame.
  bool waitBuilt(double seconds = 20) {
    return engine.runUntil(
        [&] {
          auto* ladder = engine.findObjectOfType<BlockManager>();
          return ladder && ladder->ready();
        },
        seconds, {.worker = true});
  }
  // Away to an empty scene, so a build times the ladder alone.
  void leave() {
    engine.scenes().load("Empty");
    engine.frames(1);
  }
};

void BM_BuildLadder(benchmark::State& state) {
  LadderRig rig(int(state.range(0)));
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
  state.counters["per_block"] = benchmark::Counter(double(state.iterations()) * double(state.range(0)),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BuildLadder)->Arg(500)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond);

void BM_DrawLadder(benchmark::State& state) {
  LadderRig rig(int(state.range(0)));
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
BENCHMARK(BM_DrawLadder)->Arg(500)->Arg(4000)->Unit(benchmark::kMillisecond);

}  // namespace
