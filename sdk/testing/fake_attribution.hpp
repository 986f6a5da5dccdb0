#pragma once
// Attribution fake: start() answers with the next scripted status (200 when none is left).
#include <deque>
#include <utility>
#include <vector>

#include "sdk/attribution/attribution.hpp"
#include "sdk/testing/fake_base.hpp"

namespace sdk::testing {

class FakeAttribution final : public attribution::Attribution, public FakeBase {
public:
  static constexpr const char* kSender = "FakeAttribution";
  explicit FakeAttribution(eng::Engine& engine) : FakeBase(engine) {}

  void init(std::string_view devKey, std::string_view appId = {}) override;
  void start() override;
  void log(std::string_view methodName, std::string_view message) override;

  void queueStartStatus(int status) { startStatuses_.push_back(status); }
  // Queues an inAppResponse as if the SDK sent one.
  void raiseInAppResponse(int status, std::string sender = kSender);

  // Kept for assertions only; the fake never logs it.
  const std::string& devKey() const { return devKey_; }
  const std::string& appId() const { return appId_; }
  const std::vector<std::pair<std::string, std::string>>& logs() const { return logs_; }

private:
  std::string devKey_, appId_;
  std::deque<int> startStatuses_;
  std::vector<std::pair<std::string, std::string>> logs_;
};

}  // namespace sdk::testing
