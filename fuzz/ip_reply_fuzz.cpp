// The IP service's reply, cut to the address as API_Manager does.
#include <stdexcept>

#include "fuzz/fuzz_support.hpp"
#include "services/backend/api_manager.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::quietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  for (std::size_t dropAtEnd : {0u, 1u}) {
    try {
      (void)corvane::tev::API_Manager::ParseIpReply(fuzz::text(data, size), dropAtEnd);
    } catch (const std::out_of_range&) {
      // too short or without ':'
    }
  }
  return 0;
}
