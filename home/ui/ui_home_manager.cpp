/*
 * Drives the home screen: awake wires the buttons, start fills the labels and begins the music and
 * network check, and update keeps the coin text current. An upgrade is paid with coins or granted
 * by an ad callback, and both paths raise the stored level and end in SetUpHeartAndPrize. That
 * method caches the costs which the click handlers compare and charge, so it has to run before the
 * first click and after each level change.
 */
#include "home/ui/ui_home_manager.hpp"

#include <string>

#include "core/coin_manager.hpp"
#include "core/player_data.hpp"
#include "core/remote_config.hpp"
#include "home/audio/audio_manager.hpp"
#include "home/loading/level_loader.hpp"
#include "home/ui/panel_rate_us.hpp"
#include "home/ui/setting_panel.hpp"
#include "home/ui/tap_feedback.hpp"
#include "services/ads/tev_ad_bridge.hpp"

namespace {

// The label of a price the player can pay, or the ad label in its place.
void priceLabels(eng::Text& price, eng::Text& ads, int cost, int coins) {
  // An exact balance is enough: a cost of 100 shows the price at 100 coins and the ad label at 99.
  // The click handlers use the same strict comparison, so label and action follow one rule.
  if (coins < cost) {
    price.gameObject().setActive(false);
    ads.gameObject().setActive(true);
  } else {
    price.text = std::to_string(cost);
    price.gameObject().setActive(true);
    ads.gameObject().setActive(false);
  }
}

}  // namespace

void UiHomeManager::awake() {
  eng::Ref<UiHomeManager> self(this);
  btnStartGame->onClick.add([self] { self->OnPlayGame(); });
  btnSetting->onClick.add([self] { self->ShowSettingPannel(); });
  btnExitSetting->onClick.add([self] { self->ExitSettingPannel(); });
  btnShop->onClick.add([self] { self->OnLoadShop(); });
  btnBuyMoreHeart->onClick.add([self] { self->OnClickUpdateHeart(); });
  btnBuyMoreCurrency->onClick.add([self] { self->OnClickUpdatePrize(); });
}

void UiHomeManager::start() {
  SetUp();
  CheckNetWork();
}

// The balance is polled each frame, so coins changed elsewhere show up without any notification.
void UiHomeManager::update() { curentCointText->text = std::to_string(CoinManager::Instance()->Coins()); }

void UiHomeManager::SetUp() {
  textBattle->text = "Battle " + std::to_string(PlayerData::LevelShow());
  SetUpHeartAndPrize();
  AudioManager::Instance()->PlayMusic("Home");
}

void UiHomeManager::SetUpHeartAndPrize() {
  const RemoteConfig& config = *RemoteConfig::Instance();
  const int hearts = PlayerData::LevelHeartBonus();
  const int currency = PlayerData::LevelCurrnecyBonus();
  heartUpgradeCost = HeartUpgradeCost(config, hearts);
  currencyUpgradeCost = CurrencyUpgradeCost(config, currency);
  textLevelMoreHeart->text = "LEVEL " + std::to_string(hearts);
  textLevelMoreCurrency->text = "LEVEL " + std::to_string(currency);
  // Read once so that both labels are judged against the same balance.
  const int coins = CoinManager::Instance()->Coins();
  priceLabels(*textBuyMoreHeart, *textBuyMoreHeartAds, heartUpgradeCost, coins);
  priceLabels(*textBuyMoreCurrency, *textBuyMoreCurrencyAds, currencyUpgradeCost, coins);
}

void UiHomeManager::upgradeFeedback() {
  EmphasisHaptic();
  AudioManager::Instance()->Play("Apply");
  updateVfx->play();
}

void UiHomeManager::upgradeHeart() {
  PlayerData::LevelHeartBonus(PlayerData::LevelHeartBonus() + 1);
  // Computes the next heart cost and also rechecks the currency label, since the coins just spent
  // may have put that upgrade out of reach.
  SetUpHeartAndPrize();
}

void UiHomeManager::upgradePrize() {
  PlayerData::LevelCurrnecyBonus(PlayerData::LevelCurrnecyBonus() + 1);
  SetUpHeartAndPrize();
}

void UiHomeManager::OnClickUpdateHeart() {
  if (CoinManager::Instance()->Coins() < heartUpgradeCost) {
    eng::Ref<UiHomeManager> self(this);
    // The ad path takes no coins. Feedback and the level rise wait inside the callback, so
    // requesting the ad grants nothing by itself.
    corvane::tev::TevAdBridge::instance->LoadAdRewarded([self] {
      self->upgradeFeedback();
      self->upgradeHeart();
    });
    return;
  }
  upgradeFeedback();
  // The charge has to come before upgradeHeart, which overwrites heartUpgradeCost with the next
  // level's price; in the other order the player would pay that one.
  CoinManager::Instance()->RemoveCoins(heartUpgradeCost, false);
  upgradeHeart();
}

void UiHomeManager::OnClickUpdatePrize() {
  if (CoinManager::Instance()->Coins() < currencyUpgradeCost) {
    eng::Ref<UiHomeManager> self(this);
    corvane::tev::TevAdBridge::instance->LoadAdRewarded([self] {
      self->upgradeFeedback();
      self->upgradePrize();
    });
    return;
  }
  upgradeFeedback();
  // Charged before upgradePrize for the same reason: the refresh in there replaces
  // currencyUpgradeCost.
  CoinManager::Instance()->RemoveCoins(currencyUpgradeCost, false);
  upgradePrize();
}

void UiHomeManager::OnPlayGame() {
  TapFeedback();
  AudioManager::Instance()->Pause("Home");
  LevelLoader::Instance()->LoadGame(false);
}

void UiHomeManager::OnLoadShop() {
  TapFeedback();
  AudioManager::Instance()->Pause("Home");
  LevelLoader::Instance()->LoadShopScene();
}

void UiHomeManager::ShowSettingPannel() {
  TapFeedback();
  settingPanel->gameObject().setActive(true);
}

void UiHomeManager::ExitSettingPannel() {
  TapFeedback();
  settingPanel->gameObject().setActive(false);
}

void UiHomeManager::CheckNetWork() {
  eng::log().error("Check Connect");
  eng::Ref<UiHomeManager> self(this);
  // The answer arrives in the callback, so start returns without waiting and the screen is usable
  // during the check.
  startRoutine(PlayerData::CheckInternetConnection([self](bool online) {
    if (online) {
      self->CheckShowRate();
    } else {
      self->checkNetworkPanel->gameObject().setActive(true);
    }
  }));
}

void UiHomeManager::CheckShowRate() {
  const RemoteConfig& config = *RemoteConfig::Instance();
  if (!config.rating_popup) return;
  // This is an equality, not a minimum: with rating_location 5, battles 4 and 6 both skip the
  // prompt.
  if (PlayerData::LevelShow() != config.rating_location) return;
  if (PlayerData::IsRated()) return;
  eng::Ref<PanelRateUs> panel = panelRateUs;
  // Show is passed as the ready callback, so the prompt's content appears only once a review has
  // been prepared.
  panelRateUs->CheckLoadReview([panel] { panel->Show(); });
}
