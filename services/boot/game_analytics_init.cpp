#include "services/boot/game_analytics_init.hpp"

#include <memory>

#include "engine/log.hpp"
#include "sdk/services.hpp"
#include "services/ads/ad_switches.hpp"
#include "services/caught_error.hpp"

namespace corvane::tev {

namespace {

std::unique_ptr<LazyObject<GameAnalyticsInit>> g_holder;

[[maybe_unused]] const bool kResetRegistered = (eng::registerStaticReset([] {
                                                  GameAnalyticsInit::instance = nullptr;
                                                  g_holder.reset();
                                                }),
                                                true);

void logHandled(const char* method) {
  CaughtError caught = DescribeCaught(std::current_exception());
  eng::log().error(std::string("error in gameanalyticsinit>") + method +
                   ", temp handled exception: " + caught.message + "\n\n " + caught.stack);
}

}  // namespace

std::string GameAnalyticsInit::GetRCValue(std::string_view key, std::string_view defaultValue) {
  return sdk::services().analytics().remoteConfigValue(key, defaultValue);
}

bool GameAnalyticsInit::GARCReady() { return sdk::services().analytics().remoteConfigReady(); }

void GameAnalyticsInit::RegisterAdEvent(GAAdAction action, GAAdType type, std::string_view adSdkName) {
  sdk::services().analytics().sendAdEvent(action, type, adSdkName, "");
}

void GameAnalyticsInit::RegisterProgressEvent(int world, int level) {
  eng::log().info("registering world-level " + std::to_string(world) + "-" + std::to_string(level) +
                  " complete event");
  try {
    auto& analytics = sdk::services().analytics();
    const std::string worldName = "world_" + std::to_string(world);
    if (level < 1) {
      analytics.sendProgressionEvent(sdk::analytics::ProgressionStatus::Complete, worldName);
    } else {
      analytics.sendProgressionEvent(sdk::analytics::ProgressionStatus::Complete, worldName,
                                     "level_" + std::to_string(level));
    }
  } catch (...) {
    logHandled("registerprogressevent");
  }
}

void GameAnalyticsInit::RegisterBusinessEvent(std::string_view currency, int amount, std::string_view itemType,
                                              std::string_view itemId, std::string_view cartType) {
  try {
    sdk::services().analytics().sendBusinessEvent(currency, amount, itemType, itemId, cartType);
  } catch (...) {
    logHandled("registerbusinessevent");
  }
}

void GameAnalyticsInit::LoadRCManager() {
  eng::log().info("[FirebaseLog]: loading rc");
  rcManager->Init();
}

void GameAnalyticsInit::OnRemoteConfigsUpdated() {
  eng::log().error("GameAnalytics rc data is updated, fetching value updates from server");
  if (SyncRemoteConfig) rcManager->FetchRemoteConfig();
  AdSwitches::ReadAdFlagsFromJSON(GetRCValue("ads_controller", ""));
}

void GameAnalyticsInit::awake() {
  if (instance) {
    eng::current().destroy(gameObject());
    return;
  }
  instance = this;
  eng::current().dontDestroyOnLoad(gameObject());
}

void GameAnalyticsInit::onEnable() {
  // Never removed: the component lives for the whole run, and each enable adds one more.
  eng::Ref<GameAnalyticsInit> self = this;
  sdk::services().analytics().remoteConfigUpdated.add([self] {
    if (GameAnalyticsInit* live = self.get()) live->OnRemoteConfigsUpdated();
  });
}

void GameAnalyticsInit::start() {
  sdk::services().analytics().initialize();
  if (SyncRemoteConfig) {
    LoadRCManager();  // its Init ends by loading build scene 1
  } else {
    eng::current().scenes().load(1);
  }
}

LazyObject<GameAnalyticsInit>& ServiceLocator::holder() {
  if (!g_holder) g_holder = std::make_unique<LazyObject<::corvane::tev::GameAnalyticsInit>>();
  return *g_holder;
}

eng::Ref<GameAnalyticsInit> ServiceLocator::GameAnalyticsInit() { return holder().GetItem(); }

}  // namespace corvane::tev
