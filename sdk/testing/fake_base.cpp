/*
 * Sends each fake's callbacks either to the engine's deliveries or to a held queue that the test
 * drains, and counts recorded calls.
 */
#include "sdk/testing/fake_base.hpp"

namespace sdk::testing {

void FakeBase::setManualDelivery(bool manual) {
  manual_ = manual;
  if (manual) return;
  auto held = std::move(held_);
  held_.clear();
  for (auto& [where, action] : held) deliveries_.post(std::move(where), std::move(action));
}

void FakeBase::queue(std::string where, std::function<void()> action) {
  if (manual_) {
    held_.emplace_back(std::move(where), std::move(action));
  } else {
    deliveries_.post(std::move(where), std::move(action));
  }
}

int FakeBase::deliver() {
  // Moved out first, because an action may call queue() and append to held_ while this loop is
  // still iterating.
  auto batch = std::move(held_);
  held_.clear();
  for (auto& [where, action] : batch) eng::guarded(where, action);
  return int(batch.size());
}

bool FakeBase::deliverNext() {
  if (held_.empty()) return false;
  auto next = std::move(held_.front());
  // Removed before it runs, so an action that itself calls deliverNext() gets the following entry,
  // not itself again.
  held_.pop_front();
  eng::guarded(next.first, next.second);
  return true;
}

int FakeBase::count(std::string_view name) const {
  int n = 0;
  for (const auto& c : calls_) {
    // The space check stops prefix matches: "preset" counts "preset x", but "init" does not count
    // "initialize".
    if (c == name || (c.size() > name.size() && c.compare(0, name.size(), name) == 0 && c[name.size()] == ' ')) ++n;
  }
  return n;
}

}  // namespace sdk::testing
