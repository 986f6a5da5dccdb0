/*
 * Fills in the default build answers and serves the advertising id, as a value or as an exception.
 */
#include "sdk/testing/fake_os_bridge.hpp"

#include <stdexcept>

namespace sdk::testing {

FakeOsBridge::FakeOsBridge(eng::Engine& engine) : FakeBase(engine) {
  build_.codename = "REL";
  build_.release = "14";
  build_.sdk = "34";
  build_.sdkInt = 34;
}

std::string FakeOsBridge::advertisingId() {
  // Recorded before the throw, so a failed read still counts as a call.
  record("advertisingId");
  if (throws_) throw std::runtime_error("advertising id is not available (fake)");
  return id_;
}

}  // namespace sdk::testing
