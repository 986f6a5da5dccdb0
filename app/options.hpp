#pragma once
// Command line of the catwalk binary.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

// A left click at a point of the window, given as fractions of its width and height, fed to the
// game just before the frame with that number (counted from 0).
struct Tap {
  int frame = 0;
  float x = 0, y = 0;
};

struct Options {
  bool headless = false;
  bool fullscreen = false;
  int frames = -1;  // -1: until the window closes
  std::string dataDir;
  std::string settingsFile;
  std::optional<std::uint64_t> seed;
  std::string screenshot;
  std::string untilScene;
  std::vector<Tap> taps;
  bool help = false;
};

struct ParseResult {
  Options options;
  std::string error;  // empty when the line is fine
};

ParseResult parse(const std::vector<std::string>& args);
std::string usage();

}  // namespace app
