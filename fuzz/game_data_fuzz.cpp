// The backend's game-data record, parsed and read as API_Manager does with a reply.
#include <stdexcept>

#include "engine/json_load.hpp"
#include "fuzz/fuzz_support.hpp"
#include "services/backend/global_game_data.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::quietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const nlohmann::json root = eng::parseJsonOrThrow(fuzz::text(data, size), "game data");
    corvane::tev::GlobalGameData record(root);
    (void)record.ToString();
  } catch (const std::invalid_argument&) {
    // not JSON, a number past its type or a member of the wrong kind, named in the message
  }
  return 0;
}
