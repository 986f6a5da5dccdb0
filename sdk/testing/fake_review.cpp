/*
 * Returns an operation object at once and settles it later in a queued callback, with the outcome
 * drawn from the script at the call.
 */
#include "sdk/testing/fake_review.hpp"

namespace sdk::testing {

using namespace sdk::review;

std::shared_ptr<RequestOp> FakeReview::requestReviewFlow() {
  record("requestReviewFlow");
  auto op = std::make_shared<RequestOp>();
  // T is spelled out because std::nullopt has its own type and would make the deduction conflict.
  auto error = nextOr<std::optional<std::string>>(requests_, std::nullopt);
  // The number rises for scripted failures too: after one failed request, the next token is
  // "fake-review-2".
  std::string token = "fake-review-" + std::to_string(++issued_);
  // The callback shares ownership of op, so it can settle even if the caller has dropped it.
  queue("review request", [op, error, token] {
    if (error) {
      op->fail(ReviewError{*error});
    } else {
      op->complete(ReviewInfo{token});
    }
  });
  return op;
}

std::shared_ptr<LaunchOp> FakeReview::launchReviewFlow(const ReviewInfo& info) {
  record("launchReviewFlow " + info.token);
  auto op = std::make_shared<LaunchOp>();
  auto error = nextOr<std::optional<std::string>>(launches_, std::nullopt);
  queue("review launch", [op, error] {
    if (error) {
      op->fail(ReviewError{*error});
    } else {
      op->complete(Launched{});
    }
  });
  return op;
}

}  // namespace sdk::testing
