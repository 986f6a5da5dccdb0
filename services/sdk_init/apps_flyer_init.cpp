/*
 * Keeps the first component across scene changes and lets it start the attribution SDK; a later
 * one destroys its own game object in awake. Both response handlers are added before init and
 * start, so an early response is logged too.
 */
#include "services/sdk_init/apps_flyer_init.hpp"

#include "engine/config.hpp"
#include "sdk/services.hpp"

namespace corvane::tev {

namespace {

[[maybe_unused]] const bool kResetRegistered =
    (eng::registerStaticReset([] { AppsFlyerInit::instance = nullptr; }), true);

void logStatus(int statusCode) {
  sdk::services().attribution().log("AppsFlyerOnRequestResponse", " status code " + std::to_string(statusCode));
}

}  // namespace

void AppsFlyerInit::AppsFlyerOnRequestResponse(const std::string& /*sender*/, int statusCode) { logStatus(statusCode); }

void AppsFlyerInit::awake() {
  if (instance) {
    eng::current().destroy(gameObject());
    return;
  }
  instance = this;
  eng::current().dontDestroyOnLoad(gameObject());
}

void AppsFlyerInit::start() {
  auto& attribution = sdk::services().attribution();
  eng::Ref<AppsFlyerInit> self = this;
  // Holds a Ref instead of a bare this and checks it on each response, so one that arrives after
  // the component is gone is dropped.
  attribution.requestResponse.add([self](const std::string& sender, int status) {
    if (AppsFlyerInit* live = self.get()) live->AppsFlyerOnRequestResponse(sender, status);
  });
  attribution.inAppResponse.add([](const std::string&, int status) { logStatus(status); });
  if (devKey.empty()) devKey = eng::config().getString(kAttributionDevKeySetting);
  attribution.init(devKey);
  attribution.start();
}

}  // namespace corvane::tev
