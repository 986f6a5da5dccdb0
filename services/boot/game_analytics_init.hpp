#pragma once
// The boot scene's component: starts the analytics service, fills the in-game variable registry
// when remote config is in use, and loads build scene 1 in its first frame; nothing on that road
// waits for the network. It is the only code that talks to the analytics service.
#include <string>
#include <string_view>

#include "core/singleton_mono.hpp"
#include "engine/engine.hpp"
#include "sdk/analytics/analytics.hpp"
#include "services/remote_config/tev_rc_manager.hpp"

namespace corvane::tev {

// The analytics service's own ad value sets.
using GAAdAction = sdk::analytics::AdAction;
using GAAdType = sdk::analytics::AdType;

class GameAnalyticsInit : public eng::Component {
public:
  static inline eng::Ref<GameAnalyticsInit> instance;

  // Set in the editor.
  bool SyncRemoteConfig = false;
  eng::Ref<TevRCManager> rcManager;

  // The service's remote-config value for the key, or `defaultValue` when it has none.
  static std::string GetRCValue(std::string_view key, std::string_view defaultValue);
  static bool GARCReady();

  // One ad event with an empty placement; errors reach the caller.
  void RegisterAdEvent(GAAdAction action, GAAdType type, std::string_view adSdkName);
  void RegisterProgressEvent(int world, int level);
  void RegisterBusinessEvent(std::string_view currency, int amount, std::string_view itemType,
                             std::string_view itemId, std::string_view cartType);
  void LoadRCManager();
  // The handler of the service's remote-config notice. Errors of the registry refresh or of the
  // ad switches end this run of it.
  void OnRemoteConfigsUpdated();

  void awake() override;
  void onEnable() override;
  void start() override;
};

// Reaches the boot component without a scene reference.
class ServiceLocator {
public:
  ServiceLocator() = delete;
  // The cached component, or the first one loaded while that is missing; empty when none is.
  static eng::Ref<::corvane::tev::GameAnalyticsInit> GameAnalyticsInit();

private:
  static LazyObject<::corvane::tev::GameAnalyticsInit>& holder();
};

}  // namespace corvane::tev
