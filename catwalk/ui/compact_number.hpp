#pragma once
// Short text of a count for labels: 999, 1.50 K, 25.00 K, 1.23 M, …; negatives get a leading "-".
#include <string>

std::string compactNumberText(long long value);
