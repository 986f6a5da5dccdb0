// The catwalk binary as a player starts it: the end of a --until-scene run, and the sound of the
// windowed game written by SDL's disk audio driver, at home and through a played level.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "engine/settings.hpp"
#include "engine/testing/test_support.hpp"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Outcome {
  int code = -1;
  std::string err;
};


// Runs the binary with the shipped settings file and `env` over this process's environment less
// `unset`, and waits for it to exit.
Outcome runCatwalk(std::vector<std::string> args, const std::map<std::string, std::string>& env, const fs::path& dir,
                   const std::vector<std::string>& unset = {}) {
  std::map<std::string, std::string> merged;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    const auto eq = entry.find('=');
    if (eq != std::string::npos) merged[entry.substr(0, eq)] = entry.substr(eq + 1);
  }
  for (const auto& name : unset) merged.erase(name);
  for (const auto& [k, v] : env) merged[k] = v;
  std::vector<std::string> envText;
  for (const auto& [k, v] : merged) envText.push_back(k + "=" + v);
  std::vector<char*> envp;
  for (auto& e : envText) envp.push_back(e.data());
  envp.push_back(nullptr);

  args.insert(args.begin(), {CATWALK_BINARY, "--settings", CATWALK_SOURCE_DIR "/assets/settings.json"});
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  const fs::path errFile = dir / "stderr.txt";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  Outcome run;
  const int spawned = posix_spawn(&pid, CATWALK_BINARY, &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    ADD_FAILURE() << "cannot start " << CATWALK_BINARY << ": " << std::strerror(spawned);
    return run;
  }
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  run.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  std::ifstream in(errFile);
  run.err.assign(std::istreambuf_iterator<char>(in), {});
  return run;
}

// Under the sanitizers: the system libraries SDL loads for a window and an audio device keep
// small allocations of their own past exit, from modules already unloaded, so no suppression can
// name them; the game's own leaks are checked by every in-process test. Set whether or not the
// caller set options (a build without the sanitizer ignores it).
std::string noLeakChecks() {
  const char* asan = std::getenv("ASAN_OPTIONS");
  return (asan && *asan ? std::string(asan) + ":" : std::string()) + "detect_leaks=0";
}

// A display number nothing listens on.
std::string absentDisplay() {
  int n = 4242;
  while (fs::exists("/tmp/.X11-unix/X" + std::to_string(n))) ++n;
  return ":" + std::to_string(n);
}

const std::map<std::string, std::string> kHeadless = {{"SDL_VIDEODRIVER", "offscreen"}, {"SDL_AUDIODRIVER", "dummy"}};

struct UntilCase {
  const char* name;
  std::vector<std::string> args;
  int code;
  const char* message;  // part of the error output; empty for none
};

TEST(Binary, UntilSceneExitsOneWhenTheRunEndsBeforeTheSceneTakesInput) {
  const UntilCase cases[] = {
      {"Reached", {"--headless", "--until-scene", "MainHome"}, 0, ""},
      {"ReachedWithinTheFrames", {"--headless", "--frames", "600", "--until-scene", "MainHome"}, 0, ""},
      {"FramesRunOut",
       {"--headless", "--frames", "2", "--until-scene", "MainHome"},
       1,
       "--until-scene: the run ended after 2 frames in scene \"Bootstrap\", before scene \"MainHome\" took input"},
      {"NeverThereFromHome", {"--headless", "--frames", "120", "--until-scene", "GamePlay"}, 1, "before scene \"GamePlay\""},
      {"NoSuchScene", {"--headless", "--until-scene", "Nowhere"}, 2, "there is no scene named \"Nowhere\""},
  };
  for (const UntilCase& c : cases) {
    SCOPED_TRACE(c.name);
    eng::testing::TempDir tmp("catwalk_binary");
    const fs::path dir = tmp / c.name;
    fs::create_directories(dir);
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--data-dir", (dir / "data").string()});
    const Outcome run = runCatwalk(args, kHeadless, dir);
    EXPECT_EQ(run.code, c.code) << run.err;
    if (*c.message) {
      EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    } else {
      EXPECT_EQ(run.err.find("--until-scene"), std::string::npos) << run.err;
    }
  }
}

// Runs that cannot be played end at once with exit 1 and one line saying what to do, rather than
// on a screen nobody sees.
TEST(Binary, AMissingAssetFolderOrNoDisplayEndsTheRunWithOneLine) {
  struct Case {
    const char* name;
    std::map<std::string, std::string> env;
    std::vector<std::string> unset;
    bool headless;
    std::string line;
  };
  eng::testing::TempDir tmp("catwalk_binary");
  const fs::path dir = tmp.path();
  const fs::path nowhere = dir / "nowhere";
  fs::create_directories(dir / "empty");
  // The test environment picks the offscreen driver; these runs choose as a player's shell would.
  const std::vector<std::string> desktop = {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"};
  const Case cases[] = {
      {"NoAssetFolder", {{"CATWALK_ASSETS", nowhere.string()}}, {}, true,
       "catwalk: cannot find the game's assets: there is no folder " + (nowhere / "data").string() +
           " (CATWALK_ASSETS names the assets folder)"},
      {"AssetFolderWithoutData", {{"CATWALK_ASSETS", (dir / "empty").string()}}, {}, true,
       "catwalk: cannot find the game's assets: there is no folder " + (dir / "empty" / "data").string() +
           " (CATWALK_ASSETS names the assets folder)"},
      {"NoDisplay", {}, desktop, false,
       "catwalk: no display: DISPLAY and WAYLAND_DISPLAY are not set; run with --headless to play without a display"},
      {"DisplayNotThere", {{"DISPLAY", absentDisplay()}}, desktop, false,
       "catwalk: cannot open the window: SDL video init failed: x11 not available; run with --headless to play "
       "without a display"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::map<std::string, std::string> env = c.env;
    env["SDL_AUDIODRIVER"] = "dummy";
    env["ASAN_OPTIONS"] = noLeakChecks();  // the X libraries tried for a window
    if (c.headless) env["SDL_VIDEODRIVER"] = "offscreen";
    std::vector<std::string> args = {"--frames", "30", "--data-dir", (dir / c.name).string()};
    if (c.headless) args.insert(args.begin(), "--headless");
    const Outcome run = runCatwalk(args, env, dir, c.unset);
    EXPECT_EQ(run.code, 1) << run.err;
    EXPECT_EQ(run.err, c.line + "\n");
  }
}

// The samples SDL's disk driver wrote: 32-bit float stereo, as the game opens the device.
std::vector<float> samples(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
  std::vector<float> out(bytes.size() / sizeof(float));
  std::memcpy(out.data(), bytes.data(), out.size() * sizeof(float));
  return out;
}
float peak(const std::vector<float>& s) {
  float p = 0;
  for (float v : s) p = std::max(p, std::fabs(v));
  return p;
}

struct SoundCase {
  const char* name;
  bool headless;
  std::map<std::string, int> stored;  // settings written before the start
  bool device;                        // the disk driver's file is written
  bool heard;                         // and holds more than silence
};

TEST(Binary, TheWindowedGamePlaysTheHomeMusicOnTheAudioDeviceAndTheMusicSwitchSilencesIt) {
  const SoundCase cases[] = {
      {"Windowed", false, {}, true, true},
      // The settings panel's music switch writes "Sound"; 1 is off.
      {"MusicSwitchOff", false, {{"Sound", 1}}, true, false},
      // The sound-effects switch leaves the music playing.
      {"SoundSwitchOff", false, {{"Music", 1}}, true, true},
      {"Headless", true, {}, false, false},
  };
  for (const SoundCase& c : cases) {
    SCOPED_TRACE(c.name);
    eng::testing::TempDir tmp("catwalk_binary");
    const fs::path dir = tmp / c.name;
    fs::create_directories(dir / "data");
    if (!c.stored.empty()) {
      eng::Settings store(eng::openSqliteSettings((dir / "data" / "player.db").string()));
      for (const auto& [key, value] : c.stored) store.setInt(key, value);
    }
    const fs::path raw = dir / "sound.raw";
    // An offscreen window: the game runs as in a desktop window, with no display needed.
    std::map<std::string, std::string> env = {
        {"SDL_VIDEODRIVER", "offscreen"}, {"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", raw.string()}};
    env["ASAN_OPTIONS"] = noLeakChecks();
    std::vector<std::string> args = {"--frames", "90", "--data-dir", (dir / "data").string()};
    if (c.headless) args.insert(args.begin(), "--headless");
    const Outcome run = runCatwalk(args, env, dir);
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(fs::exists(raw), c.device) << run.err;
    if (!c.device) continue;
    const std::vector<float> s = samples(raw);
    // 90 frames at 60 per second: well over half a second of sound at 44100 Hz, stereo.
    EXPECT_GT(s.size(), std::size_t(44100)) << "the device was pulled for the whole run";
    if (c.heard) {
      EXPECT_GT(peak(s), 0.05f);
    } else {
      EXPECT_EQ(peak(s), 0.0f);
    }
  }
}


// A level played in the window with music and effects on, as a player who taps Play and then the
// best option and Apply on every platform: each Apply comes with a praise voice over the
// gameplay music, the loudest moments of a level.
TEST(Binary, AWindowedLevelWithMusicAndEffectsNeverReachesFullScale) {
  eng::testing::TempDir tmp("catwalk_binary");
  const fs::path dir = tmp.path();
  const fs::path raw = dir / "sound.raw";
  std::map<std::string, std::string> env = {
      {"SDL_VIDEODRIVER", "offscreen"}, {"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", raw.string()}};
  env["ASAN_OPTIONS"] = noLeakChecks();
  env["CATWALK_TEST_SCRIPT"] = "tap:Play; dress";
  // 40 s at 60 frames a second: through the three platforms and the finish.
  const std::vector<std::string> args = {"--frames", "2400", "--seed", "7", "--data-dir", (dir / "data").string()};
  const Outcome run = runCatwalk(args, env, dir);
  ASSERT_EQ(run.code, 0) << run.err;
  const std::vector<float> s = samples(raw);
  ASSERT_GT(s.size(), std::size_t(2 * 44100 * 30)) << "the device was pulled for the whole run";

  int fullScale = 0;
  for (float v : s) fullScale += std::fabs(v) >= 0.999f;
  EXPECT_EQ(fullScale, 0) << "samples at full scale; the loudest is " << peak(s);

  // The level starts where the sound comes back after the loading's silence (a quarter second
  // or more without a sample) that follows the home music.
  const std::size_t quiet = 2 * 44100 / 4;
  std::size_t start = 0, zeros = 0;
  bool heard = false;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != 0.0f) {
      if (heard && zeros >= quiet) start = i;
      heard = true;
      zeros = 0;
    } else {
      ++zeros;
    }
  }
  ASSERT_GT(start, 0u) << "no loading silence between the home music and the level";
  const std::vector<float> level(s.begin() + std::ptrdiff_t(start), s.end());
  ASSERT_GT(level.size(), std::size_t(2 * 44100 * 25));
  double energy = 0;
  for (float v : level) energy += double(v) * v;
  const double rms = std::sqrt(energy / double(level.size()));
  // The gameplay music alone, at its designed volume, is about 0.078 RMS (0.45 of a track at
  // 0.174), and the effects add to it: a played level measures about 0.1. A mix turned down as a
  // whole by 3 dB to make room would fall under this floor.
  EXPECT_GT(rms, 0.075) << "the level is hardly heard";
  // The music alone never passes a third of full scale; Apply, the praise voice and the finish
  // sound do, and each stands out in its own half second.
  int loud = 0;
  const std::size_t window = 2 * 44100 / 2;
  for (std::size_t w = 0; w + window <= level.size(); w += window) {
    loud += peak(std::vector<float>(level.begin() + std::ptrdiff_t(w), level.begin() + std::ptrdiff_t(w + window))) > 0.5f;
  }
  EXPECT_GE(loud, 3) << "effects over the music";
}

// A rewarded video watched to the end on the level-complete screen, then the game is quit while the
// multiplied reward counts up, or while its coins fly to the counter: the quit ends the run as a
// scene change would, so a later start finds the reward stored, once. CATWALK_TEST_SCRIPT plays
// the level (the best option on every platform), claims, watches the house ad and sends the signal.
struct QuitCase {
  const char* name;
  const char* when;  // the script's wait before the signal
  const char* signal;
};

// Each case plays a whole level in real time, so each is a test of its own.
class QuitAfterReward : public ::testing::TestWithParam<QuitCase> {};

TEST_P(QuitAfterReward, StoresTheMultipliedCoinsOnce) {
  const QuitCase& c = GetParam();
  eng::testing::TempDir tmp("catwalk_binary");
  const fs::path dir = tmp.path();
  const std::string data = (dir / "data").string();
  std::map<std::string, std::string> env = kHeadless;
  env["CATWALK_TEST_SCRIPT"] = std::string("tap:Play; dress; tap:BtnTapStop; text:Reward earned; tap:CloseButton; ") + c.when +
                               "; signal:" + c.signal;
  const Outcome run = runCatwalk({"--headless", "--seed", "7", "--frames", "200000", "--data-dir", data}, env, dir);
  ASSERT_EQ(run.code, 0) << run.err;
  ASSERT_EQ(run.err.find("still waiting"), std::string::npos) << run.err;
  int stored = 0, flying = 0;
  const auto at = run.err.find("test script: ");
  ASSERT_NE(at, std::string::npos) << run.err;
  ASSERT_EQ(std::sscanf(run.err.c_str() + at, "test script: %d coins stored, %d on their way", &stored, &flying), 2);
  EXPECT_GT(flying, 0);
  {
    eng::Settings store(eng::openSqliteSettings(data + "/player.db"));
    EXPECT_EQ(store.getInt("COINS", -1), stored + flying);
  }
  // A second start on the same data pays nothing again.
  const Outcome again = runCatwalk({"--headless", "--frames", "120", "--data-dir", data}, kHeadless, dir);
  ASSERT_EQ(again.code, 0) << again.err;
  eng::Settings store(eng::openSqliteSettings(data + "/player.db"));
  EXPECT_EQ(store.getInt("COINS", -1), stored + flying);
}

const QuitCase kQuitCases[] = {
    {"TermDuringTheCountUp", "owed", "TERM"},
    {"IntDuringTheFlyIn", "flying", "INT"},
};
INSTANTIATE_TEST_SUITE_P(Binary, QuitAfterReward, ::testing::ValuesIn(kQuitCases),
                         [](const ::testing::TestParamInfo<QuitCase>& p) { return std::string(p.param.name); });

}  // namespace
