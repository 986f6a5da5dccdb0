#pragma once
// Audio backends that pull frames from a Mixer. The mixer must outlive its device.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/mixer.hpp"

namespace eng::audio {

class Device {
public:
  virtual ~Device();
  // Advances playback by this much real time; only a device that does not pull by itself uses it,
  // so the engine can call it every frame whatever the backend.
  virtual void pump(double seconds) { (void)seconds; }
  virtual bool isNull() const = 0;
  // Paused, the output is silence and no voice moves on.
  virtual void setPaused(bool paused) = 0;
};

// Mixes into a discard buffer when pumped, so headless runs advance playback deterministically.
class NullDevice final : public Device {
public:
  explicit NullDevice(Mixer& mixer);
  void pump(double seconds) override;
  bool isNull() const override { return true; }
  void setPaused(bool paused) override { paused_ = paused; }
  // Frames mixed so far.
  std::int64_t frames() const { return frames_; }

private:
  Mixer& mixer_;
  std::vector<float> scratch_;
  double carry_ = 0.0;  // fraction of a frame owed to the next pump
  std::int64_t frames_ = 0;
  bool paused_ = false;
};

// SDL audio: float stereo at kSampleRate, mixed on SDL's audio thread.
class SdlDevice final : public Device {
public:
  // Null with the reason in error when SDL has no real output (no sound card, dummy driver).
  static std::unique_ptr<SdlDevice> open(Mixer& mixer, std::string* error = nullptr);
  ~SdlDevice() override;
  SdlDevice(const SdlDevice&) = delete;
  SdlDevice& operator=(const SdlDevice&) = delete;
  bool isNull() const override { return false; }
  void setPaused(bool paused) override;

private:
  explicit SdlDevice(std::uint32_t device) : device_(device) {}
  std::uint32_t device_;
};

// SDL output when it can open, otherwise a NullDevice after one info line saying why.
std::unique_ptr<Device> openDevice(Mixer& mixer);

}  // namespace eng::audio
