// The sounds list (manifest).
#include <vector>

#include "fuzz/fuzz_support.hpp"
#include "home/audio/sound_list.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::quietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  eng::LoadReport report;
  auto json = eng::JsonIn::parseText(fuzz::text(data, size), "sounds.json", report);
  if (!json) return 0;
  std::vector<Sound> sounds;
  (void)parseSoundList(*json, "sounds.json", sounds);
  return 0;
}
