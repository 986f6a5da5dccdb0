#pragma once
// What every SDK fake shares: a record of the calls made to it, and callbacks that either arrive
// on their own in a later frame or wait, in order, for the test's deliver().
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/delivery.hpp"

namespace sdk::testing {

// The next value of a test's script, used up in order; `otherwise` once the script is empty.
template <class T>
T nextOr(std::deque<T>& script, T otherwise) {
  if (script.empty()) return otherwise;
  T next = std::move(script.front());
  script.pop_front();
  return next;
}

class FakeBase {
public:
  explicit FakeBase(eng::Engine& engine) : deliveries_(engine) {}
  virtual ~FakeBase() = default;

  // Manual delivery holds callbacks until deliver(); switching it off sends the held ones on.
  void setManualDelivery(bool manual);
  bool manualDelivery() const { return manual_; }
  // Runs every held callback in order; callbacks queued while it runs wait for the next call.
  int deliver();
  // Runs the oldest held callback; false when none was held.
  bool deliverNext();
  std::size_t held() const { return held_.size(); }
  // Queued by the automatic mode and not yet run.
  std::size_t inFlight() const { return deliveries_.inFlight(); }

  // Calls as "name arg arg"; count() matches a whole call or its name.
  const std::vector<std::string>& calls() const { return calls_; }
  int count(std::string_view name) const;
  void clearCalls() { calls_.clear(); }

protected:
  void record(std::string call) { calls_.push_back(std::move(call)); }
  void queue(std::string where, std::function<void()> action);

private:
  Deliveries deliveries_;
  bool manual_ = false;
  std::deque<std::pair<std::string, std::function<void()>>> held_;
  std::vector<std::string> calls_;
};

}  // namespace sdk::testing
