#pragma once
// One music source: fades in and out, the in-game and win clips, and clips loaded from files
// inside the game's data folders. Gated by the sound-effects switch (stored under "Music").
#include <functional>
#include <string>

#include "core/singleton_mono.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/routine.hpp"

class MusicGameController : public SingletonMono<MusicGameController> {
public:
  using ClipAction = std::function<void(eng::ClipRef)>;

  eng::Ref<eng::AudioSource> audioSource;
  eng::ClipRef inGameClip, winGameClip;
  // False only while a fade-out started by StopMusicDelay runs.
  bool isMusicStopped = true;
  std::string stopMusicTweenId = "StopMusic";

  void PlayMusic();
  void PauseMusic();
  void StopMusic();
  void PlayMusicDelay(float duration);
  void StopMusicDelay(float duration);
  void PlayMusicIngame();
  void PlayMusicWingame();
  void SetTimeMusic(float seconds);
  float GetTimeMusic() const;
  void LoadMusic(std::string path, bool loop, std::function<void()> onComplete);
  void LoadClip(std::string path, ClipAction clipAction, std::function<void()> onComplete);
  // Hands the clip over only once a running fade-out has completed.
  eng::Routine LoadClipCoroutine(std::string path, ClipAction clipAction, std::function<void()> onComplete);
};

// A plain record of a note; nothing uses it.
struct NoteData {
  float timeAppear = 0;
  std::int32_t nodeID = 0;
  float duration = 0;
  std::int32_t stringIndex = 0;
  std::int32_t noteOrder = 0;
  bool isSlash = false;
  bool isShake = false;
  std::int32_t numberNoteID = 0;
};
