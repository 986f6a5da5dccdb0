#include "catwalk/ui/compact_number.hpp"

#include <array>
#include <climits>
#include <string_view>

namespace {

// Suffix of each group of three digits: K, M, B, T, then aa … tt.
std::string suffixOf(int group) {
  static constexpr std::array<std::string_view, 4> named = {"K", "M", "B", "T"};
  if (group <= 4) return std::string(named[std::size_t(group - 1)]);
  const char letter = char('a' + (group - 5));
  return std::string(2, letter);
}

}  // namespace

std::string compactNumberText(long long value) {
  if (value < 0) {
    // Written through the magnitude; the most negative value has no positive twin, so step once.
    const unsigned long long magnitude = 0ull - static_cast<unsigned long long>(value);
    if (magnitude > static_cast<unsigned long long>(LLONG_MAX)) return "-" + compactNumberText(LLONG_MAX);
    return "-" + compactNumberText(static_cast<long long>(magnitude));
  }
  if (value < 1000) return std::to_string(value);
  int group = 0;
  long long scale = 1;
  while (value / scale >= 1000) {
    scale *= 1000;
    ++group;
  }
  // Whole and hundredths of value / 1000^group, truncated, in integers so 1.23 M never reads 1.22.
  const long long whole = value / scale;
  const long long hundredths = (value % scale) / (scale / 100);
  std::string text = std::to_string(whole) + ".";
  if (hundredths < 10) text += "0";
  text += std::to_string(hundredths) + " " + suffixOf(group);
  return text;
}
