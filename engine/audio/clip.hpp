#pragma once
// Decoded sound: float32 interleaved stereo at the mixer's rate, immutable once built so the
// audio thread can read it without locking.
#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace eng::audio {

inline constexpr int kSampleRate = 44100;
inline constexpr int kChannels = 2;

class Clip {
public:
  // Takes interleaved samples with 1 or 2 channels at any positive rate; mono is copied to both
  // sides and other rates are resampled to kSampleRate by linear interpolation.
  // Throws std::invalid_argument on a bad channel count, rate or a partial last frame.
  static std::shared_ptr<Clip> fromSamples(std::string name, std::vector<float> samples, int channels = kChannels,
                                           int sampleRate = kSampleRate);

  const std::string& name() const { return name_; }
  // Interleaved stereo at kSampleRate.
  std::span<const float> samples() const { return samples_; }
  std::size_t frames() const { return samples_.size() / kChannels; }
  double length() const { return double(frames()) / kSampleRate; }

private:
  Clip(std::string name, std::vector<float> stereo) : name_(std::move(name)), samples_(std::move(stereo)) {}

  std::string name_;
  std::vector<float> samples_;
};

}  // namespace eng::audio
