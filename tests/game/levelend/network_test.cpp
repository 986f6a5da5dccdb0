// The no-network panel against a loopback probe server: Refresh checks again, and only an online
// answer closes the panel.
#include <gtest/gtest.h>

#include "core/player_data.hpp"
#include "core/web_client.hpp"
#include "engine/config.hpp"
#include "engine/testing/test_engine.hpp"
#include "engine/testing/test_support.hpp"
#include "engine/ui/canvas.hpp"
#include "home/ui/check_network_panel.hpp"
#include "scenes/home/home_screen.hpp"
#include "tests/support/closed_port.hpp"
#include "tests/support/probe_server.hpp"

namespace {

using eng::testing::TestEngine;
using test_support::ClosedPort;
using test_support::ProbeServer;

// Counts the panel going from shown to hidden.
struct HideCounter : eng::Component {
  // Hidden state alone can't tell one close from two, so the transitions are counted.
  int hides = 0;
  void onDisable() override { ++hides; }
};

// Builds the panel in a scene of its own and puts it up before each test body. Checks are started
// by clicking Refresh, as a player would.
class NetworkPanelTest : public ::testing::Test {
protected:
  TestEngine engine;
  CheckNetworkPanel* panel = nullptr;
  NetworkPanelTest() {
    webClient().setPolicy({true, {}});
    engine.scenes().registerScene(80, "Home", [this](eng::SceneBuilder& b) {
      auto& canvas = b.create("HomeUi", nullptr, true);
      canvas.addComponent<eng::Canvas>();
      canvas.addComponent<eng::CanvasScaler>();
      panel = &scenes::buildNoNetworkPanel(b, canvas);
    });
    engine.scenes().load("Home");
    engine.frames(1);
    panel->gameObject().setActive(true);  // as the home screen's failed check does
    engine.frames(1);
  }
  // Can be changed between two taps on the same panel: the first test moves from a closed port to
  // a live server this way.
  void useProbe(const std::string& url) { eng::config().set(PlayerData::kProbeUrlSetting, url); }
  bool shown() const { return panel->gameObject().activeSelf(); }
};

TEST_F(NetworkPanelTest, RefreshWhileOfflineKeepsThePanelAndALaterOnlineCheckClosesIt) {
  const ClosedPort closed;
  useProbe(closed.url());
  ASSERT_TRUE(engine.click(*panel->btnRefresh));
  // Waits for the check to end; looking earlier would find the panel up merely because no answer
  // had come yet.
  ASSERT_TRUE(engine.runUntil([&] { return engine.routineCount() == 0; }, 10, {.worker = true}));
  EXPECT_TRUE(shown());

  ProbeServer server;
  useProbe(server.url());
  ASSERT_TRUE(engine.click(*panel->btnRefresh));
  EXPECT_TRUE(engine.runUntil([&] { return !shown(); }, 10, {.worker = true}));
  EXPECT_FALSE(shown());
  // The server started after the failed check, so its one probe belongs to the second tap.
  EXPECT_EQ(server.probes(), 1);
  EXPECT_EQ(engine.logs().count(eng::LogLevel::Exception), 0);
}

TEST_F(NetworkPanelTest, TwoQuickTapsWithTheConnectionBackCloseThePanelOnce) {
  ProbeServer server;
  useProbe(server.url());
  auto& counter = panel->gameObject().addComponent<HideCounter>();
  ASSERT_TRUE(engine.click(*panel->btnRefresh));
  // No frame runs between the two clicks, so the second arrives before the first check can have
  // closed the panel.
  ASSERT_TRUE(engine.click(*panel->btnRefresh));
  // Hidden is not enough to stop on: a routine still running could act on the panel again, and the
  // extra frames below catch a late one.
  EXPECT_TRUE(engine.runUntil([&] { return !shown() && engine.routineCount() == 0; }, 10, {.worker = true}));
  engine.frames(10);
  EXPECT_FALSE(shown());
  EXPECT_EQ(counter.hides, 1);
  // How many probes two taps cause is left open; what is fixed is the single close.
  EXPECT_GE(server.probes(), 1);
  EXPECT_EQ(engine.logs().count(eng::LogLevel::Exception), 0);
}

}  // namespace
