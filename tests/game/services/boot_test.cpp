// The boot component: scene 1 in the first frame whatever the network does, the registry filled
// before that load and refreshed on each remote-config update, the ad switches fed on every update,
// the analytics wrappers, and the registry's one-time start.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/testing/test_engine.hpp"
#include "sdk/testing/fakes.hpp"
#include "services/ads/ad_switches.hpp"
#include "services/boot/game_analytics_init.hpp"
#include "services/remote_config/tev_rc_manager.hpp"

namespace {

using corvane::tev::AdSwitches;
using corvane::tev::GameAnalyticsInit;
using corvane::tev::IGVariables;
using corvane::tev::IGVKey;
using corvane::tev::ServiceLocator;
using corvane::tev::TevRCManager;
using eng::LogLevel;
using eng::testing::TestEngine;

// Matched as a whole line at Error level by count(), so the number of these lines stands for the
// number of handler runs. A change to the logged text has to be repeated here.
constexpr const char* kUpdatedLine = "GameAnalytics rc data is updated, fetching value updates from server";

// The first value of the variable of a key.
std::string value(IGVKey key, std::size_t element = 0) {
  // The key is turned into its registry name first, which throws std::out_of_range until the
  // registry's Init has run. at() turns a missing variable or element into a test failure instead
  // of a read past the end.
  return IGVariables::GetIGVariable(TevRCManager::GetIGVKey(key)).vars->at(element).rcValue;
}

// Fixture for a boot scene holding both components on one object. The engine is declared before
// the fakes because installFakes takes it. The two component pointers own nothing and stay null
// until boot0 has built the scene.
class BootTest : public ::testing::Test {
protected:
  TestEngine engine;
  sdk::testing::Fakes fakes = sdk::testing::installFakes(engine);
  GameAnalyticsInit* boot = nullptr;
  TevRCManager* registry = nullptr;
  // Counts raised synced events over the whole test, so expectations on it are running totals.
  int synced = 0;

  BootTest() {
    // Registered before any load because the boot component requests scene 1 in its first frame,
    // whatever the test is about.
    engine.scenes().registerScene(1, "AfterBoot", [](eng::SceneBuilder& b) { b.create("Loader"); });
    // Remote values come only when the test delivers them.
    fakes.analytics.setManualDelivery(true);
    fakes.analytics.setAnnounceOnInitialize(false);
    // The event belongs to the class and not to an instance, so the counter can subscribe before a
    // registry exists.
    TevRCManager::OnRCVariablesSynced.add([this] { ++synced; });
  }

  // Loads scene 0 with the registry and the boot component. With false the registry object is
  // there but stays empty.
  void boot0(bool syncRemoteConfig) {
    // The flag is captured by value because the builder runs later, inside frames(1). Both fields
    // are set in the builder, so they are in place when the start phase reads them.
    engine.scenes().registerScene(0, "Boot", [this, syncRemoteConfig](eng::SceneBuilder& b) {
      eng::GameObject& go = b.create("GameAnalytics");
      registry = &go.addComponent<TevRCManager>();
      boot = &go.addComponent<GameAnalyticsInit>();
      boot->SyncRemoteConfig = syncRemoteConfig;
      boot->rcManager = registry;
    });
    engine.scenes().load(0);
    // Scene 1 is only requested at this point; the change happens in the next frame, which is why
    // most tests run one more before they send an update.
    engine.frames(1);  // builds the boot scene and runs its first start phase
  }

  // One remote-config update, as the analytics service sends it.
  void update(sdk::testing::FakeAnalytics::Values values) {
    // The map replaces the one sent before and is not merged into it: a key left out of a second
    // update is gone, and its variable returns to the default.
    fakes.analytics.pushRemoteConfig(std::move(values));
    fakes.analytics.deliver();
  }

  int count(LogLevel level, const std::string& text) {
    int n = 0;
    // Each comparison adds 0 or 1. Level and full text must both match, so a line that merely
    // contains the text is not counted.
    for (const auto& line : engine.logs().lines()) n += line.level == level && line.text == text;
    return n;
  }
};

TEST(BootSceneTest, SceneOneIsRequestedInTheBootFrameWhateverRemoteConfigDoes) {
  // Both modes get their own engine and fakes, so the second pass starts from a fresh boot.
  for (bool sync : {false, true}) {
    SCOPED_TRACE(sync ? "remote config in use" : "no remote config");
    TestEngine engine;
    auto fakes = sdk::testing::installFakes(engine);
    fakes.analytics.setManualDelivery(true);  // no remote value ever arrives
    engine.scenes().registerScene(1, "AfterBoot", [](eng::SceneBuilder& b) { b.create("Loader"); });
    engine.scenes().registerScene(0, "Boot", [sync](eng::SceneBuilder& b) {
      eng::GameObject& go = b.create("GameAnalytics");
      auto& rc = go.addComponent<TevRCManager>();
      auto& ga = go.addComponent<GameAnalyticsInit>();
      ga.SyncRemoteConfig = sync;
      ga.rcManager = &rc;
    });
    engine.scenes().load(0);
    engine.frames(1);
    EXPECT_TRUE(fakes.analytics.initialized());
    // The request is already made at the end of the boot frame, although no remote value has been
    // delivered.
    EXPECT_TRUE(engine.scenes().changePending());
    // With remote config in use the ten variables are registered in the same frame, so the next
    // scene can read defaults at once.
    EXPECT_EQ(IGVariables::IGVars.size(), sync ? 10u : 0u);
    engine.frames(1);
    EXPECT_EQ(engine.scenes().activeName(), "AfterBoot");
    // Two loads: scene 0 by the test and scene 1 by the boot component.
    EXPECT_EQ(engine.scenes().loadCount(), 2);
    // Zero updates shows that the scene change did not wait for the service.
    EXPECT_EQ(fakes.analytics.updatesRaised(), 0);
    // The boot object lives on in the new scene.
    EXPECT_TRUE(GameAnalyticsInit::instance);
  }
}

TEST_F(BootTest, TheRegistryHoldsItsDefaultsUntilTheFirstUpdate) {
  boot0(true);
  struct Expected {
    IGVKey key;
    std::vector<std::pair<std::string, std::string>> vars;
  };
  // Rows stand in registration order, because row i is compared with IGVars[i]. Remote keys may
  // repeat: the soldier and archer rows share theirs, as do the two temporary power-up rows.
  const std::vector<Expected> table = {
      {IGVKey::KEY_IGV_ABL, {{"abl_qz", "5-9"}}},
      {IGVKey::KEY_IGV_SOLDIER_VALUE, {{"army_base_val", "50"}}},
      {IGVKey::KEY_IGV_ARCHER_VALUE, {{"army_base_val", "50"}}},
      {IGVKey::KEY_IGV_SOLDIER_LEVEL_UP, {{"army_lvl_up_base", "25"}, {"army_lvl_up_per", "100"}}},
      {IGVKey::KEY_IGV_ARCHER_LEVEL_UP, {{"army_lvl_up_base", "25"}, {"army_lvl_up_per", "100"}}},
      {IGVKey::KEY_IGV_NPC_DEATH_REWARD, {{"npc_death_rew_ba", "10"}, {"npc_death_rew_pe", "100"}}},
      {IGVKey::KEY_IGV_COMPLETE_LEVEL_REWARD, {{"level_reward", "500"}}},
      {IGVKey::KEY_IGV_TEMP_VIT_VALUE, {{"pups_value", "10"}}},
      {IGVKey::KEY_IGV_TEMP_DMG_VALUE, {{"pups_value", "10"}}},
      {IGVKey::KEY_IGV_TEMP_DRAGON_FIREBALL_VALUE, {{"pup_dragon_fire", "50"}}},
  };
  // An assertion rather than an expectation, since the loop indexes both lists by the same i.
  ASSERT_EQ(IGVariables::IGVars.size(), table.size());
  for (std::size_t i = 0; i < table.size(); ++i) {
    const std::string name = TevRCManager::GetIGVKey(table[i].key);
    SCOPED_TRACE(name);
    EXPECT_EQ(IGVariables::IGVars[i].first, name);  // registration order
    const auto& vars = *IGVariables::GetIGVariable(name).vars;
    ASSERT_EQ(vars.size(), table[i].vars.size());
    for (std::size_t j = 0; j < vars.size(); ++j) {
      EXPECT_EQ(vars[j].rcKey, table[i].vars[j].first);
      EXPECT_EQ(vars[j].rcValue, table[i].vars[j].second);
      // Value and default are checked apart: before an update they are equal, and the default must
      // survive so that a later update can fall back to it.
      EXPECT_EQ(vars[j].rcValueDefault, table[i].vars[j].second);
    }
  }
  EXPECT_TRUE(engine.logs().contains("[FirebaseLog]: loading rc"));
  EXPECT_TRUE(engine.logs().contains("[FirebaseLog]: initializing rc"));
  // The default "5-9" is not turned into an interval at start-up. That happens in the refresh, so
  // the interval is still 0 here.
  EXPECT_EQ(AdSwitches::adInterval, 0);
  EXPECT_EQ(synced, 0);
}

TEST_F(BootTest, EachUpdateRefreshesTheRegistryAndFeedsTheAdSwitches) {
  boot0(true);
  engine.frames(1);
  // The four values cover a plain interval, a key shared by two variables, the second element of a
  // two-element variable, and switches given both as JSON strings and as a bare number.
  update({{"abl_qz", "3"},
          {"army_base_val", "70"},
          {"npc_death_rew_pe", "140"},
          {"ads_controller", R"({"ads_open_switch":"0","ads_banner":1,"ads_interstitial":"2","ads_reward":"0"})"}});
  // The handler writes this progress line at Error level, so one such line is the normal result of
  // one update.
  EXPECT_EQ(count(LogLevel::Error, kUpdatedLine), 1);
  EXPECT_TRUE(engine.logs().contains("Remote data getting loaded and ready."));
  EXPECT_EQ(value(IGVKey::KEY_IGV_ABL), "3");
  // Both variables read the same remote key.
  EXPECT_EQ(value(IGVKey::KEY_IGV_SOLDIER_VALUE), "70");
  EXPECT_EQ(value(IGVKey::KEY_IGV_ARCHER_VALUE), "70");
  // Elements are refreshed one by one: the base key was not sent and keeps "10", while the second
  // element takes "140".
  EXPECT_EQ(value(IGVKey::KEY_IGV_NPC_DEATH_REWARD, 0), "10");
  EXPECT_EQ(value(IGVKey::KEY_IGV_NPC_DEATH_REWARD, 1), "140");
  // A value without a hyphen is used as it stands, so "3" gives 3 with no random draw.
  EXPECT_EQ(AdSwitches::adInterval, 3);
  EXPECT_TRUE(engine.logs().contains("ad_interval fixed = 3"));
  // A switch of "0" makes the DISABLE_ query true. The number 1 and the string "2" both leave
  // their ad type enabled.
  EXPECT_TRUE(AdSwitches::DISABLE_APPOPEN());
  EXPECT_FALSE(AdSwitches::DISABLE_BANNER());
  EXPECT_FALSE(AdSwitches::DISABLE_INTERSTITIAL());
  EXPECT_TRUE(AdSwitches::DISABLE_REWARDED());
  EXPECT_EQ(synced, 1);

  // A second update: keys the service no longer has fall back to their defaults; an empty value
  // is kept as given.
  engine.random().script({0.0});
  update({{"army_base_val", ""},
          {"ads_controller", R"({"ads_open_switch":"1","ads_banner":"0","ads_interstitial":"1","ads_reward":"1"})"}});
  EXPECT_EQ(count(LogLevel::Error, kUpdatedLine), 2);
  EXPECT_EQ(value(IGVKey::KEY_IGV_ABL), "5-9");
  // An empty string sent by the service counts as a value. Only a missing key brings back the
  // default "50".
  EXPECT_EQ(value(IGVKey::KEY_IGV_SOLDIER_VALUE), "");
  EXPECT_EQ(value(IGVKey::KEY_IGV_NPC_DEATH_REWARD, 1), "100");
  // "abl_qz" was not sent, so the default "5-9" is read as a range, and a draw of 0.0 gives its
  // lower end, 5.
  EXPECT_EQ(AdSwitches::adInterval, 5);
  EXPECT_TRUE(engine.logs().contains("ad_interval from range(5, 9) = 5"));
  EXPECT_FALSE(AdSwitches::DISABLE_APPOPEN());
  EXPECT_TRUE(AdSwitches::DISABLE_BANNER());
  EXPECT_FALSE(AdSwitches::DISABLE_REWARDED());
  EXPECT_EQ(synced, 2);
}

TEST_F(BootTest, WithoutRemoteConfigOnlyTheAdSwitchesFollowTheUpdates) {
  boot0(false);
  engine.frames(1);
  EXPECT_EQ(engine.scenes().activeName(), "AfterBoot");
  // Carries both an interval and switches, to show that the interval is ignored while the switches
  // are applied.
  update({{"abl_qz", "3"}, {"ads_controller", R"({"ads_open_switch":"1","ads_banner":"0","ads_interstitial":"1","ads_reward":"1"})"}});
  EXPECT_TRUE(AdSwitches::DISABLE_BANNER());
  EXPECT_TRUE(IGVariables::IGVars.empty());
  // The interval is fed through the registry, which was never started here, so "3" does not reach
  // it.
  EXPECT_EQ(AdSwitches::adInterval, 0);
  EXPECT_FALSE(engine.logs().containsPart("ad_interval from remote config"));
  // No "ads_controller" value: the empty text changes nothing.
  update({});
  EXPECT_TRUE(engine.logs().contains("ads_controller json: "));
  // Still true from the update before, so an empty text neither resets the switches nor raises an
  // error that would end the test.
  EXPECT_TRUE(AdSwitches::DISABLE_BANNER());
}

TEST_F(BootTest, AFailingUpdateEndsOnlyThatRunOfTheHandler) {
  boot0(true);
  engine.frames(1);
  // One bad update and the state expected after it. The cases run in order on the same boot
  // object, so each starts from what the one before left.
  struct Case {
    const char* name;
    sdk::testing::FakeAnalytics::Values values;
    int bannerSwitchAfter;  // "ads_controller" applied only when the registry refresh went through
    // How many synced events this update adds, not the total.
    int syncedAfter;
  };
  // The refresh comes before the switches. "soon" fails inside the refresh, so neither the synced
  // event nor the switches follow. With "4" the refresh completes and raises the event, and then
  // the broken JSON fails, leaving the banner switch at 1.
  const Case cases[] = {
      {"interval not a number", {{"abl_qz", "soon"}, {"ads_controller", R"({"ads_open_switch":"1","ads_banner":"0","ads_interstitial":"1","ads_reward":"1"})"}}, 1, 0},
      {"ads_controller not JSON", {{"abl_qz", "4"}, {"ads_controller", "{banner off"}}, 1, 1},
  };
  // Taken after boot, so only exceptions raised by the updates below are counted.
  int exceptions = engine.logs().count(LogLevel::Exception);
  int expectedSynced = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    update(c.values);
    // Exactly one more exception per bad update. The increment inside the macro is sound because
    // EXPECT_EQ evaluates its arguments once.
    EXPECT_EQ(engine.logs().count(LogLevel::Exception), ++exceptions);
    EXPECT_EQ(AdSwitches::bannerSwitch, c.bannerSwitchAfter);
    expectedSynced += c.syncedAfter;
    EXPECT_EQ(synced, expectedSynced);
  }
  // The registry kept the values stored before the failure.
  EXPECT_EQ(value(IGVKey::KEY_IGV_ABL), "4");
  // The handler is still subscribed: a good update goes through.
  update({{"abl_qz", "6"}, {"ads_controller", R"({"ads_open_switch":"1","ads_banner":"0","ads_interstitial":"1","ads_reward":"1"})"}});
  EXPECT_EQ(AdSwitches::adInterval, 6);
  // The good update moves the switch from 1 to 0, which neither failing case managed.
  EXPECT_EQ(AdSwitches::bannerSwitch, 0);
  EXPECT_EQ(engine.logs().count(LogLevel::Exception), exceptions);
}

TEST_F(BootTest, ASecondRegistryInitOnlyWarns) {
  boot0(true);
  engine.frames(1);
  update({{"abl_qz", "7"}});
  // Taken after the boot loads, so a scene request made by the second Init would show up as a
  // difference.
  const int loads = engine.scenes().loadCount();
  // The first Init logged its own "initializing rc" line; without clearing, the check below would
  // find that one.
  engine.logs().clear();
  registry->Init();
  EXPECT_EQ(engine.logs().texts(LogLevel::Warning).size(), 1u);
  EXPECT_FALSE(engine.logs().contains("[FirebaseLog]: initializing rc"));
  EXPECT_FALSE(engine.scenes().changePending());
  // One frame would carry out a scene change if Init had requested one.
  engine.frames(1);
  EXPECT_EQ(engine.scenes().loadCount(), loads);
  // Nothing was re-registered: the remote value is still there.
  EXPECT_EQ(value(IGVKey::KEY_IGV_ABL), "7");
  EXPECT_EQ(IGVariables::IGVars.size(), 10u);
}

TEST_F(BootTest, ACopyInALaterSceneDestroysItselfAndReenablingSubscribesAgain) {
  boot0(false);
  engine.frames(1);
  // This scene brings its own copy of the component, while the first one has been living on since
  // scene 0.
  engine.scenes().registerScene(2, "SecondBoot", [](eng::SceneBuilder& b) {
    b.create("GameAnalytics").addComponent<GameAnalyticsInit>();
  });
  engine.scenes().load(2);
  engine.frames(2);
  // The earlier component stays the instance, and the copy goes without initializing the service a
  // second time.
  EXPECT_EQ(GameAnalyticsInit::instance.get(), boot);
  EXPECT_EQ(fakes.analytics.count("initialize"), 1);
  EXPECT_EQ(engine.findObjectsOfType<GameAnalyticsInit>().size(), 1u);
  EXPECT_EQ(ServiceLocator::GameAnalyticsInit().get(), boot);

  update({});
  // One update gives one line, so the destroyed copy left no handler behind.
  EXPECT_EQ(count(LogLevel::Error, kUpdatedLine), 1);
  boot->setEnabled(false);
  boot->setEnabled(true);
  update({});
  // The total goes from 1 to 3: after the component was disabled and enabled, one update runs the
  // handler twice.
  EXPECT_EQ(count(LogLevel::Error, kUpdatedLine), 3);
}

TEST(ServiceLocatorTest, FindsTheBootComponentOnlyWhileOneIsLoaded) {
  TestEngine engine;
  sdk::testing::installFakes(engine);
  EXPECT_FALSE(ServiceLocator::GameAnalyticsInit());
  auto& go = engine.createObject("GameAnalytics");
  // No frame is run, so the lookup has to find a component that has only just been added.
  auto& boot = go.addComponent<GameAnalyticsInit>();
  EXPECT_EQ(ServiceLocator::GameAnalyticsInit().get(), &boot);
  // Destroys at once, so the locator can be checked without running a frame. It must stop
  // returning the component and not hold on to it.
  engine.destroyImmediate(go);
  EXPECT_FALSE(ServiceLocator::GameAnalyticsInit());
}

// An analytics service whose sends fail, for the wrappers' error lines.
class FailingAnalytics final : public sdk::analytics::Analytics {
public:
  void initialize() override {}
  bool remoteConfigReady() const override { return false; }
  // Answers with the caller's default, as if the service held no value for the key.
  std::string remoteConfigValue(std::string_view, std::string_view def) const override { return std::string(def); }
  // The ad, progression and business sends throw, each with its own message, so a test can tell
  // which failure reached the log. Design events do nothing.
  void sendAdEvent(sdk::analytics::AdAction, sdk::analytics::AdType, std::string_view, std::string_view) override {
    throw std::runtime_error("ad send failed");
  }
  void sendProgressionEvent(sdk::analytics::ProgressionStatus, std::string_view, std::string_view) override {
    throw std::runtime_error("progression send failed");
  }
  void sendBusinessEvent(std::string_view, int, std::string_view, std::string_view, std::string_view) override {
    throw std::runtime_error("business send failed");
  }
  void sendDesignEvent(std::string_view) override {}
};

TEST(AnalyticsWrapperTest, EventsReachTheServiceWithTheirNames) {
  TestEngine engine;
  auto fakes = sdk::testing::installFakes(engine);
  auto& boot = engine.createObject("GameAnalytics").addComponent<GameAnalyticsInit>();
  boot.RegisterAdEvent(corvane::tev::GAAdAction::Show, corvane::tev::GAAdType::Interstitial, "GAM");
  // Level 0 stands for the world alone: the event carries no second name, while level 7 adds
  // "level_7".
  boot.RegisterProgressEvent(2, 0);
  boot.RegisterProgressEvent(2, 7);
  boot.RegisterBusinessEvent("USD", 99, "coins", "pack_1", "shop");
  const auto& events = fakes.analytics.events();
  // Must hold before the entries are indexed.
  ASSERT_EQ(events.size(), 4u);
  // The whole object is compared, so an extra field fails too. The wrapper takes no placement and
  // sends it empty.
  EXPECT_EQ(events[0], (nlohmann::json{{"category", "ad"}, {"action", "Show"}, {"adType", "Interstitial"},
                                       {"sdk", "GAM"}, {"placement", ""}}));
  EXPECT_EQ(events[1], (nlohmann::json{{"category", "progression"}, {"status", "Complete"}, {"name1", "world_2"}}));
  EXPECT_EQ(events[2], (nlohmann::json{{"category", "progression"}, {"status", "Complete"}, {"name1", "world_2"},
                                       {"name2", "level_7"}}));
  EXPECT_EQ(events[3]["itemId"], "pack_1");
  EXPECT_TRUE(engine.logs().contains("registering world-level 2-0 complete event"));
  EXPECT_TRUE(engine.logs().contains("registering world-level 2-7 complete event"));
}

TEST(AnalyticsWrapperTest, ProgressAndBusinessFailuresAreLoggedAndAdFailuresReachTheCaller) {
  TestEngine engine;
  // No fakes are installed here; the service that throws is the one the wrappers reach.
  sdk::services().setAnalytics(std::make_unique<FailingAnalytics>());
  auto& boot = engine.createObject("GameAnalytics").addComponent<GameAnalyticsInit>();
  boot.RegisterProgressEvent(1, 3);
  boot.RegisterBusinessEvent("USD", 1, "coins", "pack", "shop");
  const auto errors = engine.logs().texts(LogLevel::Error);
  ASSERT_EQ(errors.size(), 2u);
  // rfind with position 0 returns 0 only if the line begins with this text. Whatever follows the
  // blank line is left unchecked.
  EXPECT_EQ(errors[0].rfind("error in gameanalyticsinit>registerprogressevent, temp handled exception: "
                            "progression send failed\n\n ", 0),
            0u);
  EXPECT_EQ(errors[1].rfind("error in gameanalyticsinit>registerbusinessevent, temp handled exception: "
                            "business send failed\n\n ", 0),
            0u);
  // This wrapper does not catch, so its callers have to handle a failing send themselves.
  EXPECT_THROW(boot.RegisterAdEvent(corvane::tev::GAAdAction::Show, corvane::tev::GAAdType::RewardedVideo, "GAM"),
               std::runtime_error);
}

}  // namespace
