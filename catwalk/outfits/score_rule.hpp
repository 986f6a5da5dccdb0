#pragma once
// The one score rule of both sides.
#include <cstddef>

// An applied item scores its grade value 0..9; a side scores the sum of its applied items, minus
// 10 once when four or more were applied.
int outfitScore(int totalScore, std::size_t appliedCount);
