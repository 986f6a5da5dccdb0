/*
 * Splits a score into three sign values, with about half in the middle.
 */
#include "catwalk/finish/sign_values.hpp"

std::array<int, 3> signValuesFor(const std::vector<int>& grades, int score, int a) {
  if (grades.size() == 3) return {grades[0], grades[1], grades[2]};
  const int s = score;
  int b = s / 2 - 1;  // truncates toward zero, also below 0
  const int c = s - a - b;
  int d, e;
  if (c < 10) {
    e = c;
    d = a;
  } else {
    e = 9;
    d = s - b - 9;
  }
  if (d >= 10) {
    b = (b + d - 9 < 9) ? b + d - 9 : 9;
    d = 9;
  }
  if (e < 0) {
    e = 0;
    if (b < 2) {
      d = d - 1;
    } else {
      b = b - 1;
    }
  }
  // Score 4 with a = 6 gets here as d 5, b 1, e 0; 6 exceeds 4, so first is 3.
  const int first = (b + e + d > s) ? s - e - b : d;
  return {first, b, e};
}
