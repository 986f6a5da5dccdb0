// The "ads_controller" remote-config value.
#include <stdexcept>

#include "fuzz/fuzz_support.hpp"
#include "services/ads/ad_switches.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::quietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    corvane::tev::AdSwitches::ReadAdFlagsFromJSON(fuzz::text(data, size));
  } catch (const std::invalid_argument&) {
    // refused, with the value named
  }
  return 0;
}
