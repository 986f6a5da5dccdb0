// The stage environments file: the catalogue's list and the stage looks read from it.
#include "catwalk/stage/stage_environments.hpp"
#include "fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::quietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  eng::LoadReport report;
  auto json = eng::JsonIn::parseText(fuzz::text(data, size), "environments.json", report);
  if (json) (void)StageEnvironments::FromJson(*json, "environments.json", report);
  return 0;
}
