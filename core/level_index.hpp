#pragma once
// The level index under "CurrentLevelIndex": which level is played, and the one after a win.
#include <string_view>

inline constexpr std::string_view kCurrentLevelIndexKey = "CurrentLevelIndex";

// The level a stored index selects: itself when it names a level, else level 0. A negative
// index (never written by the game) is logged as an error; the stored value is left alone.
int ResolveLevelIndex(int stored, int levelCount);
// The index stored after a win: stored + 1, wrapping to 0 at levelCount (and for anything out of range).
int NextLevelIndex(int stored, int levelCount);
