// The home screen's connection check on the shipped scenes from build scene 0: with no probe
// address the game needs no network; with one, offline shows the no-network panel until a Refresh
// check finds the connection.

#include "core/web_client.hpp"
#include "engine/config.hpp"
#include "engine/testing/test_support.hpp"
#include "home/ui/check_network_panel.hpp"
#include "tests/e2e/e2e_fixture.hpp"
#include "tests/support/probe_server.hpp"

namespace {

using test_support::ProbeServer;

// Nothing listens on loopback port 1, so a probe there is refused at once.
constexpr const char* kRefusedProbe = "https://127.0.0.1:1/";

class HomeNetwork : public e2e::Playthrough {
protected:
  UiHomeManager& home() { return *engine->findObjectOfType<UiHomeManager>(); }
  CheckNetworkPanel& panel() { return home().checkNetworkPanel.checked(); }
  bool panelShown() { return panel().gameObject().activeInHierarchy(); }
  int refusedProbes() {
    int n = 0;
    for (const auto& line : engine->logs().lines()) n += line.text.find("HTTP HEAD https://127.0.0.1:1/ failed") != std::string::npos;
    return n;
  }
  // Frames until the probes in flight have answered (they answer on the worker's clock).
  void untilChecked() {
    ASSERT_TRUE(engine->runUntil([&] { return engine->routineCount() == 0; }, 10, {.worker = true})) << "the probes did not answer";
    engine->frames(1);
  }
};

TEST_F(HomeNetwork, WithoutAProbeAddressTheHomeScreenNeedsNoNetwork) {
  bootToHome();
  engine->frames(2);
  EXPECT_FALSE(panelShown());
  EXPECT_TRUE(engine->logs().containsPart("Check Connect"));
  EXPECT_EQ(exceptions(), 0);
}

TEST_F(HomeNetwork, OfflineThePanelStaysThroughRefreshUntilACheckFindsTheConnection) {
  attachWindow();
  eng::config().set(PlayerData::kProbeUrlSetting, kRefusedProbe);
  bootToHome();
  untilChecked();
  ASSERT_TRUE(panelShown());
  EXPECT_EQ(refusedProbes(), 1);
  shot("home_no_network");

  // Still offline: Refresh checks again and the panel stays, with no message.
  ASSERT_TRUE(engine->click(*panel().btnRefresh));
  untilChecked();
  EXPECT_TRUE(panelShown());
  EXPECT_EQ(refusedProbes(), 2);

  // The connection is back: the next Refresh closes the panel and the home screen takes taps.
  ProbeServer server;
  eng::HttpPolicy loopback;
  loopback.allowLoopbackHttp = true;
  webClient().setPolicy(loopback);
  eng::config().set(PlayerData::kProbeUrlSetting, server.url());
  ASSERT_TRUE(engine->click(*panel().btnRefresh));
  untilChecked();
  EXPECT_FALSE(panelShown());
  EXPECT_EQ(server.probes(), 1);
  shot("home_after_refresh");
  EXPECT_EQ(exceptions(), 0);
}

}  // namespace
