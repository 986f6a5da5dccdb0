#pragma once
// Decoded sound, immutable once built so the audio thread can read it without locking. It plays
// as stereo at the mixer's rate, but is held as it came (its own rate and channel count, 16-bit
// when the values allow it exactly): each frame at kSampleRate is worked out on reading, with
// the same arithmetic a converted copy would hold, so what is heard is the same to the bit.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng::audio {

inline constexpr int kSampleRate = 44100;
inline constexpr int kChannels = 2;

class Clip {
public:
  // Takes interleaved samples with 1 or 2 channels at any positive rate; mono plays on both
  // sides and other rates play resampled to kSampleRate by linear interpolation.
  // Throws std::invalid_argument on a bad channel count, rate or a partial last frame.
  static std::shared_ptr<Clip> fromSamples(std::string name, std::vector<float> samples, int channels = kChannels,
                                           int sampleRate = kSampleRate);

  const std::string& name() const { return name_; }
  // Frames at kSampleRate.
  std::size_t frames() const { return frames_; }
  double length() const { return double(frames()) / kSampleRate; }
  // One channel (0 left, 1 right) of a frame at kSampleRate; frame < frames().
  float sample(std::size_t frame, int channel) const {
    if (rate_ == kSampleRate) return source(frame, channel);
    const double pos = double(frame) * ratio_;
    std::size_t i0 = std::size_t(pos);
    if (i0 >= sourceFrames_) i0 = sourceFrames_ - 1;
    const std::size_t i1 = i0 + 1 < sourceFrames_ ? i0 + 1 : sourceFrames_ - 1;
    const float frac = float(pos - double(i0));
    const float a = source(i0, channel), b = source(i1, channel);
    return a + (b - a) * frac;
  }
  bool mono() const { return channels_ == 1; }
  // Interleaved stereo at kSampleRate, made on request (files and tools).
  std::vector<float> stereo() const;
  // Memory the samples take.
  std::size_t heldBytes() const { return pcm_.size() * sizeof(std::int16_t) + float_.size() * sizeof(float); }

private:
  Clip() = default;
  float source(std::size_t frame, int channel) const {
    const std::size_t i = frame * std::size_t(channels_) + (channels_ == 2 ? std::size_t(channel) : 0);
    return pcm_.empty() ? float_[i] : float(pcm_[i]) / 32768.0f;
  }

  std::string name_;
  int channels_ = kChannels;
  int rate_ = kSampleRate;
  double ratio_ = 1.0;  // source frames per output frame
  std::size_t sourceFrames_ = 0;
  std::size_t frames_ = 0;
  std::vector<std::int16_t> pcm_;  // when every sample is a 16-bit value exactly
  std::vector<float> float_;       // otherwise
};

}  // namespace eng::audio
