// The local analytics stand-in: remote config from a file, announced when read and when the file
// changes, and events appended as JSON lines.
#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

#include "engine/assets.hpp"
#include "engine/config.hpp"
#include "engine/platform.hpp"
#include "engine/testing/test_engine.hpp"
#include "engine/testing/test_support.hpp"
#include "sdk/analytics/local_analytics.hpp"

using namespace sdk::analytics;
using eng::testing::TestEngine;
namespace fs = std::filesystem;

namespace {

using eng::testing::TempDir;

// The temporary stream is closed at the end of the statement, so the whole text is on disk before
// the caller steps the engine. The parent folder must already exist; a failed open passes silently
// here and shows up later as a failed expectation.
void writeFile(const fs::path& file, const std::string& text) {
  std::ofstream(file, std::ios::trunc) << text;
}

// Makes a rewrite visible whatever the file system's time resolution.
void touchLater(const fs::path& file, int seconds) {
  // The shift counts from the file's present time stamp, which a rewrite has just set back to
  // about now, so shifts from earlier calls do not add up across rewrites.
  fs::last_write_time(file, fs::last_write_time(file) + std::chrono::seconds(seconds));
}

// Each line is parsed by itself, and parse throws on a blank or malformed one, which fails the
// test. A missing file gives an empty vector, so callers assert the size before they index.
std::vector<nlohmann::json> readLines(const fs::path& file) {
  std::vector<nlohmann::json> out;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
  return out;
}

// Points the engine at a temporary folder and counts announcements in `updates`. Initialization is
// left to each test, so it can first write the config file, change settings or send an event too
// early.
class LocalAnalyticsTest : public ::testing::Test {
protected:
  LocalAnalyticsTest() {
    engine.subsystem<eng::Application>().setPaths(dir.path().string(), (dir.path() / "data").string());
    engine.subsystem<eng::Assets>().setRoot(dir.path() / "assets");
    fs::create_directories(dir.path() / "assets");
    analytics().remoteConfigUpdated.add([this] { ++updates; });
  }
  Analytics& analytics() { return sdk::services().analytics(); }
  fs::path remoteFile() const { return dir.path() / "assets" / "remote_config.json"; }

  // Declared before the engine because members are destroyed in reverse order: the folder is still
  // there while the engine shuts down.
  TempDir dir{"catwalk-sdk"};
  TestEngine engine;
  int updates = 0;
};

TEST_F(LocalAnalyticsTest, RemoteConfigIsReadAFrameAfterInitializeAndAnnouncedOnce) {
  writeFile(remoteFile(), R"({"ads_interval": "30", "shop_on": "true", "bad": 5})");
  analytics().initialize();
  EXPECT_FALSE(analytics().remoteConfigReady());
  // The file already holds "30", but no frame has run, so the caller's default comes back.
  EXPECT_EQ(analytics().remoteConfigValue("ads_interval", "60"), "60");
  engine.frames(1);
  EXPECT_TRUE(analytics().remoteConfigReady());
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(analytics().remoteConfigValue("ads_interval", "60"), "30");
  EXPECT_EQ(analytics().remoteConfigValue("shop_on", "false"), "true");
  EXPECT_EQ(analytics().remoteConfigValue("missing", "dflt"), "dflt");
  // A member of the wrong type acts like a missing one and does not spoil its neighbours: the two
  // strings from the same file were accepted above.
  EXPECT_EQ(analytics().remoteConfigValue("bad", "dflt"), "dflt");
  EXPECT_TRUE(engine.logs().contains(remoteFile().string() + ": bad = 5: must be a string; ignored"));
  // Five seconds leave room for several looks at the file; as it is unchanged, none of them may
  // announce it again.
  engine.advance(5.0);
  EXPECT_EQ(updates, 1);
}

TEST_F(LocalAnalyticsTest, AChangedFileIsAnnouncedAgainLookingAtMostOnceASecond) {
  writeFile(remoteFile(), R"({"k": "1"})");
  analytics().initialize();
  engine.frames(1);
  ASSERT_EQ(updates, 1);
  writeFile(remoteFile(), R"({"k": "2"})");
  touchLater(remoteFile(), 5);
  // Still inside the second that follows the first read, so the new content must stay unseen.
  engine.advance(0.9);
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(analytics().remoteConfigValue("k", ""), "1");
  // 0.9 + 0.2 = 1.1 seconds since the first read, so a look is now due and finds the later time
  // stamp.
  engine.advance(0.2);
  EXPECT_EQ(updates, 2);
  EXPECT_EQ(analytics().remoteConfigValue("k", ""), "2");
  engine.advance(3.0);
  EXPECT_EQ(updates, 2);

  // A broken rewrite keeps the last good values and announces nothing.
  writeFile(remoteFile(), "{oops");
  // Ten seconds rather than five, so the stamp also lies clearly past the one the previous rewrite
  // was given.
  touchLater(remoteFile(), 10);
  engine.advance(1.1);
  EXPECT_EQ(updates, 2);
  EXPECT_EQ(analytics().remoteConfigValue("k", ""), "2");
  EXPECT_TRUE(engine.logs().containsPart("Analytics: remote config not read: " + remoteFile().string()));
}

TEST_F(LocalAnalyticsTest, NumbersPastTheirTypeAreReportedWithFileMemberAndValue) {
  // Past a double the file is not read at all; 1e30 is a number where a text belongs.
  writeFile(remoteFile(), R"({"k": "1", "ads_interval": 1e309})");
  analytics().initialize();
  engine.frames(1);
  // "k" is a good string, yet it is not served either: a number that overflows refuses the whole
  // file, unlike a member of the wrong type.
  EXPECT_FALSE(analytics().remoteConfigReady());
  EXPECT_TRUE(engine.logs().containsPart("Analytics: remote config not read: " + remoteFile().string() +
                                     ": ads_interval = 1e309: does not fit in a double"));
  writeFile(remoteFile(), R"({"k": "1", "ads_interval": 1e30})");
  touchLater(remoteFile(), 10);
  engine.advance(1.1);
  EXPECT_EQ(analytics().remoteConfigValue("k", ""), "1");
  // The value is printed from the parsed number, hence 1e+30 for the 1e30 in the file, while the
  // overflowing 1e309 above is quoted as it was written.
  EXPECT_TRUE(engine.logs().contains(remoteFile().string() + ": ads_interval = 1e+30: must be a string; ignored"));
}

TEST_F(LocalAnalyticsTest, AMissingFileLeavesDefaultsUntilItAppears) {
  // Set before initialize, and to a path outside the assets folder, so the default location cannot
  // satisfy the test.
  engine.subsystem<eng::Config>().set("analytics.remoteConfigFile", (dir.path() / "rc.json").string());
  analytics().initialize();
  engine.advance(2.0);
  EXPECT_FALSE(analytics().remoteConfigReady());
  EXPECT_EQ(updates, 0);
  EXPECT_TRUE(engine.logs().contains(
      "Analytics: remote config (analytics.remoteConfigFile) was not found; using defaults"));
  // The message names the setting instead of the path, unlike the messages about a file that
  // exists but has bad content.
  EXPECT_FALSE(engine.logs().containsPart((dir.path() / "rc.json").string()));
  writeFile(dir.path() / "rc.json", R"({"k": "v"})");
  // A file that was missing at first is still looked for, so 1.1 seconds are enough for it to be
  // found and announced for the first time.
  engine.advance(1.1);
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(analytics().remoteConfigValue("k", ""), "v");
}

TEST_F(LocalAnalyticsTest, EventsAreAppendedAsJsonLinesInTheDataFolder) {
  // Fixes the local time at midnight of 4 March 2026 plus five hours, so the "time" member can be
  // compared exactly as 2026-03-04T05:00:00.000.
  engine.manualClock().setLocalNow(std::chrono::sys_days{std::chrono::year{2026} / 3 / 4} + std::chrono::hours(5));
  // Dropped, not queued: six events are sent in this test but five lines are expected, and the
  // first of them is start_level_3.
  analytics().sendDesignEvent("dropped_before_init");
  analytics().initialize();
  engine.frames(1);
  analytics().sendDesignEvent("start_level_3");
  analytics().sendAdEvent(AdAction::RewardReceived, AdType::RewardedVideo, "admob", "double_coins");
  analytics().sendProgressionEvent(ProgressionStatus::Complete, "level_3");
  analytics().sendProgressionEvent(ProgressionStatus::Fail, "level_4", "boss");
  analytics().sendBusinessEvent("coins", 250, "skin", "skin_7", "shop");
  // Read while the engine is still running, so the events must reach the disk without waiting for
  // a shutdown.
  auto lines = readLines(dir.path() / "data" / LocalAnalytics::kDefaultEventsFile);
  ASSERT_EQ(lines.size(), 5u);
  // Compares the whole object, so an extra or missing member fails as well; the order of members
  // does not matter.
  EXPECT_EQ(lines[0], (nlohmann::json{{"category", "design"}, {"name", "start_level_3"}, {"time", "2026-03-04T05:00:00.000"}}));
  EXPECT_EQ(lines[1]["action"], "RewardReceived");
  EXPECT_EQ(lines[1]["adType"], "RewardedVideo");
  EXPECT_EQ(lines[1]["sdk"], "admob");
  EXPECT_EQ(lines[1]["placement"], "double_coins");
  EXPECT_EQ(lines[2]["status"], "Complete");
  // A second name that was not given is left out of the line, not written as an empty text or
  // null.
  EXPECT_FALSE(lines[2].contains("name2"));
  EXPECT_EQ(lines[3]["name2"], "boss");
  EXPECT_EQ(lines[4], (nlohmann::json{{"category", "business"}, {"currency", "coins"}, {"amount", 250},
                                      {"itemType", "skin"}, {"itemId", "skin_7"}, {"cartType", "shop"},
                                      {"time", "2026-03-04T05:00:00.000"}}));
  EXPECT_TRUE(engine.logs().contains("Analytics: events sent before initialize are dropped"));
}

TEST_F(LocalAnalyticsTest, EventsFileCanBeNamedInSettings) {
  // The test does not create the "elsewhere" folder, so writing the events has to create it.
  engine.subsystem<eng::Config>().set("analytics.eventsFile", (dir.path() / "elsewhere" / "ev.jsonl").string());
  analytics().initialize();
  // No frame runs after initialize here: events are accepted at once, while the remote config
  // needs a frame.
  analytics().sendDesignEvent("a");
  analytics().sendDesignEvent("b");
  auto lines = readLines(dir.path() / "elsewhere" / "ev.jsonl");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1]["name"], "b");
  EXPECT_FALSE(fs::exists(dir.path() / "data" / LocalAnalytics::kDefaultEventsFile));
}

}  // namespace
