/*
 * Collects actions under a mutex and runs them in batches in posting order.
 */
#include "engine/main_thread.hpp"

#include "engine/log.hpp"

namespace eng {

void MainThreadQueue::post(std::function<void()> action) {
  std::lock_guard lock(mutex_);
  queue_.push_back(std::move(action));
}

void MainThreadQueue::drain() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(mutex_);
    // Swapping empties the queue and lets actions run unlocked, so they may call post without
    // deadlocking.
    batch.swap(queue_);
  }
  for (auto& action : batch) guarded("main-thread delivery", action);
}

std::size_t MainThreadQueue::pending() const {
  std::lock_guard lock(mutex_);
  return queue_.size();
}

}  // namespace eng
