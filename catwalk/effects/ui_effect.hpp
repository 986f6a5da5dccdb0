#pragma once
// Gives a button, icon or panel a life of its own whenever it becomes active: an endless gentle
// pulse, or a scripted sequence of scale steps, optionally with a rotational shake and a buzz.
// Every setting comes from the scene.
#include <vector>

#include "engine/ease.hpp"
#include "engine/engine.hpp"
#include "engine/tween.hpp"

// One step of a scale sequence.
struct Effect {
  eng::Ease effect = eng::kDefaultEase;
  float startScale = 1;
  float endScale = 1;
  float duration = 0;  // seconds; 0 or less skips the step
};

// The settings of a rotational punch.
struct ShakeP {
  eng::Vec3 rot{};  // degrees per axis
  float duration = 0.5f;
  int vibrato = 10;
  float elasticity = 1;  // 0 … 1
};

class UIEffect : public eng::Component {
public:
  std::vector<Effect> effects;
  bool playOnEnable = false;  // false: pulse instead
  ShakeP shakeP;
  bool doShake = false;
  eng::Tween shakeTween;
  eng::Tween pulseTween;

  void onEnable() override;
  void onDisable() override;

  void Shake();
  void ResetLocalRotation();
  // Each call starts another run of the sequence; runs already going carry on.
  void PlayEffect();
  eng::Routine EffectCoroutine();
};
