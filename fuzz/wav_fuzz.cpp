// A .wav file read into a clip.
#include <string>

#include "engine/audio/wav.hpp"
#include "fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::quietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Receives the loader's message, which is not looked at; a refused clip counts as a normal run.
  std::string error;
  (void)eng::audio::loadWav(fuzz::writeScratch(data, size, ".wav"), &error);
  return 0;
}
