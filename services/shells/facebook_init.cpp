/*
 * Adds InitializeFacebook to onInitialized after the singleton base's awake has run.
 */
#include "services/shells/facebook_init.hpp"

namespace corvane::tev {

void FacebookInit::awake() {
  SingletonMono<FacebookInit>::awake();
  onInitialized.add([this] { InitializeFacebook(); });
}

}  // namespace corvane::tev
