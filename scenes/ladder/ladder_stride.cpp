/*
 * Bobs the doll on the absolute value of a sine: up to 0.08 units in "Walk", 0.22 in "Win".
 */
#include "scenes/ladder/ladder_stride.hpp"

#include <cmath>

namespace scenes {

void LadderStride::update() {
  if (!animator || !doll) return;
  const std::string_view state = animator->currentState();
  const float dt = eng::current().time().delta();
  float lift = 0;
  if (state == "Walk") {
    phase_ += dt * 11.f;
    lift = 0.08f * std::fabs(std::sin(phase_));
  } else if (state == "Win") {
    phase_ += dt * 6.f;
    lift = 0.22f * std::fabs(std::sin(phase_));
  } else {
    // Resetting makes the next stride start from the ground.
    phase_ = 0;
  }
  doll->setLocalPosition({0, lift, 0});
}

}  // namespace scenes
