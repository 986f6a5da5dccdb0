#include "scenes/boot/boot_scene.hpp"

#include "engine/engine.hpp"
#include "services/boot/game_analytics_init.hpp"
#include "services/remote_config/tev_rc_manager.hpp"

namespace scenes {

void buildBoot(eng::SceneBuilder& b) {
  auto& analytics = b.create("GameAnalytics");
  auto& registry = analytics.addComponent<corvane::tev::TevRCManager>();
  auto& boot = analytics.addComponent<corvane::tev::GameAnalyticsInit>();
  // The in-game variables start from their defaults and follow every remote-config update.
  boot.SyncRemoteConfig = true;
  boot.rcManager = &registry;
}

}  // namespace scenes
