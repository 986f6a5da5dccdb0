/*
 * Turns a stored level index into a playable one and computes its successor, wrapping to 0.
 */
#include "core/level_index.hpp"

#include <cstdint>
#include <string>

#include "engine/log.hpp"

int ResolveLevelIndex(int stored, int levelCount) {
  if (stored < 0) {
    eng::log().error("levelsData: stored level index " + std::to_string(stored) + " is negative; playing level 0");
    return 0;
  }
  return stored >= levelCount ? 0 : stored;
}

int NextLevelIndex(int stored, int levelCount) {
  // Widened to 64 bits so that adding 1 to the largest int cannot overflow.
  std::int64_t next = std::int64_t(stored) + 1;
  return next < 0 || next >= levelCount ? 0 : int(next);
}
