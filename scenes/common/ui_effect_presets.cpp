/*
 * Adds a UIEffect to an object and sets whether it plays on activation.
 */
#include "scenes/common/ui_effect_presets.hpp"

UIEffect& addUIEffectPulse(eng::GameObject& object) {
  auto& fx = object.addComponent<UIEffect>();
  fx.playOnEnable = false;
  return fx;
}

UIEffect& addUIEffectPopIn(eng::GameObject& object, bool shake) {
  auto& fx = object.addComponent<UIEffect>();
  fx.playOnEnable = true;
  // The second step starts at 1.1, where the first ends, so the scale does not jump.
  fx.effects = {{eng::Ease::OutBack, 0.f, 1.1f, 0.25f}, {eng::Ease::InOutSine, 1.1f, 1.f, 0.12f}};
  fx.doShake = shake;
  fx.shakeP = {{0, 0, 12}, 0.45f, 8, 0.6f};
  return fx;
}
