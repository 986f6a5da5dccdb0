#pragma once
// Work handed to the main thread from any thread; drained once per frame in the delivery step.
#include <functional>
#include <mutex>
#include <vector>

namespace eng {

class MainThreadQueue {
public:
  void post(std::function<void()> action);
  // Runs every action queued before the call, each guarded; actions queued while draining
  // wait for the next drain.
  void drain();
  std::size_t pending() const;

private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> queue_;
};

}  // namespace eng
