#include "catwalk/effects/ui_effect.hpp"

#include "core/player_data.hpp"
#include "engine/platform.hpp"

void UIEffect::onEnable() {
  if (doShake) Shake();
  if (playOnEnable) {
    PlayEffect();
    return;
  }
  pulseTween.kill(false);
  transform().setLocalScale({1, 1, 1});
  pulseTween = eng::tw::scale(transform(), 0.85f, 0.55f).delay(0.1f).loops(-1, eng::LoopType::Yoyo);
}

void UIEffect::onDisable() {
  pulseTween.kill(false);
  pulseTween = {};
}

void UIEffect::ResetLocalRotation() { transform().setLocalRotation(eng::Quat::identity()); }

void UIEffect::Shake() {
  ResetLocalRotation();
  if (!enabled()) return;
  shakeTween.kill(false);
  shakeTween = eng::tw::punchRotation(transform(), shakeP.rot, shakeP.duration, shakeP.vibrato, shakeP.elasticity)
                   .onComplete([self = eng::Ref<UIEffect>(this)] {
                     if (self) self->ResetLocalRotation();
                   });
  // The buzz follows the player's vibration switch like every other one.
  if (PlayerData::IsVibrateOn()) eng::device().vibrate();
}

void UIEffect::PlayEffect() { startRoutine(EffectCoroutine()); }

eng::Routine UIEffect::EffectCoroutine() {
  // Copied: the list may be edited while a run is going.
  const std::vector<Effect> steps = effects;
  for (const Effect& step : steps) {
    if (step.duration > 0) {
      transform().setLocalScale({step.startScale, step.startScale, step.startScale});
      // The scale runs on real time so a paused game still shows it; the pacing is game time.
      eng::tw::scale(transform(), step.endScale, step.duration).ease(step.effect).independentOfTimeScale();
      co_await eng::wait::seconds(step.duration);
    }
    co_await eng::wait::nextFrame();
  }
}
