// The settings file as the game opens it, then every value read back the way the game's readers do.
#include <string>

#include "engine/config.hpp"
#include "fuzz/fuzz_support.hpp"

namespace {

void readAll(const eng::Config& config, const nlohmann::json& node, const std::string& path) {
  if (!path.empty()) {
    (void)config.getString(path);
    (void)config.getInt(path);
    (void)config.getDouble(path);
    (void)config.getBool(path);
  }
  if (!node.is_object()) return;
  for (const auto& [key, value] : node.items()) readAll(config, value, path.empty() ? key : path + "." + key);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto& config = fuzz::engine().subsystem<eng::Config>();
  eng::LoadReport report;
  if (config.loadFile(fuzz::writeScratch(data, size, ".json"), report)) readAll(config, config.json(), "");
  (void)report.text();
  return 0;
}
