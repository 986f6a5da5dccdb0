/*
 * Keeps one component across scenes and reports an activation from its awake and from each
 * unpause. LogActivateApp reports at once when the social SDK is ready, else from the callback it
 * gives to init.
 */
#include "services/sdk_init/meta_init.hpp"

#include <string>

#include "engine/log.hpp"
#include "sdk/services.hpp"

namespace corvane::tev {

namespace {

[[maybe_unused]] const bool kResetRegistered = (eng::registerStaticReset([] { MetaInit::instance = nullptr; }), true);

void activate(const std::string& who, bool resumed) {
  sdk::services().social().activateApp();
  eng::log().info(who + ": logging meta app event: resumed=" + (resumed ? "True" : "False"));
}

}  // namespace

void MetaInit::awake() {
  if (instance) {
    eng::current().destroy(gameObject());
    return;
  }
  instance = this;
  eng::current().dontDestroyOnLoad(gameObject());
  LogActivateApp(false);
}

void MetaInit::onApplicationPause(bool paused) {
  if (!paused) LogActivateApp(true);
}

void MetaInit::LogActivateApp(bool resumed) {
  eng::log().info("logging app activation");
  auto& social = sdk::services().social();
  // The name is built now and moved into the callback, which therefore never touches a component
  // that may be gone by then.
  std::string who = toString();
  if (!social.isInitialized()) {
    social.init([who = std::move(who), resumed] { activate(who, resumed); });
  } else {
    activate(who, resumed);
  }
}

}  // namespace corvane::tev
