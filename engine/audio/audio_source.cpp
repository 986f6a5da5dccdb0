/*
 * Fronts one mixer voice for a component, keeping the clip, loop, volume, pitch and output in
 * fields as well. Until awake() creates the voice, setters only store their values; awake() then
 * copies them to the mixer, and later changes go to both. A play() made before that is remembered
 * and carried out by onEnable(), which therefore has to run after awake().
 */
#include "engine/audio/audio_source.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace eng {

namespace {

std::string_view groupName(const std::shared_ptr<AudioMixerGroup>& g) {
  return g ? std::string_view(g->name()) : audio::Mixer::kDefaultGroup;
}

}  // namespace

void AudioSource::setClip(ClipRef clip) {
  clip_ = std::move(clip);
  startTime_ = 0.0;
  if (voice_) audio_->mixer().setClip(voice_, clip_);
}

void AudioSource::setLoop(bool loop) {
  loop_ = loop;
  if (voice_) audio_->mixer().setLoop(voice_, loop_);
}

void AudioSource::setVolume(float volume) {
  // NaN would pass straight through clamp, so non-finite input is caught first and gives silence;
  // 1.7 becomes 1.
  volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
  if (voice_) audio_->mixer().setVolume(voice_, volume_);
}

void AudioSource::setPitch(float pitch) {
  pitch_ = std::isfinite(pitch) ? std::clamp(pitch, 0.0f, audio::Mixer::kMaxPitch) : 1.0f;
  if (voice_) audio_->mixer().setPitch(voice_, pitch_);
}

void AudioSource::setOutput(std::shared_ptr<AudioMixerGroup> group) {
  output_ = std::move(group);
  // audio_ is assigned in awake() just before the voice, which then calls this again to apply the
  // stored group.
  if (!voice_) return;
  audio::Mixer& m = audio_->mixer();
  m.setGroup(voice_, groupName(output_));
  // A group made by another engine's mixer brings its volume along.
  if (output_) m.setGroupVolume(output_->name(), output_->volume());
}

bool AudioSource::canSound(const char* call) {
  if (voice_ && isActiveAndEnabled()) return true;
  log().warning("AudioSource: " + std::string(call) + " on " + toString() +
                " ignored, the source is disabled or its object is inactive");
  return false;
}

void AudioSource::play() {
  // Only an active source queues the request; an inactive one without a voice falls through to the
  // warning in canSound().
  if (!voice_ && isActiveAndEnabled()) {
    pendingPlay_ = true;  // still being built; its enable step plays it
    return;
  }
  if (!canSound("play")) return;
  if (!clip_) {
    log().warning("AudioSource: play on " + toString() + " ignored, it has no clip");
    return;
  }
  audio_->mixer().play(voice_);
}

void AudioSource::pause() {
  // Withdraws a play() still waiting for onEnable(), which would otherwise start the sound after
  // this call.
  pendingPlay_ = false;
  if (voice_) audio_->mixer().pause(voice_);
}

void AudioSource::stop() {
  pendingPlay_ = false;
  startTime_ = 0.0;
  if (voice_) audio_->mixer().stop(voice_);
}

bool AudioSource::isPlaying() const { return voice_ && audio_->mixer().isPlaying(voice_); }

bool AudioSource::isPaused() const { return voice_ && audio_->mixer().isPaused(voice_); }

void AudioSource::playOneShot(ClipRef clip, float volumeScale) {
  if (!canSound("playOneShot")) return;
  if (!clip) {
    log().warning("AudioSource: playOneShot on " + toString() + " ignored, the clip is null");
    return;
  }
  audio_->mixer().playOneShot(voice_, std::move(clip), volumeScale);
}

double AudioSource::time() const { return voice_ ? audio_->mixer().time(voice_) : startTime_; }

void AudioSource::setTime(double seconds) {
  if (voice_) {
    audio_->mixer().setTime(voice_, seconds);
  } else {
    startTime_ = std::isfinite(seconds) ? std::max(0.0, seconds) : 0.0;
  }
}

void AudioSource::awake() {
  audio_ = &current().subsystem<Audio>();
  audio::Mixer& m = audio_->mixer();
  voice_ = m.createVoice(clip_);
  m.setLoop(voice_, loop_);
  m.setVolume(voice_, volume_);
  m.setPitch(voice_, pitch_);
  // Needs voice_ already set, or setOutput() would return before reaching the mixer.
  setOutput(output_);
  m.setTime(voice_, startTime_);
  // From here time() reads the mixer, so the stored start has been used up.
  startTime_ = 0.0;
}

void AudioSource::onEnable() {
  // Clearing the request as it is read keeps a later re-enable from repeating it. playOnAwake, by
  // contrast, applies at every enable, and skips quietly when there is no clip.
  const bool wanted = std::exchange(pendingPlay_, false);
  if (wanted || (playOnAwake && clip_)) play();
}

void AudioSource::onDisable() {
  pendingPlay_ = false;
  if (voice_) audio_->mixer().stop(voice_);
}

void AudioSource::onDestroy() {
  if (voice_) audio_->mixer().releaseVoice(voice_);
  // An empty handle sends later calls down their no-voice branches instead of to a released voice.
  voice_ = {};
}

}  // namespace eng
