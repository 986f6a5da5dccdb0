/*
 * Writes attribution calls to the engine log and answers the first accepted start with one queued
 * status event. init has to come first, since start does nothing until it has run.
 */
#include "sdk/attribution/local_attribution.hpp"

namespace sdk::attribution {

void LocalAttribution::init(std::string_view devKey, std::string_view appId) {
  if (devKey.empty()) eng::log().warning("Attribution: init without a developer key");
  initialized_ = true;
  eng::log().info(std::string("Attribution: init (") + (appId.empty() ? "no app id" : "with app id") + ")");
}

void LocalAttribution::start() {
  if (!initialized_) {
    eng::log().warning("Attribution: start before init; ignored");
    return;
  }
  if (started_) {
    eng::log().warning("Attribution: start called again; ignored");
    return;
  }
  started_ = true;
  eng::log().info("Attribution: start");
  // Capturing this is sound because deliveries_ is a member: when the service is destroyed, the
  // state that the queued call checks goes with it.
  deliveries_.post("attribution requestResponse", [this] { raise("attribution requestResponse", requestResponse, std::string(kSender), 200); });
}

void LocalAttribution::log(std::string_view methodName, std::string_view message) {
  eng::log().info("Attribution: " + std::string(methodName) + ": " + std::string(message));
}

}  // namespace sdk::attribution
