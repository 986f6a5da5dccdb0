#include "engine/audio/clip.hpp"

#include <cmath>
#include <stdexcept>

namespace eng::audio {

namespace {

std::vector<float> toStereo(const std::vector<float>& mono) {
  std::vector<float> out(mono.size() * 2);
  for (std::size_t i = 0; i < mono.size(); ++i) out[2 * i] = out[2 * i + 1] = mono[i];
  return out;
}

std::vector<float> resample(const std::vector<float>& stereo, int fromRate) {
  const std::size_t in = stereo.size() / 2;
  if (in == 0) return {};
  const double ratio = double(fromRate) / kSampleRate;  // source frames per output frame
  std::size_t out = std::size_t(std::llround(double(in) * kSampleRate / fromRate));
  if (out == 0) out = 1;
  std::vector<float> result(out * 2);
  for (std::size_t i = 0; i < out; ++i) {
    const double pos = double(i) * ratio;
    std::size_t i0 = std::size_t(pos);
    if (i0 >= in) i0 = in - 1;
    const std::size_t i1 = i0 + 1 < in ? i0 + 1 : in - 1;
    const float frac = float(pos - double(i0));
    for (int c = 0; c < 2; ++c) {
      const float a = stereo[2 * i0 + c];
      const float b = stereo[2 * i1 + c];
      result[2 * i + c] = a + (b - a) * frac;
    }
  }
  return result;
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
  if (channels == 1) samples = toStereo(samples);
  if (sampleRate != kSampleRate) samples = resample(samples, sampleRate);
  return std::shared_ptr<Clip>(new Clip(std::move(name), std::move(samples)));
}

}  // namespace eng::audio
