/*
 * Runs the shop screen by polling: awake wires the buttons and sets the music, start opens the
 * popup, and update rewrites the coin and name labels each frame, so no change events are needed.
 */
#include "home/shop/shop_ui_manager.hpp"

#include "core/coin_manager.hpp"
#include "core/player_data.hpp"
#include "engine/platform.hpp"
#include "engine/ui/rich_text.hpp"
#include "home/audio/audio_manager.hpp"
#include "home/loading/level_loader.hpp"
#include "home/shop/in_game_shop_popup.hpp"
#include "home/ui/fit_text.hpp"
#include "home/ui/tap_feedback.hpp"

void ShopUiManager::awake() {
  eng::Ref<ShopUiManager> self(this);
  btnExit->onClick.add([self] { self->ExitShop(); });
  btnInputName->onClick.add([self] { self->ShowInPutNamePanel(); });
  // Read before any fit can shrink the label, so each fit starts from the full size and a short
  // name after a long one is not left small.
  nameFontSize_ = textName->fontSize;
  if (PlayerData::IsSoundOn()) {
    AudioManager::Instance()->Play("ShopHome");
  } else {
    AudioManager::Instance()->Pause("ShopHome");
  }
}

void ShopUiManager::start() { inGameShopPopup->Show(); }

void ShopUiManager::update() {
  textCoin->text = std::to_string(CoinManager::Instance()->Coins());
  SetTextName();
}

void ShopUiManager::SetTextName() {
  playerName = PlayerData::Name();
  // Typed by the player: markup in it is shown as written.
  std::string shown = eng::escapeRichText(playerName);
  const int revision = eng::screen().revision();
  // Compares the escaped form because that is what the label holds; the raw name would differ
  // whenever it has markup and force a refit every frame. A new screen revision refits even an
  // unchanged name.
  if (shown == textName->text && revision == nameFitRevision_) return;
  textName->text = std::move(shown);
  nameFitRevision_ = revision;
  FitOnOneLine(*textName, nameFontSize_);
}

void ShopUiManager::ShowInPutNamePanel() { inputNamePanel->setActive(true); }

void ShopUiManager::ExitShop() {
  TapFeedback();
  AudioManager::Instance()->Pause("ShopHome");
  LevelLoader::Instance()->LoadGame(true);
}
