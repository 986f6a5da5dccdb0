/*
 * Turns steady-clock readings and given seconds into whole microseconds for the clocks.
 */
#include "engine/time.hpp"

#include <cmath>

namespace eng {

std::int64_t SystemClock::nextRealDeltaUs() {
  auto now = std::chrono::steady_clock::now();
  if (first_) {
    first_ = false;
    last_ = now;
    return 16667;
  }
  auto d = std::chrono::duration_cast<std::chrono::microseconds>(now - last_).count();
  last_ = now;
  return d;
}

// Rounds to nearest: 1.0 / 60 gives 16667, where truncation would give 16666.
std::int64_t ManualClock::toUs(double seconds) { return std::llround(seconds * 1e6); }

}  // namespace eng
