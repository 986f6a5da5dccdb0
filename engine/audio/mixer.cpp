/*
 * Sums playing voices and one-shots into a stereo buffer and passes the result through the
 * limiter. Callers hold a VoiceId, and most calls go through edit or read, which lock the mutex
 * and look the voice up. mix holds the same mutex while it renders a whole buffer, so a change
 * takes effect between buffers, never inside one. find, groupIndex and silenceOneShots do not lock
 * and need the caller to hold the mutex.
 */
#include "engine/audio/mixer.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/log.hpp"

namespace eng::audio {

namespace {

// Room for this many overlapping one-shots before playOneShot has to grow the list.
constexpr std::size_t kReservedOneShots = 64;

float clamp01(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }

// Adds the clip from position onwards into out at gain, stepping pitch source frames per output
// frame with linear interpolation. Returns true once a non-looping (or empty) clip has run out;
// position is then back at 0.
bool render(const Clip& clip, double& position, double pitch, bool loop, float gain, float* out, int frames) {
  const std::size_t n = clip.frames();
  const bool mono = clip.mono();
  const double end = double(n);
  if (n == 0) {  // nothing to play, even when looping
    position = 0.0;
    return true;
  }
  // setTime can park a non-looping voice exactly at the end. If looping is switched on afterwards,
  // the position wraps here instead of reading past the last frame.
  if (position >= end) {
    if (!loop) {
      position = 0.0;
      return true;
    }
    position = std::fmod(position, end);
  }
  for (int f = 0; f < frames; ++f) {
    const std::size_t i0 = std::size_t(position);
    std::size_t i1 = i0 + 1;
    // The last frame blends into the first when looping, which keeps the seam smooth; otherwise it
    // blends with itself.
    if (i1 >= n) i1 = loop ? 0 : n - 1;
    const float frac = float(position - double(i0));
    const float l0 = clip.sample(i0, 0), l1 = clip.sample(i1, 0);
    const float l = l0 + (l1 - l0) * frac;
    float r = l;
    if (!mono) {
      const float r0 = clip.sample(i0, 1), r1 = clip.sample(i1, 1);
      r = r0 + (r1 - r0) * frac;
    }
    out[2 * f] += l * gain;
    out[2 * f + 1] += r * gain;
    position += pitch;
    if (position >= end) {
      if (!loop) {
        position = 0.0;
        return true;
      }
      // fmod keeps the overshoot: with 100 frames, 99.5 plus pitch 2 gives 101.5 and goes on at
      // 1.5. It also copes with a step longer than a very short clip.
      position = std::fmod(position, end);
    }
  }
  return false;
}

}  // namespace

Mixer::Mixer() {
  groups_.push_back({std::string(kDefaultGroup), 1.0f});
  oneShots_.reserve(kReservedOneShots);
}

Mixer::~Mixer() = default;

// An id is good only while its slot is alive with the same generation. The pointer returned must
// not be used once the mutex is released.
Mixer::Voice* Mixer::find(VoiceId id) {
  if (id.generation == 0 || id.index >= voices_.size()) return nullptr;
  Voice& v = voices_[id.index];
  return v.alive && v.generation == id.generation ? &v : nullptr;
}

const Mixer::Voice* Mixer::find(VoiceId id) const { return const_cast<Mixer*>(this)->find(id); }

int Mixer::groupIndex(std::string_view name) {
  for (std::size_t i = 0; i < groups_.size(); ++i) {
    if (groups_[i].name == name) return int(i);
  }
  // Unknown names are added at volume 1. Groups are never removed or reordered, so the indices
  // kept by voices and one-shots stay valid.
  groups_.push_back({std::string(name), 1.0f});
  return int(groups_.size() - 1);
}

void Mixer::silenceOneShots(VoiceId owner) {
  for (OneShot& o : oneShots_) {
    if (o.owner == owner) {
      o.sounding = false;
      o.clip.reset();
      o.owner = {};
    }
  }
}

void Mixer::refuse(std::string_view call, VoiceId id) {
  log().warning("Audio: " + std::string(call) + " ignored, voice " + std::to_string(id.index) + "#" +
                std::to_string(id.generation) + " was released or never existed");
}

// The result is false both for a dead voice and when f itself declines, as play does without a
// clip; only the dead voice is logged.
template <class F>
bool Mixer::edit(std::string_view call, VoiceId id, F&& f) {
  {
    std::lock_guard lock(mutex_);
    if (Voice* v = find(id)) return f(*v);
  }
  refuse(call, id);  // outside the lock so the audio thread never waits on the log
  return false;
}

// A dead voice quietly gives the fallback, without the warning edit logs.
template <class R, class F>
R Mixer::read(VoiceId id, R fallback, F&& f) const {
  std::lock_guard lock(mutex_);
  const Voice* v = find(id);
  return v ? f(*v) : fallback;
}

VoiceId Mixer::createVoice(std::shared_ptr<const Clip> clip) {
  std::lock_guard lock(mutex_);
  std::uint32_t index;
  if (!freeVoices_.empty()) {
    index = freeVoices_.back();
    freeVoices_.pop_back();
  } else {
    index = std::uint32_t(voices_.size());
    voices_.emplace_back();
  }
  Voice& v = voices_[index];
  // Everything in a reused slot is reset except the generation, which must survive so that ids of
  // earlier voices keep failing in find.
  const std::uint32_t generation = v.generation;
  v = Voice{};
  v.generation = generation;
  v.alive = true;
  v.clip = std::move(clip);
  return {index, generation};
}

bool Mixer::releaseVoice(VoiceId id) {
  std::shared_ptr<const Clip> dropped;  // freed after unlocking
  {
    std::lock_guard lock(mutex_);
    Voice* v = find(id);
    if (!v) return false;
    silenceOneShots(id);
    dropped = std::move(v->clip);
    v->alive = false;
    v->state = State::Stopped;
    // Retires every copy of the id: after slot 3 goes from generation 1 to 2, the id 3#1 finds
    // nothing. Zero is skipped on wrap-around because find treats it as no voice.
    if (++v->generation == 0) v->generation = 1;
    freeVoices_.push_back(id.index);
  }
  return true;
}

bool Mixer::valid(VoiceId id) const {
  std::lock_guard lock(mutex_);
  return find(id) != nullptr;
}

std::size_t Mixer::voiceCount() const {
  std::lock_guard lock(mutex_);
  // Slots are never erased, so the live voices are those not on the free list: 5 slots with 2 free
  // make 3.
  return voices_.size() - freeVoices_.size();
}

bool Mixer::setClip(VoiceId id, std::shared_ptr<const Clip> clip) {
  return edit("setClip", id, [&](Voice& v) {
    std::swap(v.clip, clip);  // the old clip is freed by the caller's copy, outside the mix
    v.state = State::Stopped;
    v.position = 0.0;
    return true;
  });
}

std::shared_ptr<const Clip> Mixer::clip(VoiceId id) const {
  return read(id, std::shared_ptr<const Clip>(), [](const Voice& v) { return v.clip; });
}

bool Mixer::setLoop(VoiceId id, bool loop) {
  return edit("setLoop", id, [&](Voice& v) {
    v.loop = loop;
    return true;
  });
}

bool Mixer::loop(VoiceId id) const {
  return read(id, false, [](const Voice& v) { return v.loop; });
}

bool Mixer::setVolume(VoiceId id, float volume) {
  return edit("setVolume", id, [&](Voice& v) {
    v.volume = clamp01(volume);
    return true;
  });
}

float Mixer::volume(VoiceId id) const {
  return read(id, 0.0f, [](const Voice& v) { return v.volume; });
}

bool Mixer::setPitch(VoiceId id, float pitch) {
  return edit("setPitch", id, [&](Voice& v) {
    // A non-finite pitch falls back to normal speed, where a non-finite volume falls back to
    // silence.
    v.pitch = std::isfinite(pitch) ? std::clamp(pitch, 0.0f, kMaxPitch) : 1.0f;
    return true;
  });
}

float Mixer::pitch(VoiceId id) const {
  return read(id, 1.0f, [](const Voice& v) { return v.pitch; });
}

bool Mixer::setGroup(VoiceId id, std::string_view group) {
  return edit("setGroup", id, [&](Voice& v) {
    v.group = groupIndex(group);
    return true;
  });
}

std::string Mixer::group(VoiceId id) const {
  std::lock_guard lock(mutex_);
  const Voice* v = find(id);
  return v ? groups_[std::size_t(v->group)].name : std::string();
}

bool Mixer::play(VoiceId id) {
  return edit("play", id, [](Voice& v) {
    if (!v.clip) return false;
    // The position is left alone, so a paused voice resumes and a stopped one starts from 0 or
    // wherever setTime put it.
    v.state = State::Playing;
    return true;
  });
}

bool Mixer::pause(VoiceId id) {
  return edit("pause", id, [](Voice& v) {
    // Only a playing voice can pause; a stopped one stays stopped rather than becoming resumable.
    if (v.state == State::Playing) v.state = State::Paused;
    return true;
  });
}

bool Mixer::stop(VoiceId id) {
  return edit("stop", id, [&](Voice& v) {
    v.state = State::Stopped;
    v.position = 0.0;
    silenceOneShots(id);
    return true;
  });
}

bool Mixer::isPlaying(VoiceId id) const {
  return read(id, false, [](const Voice& v) { return v.state == State::Playing; });
}

bool Mixer::isPaused(VoiceId id) const {
  return read(id, false, [](const Voice& v) { return v.state == State::Paused; });
}

double Mixer::time(VoiceId id) const {
  return read(id, 0.0, [](const Voice& v) { return v.position / kSampleRate; });
}

bool Mixer::setTime(VoiceId id, double seconds) {
  return edit("setTime", id, [&](Voice& v) {
    const double end = v.clip ? double(v.clip->frames()) : 0.0;
    const double frames = std::isfinite(seconds) ? std::max(0.0, seconds * kSampleRate) : 0.0;
    // For a clip of 44100 frames, 2.5 s is 110250 frames: looping wraps it to 22050, or 0.5 s,
    // while non-looping stops at 44100. Without a clip the result is 0.
    v.position = v.loop && end > 0.0 ? std::fmod(frames, end) : std::min(frames, end);
    return true;
  });
}

bool Mixer::playOneShot(VoiceId id, std::shared_ptr<const Clip> clip, float volumeScale) {
  std::shared_ptr<const Clip> dropped;
  const bool ok = edit("playOneShot", id, [&](Voice& v) {
    if (!clip) return false;
    // Finished slots are reused before the list grows.
    auto slot = std::find_if(oneShots_.begin(), oneShots_.end(), [](const OneShot& o) { return !o.sounding; });
    if (slot == oneShots_.end()) slot = oneShots_.emplace(oneShots_.end());
    // A one-shot that ran out still holds its clip, because mix only clears the flag. Moving it
    // out here lets it be freed after the lock is gone and not on the audio thread.
    dropped = std::move(slot->clip);
    slot->clip = std::move(clip);
    slot->position = 0.0;
    // Voice volume, pitch and group are copied at the start: 0.5 at scale 0.5 stays 0.25 even if
    // the voice changes later. Group and master volumes are still read on each mix.
    slot->volume = v.volume * clamp01(volumeScale);
    slot->pitch = v.pitch;
    slot->group = v.group;
    slot->owner = id;
    slot->sounding = true;
    return true;
  });
  return ok;
}

std::size_t Mixer::oneShotCount() const {
  std::lock_guard lock(mutex_);
  return std::size_t(std::count_if(oneShots_.begin(), oneShots_.end(), [](const OneShot& o) { return o.sounding; }));
}

void Mixer::setGroupVolume(std::string_view group, float volume) {
  std::lock_guard lock(mutex_);
  groups_[std::size_t(groupIndex(group))].volume = clamp01(volume);
}

float Mixer::groupVolume(std::string_view group) const {
  // Searches without groupIndex, so asking about an unknown name does not create the group.
  std::lock_guard lock(mutex_);
  for (const Group& g : groups_) {
    if (g.name == group) return g.volume;
  }
  return 1.0f;
}

void Mixer::setMasterVolume(float volume) {
  std::lock_guard lock(mutex_);
  master_ = clamp01(volume);
}

float Mixer::masterVolume() const {
  std::lock_guard lock(mutex_);
  return master_;
}

void Mixer::mix(float* out, int frames) noexcept {
  if (!out || frames <= 0) return;
  // render adds to the buffer, so it has to start at zero.
  std::memset(out, 0, sizeof(float) * std::size_t(frames) * kChannels);
  std::lock_guard lock(mutex_);
  for (Voice& v : voices_) {
    if (!v.alive || v.state != State::Playing || !v.clip) continue;
    const float gain = v.volume * groups_[std::size_t(v.group)].volume * master_;
    // A voice that ran out becomes Stopped with its position back at 0, so the next play starts
    // from the beginning.
    if (render(*v.clip, v.position, v.pitch, v.loop, gain, out, frames)) v.state = State::Stopped;
  }
  for (OneShot& o : oneShots_) {
    if (!o.sounding) continue;
    const float gain = o.volume * groups_[std::size_t(o.group)].volume * master_;
    // One-shots never loop. The clip needs no null check because sounding is set only together
    // with a clip and cleared whenever the clip is dropped.
    if (render(*o.clip, o.position, o.pitch, false, gain, out, frames)) o.sounding = false;
  }
  // Runs on the finished sum, and on silent buffers too, so its gain keeps recovering between
  // sounds.
  limiter_.process(out, frames);
}

}  // namespace eng::audio
