/*
 * Keeps the tier tabs, the scroll views and the popup's buy button in step. Taps and the first
 * display all go through OnTapShow, which turns every tab off, lights one, brings its view forward
 * and tells the popup which button to show. While the premium tier is open, update asks for the ad
 * button again each frame.
 */
#include "home/shop/skin_controller.hpp"

#include <stdexcept>

#include "core/checked_index.hpp"
#include "core/data_manager.hpp"
#include "home/shop/in_game_shop_popup.hpp"

void SkinController::awake() {
  eng::Ref<SkinController> self(this);
  btnBasic->onClick.add([self] { self->OnClickBtnBasic(); });
  btnStar->onClick.add([self] { self->OnClickBtnStar(); });
  btnPremium->onClick.add([self] { self->OnClickBtnPremium(); });
}

void SkinController::start() {
  const auto& skins = DataManager::Instance()->Shop().skinItems;
  if (skins.empty()) throw std::runtime_error("SkinController: the catalogue has no skins");
  // The equipped id is read through the first skin but used as a position in the whole list, so
  // ids have to follow catalogue order. An id outside the list, such as 12 with 10 skins, opens
  // the tier of skin 0.
  int equipped = skins.front().GetIDUsing();
  if (!indexInRange("DataShopSkinScriptable.skinItems", equipped, skins.size())) equipped = 0;
  OnTapShow(skins[std::size_t(equipped)].typeSkin);
}

void SkinController::update() {
  if (currentTypeSkin == SkinType::PREMIUM) inGameShopPopup->ChangeButtonAds();
}

void SkinController::OnClickBtnBasic() { OnTapShow(SkinType::BASIC); }
void SkinController::OnClickBtnStar() { OnTapShow(SkinType::STAR); }
void SkinController::OnClickBtnPremium() { OnTapShow(SkinType::PREMIUM); }

void SkinController::OnTapShow(SkinType tier) {
  OffBtn();
  // Stored before the popup is called, so a read of the tier during those calls gives the new one.
  currentTypeSkin = tier;
  switch (tier) {
    case SkinType::BASIC:
      imgBtnBasic->sprite = sprtBtnBasicOn;
      svBasic->setAsLastSibling();
      btnBasic->transform().setAsLastSibling();
      inGameShopPopup->ChangeButtonCurrency(false);
      inGameShopPopup->ChangeButtonLock();
      break;
    case SkinType::STAR:
      imgBtnStar->sprite = sprtBtnStarOn;
      svStar->setAsLastSibling();
      btnStar->transform().setAsLastSibling();
      inGameShopPopup->ChangeButtonCurrency(true);
      inGameShopPopup->ChangeButtonLock();
      break;
    case SkinType::PREMIUM:
      imgBtnPremium->sprite = sprtBtnPremiumOn;
      svPremium->setAsLastSibling();
      btnPremium->transform().setAsLastSibling();
      inGameShopPopup->ChangeButtonAds();
      break;
  }
}

void SkinController::OffBtn() {
  imgBtnBasic->sprite = sprtBtnBasicOff;
  imgBtnStar->sprite = sprtBtnStarOff;
  imgBtnPremium->sprite = sprtBtnPremiumOff;
}

void SkinController::ChangeModel(int id) { dragRotate->ChangeModel(id); }
