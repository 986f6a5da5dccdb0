/*
 * Plays and pauses sounds by name through one audio source per list entry. The sources are made
 * once, at start or at the first play or pause if that comes sooner. Later calls look the entry
 * up, vary its volume and pitch, and drive its source.
 */
#include "home/audio/audio_manager.hpp"

#include <string>

#include "core/player_data.hpp"

void AudioManager::start() { makeSources(); }

void AudioManager::makeSources() {
  // The list must be complete before the first call, since entries added later get no source.
  if (sourcesMade_) return;
  sourcesMade_ = true;
  for (Sound& sound : sounds) {
    auto& source = gameObject().addComponent<eng::AudioSource>();
    source.playOnAwake = false;
    source.setClip(sound.clip);
    source.setLoop(sound.loop);
    source.setOutput(mixerGroup);
    sound.source = &source;
  }
}

Sound* AudioManager::find(std::string_view name) {
  for (Sound& sound : sounds) {
    if (sound.name == name) return &sound;
  }
  eng::log().warning("Sound: " + std::string(name) + " not found!");
  return nullptr;
}

void AudioManager::randomizeLevels(Sound& sound) {
  eng::Random& random = eng::current().random();
  // With volume 0.75 and variance 0.1, r1 lies within 0.05 of zero, giving about 0.71 to 0.79.
  const float r1 = random.range(-sound.volumeVariance / 2.f, sound.volumeVariance / 2.f);
  const float r2 = random.range(-sound.pitchVariance / 2.f, sound.pitchVariance / 2.f);
  sound.source->setVolume(sound.volume * (1.f + r1));
  sound.source->setPitch(sound.pitch * (1.f + r2));
}

void AudioManager::play(std::string_view name) {
  // A caller's set-up may run before this manager's start.
  makeSources();
  Sound* sound = find(name);
  if (!sound) return;
  if (sound->source->isPlaying()) return;
  randomizeLevels(*sound);
  sound->source->play();
}

void AudioManager::Play(std::string_view name) {
  if (!PlayerData::IsMusicOn()) return;
  play(name);
}

void AudioManager::PlayMusic(std::string_view name) {
  if (!PlayerData::IsSoundOn()) return;
  play(name);
}

void AudioManager::Pause(std::string_view name) {
  makeSources();
  Sound* sound = find(name);
  if (!sound) return;
  randomizeLevels(*sound);
  sound->source->pause();
}
