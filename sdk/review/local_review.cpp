/*
 * Answers both review steps with operations that are still pending when returned and are settled
 * in a later delivery, so callers must wait on them before reading a result.
 */
#include "sdk/review/local_review.hpp"

namespace sdk::review {

std::shared_ptr<RequestOp> LocalReview::requestReviewFlow() {
  auto op = std::make_shared<RequestOp>();
  std::string token = "local-review-" + std::to_string(++requests_);
  deliveries_.post("review request", [op, token] { op->complete(ReviewInfo{token}); });
  return op;
}

std::shared_ptr<LaunchOp> LocalReview::launchReviewFlow(const ReviewInfo& info) {
  auto op = std::make_shared<LaunchOp>();
  if (info.token.empty()) {
    deliveries_.post("review launch", [op] { op->fail(ReviewError{"launchReviewFlow needs the info of a completed request"}); });
    return op;
  }
  deliveries_.post("review launch", [this, op] {
    // Counted at delivery, so launches() does not change during the launchReviewFlow() call
    // itself.
    ++launches_;
    eng::log().info("Review: review flow shown (local stand-in)");
    op->complete(Launched{});
  });
  return op;
}

}  // namespace sdk::review
