// Cost of the tween pool: one frame of 64 000 running float tweens, and making and starting
// 64 000 of them (the frame that reads their start values included). Float tweens come in two
// forms: the field fast path tw::to(owner, field, ...) and getter/setter functions. The argument
// is the number of target objects the tweens are spread over.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/testing/test_engine.hpp"
#include "engine/tween.hpp"

namespace {

constexpr int kTweens = 64000;

struct Values : eng::Component {
  std::vector<float> v;
};

// Targets share the tweens evenly, made target by target; each tween drives its own float.
struct Rig {
  explicit Rig(int targets) : perTarget(std::size_t((kTweens + targets - 1) / targets)) {
    for (int i = 0; i < targets; ++i) {
      auto& c = engine.createObject("T").addComponent<Values>();
      c.v.assign(perTarget, 0.f);
      owners.push_back(&c);
    }
  }
  void make(bool functions, float duration) {
    for (std::size_t i = 0; i < std::size_t(kTweens); ++i) {
      Values& owner = *owners[i / perTarget];
      float* value = &owner.v[i % perTarget];
      if (functions) {
        eng::tw::to<float>(
            owner, [value] { return *value; }, [value](float x) { *value = x; }, 1.f, duration);
      } else {
        eng::tw::to(owner, *value, 1.f, duration);
      }
    }
  }
  eng::testing::TestEngine engine;
  std::size_t perTarget;
  std::vector<Values*> owners;
};

void update(benchmark::State& state, bool functions) {
  Rig rig(int(state.range(0)));
  rig.make(functions, 1000.f);
  rig.engine.frames(2);  // started and warm
  for (auto _ : state) {
    rig.engine.runFrame();
  }
  benchmark::DoNotOptimize(rig.owners.front()->v.front());
  state.SetItemsProcessed(state.iterations() * kTweens);
}

void start(benchmark::State& state, bool functions) {
  Rig rig(int(state.range(0)));
  auto& tweens = rig.engine.subsystem<eng::Tweens>();
  for (auto _ : state) {
    state.PauseTiming();
    tweens.killAll();  // frees the slots for reuse
    state.ResumeTiming();
    rig.make(functions, 1000.f);
    rig.engine.runFrame();
  }
  state.SetItemsProcessed(state.iterations() * kTweens);
}

void BM_Tween64kUpdate(benchmark::State& state) { update(state, false); }
void BM_Tween64kStart(benchmark::State& state) { start(state, false); }
void BM_Tween64kUpdateFunctions(benchmark::State& state) { update(state, true); }
void BM_Tween64kStartFunctions(benchmark::State& state) { start(state, true); }
BENCHMARK(BM_Tween64kUpdate)->Arg(1000)->Arg(kTweens)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Tween64kStart)->Arg(1000)->Arg(kTweens)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Tween64kUpdateFunctions)->Arg(1000)->Arg(kTweens)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Tween64kStartFunctions)->Arg(1000)->Arg(kTweens)->Unit(benchmark::kMillisecond);

}  // namespace
