// The shop catalogue file.
#include "core/catalogue.hpp"
#include "fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::quietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  eng::LoadReport report;
  auto json = eng::JsonIn::parseText(fuzz::text(data, size), "catalogue.json", report);
  // Text that does not parse ends the run here, with its problems left in the report.
  if (!json) return 0;
  auto catalogue = DataShopSkinScriptable::FromJson(*json, "catalogue.json", report);
  if (catalogue) {
    // Loading alone would not exercise the lookup, so a catalogue that loaded is also asked for
    // four categories.
    for (auto category : {ItemCategory::SKIN, ItemCategory::HAT, ItemCategory::PET, ItemCategory::EMOJI}) {
      (void)catalogue->Items(category);
    }
  }
  return 0;
}
