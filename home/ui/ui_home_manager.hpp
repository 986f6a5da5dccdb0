#pragma once
// The home screen: battle number, coin balance, the hearts and currency upgrades (coins, or a
// rewarded ad when coins are short), play, shop and settings, and at start the home music, the
// network check and the rate prompt rule.
#include "engine/engine.hpp"
#include "engine/particles.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "home/ui/check_network_panel.hpp"

class SettingPanel;
class PanelRateUs;

class UiHomeManager : public eng::Component {
public:
  eng::Ref<SettingPanel> settingPanel;
  eng::Ref<PanelRateUs> panelRateUs;
  eng::Ref<CheckNetworkPanel> checkNetworkPanel;
  eng::Ref<eng::Button> btnStartGame;
  eng::Ref<eng::Button> btnSetting;
  eng::Ref<eng::Button> btnExitSetting;
  eng::Ref<eng::Button> btnShop;
  eng::Ref<eng::Button> btnArchivement;  // no handler is attached
  eng::Ref<eng::Button> btnBuyMoreHeart;
  eng::Ref<eng::Button> btnBuyMoreCurrency;
  eng::Ref<eng::Text> textLevelMoreHeart;
  eng::Ref<eng::Text> textLevelMoreCurrency;
  eng::Ref<eng::Text> textBuyMoreHeart;
  eng::Ref<eng::Text> textBuyMoreHeartAds;
  eng::Ref<eng::Text> textBuyMoreCurrency;
  eng::Ref<eng::Text> textBuyMoreCurrencyAds;
  eng::Ref<eng::Text> curentCointText;
  eng::Ref<eng::Text> textBattle;
  int heartUpgradeCost = 0;
  int currencyUpgradeCost = 0;
  eng::Ref<eng::ParticleSystem> updateVfx;

  void awake() override;
  void start() override;
  void update() override;

  void SetUp();
  void SetUpHeartAndPrize();
  void OnClickUpdateHeart();
  void OnClickUpdatePrize();
  void OnPlayGame();
  void OnLoadShop();
  void ShowSettingPannel();
  void ExitSettingPannel();
  void OnClickArchivement() {}
  void CheckNetWork();
  void CheckShowRate();

private:
  void upgradeHeart();
  void upgradePrize();
  void upgradeFeedback();
};
