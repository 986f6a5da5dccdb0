#pragma once
// OS bridge fake: fixed answers the test can change, and a switch that makes the id read throw.
#include "sdk/os/os_bridge.hpp"
#include "sdk/testing/fake_base.hpp"

namespace sdk::testing {

class FakeOsBridge final : public os::OsBridge, public FakeBase {
public:
  explicit FakeOsBridge(eng::Engine& engine);
  std::string advertisingId() override;
  std::string versionName() const override { return versionName_; }
  os::BuildVersion buildVersion() const override { return build_; }

  void setAdvertisingId(std::string id) { id_ = std::move(id); }
  void setAdvertisingIdThrows(bool on) { throws_ = on; }
  void setVersionName(std::string v) { versionName_ = std::move(v); }
  void setBuildVersion(os::BuildVersion v) { build_ = std::move(v); }

private:
  std::string id_ = "00000000-0000-4000-8000-000000000000";
  std::string versionName_ = "1.0.0";
  os::BuildVersion build_;
  bool throws_ = false;
};

}  // namespace sdk::testing
