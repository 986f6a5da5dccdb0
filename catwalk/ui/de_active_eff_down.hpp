#pragma once
// A one-shot particle effect that hides its object when the particles have finished.
#include "engine/audio/audio_source.hpp"
#include "engine/engine.hpp"
#include "engine/particles.hpp"

class DeActiveEffDown : public eng::Component {
public:
  eng::Ref<eng::ParticleSystem> effectParticle;
  eng::Ref<eng::AudioSource> audioSource;  // not used

  void awake() override;
  void PlayEff();
  eng::Routine StartCheckEndEff();
};
