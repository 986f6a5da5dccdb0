#include "engine/audio/device.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/log.hpp"

namespace eng::audio {

namespace {

constexpr int kPumpChunk = 1024;  // frames per mix call when pumping

void SDLCALL pull(void* user, Uint8* stream, int bytes) {
  static_cast<Mixer*>(user)->mix(reinterpret_cast<float*>(stream), bytes / int(sizeof(float) * kChannels));
}

}  // namespace

Device::~Device() = default;

NullDevice::NullDevice(Mixer& mixer) : mixer_(mixer), scratch_(std::size_t(kPumpChunk) * kChannels) {}

void NullDevice::pump(double seconds) {
  if (paused_ || !std::isfinite(seconds) || seconds <= 0.0) return;
  carry_ += seconds * kSampleRate;
  // Round off float noise so 60 pumps of 1/60 s make exactly one second of frames.
  const double whole = std::floor(carry_ + 1e-6);
  carry_ = std::max(0.0, carry_ - whole);
  std::int64_t left = std::int64_t(whole);
  frames_ += left;
  while (left > 0) {
    const int n = int(std::min<std::int64_t>(left, kPumpChunk));
    mixer_.mix(scratch_.data(), n);
    left -= n;
  }
}

std::unique_ptr<SdlDevice> SdlDevice::open(Mixer& mixer, std::string* error) {
  auto fail = [&](std::string what) -> std::unique_ptr<SdlDevice> {
    if (error) *error = std::move(what);
    return nullptr;
  };
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail(std::string("SDL audio init failed: ") + SDL_GetError());
  // The dummy driver pulls on the wall clock and plays nothing; pumped mixing is deterministic.
  const char* driver = SDL_GetCurrentAudioDriver();
  if (!driver || std::strcmp(driver, "dummy") == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return fail(std::string("SDL audio driver is ") + (driver ? driver : "missing"));
  }
  SDL_AudioSpec want{};
  want.freq = kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = kChannels;
  want.samples = 1024;
  want.callback = pull;
  want.userdata = &mixer;
  SDL_AudioSpec got{};
  // No allowed changes: SDL converts whatever the hardware wants to our format.
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
  if (device == 0) {
    std::string why = std::string("cannot open SDL audio device: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return fail(why);
  }
  SDL_PauseAudioDevice(device, 0);
  return std::unique_ptr<SdlDevice>(new SdlDevice(device));
}

// SDL plays silence for a paused device and stops calling the mixer.
void SdlDevice::setPaused(bool paused) { SDL_PauseAudioDevice(device_, paused ? 1 : 0); }

SdlDevice::~SdlDevice() {
  SDL_CloseAudioDevice(device_);  // waits for a running callback to return
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::unique_ptr<Device> openDevice(Mixer& mixer) {
  std::string why;
  if (auto sdl = SdlDevice::open(mixer, &why)) return sdl;
  log().info("Audio: " + why + "; using the null device");
  return std::make_unique<NullDevice>(mixer);
}

}  // namespace eng::audio
