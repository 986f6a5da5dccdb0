#include "engine/audio/limiter.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/clip.hpp"

namespace eng::audio {

namespace {

double perFrame(double seconds) { return 1.0 - std::exp(-1.0 / (seconds * kSampleRate)); }

// Identity up to the knee, then a tanh curve that leaves it with slope 1 and flattens towards
// the ceiling, so what the gain missed is rounded instead of cut.
float soften(float x) {
  const float a = std::fabs(x);
  if (a <= Limiter::kKnee) return x;
  constexpr float room = Limiter::kCeiling - Limiter::kKnee;
  return std::copysign(Limiter::kKnee + room * std::tanh((a - Limiter::kKnee) / room), x);
}

}  // namespace

Limiter::Limiter()
    : attack_(perFrame(kAttackSeconds)),
      release_(perFrame(kReleaseSeconds)),
      holdFrames_(int(kHoldSeconds * kSampleRate)) {}

void Limiter::process(float* frames, int count) noexcept {
  for (int f = 0; f < count; ++f) {
    float& l = frames[2 * f];
    float& r = frames[2 * f + 1];
    const float peak = std::max(std::fabs(l), std::fabs(r));
    const double target = peak > kThreshold ? double(kThreshold) / peak : 1.0;
    if (target <= gain_) {
      gain_ += (target - gain_) * attack_;
      hold_ = holdFrames_;
    } else if (hold_ > 0) {
      --hold_;
    } else if (gain_ < 1.0) {
      gain_ += (target - gain_) * release_;
      if (gain_ > 0.9999) gain_ = 1.0;  // the last 0.001 dB: from here on the mix passes untouched
    }
    const float g = float(gain_);
    l = soften(l * g);
    r = soften(r * g);
  }
}

}  // namespace eng::audio
