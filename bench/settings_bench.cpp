// Cost of one durable write and one read through the game's settings front on the real store.
#include <benchmark/benchmark.h>
#include <string>

#include "engine/settings.hpp"
#include "engine/testing/test_support.hpp"

namespace {

void BM_SettingsWriteRead(benchmark::State& state) {
  const eng::testing::TempDir dir("catwalk-bench-settings");
  {
    eng::Settings settings(eng::openSqliteSettings((dir / "settings.db").string()));
    int coins = 0;
    for (auto _ : state) {
      settings.setInt("COINS", ++coins);
      benchmark::DoNotOptimize(settings.getInt("COINS"));
    }
    state.SetItemsProcessed(state.iterations());
  }
}
BENCHMARK(BM_SettingsWriteRead)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
