// Cost of the tween pool: one frame of 64 000 running float tweens, and making and starting
// 64 000 of them (the frame that reads their start values included). Float tweens come in two
// forms: the field fast path tw::to(owner, field, ...) and getter/setter functions. The argument
// is the number of target objects the tweens are spread over. The baseline is the plain loop a
// hand-written game would run instead: out-quad on the same scattered fields, no pool, no checks.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "engine/testing/test_engine.hpp"
#include "engine/tween.hpp"

namespace {

constexpr int kTweens = 64000;

struct Values : eng::Component {
  std::vector<float> v;
};

// Targets share the tweens evenly, made target by target; each tween drives its own float. Each
// tween's owner and field are looked up once, so the timed loops do only the making.
struct Rig {
  explicit Rig(int targets) {
    const std::size_t perTarget = std::size_t((kTweens + targets - 1) / targets);
    for (int i = 0; i < targets; ++i) {
      auto& c = engine.createObject("T").addComponent<Values>();
      c.v.assign(perTarget, 0.f);
      owners.push_back(&c);
    }
    for (std::size_t i = 0; i < std::size_t(kTweens); ++i) {
      ownerOf.push_back(owners[i / perTarget]);
      fields.push_back(&ownerOf.back()->v[i % perTarget]);
    }
  }
  void make(bool functions, float duration) {
    for (std::size_t i = 0; i < std::size_t(kTweens); ++i) {
      Values& owner = *ownerOf[i];
      float* value = fields[i];
      if (functions) {
        eng::tw::to<float>(
            owner, [value] { return *value; }, [value](float x) { *value = x; }, 1.f, duration);
      } else {
        eng::tw::to(owner, *value, 1.f, duration);
      }
    }
  }
  eng::testing::TestEngine engine;
  std::vector<Values*> owners;
  std::vector<Values*> ownerOf;  // per tween
  std::vector<float*> fields;    // per tween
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
  // Warm, as a game is after its first screens: the pool has its slots and the targets have
  // started, so a repetition of a single iteration measures the making, not the first frame.
  rig.make(functions, 1000.f);
  rig.engine.runFrame();
  for (auto _ : state) {
    state.PauseTiming();
    tweens.killAll();  // frees the slots for reuse
    state.ResumeTiming();
    rig.make(functions, 1000.f);
    rig.engine.runFrame();
  }
  state.SetItemsProcessed(state.iterations() * kTweens);
}

// One field eased by hand: what a tween does per frame, and nothing else.
struct Plain {
  float* field;
  float from, to;
  float elapsed, rate;  // seconds in, 1 / duration
};

void plainFrame(std::vector<Plain>& tweens, float dt) {
  for (Plain& p : tweens) {
    p.elapsed += dt;
    const float t = std::min(p.elapsed * p.rate, 1.f);
    *p.field = p.from + (p.to - p.from) * (t * (2 - t));
  }
}

void plainMake(Rig& rig, std::vector<Plain>& tweens, float duration) {
  for (float* value : rig.fields) tweens.push_back({value, *value, 1.f, 0.f, 1.f / duration});
}

void BM_TweenBaseline64k(benchmark::State& state) {
  Rig rig(kTweens);
  std::vector<Plain> tweens;
  plainMake(rig, tweens, 1000.f);
  plainFrame(tweens, 1.f / 60);
  for (auto _ : state) {
    plainFrame(tweens, 1.f / 60);
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(rig.owners.front()->v.front());
  state.SetItemsProcessed(state.iterations() * kTweens);
}

void BM_TweenBaseline64kStart(benchmark::State& state) {
  Rig rig(kTweens);
  std::vector<Plain> tweens;
  tweens.reserve(kTweens);
  for (auto _ : state) {
    state.PauseTiming();
    tweens.clear();
    state.ResumeTiming();
    plainMake(rig, tweens, 1000.f);
    plainFrame(tweens, 1.f / 60);
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(rig.owners.front()->v.front());
  state.SetItemsProcessed(state.iterations() * kTweens);
}

void BM_Tween64kUpdate(benchmark::State& state) { update(state, false); }
void BM_Tween64kStart(benchmark::State& state) { start(state, false); }
void BM_Tween64kUpdateFunctions(benchmark::State& state) { update(state, true); }
void BM_Tween64kStartFunctions(benchmark::State& state) { start(state, true); }
BENCHMARK(BM_Tween64kUpdate)->Arg(1000)->Arg(kTweens)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Tween64kStart)->Arg(1000)->Arg(kTweens)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TweenBaseline64k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TweenBaseline64kStart)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Tween64kUpdateFunctions)->Arg(1000)->Arg(kTweens)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Tween64kStartFunctions)->Arg(1000)->Arg(kTweens)->Unit(benchmark::kMillisecond);

}  // namespace
