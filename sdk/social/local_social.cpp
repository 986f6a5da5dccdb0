/*
 * Completes init in a queued delivery and counts app activations, which are ignored until that
 * delivery has run.
 */
#include "sdk/social/local_social.hpp"

namespace sdk::social {

void LocalSocial::init(std::function<void()> onComplete) {
  deliveries_.post("social init", [this, onComplete = std::move(onComplete)] {
    // Set before the callback, so onComplete can itself call activateApp().
    initialized_ = true;
    eng::log().info("Social: initialised (local stand-in)");
    call("social init callback", onComplete);
  });
}

void LocalSocial::activateApp() {
  if (!initialized_) {
    eng::log().warning("Social: activateApp before init completed; ignored");
    return;
  }
  ++activations_;
}

}  // namespace sdk::social
