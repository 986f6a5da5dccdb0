#pragma once
// What the game asks the operating system for directly.
#include <string>

namespace sdk::os {

struct BuildVersion {
  std::string baseOs, codename, release, incremental, securityPatch, sdk;
  int previewSdkInt = 0, sdkInt = 0;
};

class OsBridge {
public:
  virtual ~OsBridge() = default;
  // Throws std::runtime_error when the id cannot be had. Never log it.
  virtual std::string advertisingId() = 0;
  virtual std::string versionName() const = 0;
  virtual BuildVersion buildVersion() const = 0;
};

}  // namespace sdk::os
