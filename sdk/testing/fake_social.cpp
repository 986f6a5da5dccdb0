/*
 * Marks social as initialized on delivery, just before the caller's callback, so that callback
 * already sees isInitialized() return true.
 */
#include "sdk/testing/fake_social.hpp"

namespace sdk::testing {

void FakeSocial::init(std::function<void()> onComplete) {
  record("init");
  if (!completes_) return;
  queue("social init", [this, onComplete = std::move(onComplete)] {
    initialized_ = true;
    call("social init callback", onComplete);
  });
}

void FakeSocial::activateApp() { record("activateApp"); }

}  // namespace sdk::testing
