#pragma once
// The three judges' sign values of a character's turn.
#include <array>
#include <vector>

// Exactly three recorded grades are shown as they are; otherwise three values are derived that
// add up to `score` where the 0..9 scale allows, from `a`, the draw of 5, 6 or 7.
std::array<int, 3> signValuesFor(const std::vector<int>& grades, int score, int a);
