#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "app/options.hpp"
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
    try {
      auto platform = std::make_unique<eng::SdlPlatform>(po);
      sdl = platform.get();
      config.platform = std::move(platform);
    } catch (const std::exception& e) {
      if (!opt.headless || !opt.screenshot.empty()) return fail(std::string("cannot open the window: ") + e.what());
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
  if (!opt.untilScene.empty() && !reached) {
    return fail("--until-scene: the run ended after " + std::to_string(framesRun) + " frames in scene \"" +
                std::string(engine.scenes().activeName()) + "\", before scene \"" + opt.untilScene + "\" took input");
  }
  return 0;
}
