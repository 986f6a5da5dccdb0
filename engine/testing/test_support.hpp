#pragma once
// What tests, tools and benchmarks share besides the test engine: a temporary folder of their
// own, a headless window to draw into and pictures of it, and a wait on other threads where no
// frames run.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/sdl_platform.hpp"
#include "engine/testing/call_site.hpp"

namespace eng::testing {

// A fresh folder, removed with all it holds when this goes. It sits under $TEST_TMPDIR when set
// (else the system's temporary folder) with a unique name, so tests can run side by side.
class TempDir {
public:
  // Throws std::runtime_error when the folder cannot be made.
  explicit TempDir(std::string_view prefix = "catwalk");
  // Under `root` instead, for a folder another user must reach (the test runner's may be private).
  TempDir(std::string_view prefix, const std::filesystem::path& root);
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

private:
  std::filesystem::path path_;
};

// Without frames, until `done` holds (true) or `wallSeconds` of wall-clock time have passed
// (false, with a line on stderr naming the caller): for what another thread does, such as a
// loopback server coming up. With an engine, TestEngine::runUntil runs its frames meanwhile.
bool waitFor(const std::function<bool()>& done, double wallSeconds = 10,
             CallSite caller = CallSite::here());

struct WindowShape {
  int width = 540, height = 960;
  float widestAspect = 0;  // as SdlPlatformOptions
};

// An SDL window on the offscreen driver with its software renderer: pictures and window events
// without a display.
std::unique_ptr<SdlPlatform> headlessWindow(WindowShape shape = {});
// The same, with the engine's screen made the window's size (the window stays the caller's).
std::unique_ptr<SdlPlatform> headlessWindow(Engine& engine, WindowShape shape = {});

// Where screenshots go: $CATWALK_SHOTS when set, else catwalk_shots in the temporary folder.
// Unlike a TempDir it stays, so the pictures can be looked at after the run.
std::filesystem::path shotsDir();

// Draws the engine's frame into the window and writes it to shotsDir()/<name>.png. Empty when
// that worked and the picture is a drawn screen, not nearly one flat colour (a quarter of its
// pixels or more unlike the first; `plainAllowed` skips that for plain screens); else what failed.
std::string screenshot(SdlPlatform& window, const std::string& name, bool plainAllowed = false);

}  // namespace eng::testing
