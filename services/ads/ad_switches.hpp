#pragma once
// Per-format ad switches from the remote-config value "ads_controller", the reward flag shared by
// the ad manager and the bridge, the remote ad interval, and the call that starts the ad stack.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace corvane::tev {

// The "ads_controller" object as read, before its members become numbers.
struct AdsController {
  // The member's text (a JSON string or number); empty when the member is missing.
  std::optional<std::string> ads_open_switch;
  std::optional<std::string> ads_banner;
  std::optional<std::string> ads_interstitial;
  std::optional<std::string> ads_reward;

  AdsController() = default;
  explicit AdsController(const nlohmann::json& node);
  std::string ToString() const;
};

class AdSwitches {
public:
  AdSwitches() = delete;

  // Set false by the manager before a rewarded show and by the bridge when it refuses; set true
  // by the manager's reward callback; read by the bridge when the ad closes.
  static inline bool rewardEarned = false;
  // Master switch: every format off. Nothing in the game changes it.
  static inline bool adsDisabled = false;
  // 0 turns the format off; any other value leaves it on.
  static inline int interstitialSwitch = 1;
  static inline int rewardedSwitch = 1;
  static inline int bannerSwitch = 1;
  static inline int appOpenSwitch = 1;
  // Kept and logged; how often interstitials show is up to their callers.
  static inline int adInterval = 0;
  static inline int enemyDeathReward = 0;

  // Recomputed on every read, so a switch change counts from the next request.
  static bool DISABLE_BANNER() { return adsDisabled || bannerSwitch == 0; }
  static bool DISABLE_INTERSTITIAL() { return adsDisabled || interstitialSwitch == 0; }
  static bool DISABLE_REWARDED() { return adsDisabled || rewardedSwitch == 0; }
  static bool DISABLE_APPOPEN() { return adsDisabled || appOpenSwitch == 0; }

  // The remote "ads_controller" value (empty when it has none). Throws on text that is not JSON,
  // a missing member or a member that is not a decimal integer; switches stored before the bad
  // member keep their new values.
  static void ReadAdFlagsFromJSON(std::string_view json);
  // "min-max" (a draw from the engine's random, both ends included) or a single integer.
  // Throws on a piece that is not a decimal integer, leaving adInterval at 0.
  static void InitAdInterval(std::string_view text);
  // Starts the ad stack once the game data has arrived; throws when there is no ad facade.
  static void Init();
};

// A decimal integer as the switches and the ad interval take it: optional sign, digits, spaces
// around allowed, within 32 bits. Throws std::invalid_argument naming `what` and the text.
int ParseDecimalInt(std::string_view text, std::string_view what);

}  // namespace corvane::tev
