/*
 * Returns the summed grades, less 10 from the fourth item on.
 */
#include "catwalk/outfits/score_rule.hpp"

// Grades 9, 8 and 7 give 24; a fourth grade of 6 gives 30 - 10 = 20.
int outfitScore(int totalScore, std::size_t appliedCount) { return appliedCount < 4 ? totalScore : totalScore - 10; }
