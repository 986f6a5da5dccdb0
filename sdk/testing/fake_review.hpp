#pragma once
// Review fake: each request and launch takes the next scripted outcome (success when none left).
#include <deque>
#include <optional>

#include "sdk/review/review.hpp"
#include "sdk/testing/fake_base.hpp"

namespace sdk::testing {

class FakeReview final : public review::Review, public FakeBase {
public:
  explicit FakeReview(eng::Engine& engine) : FakeBase(engine) {}
  std::shared_ptr<review::RequestOp> requestReviewFlow() override;
  std::shared_ptr<review::LaunchOp> launchReviewFlow(const review::ReviewInfo& info) override;

  // nullopt: success; a message: that error.
  void queueRequestOutcome(std::optional<std::string> error) { requests_.push_back(std::move(error)); }
  void queueLaunchOutcome(std::optional<std::string> error) { launches_.push_back(std::move(error)); }

private:
  std::deque<std::optional<std::string>> requests_, launches_;
  int issued_ = 0;
};

}  // namespace sdk::testing
