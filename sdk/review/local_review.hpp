#pragma once
// Desktop stand-in: each step completes a frame later; there is no store page to show.
#include "sdk/delivery.hpp"
#include "sdk/review/review.hpp"

namespace sdk::review {

class LocalReview final : public Review {
public:
  explicit LocalReview(eng::Engine& engine) : deliveries_(engine) {}
  std::shared_ptr<RequestOp> requestReviewFlow() override;
  std::shared_ptr<LaunchOp> launchReviewFlow(const ReviewInfo& info) override;
  int launches() const { return launches_; }

private:
  Deliveries deliveries_;
  int requests_ = 0;
  int launches_ = 0;
};

}  // namespace sdk::review
