/*
 * Gives tests scratch folders, a polling wait on other threads, and windows on SDL's offscreen
 * driver whose frames can be saved as PNG files. By default both TempDir and shotsDir sit under
 * tempRoot, so one environment variable moves them together. A screenshot borrows the shared
 * renderer: it attaches the window, draws, saves, reads the pixels back and detaches before
 * judging the result.
 */
#include "engine/testing/test_support.hpp"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>

#include "engine/render/renderer.hpp"

namespace eng::testing {

namespace {
std::filesystem::path tempRoot() {
  // An empty variable counts as unset.
  if (const char* dir = std::getenv("TEST_TMPDIR"); dir && *dir) return dir;
  return std::filesystem::temp_directory_path();
}
}  // namespace

TempDir::TempDir(std::string_view prefix) : TempDir(prefix, tempRoot()) {}

TempDir::TempDir(std::string_view prefix, const std::filesystem::path& root) {
  std::error_code ec;
  // The error is not looked at here: if the root is still missing, mkdtemp fails and the
  // constructor throws.
  std::filesystem::create_directories(root, ec);
  // mkdtemp overwrites the six X's in place, so they must end the name and the string must be
  // writable.
  std::string name = (root / (std::string(prefix) + "-XXXXXX")).string();
  if (!::mkdtemp(name.data())) throw std::runtime_error("cannot make a temporary folder under " + root.string());
  path_ = name;
}

TempDir::~TempDir() {
  std::error_code ec;
  // With the error_code, a failed removal does not throw out of the destructor.
  std::filesystem::remove_all(path_, ec);
}

bool waitFor(const std::function<bool()>& done, double wallSeconds, CallSite caller) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
  // The condition is tested before the deadline, so one that already holds succeeds even with a
  // limit of 0.
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) {
      std::fprintf(stderr, "%s:%u: gave up after %g s of wall-clock time waiting in %s\n", caller.file,
                   caller.line, wallSeconds, caller.function);
      return false;
    }
    std::this_thread::yield();
  }
  return true;
}

std::unique_ptr<SdlPlatform> headlessWindow(WindowShape shape) {
  // Has to be set before the platform is created; it overwrites any earlier value and stays set
  // for the whole process.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  SdlPlatformOptions o;
  o.headless = true;
  o.width = shape.width;
  o.height = shape.height;
  o.widestAspect = shape.widestAspect;
  return std::make_unique<SdlPlatform>(o);
}

std::unique_ptr<SdlPlatform> headlessWindow(Engine& engine, WindowShape shape) {
  auto window = headlessWindow(shape);
  window->syncScreen(engine);
  return window;
}

std::filesystem::path shotsDir() {
  if (const char* dir = std::getenv("CATWALK_SHOTS"); dir && *dir) return dir;
  return tempRoot() / "catwalk_shots";
}

std::string screenshot(SdlPlatform& window, const std::string& name, bool plainAllowed) {
  std::error_code ec;
  std::filesystem::create_directories(shotsDir(), ec);
  renderer().attach(window);
  // The first frame after attaching has been seen with stale sprite textures: this draws twice.
  renderer().drawFrame();
  std::string error;
  const bool saved = renderer().saveScreenshot(shotsDir() / (name + ".png"), &error);
  auto pixels = renderer().readPixels();
  // Detaches ahead of the error returns, so a failed save does not leave the renderer attached to
  // the caller's window.
  renderer().detach();
  if (!saved) return error;
  if (!pixels) return name + ": the frame could not be read back";
  std::size_t unlike = 0;
  for (std::uint32_t px : pixels->rgba) unlike += px != pixels->rgba.front();
  // Of 100 pixels, 25 unlike the first still count as flat; 26 pass.
  if (!plainAllowed && unlike <= pixels->rgba.size() / 4) return name + " is nearly one flat colour";
  return {};
}

}  // namespace eng::testing
