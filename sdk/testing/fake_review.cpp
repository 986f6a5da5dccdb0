#include "sdk/testing/fake_review.hpp"

namespace sdk::testing {

using namespace sdk::review;

namespace {
std::optional<std::string> next(std::deque<std::optional<std::string>>& q) {
  if (q.empty()) return std::nullopt;
  auto out = std::move(q.front());
  q.pop_front();
  return out;
}
}  // namespace

std::shared_ptr<RequestOp> FakeReview::requestReviewFlow() {
  record("requestReviewFlow");
  auto op = std::make_shared<RequestOp>();
  auto error = next(requests_);
  std::string token = "fake-review-" + std::to_string(++issued_);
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
  auto error = next(launches_);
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
