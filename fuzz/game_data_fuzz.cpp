// The backend's game-data record, parsed and read as API_Manager does with a reply.
#include <stdexcept>

#include "fuzz/fuzz_support.hpp"
#include "services/backend/global_game_data.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::quietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  nlohmann::json root;
  try {
    root = nlohmann::json::parse(fuzz::text(data, size));
  } catch (const nlohmann::json::parse_error&) {
    return 0;  // refused as "game data is not JSON"
  }
  try {
    corvane::tev::GlobalGameData record(root);
    (void)record.ToString();
  } catch (const std::invalid_argument&) {
    // a member of the wrong kind, named in the message
  }
  return 0;
}
