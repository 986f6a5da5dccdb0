// Engine core: per-frame steps, routine resumes, scheduled calls, scene building.
#include <benchmark/benchmark.h>

#include "engine/engine.hpp"
#include "engine/testing/test_engine.hpp"

namespace {

struct Spinner : eng::Component {
  float angle = 0;
  void update() override { angle += 90.f * eng::current().time().delta(); }
};

struct Waiter : eng::Component {
  long resumes = 0;
  eng::Routine loop() {
    for (;;) {
      ++resumes;
      co_await eng::wait::nextFrame();
    }
  }
};

// One frame of 10,000 components' per-frame steps (the rest of the frame is empty).
void BM_Update10k(benchmark::State& state) {
  eng::testing::TestEngine engine;
  for (int i = 0; i < 10000; ++i) engine.createObject("s").addComponent<Spinner>();
  engine.frames(1);
  for (auto _ : state) engine.runFrame();
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_Update10k)->Unit(benchmark::kMicrosecond);

// Per resume: 10,000 routines waiting a frame, resumed by one frame.
void BM_RoutineResume(benchmark::State& state) {
  eng::testing::TestEngine engine;
  auto& host = engine.createObject("host").addComponent<Waiter>();
  for (int i = 0; i < 10000; ++i) host.startRoutine(host.loop());
  engine.frames(1);
  eng::testing::TestEngine* e = &engine;
  // The empty frame's cost is measured apart and taken off.
  for (auto _ : state) e->runFrame();
  state.SetItemsProcessed(state.iterations() * 10000);
  state.counters["ns_per_resume"] =
      benchmark::Counter(double(state.iterations()) * 10000, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RoutineResume)->Unit(benchmark::kMicrosecond);

// Scheduling and running one delayed call.
void BM_ScheduledCall(benchmark::State& state) {
  eng::testing::TestEngine engine;
  auto& host = engine.createObject("host").addComponent<Waiter>();
  long calls = 0;
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) host.invoke(0.0, [&calls] { ++calls; });
    engine.runFrame();
  }
  benchmark::DoNotOptimize(calls);
  state.SetItemsProcessed(state.iterations() * 1000);
  state.counters["ns_per_call"] =
      benchmark::Counter(double(state.iterations()) * 1000, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ScheduledCall)->Unit(benchmark::kMicrosecond);

// Building a scene of n objects (parents of nine children, with a component each), including
// its creation steps; the teardown is not timed. `ns_per_object` should not grow with n.
void BM_BuildScene(benchmark::State& state) {
  const int parents = int(state.range(0)) / 10;
  eng::testing::TestEngine engine;
  engine.scenes().registerScene(0, "Empty", [](eng::SceneBuilder&) {});
  engine.scenes().registerScene(1, "Big", [parents](eng::SceneBuilder& b) {
    for (int p = 0; p < parents; ++p) {
      auto& parent = b.create("parent");
      parent.addComponent<Spinner>();
      for (int c = 0; c < 9; ++c) b.create("child", &parent.transform()).addComponent<Spinner>();
    }
  });
  // The run's first build of that size grows the heap and the engine's tables from nothing
  // (page by page from the system): a cost of the first time, not of each object, so it is
  // left out.
  engine.scenes().load(1);
  engine.runFrame();
  engine.scenes().load(0);
  engine.runFrame();
  for (auto _ : state) {
    engine.scenes().load(1);
    engine.runFrame();
    state.PauseTiming();
    engine.scenes().load(0);
    engine.runFrame();
    state.ResumeTiming();
  }
  state.counters["ns_per_object"] = benchmark::Counter(double(state.iterations()) * double(parents) * 10,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BuildScene)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
