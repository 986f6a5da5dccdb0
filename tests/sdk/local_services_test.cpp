// The remaining local stand-ins and the wiring of the services subsystem.
#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

#include "engine/config.hpp"
#include "engine/platform.hpp"
#include "engine/testing/test_engine.hpp"
#include "engine/testing/test_support.hpp"
#include "sdk/ads/local_ads.hpp"
#include "sdk/attribution/local_attribution.hpp"
#include "sdk/haptics/local_haptics.hpp"
#include "sdk/os/local_os_bridge.hpp"
#include "sdk/review/local_review.hpp"
#include "sdk/social/local_social.hpp"
#include "sdk/testing/fakes.hpp"

using eng::testing::TestEngine;
namespace fs = std::filesystem;

namespace {

using eng::testing::TempDir;

TEST(SdkServices, LocalByDefaultFakesOnRequestAndLocalAgain) {
  TestEngine engine;
  EXPECT_NE(dynamic_cast<sdk::ads::LocalAds*>(&sdk::services().ads()), nullptr);
  EXPECT_NE(dynamic_cast<sdk::os::LocalOsBridge*>(&sdk::services().os()), nullptr);
  auto fakes = sdk::testing::installFakes(engine);
  EXPECT_EQ(&sdk::services().ads(), &fakes.ads);
  EXPECT_EQ(&sdk::services().haptics(), &fakes.haptics);
  sdk::installLocal(engine);
  EXPECT_NE(dynamic_cast<sdk::social::LocalSocial*>(&sdk::services().social()), nullptr);
}

class LocalOsTest : public ::testing::Test {
protected:
  // Puts the data folder inside the temporary one, so every test starts without an id file.
  LocalOsTest() { engine.subsystem<eng::Application>().setPaths(dir.path().string(), (dir.path() / "data").string()); }
  TempDir dir{"catwalk-sdk"};
  TestEngine engine;
};

TEST_F(LocalOsTest, AdvertisingIdIsAUuidKeptForTheInstall) {
  // The bridge is a temporary that is gone after the statement, so a later call can get the same
  // id only from the file.
  std::string first = sdk::os::LocalOsBridge(engine).advertisingId();
  EXPECT_TRUE(sdk::os::LocalOsBridge::isUuid(first)) << first;
  // In 8-4-4-4-12 form the third group starts at index 8 + 1 + 4 + 1 = 14 and holds the version
  // digit, 4 for a random UUID. The fourth starts at 14 + 4 + 1 = 19, where the standard variant
  // allows 8, 9, a or b.
  EXPECT_EQ(first[14], '4');
  EXPECT_NE(std::string("89ab").find(first[19]), std::string::npos);
  EXPECT_TRUE(fs::exists(dir.path() / "data" / sdk::os::LocalOsBridge::kIdFile));
  // Another instance (a later run) reads the same id; another install gets another one.
  EXPECT_EQ(sdk::os::LocalOsBridge(engine).advertisingId(), first);
  // Another data folder stands for another install; the first path stays the same, so the id must
  // depend on the data folder alone.
  engine.subsystem<eng::Application>().setPaths(dir.path().string(), (dir.path() / "other").string());
  EXPECT_NE(sdk::os::LocalOsBridge(engine).advertisingId(), first);
  EXPECT_FALSE(engine.logs().containsPart(first));
}

TEST_F(LocalOsTest, ADamagedIdFileIsReplacedWithoutShowingItsContent) {
  // An output stream does not create folders, so without this the damaged file would not be
  // written and the test would see a plain first run.
  fs::create_directories(dir.path() / "data");
  std::ofstream(dir.path() / "data" / sdk::os::LocalOsBridge::kIdFile) << "not-an-id-1234\n";
  std::string id = sdk::os::LocalOsBridge(engine).advertisingId();
  EXPECT_TRUE(sdk::os::LocalOsBridge::isUuid(id));
  EXPECT_TRUE(engine.logs().containsPart("holds no valid advertising id; making a new one"));
  EXPECT_FALSE(engine.logs().containsPart("not-an-id"));
}

TEST_F(LocalOsTest, TheSwitchMakesTheIdReadThrow) {
  engine.subsystem<eng::Config>().set("os.advertisingIdFails", true);
  EXPECT_THROW(sdk::services().os().advertisingId(), std::runtime_error);
  // The failing read must leave nothing behind, or an id would be stored that no caller was given.
  EXPECT_FALSE(fs::exists(dir.path() / "data" / sdk::os::LocalOsBridge::kIdFile));
  auto fakes = sdk::testing::installFakes(engine);
  EXPECT_EQ(sdk::services().os().advertisingId(), "00000000-0000-4000-8000-000000000000");
  fakes.os.setAdvertisingIdThrows(true);
  EXPECT_THROW(sdk::services().os().advertisingId(), std::runtime_error);
  // The call that threw is counted too: one returned the fixed id and one threw.
  EXPECT_EQ(fakes.os.count("advertisingId"), 2);
}

TEST_F(LocalOsTest, VersionAndBuildFields) {
  engine.subsystem<eng::Application>().setVersion("2.3.4");
  EXPECT_EQ(sdk::services().os().versionName(), "2.3.4");
  auto build = sdk::services().os().buildVersion();
  EXPECT_FALSE(build.release.empty());
  EXPECT_EQ(build.codename, "REL");
  EXPECT_EQ(build.sdkInt, 0);
}

TEST(LocalAttribution, AnswersStartWith200AFrameLaterAndNeverLogsTheKey) {
  TestEngine engine;
  auto& a = sdk::services().attribution();
  std::vector<std::pair<std::string, int>> got;
  a.requestResponse.add([&](const std::string& sender, int status) { got.emplace_back(sender, status); });
  // It must not be remembered and answered once init has run; the count of one answer after the
  // later frames covers that.
  a.start();  // before init: ignored
  a.init("SECRET-DEV-KEY", "id123456");
  a.start();
  a.log("purchase", "coins 100");
  // The answer does not arrive inside start, so a caller may still finish its own setup after the
  // call.
  EXPECT_TRUE(got.empty());
  engine.frames(1);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0], (std::pair<std::string, int>{"LocalAttribution", 200}));
  // Three more frames show that the single start is not answered twice.
  engine.frames(3);
  EXPECT_EQ(got.size(), 1u);
  EXPECT_TRUE(engine.logs().contains("Attribution: purchase: coins 100"));
  EXPECT_FALSE(engine.logs().containsPart("SECRET-DEV-KEY"));
  EXPECT_FALSE(engine.logs().containsPart("id123456"));
}

TEST(LocalSocial, InitCompletesNextFrame) {
  TestEngine engine;
  auto& s = sdk::services().social();
  int done = 0;
  s.init([&] { ++done; });
  // Both the flag and the callback wait for the frame, so neither can be seen done before init has
  // returned to its caller.
  EXPECT_FALSE(s.isInitialized());
  EXPECT_EQ(done, 0);
  engine.frames(1);
  EXPECT_TRUE(s.isInitialized());
  EXPECT_EQ(done, 1);
  s.activateApp();
  EXPECT_EQ(dynamic_cast<sdk::social::LocalSocial&>(s).activations(), 1);
}

// Runs the two review steps in a coroutine and notes the frame in which each wait ends. `out` must
// be set before the routine starts, since run() writes through it unchecked.
struct ReviewRunner final : eng::Component {
  std::vector<std::string>* out = nullptr;
  eng::Routine run() {
    auto request = sdk::services().review().requestReviewFlow();
    co_await request;
    out->push_back("info at " + std::to_string(eng::current().time().frame()));
    // The result is dereferenced only after the wait above has ended; the launch needs the value
    // that the request produced.
    auto launch = sdk::services().review().launchReviewFlow(*request->result());
    co_await launch;
    out->push_back(std::string(launch->failed() ? "failed" : "launched") + " at " +
                   std::to_string(eng::current().time().frame()));
  }
};

TEST(LocalReview, EachStepCompletesAFrameLater) {
  TestEngine engine;
  std::vector<std::string> out;
  auto& runner = engine.createObject("R").addComponent<ReviewRunner>();
  runner.out = &out;
  engine.frames(1);
  runner.startRoutine(runner.run());
  // Started after one frame, the request ends in frame 2 and the launch in frame 3. The frames
  // left over would expose extra entries.
  engine.frames(4);
  EXPECT_EQ(out, (std::vector<std::string>{"info at 2", "launched at 3"}));

  // A default-made argument comes from no request. The call still returns an operation, and the
  // error is read from it a frame later instead of being thrown here.
  auto bad = sdk::services().review().launchReviewFlow({});
  engine.frames(1);
  ASSERT_TRUE(bad->failed());
  EXPECT_NE(bad->error()->message.find("completed request"), std::string::npos);
}

TEST(LocalHaptics, RecordsCallsClamped) {
  TestEngine engine;
  sdk::services().haptics().preset(sdk::haptics::Preset::HeavyImpact);
  // 1.5 lies above the range and is recorded as 1; 0.25 lies inside and stays as it is. Both are
  // exact in binary, so plain equality works below.
  sdk::services().haptics().emphasis(1.5f, 0.25f);
  auto& haptics = dynamic_cast<sdk::haptics::LocalHaptics&>(sdk::services().haptics());
  const auto calls = haptics.calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(haptics.count(), 2u);
  EXPECT_TRUE(calls[0].isPreset);
  EXPECT_EQ(calls[0].kind, sdk::haptics::Preset::HeavyImpact);
  EXPECT_FALSE(calls[1].isPreset);
  EXPECT_EQ(calls[1].amplitude, 1.f);
  EXPECT_EQ(calls[1].frequency, 0.25f);
}

// A whole session's calls are counted, but only the last few are held.
TEST(LocalHaptics, KeepsACountAndOnlyTheLastCalls) {
  TestEngine engine;
  auto& haptics = dynamic_cast<sdk::haptics::LocalHaptics&>(sdk::services().haptics());
  constexpr std::size_t kCalls = 10'000;
  // The amplitude repeats from 0.00 to 0.99, so it tells which call a kept entry came from, up to
  // multiples of 100.
  for (std::size_t i = 0; i < kCalls; ++i) haptics.emphasis(float(i % 100) / 100.f, 0.5f);
  haptics.preset(sdk::haptics::Preset::Success);
  // The count goes on past the kept entries: 10,000 emphasis calls and one preset give 10,001.
  EXPECT_EQ(haptics.count(), kCalls + 1);
  EXPECT_EQ(haptics.recorded(), sdk::haptics::LocalHaptics::kKeptCalls);
  const auto calls = haptics.calls();
  ASSERT_EQ(calls.size(), sdk::haptics::LocalHaptics::kKeptCalls);
  EXPECT_TRUE(calls.back().isPreset) << "newest last";
  EXPECT_FALSE(calls.front().isPreset);
  // The preset takes one kept place, so the oldest entry is emphasis call kCalls - size + 1. If 4
  // were kept, that would be 10,000 - 4 + 1 = 9,997 with amplitude 0.97, followed by 9,998, 9,999
  // and the preset.
  EXPECT_FLOAT_EQ(calls.front().amplitude, float((kCalls - calls.size() + 1) % 100) / 100.f) << "oldest first";
}

}  // namespace
