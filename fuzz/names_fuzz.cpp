// The NPC name pool and map values file.
#include "core/catalogue.hpp"
#include "fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::quietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  eng::LoadReport report;
  auto json = eng::JsonIn::parseText(fuzz::text(data, size), "names.json", report);
  // The reader runs only on text that parsed, and its result is dropped because only an escaping
  // error matters here.
  if (json) (void)DataMapScriptable::FromJson(*json, "names.json", report);
  return 0;
}
