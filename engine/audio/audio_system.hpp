#pragma once
// The engine's sound service: one mixer and its output device, clips loaded from the asset root,
// and the mixer groups sources route to.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/clip.hpp"
#include "engine/audio/device.hpp"
#include "engine/audio/mixer.hpp"
#include "engine/engine.hpp"

namespace eng {

using ClipRef = std::shared_ptr<const audio::Clip>;

// A named bus with its own volume; every source routed to it is scaled by it in the mix.
// Groups are made by Audio::group and known to the mixer by name.
class AudioMixerGroup {
public:
  AudioMixerGroup(std::string name, std::weak_ptr<audio::Mixer> mixer);

  const std::string& name() const { return name_; }
  float volume() const { return volume_; }
  // Clamped to 0..1; heard at once by every source in the group.
  void setVolume(float volume);

private:
  std::string name_;
  float volume_ = 1.0f;
  // Weak so a group kept by game code past its engine only forgets its mixer.
  std::weak_ptr<audio::Mixer> mixer_;
};

class Audio final : public Subsystem {
public:
  explicit Audio(Engine& engine);
  ~Audio() override;
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  void run(Phase phase) override;
  // A minimised window pauses the output.
  void onBackground(bool background) override { setPaused(background); }

  // Headless by default; SDL output falls back to the null device with one info line.
  void useSdlDevice();
  void useNullDevice();
  audio::Device& device() { return *device_; }
  // While paused the device plays silence and every voice keeps its place.
  void setPaused(bool paused);
  bool paused() const { return paused_; }
  audio::Mixer& mixer() { return *mixer_; }

  // A .wav file inside the asset root, decoded once and cached by its resolved path. Paths that
  // leave the root, other formats and unreadable files log an error naming the path and give null.
  ClipRef load(std::string_view assetPath);
  // Drops the clip from the cache; sources still holding it keep it. False when it was not cached.
  bool unload(const ClipRef& clip);
  std::size_t cachedClips() const { return clips_.size(); }

  // The group of that name, made at volume 1 on first use.
  std::shared_ptr<AudioMixerGroup> group(std::string_view name);

  void setMasterVolume(float volume) { mixer_->setMasterVolume(volume); }
  float masterVolume() const { return mixer_->masterVolume(); }

private:
  Engine& engine_;
  std::shared_ptr<audio::Mixer> mixer_;
  std::unique_ptr<audio::Device> device_;  // declared after the mixer: it stops pulling first
  bool paused_ = false;
  std::map<std::string, ClipRef, std::less<>> clips_;
  std::map<std::string, std::shared_ptr<AudioMixerGroup>, std::less<>> groups_;
};

// Named audioSystem rather than audio: eng::audio is the mixer's namespace.
inline Audio& audioSystem() { return current().subsystem<Audio>(); }

}  // namespace eng
