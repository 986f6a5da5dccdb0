#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include <SDL2/SDL_hints.h>

#include "app/options.hpp"
#include "app/test_script.hpp"
#include "core/coins_in_flight.hpp"
#include "engine/assets.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/config.hpp"
#include "engine/engine.hpp"
#include "engine/platform.hpp"
#include "engine/render/png.hpp"
#include "engine/render/renderer.hpp"
#include "engine/sdl_platform.hpp"
#include "engine/settings.hpp"
#include "scenes/registry.hpp"

namespace {

std::filesystem::path defaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "catwalk";
  if (const char* home = std::getenv("HOME"); home && *home) {
    return std::filesystem::path(home) / ".local" / "share" / "catwalk";
  }
  return std::filesystem::current_path() / "catwalk-data";
}

int fail(const std::string& message) {
  std::fprintf(stderr, "catwalk: %s\n", message.c_str());
  return 1;
}

constexpr const char* kNoDisplay = "; run with --headless to play without a display";

// A window needs a desktop session. Left to itself SDL falls back to its offscreen driver, and the
// game would run unseen; so unless SDL_VIDEODRIVER names a driver, only the display drivers the
// session offers are tried. Empty when there is none.
std::string displayDrivers() {
  auto set = [](const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
  };
  std::string drivers;
  if (set("WAYLAND_DISPLAY")) drivers = "wayland";
  if (set("DISPLAY")) drivers += drivers.empty() ? "x11" : ",x11";
  return drivers;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  app::ParseResult parsed = app::parse(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "catwalk: %s\n", parsed.error.c_str());
    return 2;
  }
  const app::Options& opt = parsed.options;
  if (opt.help) {
    std::fputs(app::usage().c_str(), stdout);
    return 0;
  }

  // Without the game data there is nothing to play: say where it was looked for.
  {
    const std::filesystem::path data = eng::defaultAssetRoot() / "data";
    std::error_code ec;
    if (!std::filesystem::is_directory(data, ec)) {
      return fail("cannot find the game's assets: there is no folder " + data.string() +
                  " (CATWALK_ASSETS names the assets folder)");
    }
  }

  // Settings file first: a file named on the command line must be readable.
  std::filesystem::path settingsFile =
      opt.settingsFile.empty() ? eng::defaultSettingsFile() : std::filesystem::path(opt.settingsFile);
  eng::LoadReport settingsReport;
  nlohmann::json settingsJson = nlohmann::json::object();
  {
    std::error_code ec;
    bool exists = std::filesystem::exists(settingsFile, ec);
    if (exists || !opt.settingsFile.empty()) {
      auto parsedJson = eng::JsonIn::parseFile(settingsFile, settingsReport);
      if (!parsedJson || !parsedJson->is_object()) {
        if (parsedJson) settingsReport.add({settingsFile.string(), "", "", "must hold a JSON object"});
        return fail("cannot use the settings file: " + settingsReport.line());
      }
      settingsJson = std::move(*parsedJson);
    }
  }

  std::filesystem::path dataDir = opt.dataDir.empty() ? defaultDataDir() : std::filesystem::path(opt.dataDir);
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  if (ec || !std::filesystem::is_directory(dataDir)) {
    return fail("cannot use the data folder " + dataDir.string() + ": " +
                (ec ? ec.message() : std::string("not a folder")));
  }

  eng::EngineConfig config;
  config.settings = eng::openSqliteSettings((dataDir / "player.db").string());
  if (opt.seed) {
    config.seed = *opt.seed;
  } else {
    config.seed = std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
  }
  // The window (or SDL's offscreen video when headless). A headless run that needs no picture
  // may go on without it.
  eng::SdlPlatform* sdl = nullptr;
  {
    eng::SdlPlatformOptions po;
    po.headless = opt.headless;
    po.fullscreen = opt.fullscreen;
    po.widestAspect = scenes::kWidestAspect;
    if (!opt.headless && !std::getenv("SDL_VIDEODRIVER")) {
      const std::string drivers = displayDrivers();
      if (drivers.empty()) return fail(std::string("no display: DISPLAY and WAYLAND_DISPLAY are not set") + kNoDisplay);
      SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    }
    try {
      auto platform = std::make_unique<eng::SdlPlatform>(po);
      sdl = platform.get();
      config.platform = std::move(platform);
    } catch (const std::exception& e) {
      if (!opt.headless) return fail(std::string("cannot open the window: ") + e.what() + kNoDisplay);
      if (!opt.screenshot.empty()) return fail(std::string("cannot open the window: ") + e.what());
      std::fprintf(stderr, "catwalk: running without drawing: %s\n", e.what());
    }
  }
  eng::Engine engine(std::move(config));
  // Sound goes to SDL's audio device in a window; headless runs mix into the null device, which
  // keeps their playback on the game's clock.
  if (!opt.headless) engine.subsystem<eng::Audio>().useSdlDevice();
  eng::installPngLoader(eng::assets());
  if (sdl) {
    sdl->syncScreen(engine);
    eng::renderer().attach(*sdl);
  }
  if (settingsJson.empty()) {
    eng::log().warning("no settings file at " + settingsFile.string() + "; online services stay off");
  }
  eng::config().setJson(std::move(settingsJson));
  eng::application().setPaths(eng::assets().root().string(), dataDir.string());

  scenes::registerAll(engine.scenes());
  if (!opt.untilScene.empty() && !engine.scenes().has(opt.untilScene)) {
    std::fprintf(stderr, "catwalk: --until-scene: there is no scene named \"%s\"\n", opt.untilScene.c_str());
    return 2;
  }
  engine.scenes().load(0);

  // With --until-scene the run ends at that scene; only an explicit --frames still caps it (the one
  // frame that --screenshot implies does not).
  int frameLimit = opt.frames;
  if (!opt.untilScene.empty() && std::find(args.begin(), args.end(), "--frames") == args.end()) frameLimit = -1;
  app::TestScript script = app::TestScript::fromEnvironment();
  using clock = std::chrono::steady_clock;
  auto next = clock::now();
  bool reached = false;
  int framesRun = 0;
  while (frameLimit < 0 || framesRun < frameLimit) {
    // A minimised window makes the call wait on the window's events instead of running a frame.
    const bool ran = engine.runFrame();
    if (ran) ++framesRun;
    if (engine.platform().quitRequested()) break;
    if (!ran) {
      next = clock::now();
      continue;
    }
    script.afterFrame(engine);
    // A scene is built and started within one frame, so after that frame it takes input.
    if (!opt.untilScene.empty() && engine.scenes().activeName() == opt.untilScene) {
      reached = true;
      break;
    }
    if (!opt.headless) {
      int fps = eng::application().targetFrameRate();
      if (fps <= 0) fps = 60;
      next += std::chrono::microseconds(1000000 / fps);
      auto now = clock::now();
      if (next > now) {
        std::this_thread::sleep_until(next);
      } else {
        next = now;
      }
    }
  }
  // The picture is still written when the scene was missed: it shows where the run stood.
  if (!opt.screenshot.empty()) {
    std::string error;
    if (!eng::renderer().saveScreenshot(opt.screenshot, &error)) return fail(error);
  }
  // However the run ended (the window closed, a quit signal, the frames ran out), the scenes go as
  // an unload takes them: coins still on their way are stored before the process ends.
  EndRun(engine);
  if (!script.done()) std::fprintf(stderr, "catwalk: the test script was still waiting for \"%s\"\n", script.waitingFor().c_str());
  if (!opt.untilScene.empty() && !reached) {
    return fail("--until-scene: the run ended after " + std::to_string(framesRun) + " frames in scene \"" +
                std::string(engine.scenes().activeName()) + "\", before scene \"" + opt.untilScene + "\" took input");
  }
  return 0;
}
