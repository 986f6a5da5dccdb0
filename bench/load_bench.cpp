// Loading a level from the home screen: the Play button's request through the loader's async
// load to the first frame of "GamePlay" (the loader holds every load at least its minimum, which
// passes on the manual clock here, so the figure is the work). The first load of a run also reads
// and checks the game data and draws the level art; later loads reuse both.
#include <benchmark/benchmark.h>

#include <memory>

#include "catwalk/ui/ui_manager.hpp"
#include "engine/testing/test_engine.hpp"
#include "home/loading/level_loader.hpp"
#include "scenes/registry.hpp"
#include "sdk/testing/fakes.hpp"

namespace {

struct Game {
  eng::testing::TestEngine engine;
  sdk::testing::Fakes fakes = sdk::testing::installFakes(engine);

  Game() {
    scenes::registerAll(engine.scenes());
    engine.scenes().load(0);
    waitFor("MainHome");
  }
  void waitFor(std::string_view scene) {
    const bool reached = engine.runUntil(
        [&] { return engine.scenes().activeName() == scene && !engine.scenes().changePending(); }, 10);
    if (!reached) throw std::runtime_error("never reached " + std::string(scene));
  }
  // Play on the home screen until the level's first frame has run.
  void playFromHome() {
    LevelLoader::Instance()->LoadGame(false);
    waitFor("GamePlay");
    if (!UiManager::instance) throw std::runtime_error("GamePlay did not start");
  }
  void backHome() {
    LevelLoader::Instance()->LoadGame(true);
    waitFor("MainHome");
  }
};

// Later loads: the game data and art are already in this run.
void BM_LoadGamePlay(benchmark::State& state) {
  Game game;
  game.playFromHome();
  game.backHome();
  for (auto _ : state) {
    game.playFromHome();
    state.PauseTiming();
    game.backHome();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LoadGamePlay)->Unit(benchmark::kMillisecond);

// The first load of a run, with the game data read and checked and the level art drawn.
void BM_LoadGamePlayFirst(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto game = std::make_unique<Game>();
    state.ResumeTiming();
    game->playFromHome();
    state.PauseTiming();
    game.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LoadGamePlayFirst)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

namespace {

// The home screen built on its own in a fresh run (its art drawn), as the boot road first shows it.
void BM_BuildMainHomeFirst(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto engine = std::make_unique<eng::testing::TestEngine>();
    sdk::testing::installFakes(*engine);
    scenes::registerAll(engine->scenes());
    state.ResumeTiming();
    engine->scenes().load("MainHome");
    engine->frames(1);
    state.PauseTiming();
    engine.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BuildMainHomeFirst)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
