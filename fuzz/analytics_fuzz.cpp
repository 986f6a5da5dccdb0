// The analytics stand-in's remote-config file, read a frame after initialize as in the game.
#include "engine/config.hpp"
#include "fuzz/fuzz_support.hpp"
#include "sdk/analytics/local_analytics.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto& engine = fuzz::engine();
  const auto& file = fuzz::writeScratch(data, size, ".json");
  engine.subsystem<eng::Config>().set("analytics.remoteConfigFile", file.string());
  engine.subsystem<eng::Config>().set("analytics.eventsFile", file.string() + ".events");
  sdk::analytics::LocalAnalytics analytics(engine);
  analytics.initialize();
  engine.frames(2);
  (void)analytics.remoteConfigValue("ads_controller", "");
  return 0;
}
