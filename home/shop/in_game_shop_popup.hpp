#pragma once
// The shop panel of the shop scene: skin, hat and emoji pages behind three tabs, one cell per
// catalogue item, random opens for coins or for a rewarded ad, per-item ad unlocks, and coins for
// an ad. Tapping a bought item's cell equips it and shows it in the page's preview.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/items/item.hpp"
#include "core/singleton_mono.hpp"
#include "engine/assets.hpp"
#include "engine/scene.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/text.hpp"
#include "home/shop/item_ui.hpp"
#include "home/shop/previews.hpp"

class SkinController;

// A cell template: the factory its clones are made from and the parent the template sits under.
struct ItemUITemplate {
  eng::Prefab prefab;
  eng::Ref<eng::Transform> parent;
};

class InGameShopPopup : public SingletonMono<InGameShopPopup> {
public:
  std::int32_t valueOpenRandom = 100;          // random open on the basic tier
  std::int32_t valueOpenRandomPremium = 1000;  // random open on the star tier
  std::int32_t adsValueGetInShop = 25;         // only the label of the coins-for-an-ad button
  float offsetXInTapBtn = 0;
  float timeSlideTapBtn = 0.25f;

  eng::Ref<eng::GameObject> hatParent, skinParent, emojiParent;
  eng::Ref<eng::RectTransform> rectHat, rectSkin, rectEmoji;
  eng::Ref<eng::Button> btnHat, btnSkin, btnEmoji;
  eng::Ref<eng::ScrollRect> scvHat, scvSkin, scvEmoji;  // no operation uses them
  eng::Ref<eng::Transform> contentHat, contentSkin, contentEmoji;  // contentSkin is not used
  ItemUITemplate hatItemUI;
  ItemUITemplate skinItemUIBasic, skinItemUIStar, skinItemUIPremium;
  ItemUITemplate emojiItemUI;
  eng::Ref<EffectController> effectController;
  eng::Ref<SkinController> skinController;
  eng::Ref<FinisherController> finisherController;
  std::vector<eng::Ref<HatItemUI>> hatItemUIs;
  std::vector<eng::Ref<SkinItemUI>> skinItemUIs;
  std::vector<eng::Ref<EmojiItemUI>> emojiItemUIs;
  std::vector<eng::Ref<HatItemUI>> hatItemsNoBought;
  std::vector<eng::Ref<SkinItemUI>> skinItemsNoBought;
  std::vector<eng::Ref<EmojiItemUI>> emojiItemsNoBought;
  int idClickedHat = -1, idClickedSkin = -1, idClickedEmoji = -1;
  int idUsedHat = -1, idUsedSkin = -1, idUsedEmoji = -1;

  eng::SpriteRef sprtBtnOnSkin, sprtBtnOffSkin;
  eng::SpriteRef sprtBtnOnEffect, sprtBtnOffEffect;      // the hat tab
  eng::SpriteRef sprtBtnOnFinisher, sprtBtnOffFinisher;  // the emoji tab
  eng::Ref<eng::Button> btnClose, btnGetAds, btnBuyMe, btnBuyMeADS;
  eng::Ref<eng::Text> textCurrent;        // price of the random open
  eng::Ref<eng::Text> textCurrencyBonus;  // coins given for an ad
  eng::Ref<eng::GameObject> content;
  eng::Ref<eng::GameObject> lockBtnBuy;
  eng::Ref<eng::RectTransform> posCurrencyStart;
  // Fields no operation reads; the tier in force is SkinController's.
  SkinType currentTypeSkin = SkinType::BASIC;
  eng::Ref<eng::GameObject> iconCurrencyBtnBuyMe, iconVideoBtnBuyMe;
  eng::SpriteRef sprtBgCurrencyBtnBuyMe, sprtBgVideoBtnBuyMe;

  std::int32_t priceOpenRandom = 0;
  ItemCategory _SKIN_TYPE = ItemCategory::SKIN;
  std::int32_t idUsing = 0;
  std::shared_ptr<IItem> itemSelected;
  std::int32_t idRandomPicked = 0;
  float posXTapHidden = 0, posXTapShown = 0;

  // The coin fly-in that credits the coins-for-an-ad reward (start rectangle, amount). It belongs
  // to the level-end effects, so the scene hands it over.
  std::function<void(eng::Ref<eng::RectTransform>, int)> countCoins;

  void awake() override;

  void Show();
  void SetDefaultValue();
  void SetupContents();
  void SetupHatContent();
  void SetupEmojiContent();
  void SetupSkinContent();
  void Close();
  void OnSkinButtonCliecked();
  void OnHatButtonCliecked();
  void OnEmojiButtonCliecked();
  void SlideOutTapBtn();
  void OffParent();
  void ChangeButtonLock();
  void ChangeButtonAds();
  void ChangeButtonCurrency(bool star);
  void CheckOnBtnBuyMe();
  void CheckClickedItem(std::int32_t id, ItemCategory category);
  void CheckUsedItem(ItemCategory category);
  void ShowBtnSupp(std::shared_ptr<IItem> item);
  void OnBtnBuyMe();
  void OnBtnBuyMeAds();
  void OnClaimCompletedBuy();
  void CheckClickAdsButton(std::int32_t id, ItemCategory category);
  void OnClaimBuyAds(std::int32_t id, ItemCategory category);
  void GetValueAds();
  void OnCompleteGetRewardAds();
  void SetBtnBoughtItem() {}
  void SetBtnLockItem() {}
  void SetBtnCurrencyItem() {}
  void SetBtnVideoItem() {}
  void HideOjectNoBought() {}

  // The random-open candidates of the open page, gathered afresh (the lists above are refilled);
  // false for a page without candidates, or for a category without a page.
  bool CollectNoBought();
  static constexpr int kCoinsForAd = 25;

private:
  template <class Cell>
  void bindCell(Cell& cell, bool watchAds);
  void tabImages(const eng::SpriteRef& hat, const eng::SpriteRef& skin, const eng::SpriteRef& emoji);
  void openPage(eng::GameObject& parent);
  bool anyNotBought(ItemCategory category) const;
};
