#pragma once
// Every sound and music track is played by name through one manager. Each sound gets its own
// source on the manager's object, so sounds play independently and a sound never overlaps itself.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/singleton_mono.hpp"
#include "engine/audio/audio_source.hpp"

struct Sound {
  std::string name;  // compared exactly
  eng::ClipRef clip;
  float volume = 0.75f;
  float volumeVariance = 0.1f;  // relative spread
  float pitch = 1.f;
  float pitchVariance = 0.1f;  // relative spread
  bool loop = false;
  std::shared_ptr<eng::AudioMixerGroup> mixerGroup;  // not used; the manager's group applies
  eng::Ref<eng::AudioSource> source;                  // made by the manager at its start
};

class AudioManager : public SingletonMono<AudioManager> {
public:
  std::shared_ptr<eng::AudioMixerGroup> mixerGroup;
  std::vector<Sound> sounds;

  // Before other components start, so their set-up can already play music.
  static constexpr int kExecutionOrder = -100;

  void start() override;

  // A sound effect; silent while the sound-effects switch (stored under "Music") is off.
  void Play(std::string_view name);
  // A music track; silent while the music switch (stored under "Sound") is off.
  void PlayMusic(std::string_view name);
  // Pauses the sound's source, whatever the switches say.
  void Pause(std::string_view name);

private:
  void makeSources();
  // The first sound of that name; null (after a warning) when there is none.
  Sound* find(std::string_view name);
  void play(std::string_view name);
  void randomizeLevels(Sound& sound);
  bool sourcesMade_ = false;
};
