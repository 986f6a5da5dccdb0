// One complete level with a fixed seed and fixed inputs, from the boot to the result screen: the
// same log lines and the same final state every run, and the same as the committed record.
// CATWALK_UPDATE_GOLDEN=1 rewrites the record.
#include "tests/e2e/e2e_fixture.hpp"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string_view>

namespace {

constexpr std::uint64_t kSeed = 20240611;

std::filesystem::path goldenFile() {
  return std::filesystem::path(CATWALK_SOURCE_DIR) / "tests" / "e2e" / "golden" / "level_one.log";
}

bool fromAWorkersReply(std::string_view line) {
  for (std::string_view start : {"ggd", "USER_AGENT", "[ADMOB]", "Meta ("}) {
    if (line.starts_with(start)) return true;
  }
  return false;
}

// A whole run in its own engine; its record is every log line and then the final state.
class GoldenRun : public e2e::Playthrough {
public:
  GoldenRun() : Playthrough(kSeed) {}
  void TestBody() override {}

  std::string play() {
    bootToHome();
    playFromHome();
    engine->advance(0.4);
    EXPECT_TRUE(engine->click(tapArea()));
    playPlatforms(e2e::Pick::Best, e2e::Pick::Worst);
    EXPECT_TRUE(toResult());
    engine->advance(1.0);

    std::ostringstream out;
    // The boot's lines in boot order, but for those a worker thread's reply brings (the bundled
    // record, the user agent, the ad network's and the social SDK's answers): they may land a
    // frame earlier or later among the others, so they go sorted into a block of their own.
    std::vector<std::string> replies;
    const auto& lines = engine->logs().lines();
    out << "-- boot to the home screen\n";
    for (std::size_t i = 0; i < lines.size(); ++i) {
      std::string text = std::string(eng::toString(lines[i].level)) + ": " + lines[i].text + "\n";
      if (i < bootLogLines) {
        if (fromAWorkersReply(lines[i].text)) {
          replies.push_back(std::move(text));
        } else {
          out << text;
        }
        if (i + 1 < bootLogLines) continue;
        std::sort(replies.begin(), replies.end());
        out << "-- brought by replies during the boot (sorted)\n";
        for (const auto& r : replies) out << r;
        out << "-- from the home screen\n";
      } else {
        out << text;
      }
    }
    out << "-- final state\n";
    out << "scene " << engine->scenes().activeName() << ", frame " << engine->time().frame() - pumpedFrames << "\n";
    out << "complete " << ui().completedLevelUi->activeSelf() << ", failed " << ui().looseLevelUi->activeSelf() << "\n";
    out << "player";
    for (int p : CharacterOutfitManager::instance->numberScore) out << " " << p;
    out << " = " << CharacterOutfitManager::instance->getScorevalue() << "\n";
    out << "rival";
    for (int p : NpcOutfitController::instance->numberScore) out << " " << p;
    out << " = " << NpcOutfitController::instance->getOutfitScore() << "\n";
    out << "NumberLose " << PlayerData::NumberLose() << ", LevelShow " << PlayerData::LevelShow() << ", stars "
        << PlayerData::levelStarValue << ", CurrentLevelIndex " << engine->settings().getInt("CurrentLevelIndex", 0)
        << ", coins " << engine->settings().getInt("COINS", 0) << "\n";
    out << "analytics";
    for (const auto& e : e2e::analyticsEvents()) out << " " << e;
    out << "\n";
    return out.str();
  }
};

std::string playOnce() {
  GoldenRun run;
  return run.play();
}

TEST(GoldenLevel, AFixedSeedAndFixedInputsGiveTheSameLogAndFinalStateEveryRun) {
  const std::string first = playOnce();
  ASSERT_FALSE(HasFailure());
  const std::string second = playOnce();
  ASSERT_EQ(first, second);
  EXPECT_NE(first.find("complete 1, failed 0"), std::string::npos) << first;

  if (const char* update = std::getenv("CATWALK_UPDATE_GOLDEN"); update && std::string(update) == "1") {
    std::filesystem::create_directories(goldenFile().parent_path());
    std::ofstream(goldenFile()) << first;
    GTEST_SKIP() << "rewrote " << goldenFile();
  }
  std::ifstream in(goldenFile());
  ASSERT_TRUE(in) << "no record at " << goldenFile() << " (CATWALK_UPDATE_GOLDEN=1 writes it)";
  std::stringstream expected;
  expected << in.rdbuf();
  if (first == expected.str()) return;
  // The first line that differs says more than two whole records.
  std::istringstream got(first), want(expected.str());
  std::string a, b;
  for (int line = 1;; ++line) {
    const bool moreGot = bool(std::getline(got, a)), moreWant = bool(std::getline(want, b));
    if (!moreGot && !moreWant) break;
    if (!moreGot || !moreWant || a != b) {
      ADD_FAILURE() << goldenFile() << " line " << line << ": expected \"" << (moreWant ? b : "<end>") << "\", got \""
                    << (moreGot ? a : "<end>") << "\" (CATWALK_UPDATE_GOLDEN=1 rewrites the record)";
      break;
    }
  }
}

}  // namespace
