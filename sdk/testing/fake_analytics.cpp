/*
 * Keeps each sent event twice, as a line in the call record and as a JSON record in events_, and
 * serves remote-config values to the game. Remote values change only when a queued delivery runs,
 * so pushing them and seeing them are separate moments. Until the first delivery, lookups answer
 * with the caller's default.
 */
#include "sdk/testing/fake_analytics.hpp"

#include "sdk/analytics/event_record.hpp"

namespace sdk::testing {

using namespace sdk::analytics;

void FakeAnalytics::initialize() {
  record("initialize");
  initialized_ = true;
  if (announceOnInit_) pushRemoteConfig(initial_);
}

std::string FakeAnalytics::remoteConfigValue(std::string_view key, std::string_view def) const {
  if (!ready_) return std::string(def);
  // The map's transparent comparator allows a lookup by string_view without building a string
  // first.
  auto it = values_.find(key);
  return it == values_.end() ? std::string(def) : it->second;
}

void FakeAnalytics::pushRemoteConfig(Values values) {
  queue("analytics remoteConfigUpdated", [this, values = std::move(values)] {
    // The values, the ready flag and the counter change before the event goes out, so a handler
    // that reads remoteConfigValue() gets the new set. The whole map is replaced: a key left out
    // of this push falls back to its default again.
    values_ = values;
    ready_ = true;
    ++updates_;
    raise("analytics remoteConfigUpdated", remoteConfigUpdated);
  });
}

void FakeAnalytics::sendAdEvent(AdAction action, AdType type, std::string_view sdkName, std::string_view placement) {
  record(std::string("sendAdEvent ") + toString(action) + " " + toString(type));
  events_.push_back(adEventRecord(action, type, sdkName, placement));
}

void FakeAnalytics::sendProgressionEvent(ProgressionStatus status, std::string_view name1, std::string_view name2) {
  record(std::string("sendProgressionEvent ") + toString(status) + " " + std::string(name1));
  events_.push_back(progressionRecord(status, name1, name2));
}

void FakeAnalytics::sendBusinessEvent(std::string_view currency, int amount, std::string_view itemType,
                                      std::string_view itemId, std::string_view cartType) {
  record("sendBusinessEvent " + std::string(itemType) + " " + std::string(itemId));
  events_.push_back(businessRecord(currency, amount, itemType, itemId, cartType));
}

void FakeAnalytics::sendDesignEvent(std::string_view name) {
  record("sendDesignEvent " + std::string(name));
  events_.push_back(designRecord(name));
}

std::vector<std::string> FakeAnalytics::designEvents() const {
  std::vector<std::string> out;
  for (const auto& e : events_) {
    if (e.value("category", "") == "design") out.push_back(e.value("name", ""));
  }
  return out;
}

}  // namespace sdk::testing
