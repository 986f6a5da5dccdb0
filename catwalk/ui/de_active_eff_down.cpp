/*
 * Reactivates the object and plays its particles, then a routine checks once a frame and
 * deactivates the object when they are no longer playing.
 */
#include "catwalk/ui/de_active_eff_down.hpp"

void DeActiveEffDown::awake() { effectParticle = gameObject().getComponent<eng::ParticleSystem>(); }

void DeActiveEffDown::PlayEff() {
  gameObject().setActive(true);
  effectParticle->play();
  startRoutine(StartCheckEndEff());
}

eng::Routine DeActiveEffDown::StartCheckEndEff() {
  for (;;) {
    if (!effectParticle->isPlaying()) {
      gameObject().setActive(false);
      co_return;
    }
    co_await eng::wait::nextFrame();
  }
}
