#pragma once
// A sound player on an object: one mixer voice, made in its creation step and released when the
// object is destroyed. A disabled or inactive source is silent.
#include <memory>

#include "engine/audio/audio_system.hpp"
#include "engine/engine.hpp"

namespace eng {

class AudioSource final : public Component {
public:
  // Plays the clip whenever the source becomes enabled and active, if it has a clip.
  bool playOnAwake = true;
  // Kept for authored data; there are no effects to bypass.
  bool bypassEffects = false;

  // Settings may be assigned before the creation step and apply to a playing source at once.
  const ClipRef& clip() const { return clip_; }
  // A new clip stops the source and rewinds it.
  void setClip(ClipRef clip);
  bool loop() const { return loop_; }
  void setLoop(bool loop);
  float volume() const { return volume_; }
  // Clamped to 0..1.
  void setVolume(float volume);
  float pitch() const { return pitch_; }
  // Playback rate, clamped to 0..Mixer::kMaxPitch.
  void setPitch(float pitch);
  const std::shared_ptr<AudioMixerGroup>& output() const { return output_; }
  // Null routes to the mixer's default group.
  void setOutput(std::shared_ptr<AudioMixerGroup> group);

  // Stopped: starts from time(); paused: resumes; playing: nothing.
  void play();
  void pause();
  // Rewinds and cuts the source's one-shots.
  void stop();
  // False while paused and once a non-looping clip has ended.
  bool isPlaying() const;
  bool isPaused() const;
  // Mixes the clip once at volume × volumeScale beside whatever the source plays.
  void playOneShot(ClipRef clip, float volumeScale = 1.0f);
  // Playback position in seconds.
  double time() const;
  void setTime(double seconds);

  // The voice this source plays through; empty before its creation step and after destroy.
  audio::VoiceId voice() const { return voice_; }

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

private:
  // False (after a warning naming the call) when the source cannot sound now.
  bool canSound(const char* call);

  ClipRef clip_;
  bool loop_ = false;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  std::shared_ptr<AudioMixerGroup> output_;
  double startTime_ = 0.0;   // a position set before the voice exists
  bool pendingPlay_ = false;  // play() asked for while the object was still being built
  Audio* audio_ = nullptr;
  audio::VoiceId voice_;
};

}  // namespace eng
