#pragma once
// The skin page's tier tabs (basic, star, premium): which tier's scroll view is in front, and the
// price of the random open that goes with it.
#include "core/items/item.hpp"
#include "engine/assets.hpp"
#include "engine/engine.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/graphic.hpp"
#include "home/shop/previews.hpp"

class InGameShopPopup;

class SkinController : public eng::Component {
public:
  // After the shop screen has opened the popup, so the equipped skin's tier sets the price last.
  static constexpr int kExecutionOrder = 10;

  eng::Ref<eng::Button> btnBasic, btnStar, btnPremium;
  eng::Ref<eng::Image> imgBtnBasic, imgBtnStar, imgBtnPremium;
  eng::Ref<eng::Transform> svBasic, svStar, svPremium;
  eng::SpriteRef sprtBtnBasicOn, sprtBtnStarOn, sprtBtnPremiumOn;
  eng::SpriteRef sprtBtnBasicOff, sprtBtnStarOff, sprtBtnPremiumOff;
  eng::Ref<DragRotate> dragRotate;
  eng::Ref<InGameShopPopup> inGameShopPopup;
  SkinType currentTypeSkin = SkinType::BASIC;

  void awake() override;
  void start() override;
  void update() override;

  void OnClickBtnBasic();
  void OnClickBtnStar();
  void OnClickBtnPremium();
  void OnTapShow(SkinType tier);
  void OffBtn();
  void ChangeModel(int id);
};
