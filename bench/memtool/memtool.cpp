// catwalk_memtool: plays levels in a row through the shipped scenes, drawn on SDL's offscreen
// driver, and prints resident memory every few levels with what the caches hold. Levels are won
// and lost in turn (a loss replays the level), as a player would go through them.
//
//   catwalk_memtool [--levels N] [--every K] [--fps F] [--seed S]
//
// Defaults: 20 levels, a line every 10, 15 frames a second of game time (every frame drawn; the
// caches count drawn frames, so a lower rate holds pictures longer and only errs on the high side).
#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "catwalk/level/level_manager.hpp"
#include "catwalk/picker/combine_ui_controller.hpp"
#include "catwalk/ui/ui_manager.hpp"
#include "engine/assets.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/render/renderer.hpp"
#include "engine/sdl_platform.hpp"
#include "engine/testing/test_engine.hpp"
#include "engine/testing/test_support.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text_layout.hpp"
#include "home/ui/ui_home_manager.hpp"
#include "scenes/registry.hpp"
#include "sdk/ads/local_ads.hpp"
#include "sdk/haptics/local_haptics.hpp"
#include "sdk/services.hpp"

namespace {

// main turns the options into one Session, which boots the scenes once and then plays level after
// level in the same engine, so what builds up over the run shows in the reports. playLevel starts
// and ends on the home screen, which lets its calls follow one another. Waiting goes through until
// and frames, which step the game by the fixed dt_ and close house ads on the way. A wait that
// runs out, or a button that can't be found, throws, and main ends with exit code 1.
struct Status {
  long rssKiB = 0, hwmKiB = 0;
};
// A pattern that doesn't match leaves its target as it was, so each line can be tried against
// both. If /proc can't be opened or lacks a line, the figure stays 0 and the run goes on.
Status readStatus() {
  Status s;
  if (FILE* f = std::fopen("/proc/self/status", "r")) {
    char line[256];
    while (std::fgets(line, sizeof line, f)) {
      std::sscanf(line, "VmRSS: %ld", &s.rssKiB);
      std::sscanf(line, "VmHWM: %ld", &s.hwmKiB);
    }
    std::fclose(f);
  }
  return s;
}

double mib(double bytes) { return bytes / (1024.0 * 1024.0); }

// Depth first, the root itself included; where a name occurs twice, the first branch holding it
// wins. Null when nothing matches, which the caller has to check.
eng::GameObject* findChild(eng::GameObject& root, std::string_view name) {
  if (root.name == name) return &root;
  for (eng::Transform* child : root.transform().children()) {
    if (eng::GameObject* found = findChild(child->gameObject(), name)) return found;
  }
  return nullptr;
}

class Session {
public:
  // fps must be above 0; 15 gives steps of about 0.067 s. The window exists before the renderer
  // attaches to it, and the scenes are registered before scene 0 loads. It returns with the home
  // screen up, where playLevel expects to start.
  Session(std::uint64_t seed, int fps) : dt_(1.0 / fps) {
    eng::testing::TestConfig config;
    config.seed = seed;
    engine_ = std::make_unique<eng::testing::TestEngine>(std::move(config));
    platform_ = eng::testing::headlessWindow(*engine_);
    eng::renderer().attach(*platform_);
    scenes::registerAll(engine_->scenes());
    engine_->scenes().load(0);
    until([&] { return started("MainHome"); }, 10, "the home screen");
  }
  // The renderer lets go of the window while it still exists. The resets are spelled out because
  // members are destroyed in reverse order of declaration, which would take platform_ before
  // engine_.
  ~Session() {
    eng::renderer().detach();
    engine_.reset();
    platform_.reset();
  }

  // One level from the home screen's Play button back to the home screen.
  void playLevel(bool win) {
    dismissNoNetwork();
    clickNamed("Play");
    until([&] { return started("GamePlay") && UiManager::instance; }, 10, "the level");
    const auto kinds = LevelManager::instance->getCurrentLevelData().items;
    for (std::size_t p = 0; p < kinds.size(); ++p) {
      until([&] { return pickerOpen(); }, 40, "the picker");
      const int option = optionOf(kinds[p], win);
      auto& picker = *ui().combiSelectorUi->getComponent<CombineUiController>();
      engine_->click(*picker.options[std::size_t(option)]->gameObject().getComponent<eng::Button>());
      // Rounded up to cover at least 0.3 s of game time: at 15 fps 0.3 / dt_ is 4.5, cut to 4, and
      // the added 1 makes 5 frames.
      frames(int(0.3 / dt_) + 1);
      if (pickerOpen()) engine_->click(*picker.btnApplys[std::size_t(option)]);
    }
    // win only steers the picks. Whichever result screen comes up is taken, so a level that ends
    // the other way doesn't stop the run.
    until([&] { return ui().completedLevelUi->activeSelf() || ui().looseLevelUi->activeSelf(); }, 60, "the result");
    eng::GameObject& screen = ui().completedLevelUi->activeSelf() ? *ui().completedLevelUi : *ui().looseLevelUi;
    eng::GameObject* noThanks = findChild(screen, "BtnNoThanks");
    if (!noThanks) throw std::runtime_error("the result screen has no BtnNoThanks");
    until([&] { return noThanks->activeInHierarchy(); }, 10, "No thanks");
    engine_->click(*noThanks->getComponent<eng::Button>());
    until([&] { return started("MainHome"); }, 20, "the way home");
    frames(1);
  }

  void report(int levels) {
    const Status s = readStatus();
    // uordblks counts bytes in use in malloc's arenas, hblkhd those in blocks mapped on their own.
    // Large buffers can fall in the second, so the heap figure adds both.
    const struct mallinfo2 heap = mallinfo2();
    std::size_t hapticRecords = 0;
    if (auto* h = dynamic_cast<sdk::haptics::LocalHaptics*>(&sdk::services().haptics())) hapticRecords = h->recorded();
    const eng::RenderStats& r = eng::renderer().stats();
    std::printf("%4d levels  RSS %6.1f MiB  peak %6.1f MiB  heap %6.1f MiB  sprites %4zu (%6.1f MiB)  "
                "textures %4zu  texts %4zu  fonts %3zu  haptic records %zu\n",
                levels, s.rssKiB / 1024.0, s.hwmKiB / 1024.0, mib(double(heap.uordblks + heap.hblkhd)),
                eng::assets().spriteCount(), mib(double(eng::assets().pixelBytes())), r.textures, r.texts,
                eng::fonts().openCount(), hapticRecords);
    std::printf("            texture pixels %.1f MiB, text %.1f MiB; sprites by group:", mib(double(r.textureBytes)),
                mib(double(r.textBytes)));
    for (const auto& [group, g] : eng::assets().pixelBytesByGroup()) {
      std::printf(" %s %zu (%.1f MiB)", group.c_str(), g.sprites, mib(double(g.bytes)));
    }
    std::printf("\n");
    std::fflush(stdout);
  }

private:
  UiManager& ui() { return UiManager::instance.checked(); }
  bool started(std::string_view name) {
    return engine_->scenes().activeName() == name && !engine_->scenes().changePending();
  }
  bool pickerOpen() { return UiManager::instance && ui().combiSelectorUi->activeSelf(); }
  // Strict comparisons keep the lower index on a tie: with points 10, 30, 30 the best is option 1
  // and the worst option 0.
  int optionOf(int kind, bool best) {
    const LevelManager& level = *LevelManager::instance;
    int chosen = 0;
    for (int k = 1; k < 3; ++k) {
      const int g = level.GetPointItem(kind, k), c = level.GetPointItem(kind, chosen);
      if (best ? g > c : g < c) chosen = k;
    }
    return chosen;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      engine_->frames(1, dt_);
      closeHouseAd();
    }
  }
  // Frames until `done`; a run that gets stuck is an error, not a figure.
  void until(const std::function<bool()>& done, double seconds, const char* what) {
    const auto closedAndDone = [&] {
      closeHouseAd();
      return done();
    };
    if (!engine_->runUntil(closedAndDone, seconds, {.dt = dt_})) {
      throw std::runtime_error(std::string("never reached ") + what);
    }
  }
  // A full-screen house ad closes as soon as its close button is live.
  void closeHouseAd() {
    if (auto* ads = dynamic_cast<sdk::ads::LocalAds*>(&sdk::services().ads()); ads && ads->fullScreen())
      ads->closeFullScreen();
  }
  void dismissNoNetwork() {
    UiHomeManager* home = engine_->findObjectOfType<UiHomeManager>();
    if (!home || !home->checkNetworkPanel || !home->checkNetworkPanel->gameObject().activeSelf()) return;
    for (eng::Button* b : home->checkNetworkPanel->gameObject().getComponentsInChildren<eng::Button>()) {
      if (b->gameObject().name == "Ok") engine_->click(*b);
    }
  }
  // A button of the right name that refuses the click is passed over for the next one; it throws
  // when none accepts.
  void clickNamed(std::string_view name) {
    for (eng::Button* b : engine_->findObjectsOfType<eng::Button>()) {
      if (b->gameObject().name == name && engine_->click(*b)) return;
    }
    throw std::runtime_error("no live button " + std::string(name));
  }

  double dt_;
  std::unique_ptr<eng::testing::TestEngine> engine_;
  std::unique_ptr<eng::SdlPlatform> platform_;
};

int usage() {
  std::fputs("usage: catwalk_memtool [--levels N] [--every K] [--fps F] [--seed S]\n", stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  int levels = 20, every = 10, fps = 15;
  std::uint64_t seed = 1234;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Options come in pairs, so a last flag with no value, an unknown one like --help included,
    // ends in the usage text.
    if (i + 1 >= argc) return usage();
    const char* v = argv[++i];
    char* end = nullptr;
    const long long n = std::strtoll(v, &end, 10);
    // strtoll stops at the first character it can't use, so "20x" leaves *end set and is refused.
    // A typed 0 is refused too, as it would reach the divisions 1.0 / fps and level % every.
    if (!end || *end || n <= 0) return usage();
    if (a == "--levels") levels = int(n);
    else if (a == "--every") every = int(n);
    else if (a == "--fps") fps = int(std::min(n, 240LL));
    else if (a == "--seed") seed = std::uint64_t(n);
    else return usage();
  }
  try {
    Session session(seed, fps);
    session.report(0);
    for (int level = 1; level <= levels; ++level) {
      session.playLevel(level % 2 == 1);
      // The last level gets a line even off the step: 25 levels with --every 10 report at 0, 10,
      // 20 and 25.
      if (level % every == 0 || level == levels) session.report(level);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "catwalk_memtool: %s\n", e.what());
    return 1;
  }
  return 0;
}
