// Attribution and social start-up: one start per run with the key from settings, status answers
// written to the attribution log, and an app activation at creation and on every resume.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/config.hpp"
#include "engine/testing/test_engine.hpp"
#include "sdk/testing/fakes.hpp"
#include "services/sdk_init/apps_flyer_init.hpp"
#include "services/sdk_init/meta_init.hpp"

namespace {

using corvane::tev::AppsFlyerInit;
using corvane::tev::MetaInit;
using eng::testing::TestEngine;

// A distinctive text, so that finding it in the log can only mean that the key was written there.
constexpr const char* kDevKey = "dev-key-not-for-logs-7Qz";

// The fakes record each call, so the tests count starts and activations instead of watching a
// network.
class SdkStartTest : public ::testing::Test {
protected:
  TestEngine engine;
  sdk::testing::Fakes fakes = sdk::testing::installFakes(engine);

  // Two scenes, each holding a copy of both components, as a boot scene reloaded would.
  void loadTwice() {
    engine.scenes().registerScene(0, "Boot", [](eng::SceneBuilder& b) {
      b.create("AppsFlyer").addComponent<AppsFlyerInit>();
      b.create("Meta").addComponent<MetaInit>();
    });
    engine.scenes().registerScene(1, "Again", [](eng::SceneBuilder& b) {
      b.create("AppsFlyer").addComponent<AppsFlyerInit>();
      b.create("Meta").addComponent<MetaInit>();
    });
    // The second load brings fresh copies while the first components live on. The two frames after
    // each load let the copies be built and removed before anything is counted.
    engine.scenes().load(0);
    engine.frames(2);
    engine.scenes().load(1);
    engine.frames(2);
  }
  // Counts lines by full text at whatever level they were logged.
  int lines(const std::string& text) {
    int n = 0;
    for (const auto& line : engine.logs().lines()) n += line.text == text;
    return n;
  }
};

TEST_F(SdkStartTest, AttributionStartsOnceWithTheKeyFromSettingsAndLogsItsAnswers) {
  // Set before the scenes load, because the component takes its key from the settings when it
  // starts.
  eng::config().set(corvane::tev::kAttributionDevKeySetting, kDevKey);
  // Queued ahead of the start, so the start itself is answered with 403. The count of one start
  // below also shows that a refusal is not retried.
  fakes.attribution.queueStartStatus(403);
  loadTwice();
  EXPECT_EQ(fakes.attribution.count("init"), 1);
  EXPECT_EQ(fakes.attribution.count("start"), 1);
  EXPECT_EQ(fakes.attribution.devKey(), kDevKey);
  EXPECT_EQ(fakes.attribution.appId(), "");
  fakes.attribution.raiseInAppResponse(200);
  engine.frames(2);
  using Entry = std::pair<std::string, std::string>;
  // Start answers and in-app answers go under the same name, in order of arrival, and the leading
  // space is part of the text.
  EXPECT_EQ(fakes.attribution.logs(), (std::vector<Entry>{{"AppsFlyerOnRequestResponse", " status code 403"},
                                                           {"AppsFlyerOnRequestResponse", " status code 200"}}));
  EXPECT_EQ(engine.findObjectsOfType<AppsFlyerInit>().size(), 1u);
  EXPECT_FALSE(engine.logs().containsPart(kDevKey));
}

TEST_F(SdkStartTest, AKeySetInTheSceneWins) {
  eng::config().set(corvane::tev::kAttributionDevKeySetting, kDevKey);
  // The field is filled after the component is added but before its first frame, so the settings
  // are consulted no earlier than that and only for an empty key.
  engine.createObject("AppsFlyer").addComponent<AppsFlyerInit>().devKey = "scene-key";
  engine.frames(1);
  EXPECT_EQ(fakes.attribution.devKey(), "scene-key");
}

TEST_F(SdkStartTest, EveryResumeReportsAnActivation) {
  loadTwice();
  EXPECT_EQ(fakes.social.count("init"), 1);
  for (int i = 0; i < 3; ++i) {
    engine.notifyPause(true);
    engine.notifyPause(false);
    engine.frames(1);
  }
  // One activation at creation plus three resumes makes 4. A copy that also reported would raise
  // the number.
  EXPECT_EQ(lines("logging app activation"), 4);
  EXPECT_EQ(fakes.social.activations(), 4);
  // Once the social service has started, a resume reports directly and does not start it again.
  EXPECT_EQ(fakes.social.count("init"), 1);
  EXPECT_EQ(lines("Meta (corvane.tev.MetaInit): logging meta app event: resumed=False"), 1);
  EXPECT_EQ(lines("Meta (corvane.tev.MetaInit): logging meta app event: resumed=True"), 3);
  EXPECT_EQ(engine.findObjectsOfType<MetaInit>().size(), 1u);
}

TEST_F(SdkStartTest, AResumeWhileTheSocialStartIsPendingStartsItAgain) {
  // Holds back the answer to the start, so the resume below arrives while it is still pending.
  fakes.social.setManualDelivery(true);
  engine.createObject("Meta").addComponent<MetaInit>();
  engine.notifyPause(false);
  engine.frames(1);
  // One start from creation and one from the resume, with no activation until an answer comes.
  EXPECT_EQ(fakes.social.count("init"), 2);
  EXPECT_EQ(fakes.social.activations(), 0);
  fakes.social.deliver();
  // Both pending starts are answered, and each reports its own activation: one with resumed=False,
  // one with resumed=True.
  EXPECT_EQ(fakes.social.activations(), 2);
  EXPECT_EQ(lines("Meta (corvane.tev.MetaInit): logging meta app event: resumed=False"), 1);
  EXPECT_EQ(lines("Meta (corvane.tev.MetaInit): logging meta app event: resumed=True"), 1);
}

}  // namespace
