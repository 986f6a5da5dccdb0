#pragma once
// The one generator of the game. Tests seed it or script the next results.
#include <cstdint>
#include <deque>
#include <initializer_list>

namespace eng {

class Random {
public:
  explicit Random(std::uint64_t seed = 0x5eed);
  void seed(std::uint64_t seed);

  // [min, max): the maximum is excluded; returns min when the range is empty.
  int range(int minInclusive, int maxExclusive);
  // [min, max]: both ends included.
  int rangeInclusive(int minInclusive, int maxInclusive);
  // [min, max]: both ends included.
  float range(float minInclusive, float maxInclusive);
  float value() { return range(0.f, 1.f); }

  // The next draws return these values, in order, whatever their form (clamped into the asked range).
  void script(std::initializer_list<double> values);
  void clearScript() { scripted_.clear(); }
  std::size_t scriptedLeft() const { return scripted_.size(); }

private:
  std::uint64_t next();
  bool popScripted(double& out);
  std::uint64_t s_[4]{};
  std::deque<double> scripted_;
};

}  // namespace eng
