// The house-ad stand-in's values ("ads.*") from a settings file.
#include "engine/config.hpp"
#include "fuzz/fuzz_support.hpp"
#include "sdk/ads/local_ads.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto& engine = fuzz::engine();
  auto& config = engine.subsystem<eng::Config>();
  eng::LoadReport report;
  if (!config.loadFile(fuzz::writeScratch(data, size, ".json"), report)) return 0;
  sdk::ads::LocalAds ads(engine);
  (void)ads.settings();
  return 0;
}
