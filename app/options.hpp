#pragma once
// Command line of the catwalk binary.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
  bool headless = false;
  bool fullscreen = false;
  int frames = -1;  // -1: until the window closes
  std::string dataDir;
  std::string settingsFile;
  std::optional<std::uint64_t> seed;
  std::string screenshot;
  std::string untilScene;
  bool help = false;
};

struct ParseResult {
  Options options;
  std::string error;  // empty when the line is fine
};

ParseResult parse(const std::vector<std::string>& args);
std::string usage();

}  // namespace app
