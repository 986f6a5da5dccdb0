/*
 * Fades a source's volume with a tween whose getter and setter test a Ref before touching the
 * source.
 */
#include "engine/audio/audio_tweens.hpp"

namespace eng::tw {

Tween volume(AudioSource& source, float to, float duration) {
  Ref<AudioSource> ref(source);
  return tw::to<float>(
      source, [ref] { return ref ? ref->volume() : 0.f; },
      [ref](float v) {
        if (ref) ref->setVolume(v);
      },
      to, duration);
}

}  // namespace eng::tw
