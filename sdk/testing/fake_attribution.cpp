/*
 * Records attribution calls and answers them through queued events, so a handler runs on delivery
 * and not inside start().
 */
#include "sdk/testing/fake_attribution.hpp"

namespace sdk::testing {

void FakeAttribution::init(std::string_view devKey, std::string_view appId) {
  record("init");
  devKey_ = devKey;
  appId_ = appId;
}

void FakeAttribution::start() {
  record("start");
  // The status is taken from the script at the call, not at delivery, so two starts held back
  // still get their statuses in call order.
  const int status = nextOr(startStatuses_, 200);
  queue("attribution requestResponse",
        [this, status] { raise("attribution requestResponse", requestResponse, std::string(kSender), status); });
}

void FakeAttribution::raiseInAppResponse(int status, std::string sender) {
  queue("attribution inAppResponse",
        [this, status, sender = std::move(sender)] { raise("attribution inAppResponse", inAppResponse, sender, status); });
}

void FakeAttribution::log(std::string_view methodName, std::string_view message) {
  record("log " + std::string(methodName));
  logs_.emplace_back(methodName, message);
}

}  // namespace sdk::testing
