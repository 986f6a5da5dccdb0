// A levels file: parsed and validated as the gameplay scene loads it (without drawing pictures).
#include <vector>

#include "catwalk/level/cards.hpp"
#include "fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::quietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  eng::LoadReport report;
  auto json = eng::JsonIn::parseText(fuzz::text(data, size), "levels.json", report);
  if (!json) return 0;
  std::vector<Cards> levels;
  (void)parseCards(*json, "levels.json", levels).text();
  return 0;
}
