#pragma once
// Indexes taken from stored or authored data are checked where they are used: out of range, one
// error line names the array and the index, and the caller skips that step.
#include <cstddef>
#include <string_view>

bool indexInRange(std::string_view array, long long index, std::size_t size);
