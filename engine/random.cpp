/*
 * Generates repeatable pseudo-random numbers: one seed fills the four state words, and each draw
 * moves them on. The bounded draws take a queued scripted value first, in order and clamped to the
 * bounds, and such a value leaves the generator's state untouched.
 */
#include "engine/random.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/log.hpp"

namespace eng {

// Advances x through the reference, so repeated calls from seed() give different words.
static std::uint64_t splitmix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

Random::Random(std::uint64_t s) { seed(s); }

void Random::seed(std::uint64_t s) {
  for (auto& v : s_) v = splitmix(s);
}

std::uint64_t Random::next() {
  // xoshiro256**
  auto rotl = [](std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); };
  std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
  std::uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = rotl(s_[3], 45);
  return result;
}

bool Random::popScripted(double& out) {
  if (scripted_.empty()) return false;
  out = scripted_.front();
  scripted_.pop_front();
  return true;
}

void Random::script(std::initializer_list<double> values) { scripted_.insert(scripted_.end(), values); }

int Random::range(int minInclusive, int maxExclusive) {
  // An empty range uses up neither a scripted value nor a draw.
  if (maxExclusive <= minInclusive) return minInclusive;
  return rangeInclusive(minInclusive, maxExclusive - 1);
}

int Random::rangeInclusive(int lo, int hi) {
  if (hi < lo) std::swap(lo, hi);
  double s;
  if (popScripted(s)) {
    long long v = std::llround(s);
    if (v < lo || v > hi) {
      log().error("random: scripted value " + std::to_string(v) + " outside [" + std::to_string(lo) + ", " +
                  std::to_string(hi) + "], clamped");
    }
    return int(std::clamp<long long>(v, lo, hi));
  }
  // Widened before subtracting: the full int range has 2^32 values, which overflows 32 bits.
  std::uint64_t span = std::uint64_t(std::int64_t(hi) - std::int64_t(lo)) + 1;
  // Rejection keeps every value equally likely.
  std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  // limit is a multiple of span, so each remainder occurs equally often below it. In 8 bits with
  // span 10 it would be 255 - 5 = 250, and draws from 250 up are repeated.
  std::uint64_t r;
  do {
    r = next();
  } while (r >= limit);
  return int(std::int64_t(lo) + std::int64_t(r % span));
}

float Random::range(float lo, float hi) {
  double s;
  if (popScripted(s)) return std::clamp(float(s), std::min(lo, hi), std::max(lo, hi));
  // 24 random bits over [0, 2^24 - 1] / (2^24 - 1): both ends reachable.
  double u = double(next() >> 40) / double((1u << 24) - 1);
  return float(lo + (hi - lo) * u);
}

}  // namespace eng
