/*
 * Runs the engine's sound service around one mixer and the device that pulls from it. Group
 * volumes are kept in the group object and pushed to the mixer by name, while clips and groups are
 * shared through two maps. The service starts on a null device, and every switch destroys the old
 * device before making the next, so run and setPaused can use device_ without a null check.
 */
#include "engine/audio/audio_system.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>

#include "engine/assets.hpp"
#include "engine/audio/wav.hpp"

namespace eng {

namespace {

// Tested for finiteness first because std::clamp would hand a NaN straight back; infinities also
// become 0, not 1.
float clamp01(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }

std::string lower(std::string s) {
  // Taken as unsigned char because tolower is undefined for negative values other than EOF.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return s;
}

}  // namespace

AudioMixerGroup::AudioMixerGroup(std::string name, std::weak_ptr<audio::Mixer> mixer)
    : name_(std::move(name)), mixer_(std::move(mixer)) {
  // Adopts the volume the mixer already has under this name, so both sides agree from the start.
  if (auto m = mixer_.lock()) volume_ = m->groupVolume(name_);
}

void AudioMixerGroup::setVolume(float volume) {
  volume_ = clamp01(volume);
  if (auto m = mixer_.lock()) m->setGroupVolume(name_, volume_);
}

Audio::Audio(Engine& engine)
    : engine_(engine),
      mixer_(std::make_shared<audio::Mixer>()),
      device_(std::make_unique<audio::NullDevice>(*mixer_)) {}

Audio::~Audio() { device_.reset(); }

// With the null device a frame of 20000 µs becomes 0.02 s, or 882 frames to mix; an SDL device
// ignores the pump.
void Audio::run(Phase phase) {
  // Real time, so sound goes on while the game is frozen at time scale 0.
  if (phase == Phase::EndOfFrame) device_->pump(double(engine_.time().realDeltaUs()) * 1e-6);
}

void Audio::useSdlDevice() {
  device_.reset();  // one device pulls from the mixer at a time
  device_ = audio::openDevice(*mixer_);
  // A fresh device starts unpaused, so the remembered state has to be applied again.
  device_->setPaused(paused_);
}

void Audio::useNullDevice() {
  device_.reset();
  device_ = std::make_unique<audio::NullDevice>(*mixer_);
  device_->setPaused(paused_);
}

void Audio::setPaused(bool paused) {
  paused_ = paused;
  device_->setPaused(paused);
}

ClipRef Audio::load(std::string_view assetPath) {
  const std::string shown(assetPath);
  auto fail = [&](const std::string& why) -> ClipRef {
    log().error("Audio: cannot load clip \"" + shown + "\": " + why);
    return nullptr;
  };
  if (assetPath.empty()) return fail("the path is empty");
  Assets& assets = engine_.subsystem<Assets>();
  const auto file = assets.resolve(assetPath);
  // The root itself resolves too but is no clip, so it is refused like an outside path.
  if (!file || *file == std::filesystem::weakly_canonical(assets.root())) {
    return fail("the path is not inside the asset root " + assets.root().string());
  }
  // Keyed by resolved path, so different spellings of one file share a clip. Failures are not
  // stored, and a later call tries again.
  const std::string key = file->string();
  if (auto it = clips_.find(key); it != clips_.end()) return it->second;
  const std::string ext = lower(file->extension().string());
  if (ext != ".wav") return fail("unsupported format '" + file->extension().string() + "' (only .wav is read)");
  std::string error;
  ClipRef clip = audio::loadWav(*file, &error);
  if (!clip) return fail(error);
  clips_.emplace(key, clip);
  return clip;
}

bool Audio::unload(const ClipRef& clip) {
  if (!clip) return false;
  // Matches by object, not by path; loading the file again afterwards decodes a new clip.
  return std::erase_if(clips_, [&](const auto& entry) { return entry.second == clip; }) > 0;
}

std::shared_ptr<AudioMixerGroup> Audio::group(std::string_view name) {
  if (auto it = groups_.find(name); it != groups_.end()) return it->second;
  auto g = std::make_shared<AudioMixerGroup>(std::string(name), mixer_);
  groups_.emplace(std::string(name), g);
  return g;
}

}  // namespace eng
