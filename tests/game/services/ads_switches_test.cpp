// Per-format ad switches from "ads_controller", the remote ad interval, and starting the ad stack.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

#include "engine/config.hpp"
#include "engine/testing/test_engine.hpp"
#include "sdk/testing/fakes.hpp"
#include "services/ads/ad_switches.hpp"
#include "services/ads/tev_ad_play.hpp"

namespace {

using corvane::tev::AdsController;
using corvane::tev::AdSwitches;
using corvane::tev::Tev_AdPlay;
using corvane::tev::TevAdmobManager;
using eng::testing::TestEngine;

struct Switches {
  int appOpen, banner, interstitial, rewarded;
  friend bool operator==(const Switches&, const Switches&) = default;
};
Switches current() {
  return {AdSwitches::appOpenSwitch, AdSwitches::bannerSwitch, AdSwitches::interstitialSwitch,
          AdSwitches::rewardedSwitch};
}
void set(Switches s) {
  AdSwitches::appOpenSwitch = s.appOpen;
  AdSwitches::bannerSwitch = s.banner;
  AdSwitches::interstitialSwitch = s.interstitial;
  AdSwitches::rewardedSwitch = s.rewarded;
}
std::ostream& operator<<(std::ostream& os, const Switches& s) {
  return os << "{" << s.appOpen << "," << s.banner << "," << s.interstitial << "," << s.rewarded << "}";
}

TEST(AdSwitchesTest, EveryFormatIsOnBeforeAnyRemoteValue) {
  AdSwitches::bannerSwitch = 0;  // left over from an earlier run: the engine's reset puts it back
  TestEngine engine;
  EXPECT_EQ(current(), (Switches{1, 1, 1, 1}));
  EXPECT_FALSE(AdSwitches::adsDisabled);
  EXPECT_FALSE(AdSwitches::rewardEarned);
  EXPECT_EQ(AdSwitches::adInterval, 0);
  EXPECT_FALSE(AdSwitches::DISABLE_BANNER());
  EXPECT_FALSE(AdSwitches::DISABLE_INTERSTITIAL());
  EXPECT_FALSE(AdSwitches::DISABLE_REWARDED());
  EXPECT_FALSE(AdSwitches::DISABLE_APPOPEN());
}

TEST(AdSwitchesTest, OnlyZeroTurnsAFormatOffAndTheMasterSwitchTurnsAllOff) {
  TestEngine engine;
  set({2, -1, 0, 7});
  EXPECT_FALSE(AdSwitches::DISABLE_APPOPEN());
  EXPECT_FALSE(AdSwitches::DISABLE_BANNER());
  EXPECT_TRUE(AdSwitches::DISABLE_INTERSTITIAL());
  EXPECT_FALSE(AdSwitches::DISABLE_REWARDED());
  AdSwitches::adsDisabled = true;
  EXPECT_TRUE(AdSwitches::DISABLE_APPOPEN());
  EXPECT_TRUE(AdSwitches::DISABLE_BANNER());
  EXPECT_TRUE(AdSwitches::DISABLE_INTERSTITIAL());
  EXPECT_TRUE(AdSwitches::DISABLE_REWARDED());
}

struct FlagsCase {
  const char* name;
  const char* json;
  Switches after;         // from a start of {5, 5, 5, 5}
  const char* error;      // a fragment of the error's message, or null when it parses
  const char* parsedLine;  // the second log line; null when the text is not JSON
  friend void PrintTo(const FlagsCase& c, std::ostream* os) { *os << c.name; }
};

class ReadAdFlagsTest : public ::testing::TestWithParam<FlagsCase> {};

TEST_P(ReadAdFlagsTest, StoresEachMemberInOrderUntilOneFails) {
  const FlagsCase& c = GetParam();
  TestEngine engine;
  set({5, 5, 5, 5});
  if (c.error) {
    try {
      AdSwitches::ReadAdFlagsFromJSON(c.json);
      FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
    }
  } else {
    AdSwitches::ReadAdFlagsFromJSON(c.json);
  }
  EXPECT_EQ(current(), c.after);
  EXPECT_TRUE(engine.logs().contains(std::string("ads_controller json: ") + c.json));
  if (c.parsedLine) {
    EXPECT_TRUE(engine.logs().contains(c.parsedLine));
  } else {
    EXPECT_FALSE(engine.logs().containsPart("ads_controller json parsed: "));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadAdFlagsTest,
    ::testing::Values(
        FlagsCase{"strings",
                  R"({"ads_open_switch":"1","ads_banner":"0","ads_interstitial":"1","ads_reward":"1"})",
                  {1, 0, 1, 1},
                  nullptr,
                  "ads_controller json parsed: ads_open_switch: 1 || ads_banner: 0 || ads_interstitial: 1 || "
                  "ads_reward: 1"},
        FlagsCase{"numbers", R"({"ads_reward":-1,"ads_interstitial":2,"ads_banner":1,"ads_open_switch":0})",
                  {0, 1, 2, -1},
                  nullptr,
                  "ads_controller json parsed: ads_open_switch: 0 || ads_banner: 1 || ads_interstitial: 2 || "
                  "ads_reward: -1"},
        FlagsCase{"padded", R"({"ads_open_switch":" 3 ","ads_banner":"+4","ads_interstitial":"0","ads_reward":"0"})",
                  {3, 4, 0, 0},
                  nullptr,
                  "ads_controller json parsed: ads_open_switch:  3  || ads_banner: +4 || ads_interstitial: 0 || "
                  "ads_reward: 0"},
        FlagsCase{"missing interstitial", R"({"ads_open_switch":"1","ads_banner":"0","ads_reward":"1"})",
                  {1, 0, 5, 5},
                  "member \"ads_interstitial\" is missing",
                  "ads_controller json parsed: ads_open_switch: 1 || ads_banner: 0 || ads_interstitial:  || "
                  "ads_reward: 1"},
        FlagsCase{"not a number", R"({"ads_open_switch":"0","ads_banner":"on","ads_interstitial":"1","ads_reward":"1"})",
                  {0, 5, 5, 5},
                  "member \"ads_banner\" is not a decimal integer: \"on\"",
                  "ads_controller json parsed: ads_open_switch: 0 || ads_banner: on || ads_interstitial: 1 || "
                  "ads_reward: 1"},
        FlagsCase{"fraction", R"({"ads_open_switch":1.5,"ads_banner":"1","ads_interstitial":"1","ads_reward":"1"})",
                  {5, 5, 5, 5},
                  "member \"ads_open_switch\" is not a decimal integer: \"1.5\"",
                  "ads_controller json parsed: ads_open_switch: 1.5 || ads_banner: 1 || ads_interstitial: 1 || "
                  "ads_reward: 1"},
        FlagsCase{"too big", R"({"ads_open_switch":"1","ads_banner":"1","ads_interstitial":"1","ads_reward":"99999999999"})",
                  {1, 1, 1, 5},
                  "member \"ads_reward\" is not a decimal integer",
                  "ads_controller json parsed: ads_open_switch: 1 || ads_banner: 1 || ads_interstitial: 1 || "
                  "ads_reward: 99999999999"},
        FlagsCase{"malformed", R"({"ads_open_switch":"1",)", {5, 5, 5, 5}, "is not JSON", nullptr},
        FlagsCase{"not an object", R"(["1","0"])", {5, 5, 5, 5}, "member \"ads_open_switch\" is missing",
                  "ads_controller json parsed: ads_open_switch:  || ads_banner:  || ads_interstitial:  || "
                  "ads_reward: "},
        FlagsCase{"empty object", "{}", {5, 5, 5, 5}, "member \"ads_open_switch\" is missing",
                  "ads_controller json parsed: ads_open_switch:  || ads_banner:  || ads_interstitial:  || "
                  "ads_reward: "}),
    [](const auto& param) {
      std::string n = param.param.name;
      for (char& ch : n) {
        if (ch == ' ') ch = '_';
      }
      return n;
    });

TEST(AdSwitchesTest, EmptyValueLogsOnceAndChangesNothing) {
  TestEngine engine;
  set({0, 0, 1, 0});
  AdSwitches::ReadAdFlagsFromJSON("");
  EXPECT_EQ(current(), (Switches{0, 0, 1, 0}));
  ASSERT_EQ(engine.logs().lines().size(), 1u);
  EXPECT_EQ(engine.logs().lines()[0].text, "ads_controller json: ");
}

TEST(AdSwitchesTest, ALaterUpdateOverwritesTheSwitches) {
  TestEngine engine;
  AdSwitches::ReadAdFlagsFromJSON(R"({"ads_open_switch":"0","ads_banner":"0","ads_interstitial":"0","ads_reward":"0"})");
  EXPECT_TRUE(AdSwitches::DISABLE_REWARDED());
  AdSwitches::ReadAdFlagsFromJSON(R"({"ads_open_switch":"1","ads_banner":"1","ads_interstitial":"0","ads_reward":"1"})");
  EXPECT_EQ(current(), (Switches{1, 1, 0, 1}));
  EXPECT_FALSE(AdSwitches::DISABLE_REWARDED());
  EXPECT_TRUE(AdSwitches::DISABLE_INTERSTITIAL());
}

TEST(AdSwitchesTest, ABadValueFromTheCallerIsLoggedAtTheEngineBoundary) {
  TestEngine engine;
  bool ok = eng::guarded("remote config update", [] { AdSwitches::ReadAdFlagsFromJSON("not json"); });
  EXPECT_FALSE(ok);
  EXPECT_TRUE(engine.logs().containsPart("remote config \"ads_controller\" is not JSON"));
  EXPECT_EQ(current(), (Switches{1, 1, 1, 1}));
}

TEST(AdsControllerTest, ReadsTextOfStringsAndNumbersAndNothingForMissingMembers) {
  AdsController c(nlohmann::json::parse(R"({"ads_banner":0,"ads_reward":"x","ads_interstitial":null})"));
  EXPECT_FALSE(c.ads_open_switch.has_value());
  EXPECT_EQ(c.ads_banner, "0");
  EXPECT_FALSE(c.ads_interstitial.has_value());
  EXPECT_EQ(c.ads_reward, "x");
  EXPECT_EQ(c.ToString(), "ads_open_switch:  || ads_banner: 0 || ads_interstitial:  || ads_reward: x");
}

// ---- ad interval ----------------------------------------------------------------------------

struct IntervalCase {
  const char* text;
  int scripted;       // next random draw
  int expected;       // adInterval afterwards
  const char* line;   // second log line, or null
  bool throws;
  friend void PrintTo(const IntervalCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }
};

class AdIntervalTest : public ::testing::TestWithParam<IntervalCase> {};

TEST_P(AdIntervalTest, ParsesAFixedCountOrDrawsFromARange) {
  const IntervalCase& c = GetParam();
  TestEngine engine;
  AdSwitches::adInterval = 42;
  engine.random().script({double(c.scripted)});
  if (c.throws) {
    EXPECT_THROW(AdSwitches::InitAdInterval(c.text), std::invalid_argument);
  } else {
    AdSwitches::InitAdInterval(c.text);
  }
  EXPECT_EQ(AdSwitches::adInterval, c.expected);
  const auto& lines = engine.logs().lines();
  ASSERT_GE(lines.size(), 1u);
  EXPECT_EQ(lines[0].text, std::string("ad_interval from remote config = ") + c.text);
  if (c.line) {
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].text, c.line);
  } else {
    EXPECT_EQ(lines.size(), 1u);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, AdIntervalTest,
                         ::testing::Values(IntervalCase{"5-9", 7, 7, "ad_interval from range(5, 9) = 7", false},
                                           IntervalCase{" 2-4 ", 4, 4, "ad_interval from range(2, 4) = 4", false},
                                           IntervalCase{"5-9-12", 9, 9, "ad_interval from range(5, 9) = 9", false},
                                           IntervalCase{"3", 0, 3, "ad_interval fixed = 3", false},
                                           IntervalCase{"", 0, 0, nullptr, false},
                                           IntervalCase{"-3", 0, 0, nullptr, true},
                                           IntervalCase{"5-", 0, 0, nullptr, true},
                                           IntervalCase{"often", 0, 0, nullptr, true}));

TEST(AdIntervalRangeTest, DrawsIncludeBothEnds) {
  TestEngine engine;
  std::set<int> seen;
  for (int i = 0; i < 300; ++i) {
    AdSwitches::InitAdInterval("5-9");
    seen.insert(AdSwitches::adInterval);
  }
  EXPECT_EQ(seen, (std::set<int>{5, 6, 7, 8, 9}));
}

// ---- starting the ad stack ------------------------------------------------------------------

TEST(AdSwitchesInitTest, WithoutAFacadeItFailsWithAMissingObject) {
  TestEngine engine;
  EXPECT_THROW(AdSwitches::Init(), eng::MissingReference);
}

TEST(AdSwitchesInitTest, MakesOneManagerOnTheFacadeAndOnlyOnce) {
  TestEngine engine;
  sdk::testing::installFakes(engine);
  eng::config().set("ads", {{"bannerAdUnitId", "b"},
                            {"interstitialAdUnitId", "i"},
                            {"rewardedAdUnitId", "r"},
                            {"appOpenAdUnitId", "a"}});
  auto& facade = engine.createObject("AdStack").addComponent<Tev_AdPlay>();
  AdSwitches::Init();
  AdSwitches::Init();
  EXPECT_EQ(engine.findObjectsOfType<TevAdmobManager>().size(), 1u);
  ASSERT_TRUE(facade.AdmobManager());
  EXPECT_EQ(&facade.AdmobManager()->gameObject(), &facade.gameObject());
  EXPECT_EQ(engine.logs().texts(eng::LogLevel::Info).size(), 2u);  // "tev_adplay in" and the mapping line
  EXPECT_TRUE(engine.logs().contains("mapping admob event triggers to ima event triggers"));
}

}  // namespace
