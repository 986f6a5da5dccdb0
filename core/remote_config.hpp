#pragma once
// The tuning record: prices, thresholds and ad timing. The scene may override the defaults;
// nothing changes them at run time. Readers take Instance() when they need a value.
#include <string>

#include "core/remote_config_sdk.hpp"

class RemoteConfig : public RemoteConfigSDK {
public:
  bool resume_ads = false;
  bool rating_popup = false;
  float ads_interval = 0.f;
  int rating_location = 5;
  int numberHeartUpdatePerLevel = 200;
  int numberLoseShowSuggest = 2;
  int valueBaseBuyHeartUpdate = 20;
  int valueBaseBuyPrizeUpdate = 20;
  int valueUpdateBuyPerHeartUpdate = 1;
  int valueUpdateBuyPerPrizeUpdate = 2;
  int limitArchivement = 500;
  int levelStartShowInter = 3;
};

// Upgrade price: base + step × (level − 1), held at the 32-bit limits instead of overflowing.
int UpgradePrice(int base, int step, int level);
// The more-hearts upgrade at LevelHeartBonus `level` (20, 21, 22 … with the defaults).
int HeartUpgradeCost(const RemoteConfig& config, int level);
// The more-currency upgrade at LevelCurrnecyBonus `level` (20, 22, 24 … with the defaults).
int CurrencyUpgradeCost(const RemoteConfig& config, int level);

// Two records of ad timing and app version; nothing reads them.
struct InterAdConfigs {
  bool Enable = true;
  int DelayFirst = 70;
  int DelayBetween = 30;
};

struct VersioningRemoteData {
  bool ForceUpdate = false;
  std::string LastVersion = "0.2.1";
};
