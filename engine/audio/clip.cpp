/*
 * Builds immutable clips from raw samples and expands them to stereo on request. Building checks
 * the layout, replaces non-finite values, works out the length at the mixer's rate and then picks
 * one of two stores, 16-bit or float. The other store stays empty, which is how reading tells them
 * apart.
 */
#include "engine/audio/clip.hpp"

#include <cmath>
#include <stdexcept>

namespace eng::audio {

namespace {

// True when every sample is k / 32768 for a 16-bit k, as a 16-bit file decodes.
bool sixteenBit(const std::vector<float>& samples) {
  for (float s : samples) {
    const float k = s * 32768.0f;
    // 0.5 gives 16384 and passes, while 1.0 gives 32768, one past the 16-bit range, and keeps the
    // whole clip in floats.
    if (!(k >= -32768.0f && k <= 32767.0f) || k != std::floor(k)) return false;
  }
  return true;
}

}  // namespace

std::shared_ptr<Clip> Clip::fromSamples(std::string name, std::vector<float> samples, int channels, int sampleRate) {
  if (channels != 1 && channels != 2) {
    throw std::invalid_argument("clip '" + name + "': channel count " + std::to_string(channels) +
                                " is not 1 or 2");
  }
  if (sampleRate <= 0) {
    throw std::invalid_argument("clip '" + name + "': sample rate " + std::to_string(sampleRate) +
                                " is not positive");
  }
  if (samples.size() % std::size_t(channels) != 0) {
    throw std::invalid_argument("clip '" + name + "': " + std::to_string(samples.size()) +
                                " samples do not make whole frames of " + std::to_string(channels) + " channels");
  }
  // A NaN would poison every mix it takes part in.
  for (float& s : samples) {
    if (!std::isfinite(s)) s = 0.0f;
  }
  std::shared_ptr<Clip> clip(new Clip());
  clip->name_ = std::move(name);
  clip->channels_ = channels;
  clip->rate_ = sampleRate;
  clip->ratio_ = double(sampleRate) / kSampleRate;
  clip->sourceFrames_ = samples.size() / std::size_t(channels);
  clip->frames_ = clip->sourceFrames_;
  if (sampleRate != kSampleRate && clip->sourceFrames_ > 0) {
    // Three frames at 22050 Hz become 6. One frame at 192000 Hz rounds to 0 and is raised to 1, so
    // a non-empty clip never turns empty.
    const auto out = std::size_t(std::llround(double(clip->sourceFrames_) * kSampleRate / sampleRate));
    clip->frames_ = out == 0 ? 1 : out;
  }
  if (sixteenBit(samples)) {
    clip->pcm_.resize(samples.size());
    // The cast loses nothing, since the check above proved each product a whole number in range.
    for (std::size_t i = 0; i < samples.size(); ++i) clip->pcm_[i] = std::int16_t(samples[i] * 32768.0f);
  } else {
    clip->float_ = std::move(samples);
    clip->float_.shrink_to_fit();
  }
  return clip;
}

std::vector<float> Clip::stereo() const {
  std::vector<float> out(frames_ * kChannels);
  for (std::size_t f = 0; f < frames_; ++f) {
    out[2 * f] = sample(f, 0);
    out[2 * f + 1] = sample(f, 1);
  }
  return out;
}

}  // namespace eng::audio
