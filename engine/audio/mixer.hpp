#pragma once
// Software mixer: voices play clips with volume, pitch and loop, routed through named groups
// and a master volume. Game calls come from the main thread, mix() from the audio thread; one
// mutex guards both, and mix() neither allocates nor frees.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/clip.hpp"
#include "engine/audio/limiter.hpp"

namespace eng::audio {

// Generation-checked handle: once its voice is released, every call with it is refused.
struct VoiceId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0 never names a voice

  explicit operator bool() const { return generation != 0; }
  friend bool operator==(VoiceId, VoiceId) = default;
};

class Mixer {
public:
  static constexpr std::string_view kDefaultGroup = "default";

  Mixer();
  ~Mixer();
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  // Voices start stopped, at volume 1, pitch 1, not looping, in kDefaultGroup.
  VoiceId createVoice(std::shared_ptr<const Clip> clip = nullptr);
  // Silences the voice and its one-shots; the id (and every copy of it) goes stale.
  bool releaseVoice(VoiceId id);
  bool valid(VoiceId id) const;
  std::size_t voiceCount() const;

  // Calls taking a VoiceId return false and log a warning when the id is stale.

  // A new clip stops the voice and rewinds it.
  bool setClip(VoiceId id, std::shared_ptr<const Clip> clip);
  std::shared_ptr<const Clip> clip(VoiceId id) const;
  bool setLoop(VoiceId id, bool loop);
  bool loop(VoiceId id) const;
  // Clamped to 0..1.
  bool setVolume(VoiceId id, float volume);
  float volume(VoiceId id) const;
  // Playback rate; clamped to 0..kMaxPitch.
  static constexpr float kMaxPitch = 8.0f;
  bool setPitch(VoiceId id, float pitch);
  float pitch(VoiceId id) const;
  // Creates the group (volume 1) when it does not exist yet.
  bool setGroup(VoiceId id, std::string_view group);
  std::string group(VoiceId id) const;

  // Stopped: starts from the current position (0 unless setTime moved it); paused: resumes;
  // playing: nothing. Returns false when there is no clip.
  bool play(VoiceId id);
  // Keeps the position.
  bool pause(VoiceId id);
  // Rewinds to 0 and silences the voice's one-shots.
  bool stop(VoiceId id);
  // False while paused, stopped, and once a non-looping clip has ended.
  bool isPlaying(VoiceId id) const;
  bool isPaused(VoiceId id) const;
  // Playback position in seconds.
  double time(VoiceId id) const;
  // Clamped to 0..length; a looping voice wraps.
  bool setTime(VoiceId id, double seconds);

  // Mixes a fire-and-forget copy of clip at the voice's volume × volumeScale, its pitch and its
  // group, leaving the voice's own clip, position and state alone.
  bool playOneShot(VoiceId id, std::shared_ptr<const Clip> clip, float volumeScale = 1.0f);
  // One-shots still sounding.
  std::size_t oneShotCount() const;

  // Clamped to 0..1; creates the group when needed.
  void setGroupVolume(std::string_view group, float volume);
  // 1 for a group never mentioned.
  float groupVolume(std::string_view group) const;
  void setMasterVolume(float volume);
  float masterVolume() const;

  // Renders frames of interleaved stereo at kSampleRate into out (overwritten) and advances
  // every playing voice. The sum goes through the limiter: no sample reaches full scale.
  void mix(float* out, int frames) noexcept;

private:
  enum class State : std::uint8_t { Stopped, Playing, Paused };

  struct Voice {
    std::shared_ptr<const Clip> clip;
    double position = 0.0;  // in frames, fractional for pitch
    float volume = 1.0f;
    float pitch = 1.0f;
    int group = 0;
    bool loop = false;
    bool alive = false;
    State state = State::Stopped;
    std::uint32_t generation = 1;
  };

  struct OneShot {
    std::shared_ptr<const Clip> clip;  // kept after it ends; dropped on the main thread
    double position = 0.0;
    float volume = 1.0f;
    float pitch = 1.0f;
    int group = 0;
    VoiceId owner;
    bool sounding = false;
  };

  struct Group {
    std::string name;
    float volume = 1.0f;
  };

  Voice* find(VoiceId id);
  const Voice* find(VoiceId id) const;
  int groupIndex(std::string_view name);
  void silenceOneShots(VoiceId owner);
  static void refuse(std::string_view call, VoiceId id);

  template <class F>
  bool edit(std::string_view call, VoiceId id, F&& f);
  template <class R, class F>
  R read(VoiceId id, R fallback, F&& f) const;

  mutable std::mutex mutex_;
  std::vector<Voice> voices_;
  std::vector<std::uint32_t> freeVoices_;
  std::vector<OneShot> oneShots_;
  std::vector<Group> groups_;
  float master_ = 1.0f;
  Limiter limiter_;
};

}  // namespace eng::audio
