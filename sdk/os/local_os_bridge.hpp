#pragma once
// Desktop stand-in. The advertising id is a random UUID made on the first read and kept in the
// data folder, so it stays the same for an install. "os.advertisingIdFails" makes reads throw.
#include <filesystem>
#include <optional>

#include "engine/engine.hpp"
#include "sdk/os/os_bridge.hpp"

namespace sdk::os {

class LocalOsBridge final : public OsBridge {
public:
  static constexpr const char* kIdFile = "advertising_id";
  explicit LocalOsBridge(eng::Engine& engine) : engine_(engine) {}
  std::string advertisingId() override;
  std::string versionName() const override;
  BuildVersion buildVersion() const override;

  static std::string makeUuidV4();
  static bool isUuid(std::string_view text);

private:
  eng::Engine& engine_;
  std::string sessionId_;  // used when there is no data folder
};

}  // namespace sdk::os
