#pragma once
// Analytics fake: events are kept in their JSON form (sdk/analytics/event_record.hpp); remote
// config updates are pushed by the test and arrive like any other callback.
#include <map>
#include <vector>

#include <nlohmann/json.hpp>

#include "sdk/analytics/analytics.hpp"
#include "sdk/testing/fake_base.hpp"

namespace sdk::testing {

class FakeAnalytics final : public analytics::Analytics, public FakeBase {
public:
  using Values = std::map<std::string, std::string, std::less<>>;
  explicit FakeAnalytics(eng::Engine& engine) : FakeBase(engine) {}

  void initialize() override;
  bool remoteConfigReady() const override { return ready_; }
  std::string remoteConfigValue(std::string_view key, std::string_view def) const override;
  void sendAdEvent(analytics::AdAction action, analytics::AdType type, std::string_view sdkName,
                   std::string_view placement) override;
  void sendProgressionEvent(analytics::ProgressionStatus status, std::string_view name1,
                            std::string_view name2 = {}) override;
  void sendBusinessEvent(std::string_view currency, int amount, std::string_view itemType, std::string_view itemId,
                         std::string_view cartType) override;
  void sendDesignEvent(std::string_view name) override;

  // initialize() announces these values (on by default; off leaves remote config unready).
  void setInitialRemoteConfig(Values values) { initial_ = std::move(values); }
  void setAnnounceOnInitialize(bool on) { announceOnInit_ = on; }
  // Queues an update: the values are swapped in and remoteConfigUpdated is raised on delivery.
  void pushRemoteConfig(Values values);

  bool initialized() const { return initialized_; }
  const std::vector<nlohmann::json>& events() const { return events_; }
  std::vector<std::string> designEvents() const;
  int updatesRaised() const { return updates_; }

private:
  bool initialized_ = false, ready_ = false, announceOnInit_ = true;
  Values initial_, values_;
  std::vector<nlohmann::json> events_;
  int updates_ = 0;
};

}  // namespace sdk::testing
