// The sounds list (manifest).
#include <vector>

#include "fuzz/fuzz_support.hpp"
#include "home/audio/sound_list.hpp"

// The list checks each clip against the engine's asset folder, so it needs an engine.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  (void)fuzz::engine();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  (void)fuzz::engine();
  eng::LoadReport report;
  auto json = eng::JsonIn::parseText(fuzz::text(data, size), "sounds.json", report);
  if (!json) return 0;
  std::vector<Sound> sounds;
  (void)parseSoundList(*json, "sounds.json", sounds);
  return 0;
}
