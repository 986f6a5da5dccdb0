#pragma once
// Volume fades of audio sources.
#include "engine/audio/audio_source.hpp"
#include "engine/tween.hpp"

namespace eng::tw {

Tween volume(AudioSource& source, float to, float duration);

}  // namespace eng::tw
