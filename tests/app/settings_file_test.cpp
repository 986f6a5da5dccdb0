// The game binary at start-up: a settings file it cannot use ends the run at once with one line.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/testing/test_support.hpp"

namespace {

namespace fs = std::filesystem;

// The game binary beside this test binary: build/<preset>/app/catwalk.
fs::path gameBinary() { return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "app" / "catwalk"; }

struct GameRun {
  int exitCode = -1;
  std::string errors;
};

GameRun runGame(const fs::path& settings, const fs::path& dir) {
  const fs::path err = dir / "stderr.txt";
  const std::string command = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" + gameBinary().string() +
                              "' --headless --frames 1 --data-dir '" + (dir / "data").string() + "' --settings '" +
                              settings.string() + "' >/dev/null 2>'" + err.string() + "'";
  GameRun run;
  const int status = std::system(command.c_str());
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream in(err);
  std::stringstream ss;
  ss << in.rdbuf();
  run.errors = ss.str();
  return run;
}

TEST(SettingsFileAtStartUp, AFileItCannotUseEndsTheRunWithOneLine) {
  ASSERT_TRUE(fs::exists(gameBinary())) << gameBinary();
  eng::testing::TempDir tmp("catwalk_start");
  const fs::path dir = tmp.path();
  struct Case {
    const char* name;
    const char* text;
    std::string line;  // after "catwalk: cannot use the settings file: <file>"
  };
  const Case cases[] = {
      // A number past a double once ended the run in std::terminate (exit 134).
      {"number past a double", R"({"backend": {"gameId": "69", "connectTimeoutSeconds": 1e309}})",
       ": backend.connectTimeoutSeconds = 1e309: does not fit in a double"},
      {"not JSON", R"({"backend": )", ": backend: is not valid JSON at byte 13"},
      {"not an object", "[1, 2]", ": must hold a JSON object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path settings = dir / "settings.json";
    std::ofstream(settings, std::ios::trunc) << c.text;
    const GameRun run = runGame(settings, dir);
    EXPECT_EQ(run.exitCode, 1) << run.errors;
    const std::string start = "catwalk: cannot use the settings file: " + settings.string() + c.line;
    EXPECT_EQ(run.errors.rfind(start, 0), 0u) << run.errors;
    EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << run.errors;
    EXPECT_EQ(run.errors.back(), '\n');
  }
}

}  // namespace
