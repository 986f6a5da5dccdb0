#pragma once
// Fills the in-game variable registry with its defaults at boot, then lets the boot go on to build
// scene 1; refreshes every variable from remote config on each update and hands the ad interval to
// the ad switches.
#include <map>
#include <string>

#include "engine/engine.hpp"
#include "engine/event.hpp"
#include "engine/ui/text.hpp"
#include "services/remote_config/in_game_variables.hpp"

namespace corvane::tev {

class TevRCManager : public eng::Component {
public:
  // Raised at the end of every refresh. Nothing in the game listens.
  static inline eng::Event<void()> OnRCVariablesSynced;
  // Registry name of each key; filled by Init.
  static inline std::map<IGVKey, std::string> igvKeyNames;

  // Throws std::out_of_range naming the key when Init has not named it.
  static std::string GetIGVKey(IGVKey key);

  // Once per run: names the keys, registers every variable with its default and loads build
  // scene 1. A second call only logs a warning.
  void Init();
  void InitRCVariables();
  // Every variable takes the remote value (or its default when the service has none); then the
  // ad interval goes to the ad switches. Throws what InitAdInterval throws, before the synced event.
  void FetchRemoteConfig();
};

// A label showing one remote-config value; only the NPC-death reward has a value to show.
class Tev_SyncRCValueText : public eng::Component {
public:
  IGVKey igv = IGVKey::KEY_IGV_ABL;
  eng::Ref<eng::Text> valueDisplay;

  void start() override;
};

}  // namespace corvane::tev
