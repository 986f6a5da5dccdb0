// The inert service shells: the name rule, the two timed flag resets, show calls that call nothing
// back, and the settings the mediation wrapper takes its ids from.
#include <gtest/gtest.h>

#include "core/remote_config.hpp"
#include "engine/config.hpp"
#include "engine/testing/test_engine.hpp"
#include "services/shells/facebook_init.hpp"
#include "services/shells/firebase_manager.hpp"
#include "services/shells/inter_resume.hpp"
#include "services/shells/iron_source_manager.hpp"

namespace {

using corvane::tev::AdShowResult;
using corvane::tev::FacebookInit;
using corvane::tev::FirebaseManager;
using corvane::tev::InterResume;
using corvane::tev::IronSourceManager;
using eng::testing::TestEngine;

TEST(ShellsTest, FirebaseNamesTurnSpacesAndHyphensIntoUnderscores) {
  struct Case {
    const char* in;
    const char* out;
  };
  // Characters are replaced one for one, so two hyphens and two spaces give four underscores, not
  // one. Letters outside ASCII pass through unchanged.
  for (const Case& c : {Case{"level win-bonus x", "level_win_bonus_x"}, Case{"plain", "plain"}, Case{"", ""},
                        Case{"--  ", "____"}, Case{"Ünï code", "Ünï_code"}}) {
    EXPECT_EQ(FirebaseManager::ValidateFirebaseName(c.in), c.out) << c.in;
  }
}

TEST(ShellsTest, TheResumeFlagIsClearedTwoSecondsAfterTheLastReturn) {
  TestEngine engine;
  auto& manager = engine.createObject("IronSource").addComponent<IronSourceManager>();
  InterResume::ResumeFromAds = true;
  manager.ReturnAOA();
  // The first wait has one second left when the second call comes.
  engine.advance(1.0);
  manager.ReturnAOA();  // replaces the first wait
  EXPECT_EQ(engine.routineCount(), 1u);
  // The clock is at 2.5 s. The first wait would have ended at 2.0 s, so a flag that is still set
  // proves it was replaced; the second one ends at 3.0 s.
  engine.advance(1.5);  // 2.5 s after the first call
  EXPECT_TRUE(InterResume::ResumeFromAds);
  // Game time: a held time scale holds the wait.
  engine.time().setScale(0);
  engine.advance(5.0);
  EXPECT_TRUE(InterResume::ResumeFromAds);
  engine.time().setScale(1);
  // Half a second of the wait was left when time stood still, and 0.55 s takes it just past the
  // end.
  engine.advance(0.55);
  EXPECT_FALSE(InterResume::ResumeFromAds);
  EXPECT_EQ(engine.routineCount(), 0u);
}

TEST(ShellsTest, TheInterstitialCooldownEndsAfterTheTuningInterval) {
  TestEngine engine;
  // The cooldown length comes from this tuning record, so it must exist before the routine starts.
  engine.createObject("Config").addComponent<RemoteConfig>().ads_interval = 2.f;
  auto& manager = engine.createObject("IronSource").addComponent<IronSourceManager>();
  manager.isInterstitialCooldown = true;
  // Started by hand with the flag already set, because the routine's part is to clear it after the
  // wait.
  manager.startRoutine(manager.WaitTimeInter());
  // Checked on both sides of the 2 s interval: at 1.9 s the flag holds, at 2.1 s it is gone.
  engine.advance(1.9);
  EXPECT_TRUE(manager.isInterstitialCooldown);
  engine.advance(0.2);
  EXPECT_FALSE(manager.isInterstitialCooldown);
}

TEST(ShellsTest, MediationShowsCallNothingBackAndHandlersOnlySetFlags) {
  TestEngine engine;
  // Must be set before the component is added: the key is checked below without a frame in
  // between.
  eng::config().set(corvane::tev::kIronSourceKeyAndroidSetting, "0a1b2c3d");
  auto& manager = engine.createObject("IronSource").addComponent<IronSourceManager>();
  EXPECT_EQ(manager.gameId, "-1");
  EXPECT_EQ(manager.ironSourceKeyAndroid, "0a1b2c3d");
  int calls = 0;
  // Success and failure share one counter, so a callback of either kind breaks the expected zero.
  auto done = [&] { ++calls; };
  auto failed = [&](AdShowResult) { ++calls; };
  manager.ShowInterstitialAd(done, failed, "level_end", 1, true);
  manager.ShowRewardedAds(done, failed, "shop", 1, false);
  manager.ShowInterWaitTime(done, failed, "home");
  // Leaves time for a delayed callback, not just one made during the call.
  engine.advance(5.0);
  EXPECT_EQ(calls, 0);
  // Availability is reported as true although the show calls do nothing, so callers cannot take it
  // as a promise of a callback.
  EXPECT_TRUE(manager.IsInterstitialAdsAvailable());
  EXPECT_TRUE(manager.IsRewardedVideoAvailable());
  manager.OnInterstitialOpenEvent();
  manager.OnOfferWallAvailableEvent(true);
  EXPECT_TRUE(manager.isInterstitialShowing);
  EXPECT_TRUE(manager.isOfferWallAvailable);
  EXPECT_FALSE(engine.logs().containsPart("0a1b2c3d"));
}

TEST(ShellsTest, ResumesOnlyLookAtTheTuningRecordAndCopiesDestroyThemselves) {
  TestEngine engine;
  // No tuning record is created in this test, so the pause and resume below also cover its
  // absence.
  engine.createObject("Resume").addComponent<InterResume>();
  auto& first = engine.createObject("Facebook").addComponent<FacebookInit>();
  engine.createObject("Facebook copy").addComponent<FacebookInit>();
  engine.notifyPause(true);
  engine.notifyPause(false);
  engine.frames(2);
  EXPECT_EQ(engine.findObjectsOfType<FacebookInit>().size(), 1u);
  // The listener count on the surviving component is one; the copy must not add its own.
  EXPECT_EQ(first.onInitialized.count(), 1u);
  EXPECT_EQ(engine.logs().count(eng::LogLevel::Error) + engine.logs().count(eng::LogLevel::Exception), 0);
}

}  // namespace
