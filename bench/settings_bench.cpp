// Cost of one durable write and one read through the game's settings front on the real store.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/settings.hpp"

namespace {

void BM_SettingsWriteRead(benchmark::State& state) {
  char name[] = "/tmp/catwalk-bench-settings-XXXXXX";
  if (!::mkdtemp(name)) {
    state.SkipWithError("mkdtemp failed");
    return;
  }
  const std::filesystem::path dir = name;
  {
    eng::Settings settings(eng::openSqliteSettings((dir / "settings.db").string()));
    int coins = 0;
    for (auto _ : state) {
      settings.setInt("COINS", ++coins);
      benchmark::DoNotOptimize(settings.getInt("COINS"));
    }
    state.SetItemsProcessed(state.iterations());
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_SettingsWriteRead)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
