#pragma once
// In-app review: ask for a review flow, then launch it. Both are operations a routine can await.
#include <memory>
#include <optional>
#include <string>

#include "engine/waitable.hpp"

namespace sdk::review {

struct ReviewInfo {
  std::string token;
};
struct ReviewError {
  std::string message;
};
struct Launched {};

// Ready once it has a result or an error.
template <class T>
class ReviewOp final : public eng::Waitable {
public:
  bool ready() const override { return result_.has_value() || error_.has_value(); }
  bool failed() const { return error_.has_value(); }
  const T* result() const { return result_ ? &*result_ : nullptr; }
  const ReviewError* error() const { return error_ ? &*error_ : nullptr; }
  // Main thread, from a delivery; the first outcome wins.
  void complete(T value) {
    if (!ready()) result_ = std::move(value);
  }
  void fail(ReviewError error) {
    if (!ready()) error_ = std::move(error);
  }

private:
  std::optional<T> result_;
  std::optional<ReviewError> error_;
};
using RequestOp = ReviewOp<ReviewInfo>;
using LaunchOp = ReviewOp<Launched>;

class Review {
public:
  virtual ~Review() = default;
  virtual std::shared_ptr<RequestOp> requestReviewFlow() = 0;
  virtual std::shared_ptr<LaunchOp> launchReviewFlow(const ReviewInfo& info) = 0;
};

}  // namespace sdk::review
