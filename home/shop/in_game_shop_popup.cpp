/*
 * Runs the in-game shop: pages of skin, hat and emoji cells built from the catalogue, with items
 * opened for coins or for a rewarded ad. Show resets the selection, rebuilds the cells and opens
 * the skin page; cell events then come back here to select, equip or start an ad. The current
 * category decides which page a random purchase draws from, and coin and ad purchases end in the
 * same grant step. Item ids double as indexes into the cell lists, so cells must keep the
 * catalogue's order.
 */
#include "home/shop/in_game_shop_popup.hpp"

#include <stdexcept>
#include <string>

#include "core/checked_index.hpp"
#include "core/coin_manager.hpp"
#include "core/data_manager.hpp"
#include "engine/tween.hpp"
#include "engine/ui/graphic.hpp"
#include "home/audio/audio_manager.hpp"
#include "home/shop/skin_controller.hpp"
#include "home/ui/tap_feedback.hpp"
#include "services/ads/tev_ad_bridge.hpp"

namespace {

// A missing asset throws, so callers use the result without a null check.
std::shared_ptr<DataShopSkinScriptable> catalogue() {
  auto shop = DataManager::Instance()->dataShopSkinScriptable;
  if (!shop) throw std::runtime_error("DataManager has no dataShopSkinScriptable asset");
  return shop;
}

template <class Cell>
void destroyCells(std::vector<eng::Ref<Cell>>& cells) {
  // Cells that are already gone are skipped, and the list ends up empty either way.
  for (auto& cell : cells) {
    if (cell) eng::current().destroy(cell->gameObject());
  }
  cells.clear();
}

// A clone of the template under `parent`, with its creation steps done.
template <class Cell>
Cell& cloneCell(const ItemUITemplate& from, eng::Transform& parent, const char* name) {
  if (!from.prefab) throw eng::MissingReference(std::string("InGameShopPopup.") + name + " has no template");
  eng::GameObject& clone = eng::current().instantiate(from.prefab, &parent);
  Cell* cell = clone.getComponent<Cell>();
  if (!cell) {
    // The clone already sits under the parent, so it is removed before the error leaves.
    eng::current().destroy(clone);
    throw eng::MissingReference(std::string("InGameShopPopup.") + name + " makes no cell component");
  }
  return *cell;
}

// The index a page works on: an index from stored data outside the cells gives cell 0.
template <class Cell>
bool usableIndex(const char* list, int& index, const std::vector<eng::Ref<Cell>>& cells) {
  if (indexInRange(list, index, cells.size())) return true;
  if (cells.empty()) return false;
  index = 0;
  return true;
}

// Moves the highlight on one page. A negative clicked index means nothing has been selected since
// the reset, and then id is ignored in favour of the equipped item. Otherwise the old cell is
// cleared first: with clicked at 2 and id 5, cell 2 loses its highlight and cell 5 gets it.
template <class Cell>
void highlight(int& clicked, const std::vector<eng::Ref<Cell>>& cells, int id, const char* list) {
  if (clicked < 0) {
    // The first selection since Show always highlights the equipped item.
    clicked = 0;
    if (cells.empty()) {
      indexInRange(list, 0, 0);
      return;
    }
    // The first cell is asked for the equipped id; a negative answer leaves cell 0 selected.
    const int equipped = cells.front()->item().GetIDUsing();
    if (equipped >= 0) clicked = equipped;
  } else {
    if (indexInRange(list, clicked, cells.size())) cells[std::size_t(clicked)]->DisableClickUI();
    clicked = id;
  }
  // The fallback is written back into clicked. With four cells an id of 9 becomes 0, so the next
  // call clears the cell that is really highlighted.
  if (!usableIndex(list, clicked, cells)) return;
  cells[std::size_t(clicked)]->SetClickedUI();
}

// Moves the equipped mark and reports in shown which index was really used, so the caller can
// display the matching model. False means the page has no cells, and used then keeps its old
// value.
template <class Cell>
bool markUsed(int& used, int equipped, const std::vector<eng::Ref<Cell>>& cells, const char* list, int& shown) {
  // A negative index means no cell is marked yet, so it is tested before the range check.
  if (used >= 0 && indexInRange(list, used, cells.size())) cells[std::size_t(used)]->DisableUsedUI();
  shown = equipped;
  if (!usableIndex(list, shown, cells)) return false;
  cells[std::size_t(shown)]->SetUsedUI();
  used = shown;
  return true;
}

template <class Cell>
void gatherNotBought(const std::vector<eng::Ref<Cell>>& cells, std::vector<eng::Ref<Cell>>& into) {
  into.clear();
  for (const auto& cell : cells) {
    if (!cell->item().IsBought()) into.push_back(cell);
  }
}

// Marks the cell's item bought and equipped, then selects the cell as if it had been tapped.
template <class Cell>
void grant(InGameShopPopup& popup, Cell& cell) {
  // The tap comes last, so whatever it triggers finds the item already bought and equipped.
  popup.itemSelected = cell._myitem;
  popup.itemSelected->SetBought();
  popup.itemSelected->SetUsing();
  cell.OnBtnClick();
}

}  // namespace

void InGameShopPopup::awake() {
  SingletonMono<InGameShopPopup>::awake();
  if (gameObject().dying()) return;
  eng::Ref<InGameShopPopup> self(this);
  btnSkin->onClick.add([self] { self->OnSkinButtonCliecked(); });
  btnHat->onClick.add([self] { self->OnHatButtonCliecked(); });
  btnEmoji->onClick.add([self] { self->OnEmojiButtonCliecked(); });
  btnClose->onClick.add([self] { self->Close(); });
  btnBuyMe->onClick.add([self] { self->OnBtnBuyMe(); });
  btnBuyMeADS->onClick.add([self] { self->OnBtnBuyMeAds(); });
  btnGetAds->onClick.add([self] { self->GetValueAds(); });
  // Both positions are read from rectHat before any slide moves it, and they serve rectSkin and
  // rectEmoji too. With rectHat at 100 and an offset of 50, hidden is 150 and shown is 100.
  posXTapHidden = rectHat->anchoredPosition.x + offsetXInTapBtn;
  posXTapShown = rectHat->anchoredPosition.x;
}

void InGameShopPopup::Show() {
  content->setActive(true);
  // The reset must precede SetupContents, which ends by selecting a skin; a leftover index would
  // bypass the choice of the equipped one.
  SetDefaultValue();
  SetupContents();
  btnGetAds->gameObject().setActive(true);
  textCurrent->text = std::to_string(valueOpenRandom);
  textCurrencyBonus->text = std::to_string(adsValueGetInShop);
}

void InGameShopPopup::SetDefaultValue() {
  // Both highlight and markUsed read a negative index as "no cell yet".
  idClickedSkin = idClickedHat = idClickedEmoji = -1;
  idUsedSkin = idUsedHat = idUsedEmoji = -1;
}

void InGameShopPopup::SetupContents() {
  SetupHatContent();
  SetupSkinContent();
  SetupEmojiContent();
  // Comes last because selecting a skin needs skinItemUIs to be filled.
  OnSkinButtonCliecked();
}

// Connects a cell's events to this popup, then shows it. Handlers are added, not replaced, so a
// cell must be bound only once. Without watchAds, as for basic and star skins, its ad event has no
// listener here.
template <class Cell>
void InGameShopPopup::bindCell(Cell& cell, bool watchAds) {
  eng::Ref<InGameShopPopup> self(this);
  cell.onEventShowSuppItem.add([self](std::shared_ptr<IItem> item) { self->ShowBtnSupp(std::move(item)); });
  cell.onEventsBtnClick.add([self](std::int32_t id, ItemCategory c) { self->CheckClickedItem(id, c); });
  if (watchAds) cell.onEventsBtnWatchAds.add([self](std::int32_t id, ItemCategory c) { self->CheckClickAdsButton(id, c); });
  cell.onEventUsed.add([self](ItemCategory c) { self->CheckUsedItem(c); });
  cell.gameObject().setActive(true);
}

void InGameShopPopup::SetupHatContent() {
  // Without this, each Show would add another set of clones to the page.
  destroyCells(hatItemUIs);
  auto shop = catalogue();
  for (HatItem& hat : shop->hatItems) {
    auto& cell = cloneCell<HatItemUI>(hatItemUI, *contentHat, "hatItemUI");
    // The pointer addresses the hat inside the catalogue but shares ownership of the whole
    // catalogue, so nothing is copied. It stays valid only while hatItems keeps its elements in
    // place.
    cell.Setup(std::shared_ptr<HatItem>(shop, &hat), ItemCategory::HAT, true);
    bindCell(cell, true);
    hatItemUIs.emplace_back(&cell);
  }
}

void InGameShopPopup::SetupEmojiContent() {
  destroyCells(emojiItemUIs);
  auto shop = catalogue();
  for (EmojiItem& emoji : shop->emojiItems) {
    auto& cell = cloneCell<EmojiItemUI>(emojiItemUI, *contentEmoji, "emojiItemUI");
    cell.Setup(std::shared_ptr<EmojiItem>(shop, &emoji), ItemCategory::EMOJI, true);
    bindCell(cell, true);
    emojiItemUIs.emplace_back(&cell);
  }
}

void InGameShopPopup::SetupSkinContent() {
  destroyCells(skinItemUIs);
  auto shop = catalogue();
  for (SkinItem& skin : shop->skinItems) {
    // The type picks both template and parent; anything other than premium or star uses the basic
    // one.
    const bool premium = skin.typeSkin == SkinType::PREMIUM;
    const ItemUITemplate& from = premium                            ? skinItemUIPremium
                                 : skin.typeSkin == SkinType::STAR ? skinItemUIStar
                                                                   : skinItemUIBasic;
    const char* name = premium ? "skinItemUIPremium" : skin.typeSkin == SkinType::STAR ? "skinItemUIStar" : "skinItemUIBasic";
    if (!from.parent) throw eng::MissingReference(std::string("InGameShopPopup.") + name + " has no parent");
    auto& cell = cloneCell<SkinItemUI>(from, *from.parent, name);
    cell.Setup(std::shared_ptr<SkinItem>(shop, &skin), ItemCategory::SKIN, premium);
    bindCell(cell, premium);
    // The types have separate templates but share one list in catalogue order, so an id still
    // indexes it.
    skinItemUIs.emplace_back(&cell);
  }
}

void InGameShopPopup::Close() {
  content->setActive(false);
  // Closing also works without an audio manager; the click is then not played.
  if (auto audio = AudioManager::Instance()) audio->Play("Click");
}

// The sprites go in the order hat, skin, emoji, and each page handler passes one "on" sprite and
// two "off" ones.
void InGameShopPopup::tabImages(const eng::SpriteRef& hat, const eng::SpriteRef& skin, const eng::SpriteRef& emoji) {
  auto set = [](eng::Button& tab, const eng::SpriteRef& sprite) {
    auto* image = tab.gameObject().getComponent<eng::Image>();
    if (!image) throw eng::MissingReference(tab.toString() + ": the tab has no image");
    image->sprite = sprite;
  };
  set(*btnHat, hat);
  set(*btnSkin, skin);
  set(*btnEmoji, emoji);
}

void InGameShopPopup::openPage(eng::GameObject& parent) {
  parent.setActive(true);
  parent.transform().setAsLastSibling();
}

// Unlike the hat and emoji handlers, this one does not stop when its page is already open. Show
// calls it after rebuilding the cells, and the new ones need a selection even if skins were the
// last category.
void InGameShopPopup::OnSkinButtonCliecked() {
  TapFeedback();
  ChangeButtonLock();
  SlideOutTapBtn();
  OffParent();
  tabImages(sprtBtnOffEffect, sprtBtnOnSkin, sprtBtnOffFinisher);
  openPage(*skinParent);
  // This sets the category that CheckOnBtnBuyMe reads below, so it has to run first.
  CheckClickedItem(idClickedSkin, ItemCategory::SKIN);
  eng::tw::anchorPosX(*rectSkin, posXTapShown, timeSlideTapBtn);
  CheckOnBtnBuyMe();
}

void InGameShopPopup::OnHatButtonCliecked() {
  TapFeedback();
  if (_SKIN_TYPE == ItemCategory::HAT) return;
  SlideOutTapBtn();
  OffParent();
  tabImages(sprtBtnOnEffect, sprtBtnOffSkin, sprtBtnOffFinisher);
  openPage(*hatParent);
  // The stored index is passed as the id, so returning to the page keeps its selection; -1, on the
  // first visit after Show, leads to the equipped hat.
  CheckClickedItem(idClickedHat, ItemCategory::HAT);
  eng::tw::anchorPosX(*rectHat, posXTapShown, timeSlideTapBtn);
  ChangeButtonAds();
}

void InGameShopPopup::OnEmojiButtonCliecked() {
  TapFeedback();
  if (_SKIN_TYPE == ItemCategory::EMOJI) return;
  SlideOutTapBtn();
  OffParent();
  tabImages(sprtBtnOffEffect, sprtBtnOffSkin, sprtBtnOnFinisher);
  openPage(*emojiParent);
  CheckClickedItem(idClickedEmoji, ItemCategory::EMOJI);
  eng::tw::anchorPosX(*rectEmoji, posXTapShown, timeSlideTapBtn);
  ChangeButtonAds();
}

// All three go to the hidden position with zero duration, and the page handler then slides only
// its own one back.
void InGameShopPopup::SlideOutTapBtn() {
  eng::tw::anchorPosX(*rectHat, posXTapHidden, 0);
  eng::tw::anchorPosX(*rectEmoji, posXTapHidden, 0);
  eng::tw::anchorPosX(*rectSkin, posXTapHidden, 0);
}

void InGameShopPopup::OffParent() {
  skinParent->setActive(false);
  hatParent->setActive(false);
  emojiParent->setActive(false);
}

void InGameShopPopup::ChangeButtonLock() {
  if (lockBtnBuy->activeSelf()) lockBtnBuy->setActive(false);
}

// Used by the hat and emoji pages. The skin page takes the lock away through ChangeButtonLock and
// decides on the buy button again through CheckOnBtnBuyMe.
void InGameShopPopup::ChangeButtonAds() {
  btnBuyMe->gameObject().setActive(false);
  lockBtnBuy->setActive(true);
}

void InGameShopPopup::ChangeButtonCurrency(bool star) {
  // OnBtnBuyMe charges this stored price, not the label, so the two are changed together.
  priceOpenRandom = star ? valueOpenRandomPremium : valueOpenRandom;
  textCurrent->text = std::to_string(priceOpenRandom);
  CheckOnBtnBuyMe();
}

bool InGameShopPopup::anyNotBought(ItemCategory category) const {
  auto shop = catalogue();
  switch (category) {
    case ItemCategory::SKIN: {
      const SkinType tier = skinController->currentTypeSkin;
      // Premium skins are unlocked one by one through their cells' ad event, so this tier never
      // shows the random-buy button.
      if (tier == SkinType::PREMIUM) return false;
      for (const SkinItem& skin : shop->skinItems) {
        if (skin.typeSkin == tier && !skin.IsBought()) return true;
      }
      return false;
    }
    case ItemCategory::HAT:
      for (const HatItem& hat : shop->hatItems) {
        if (!hat.IsBought()) return true;
      }
      return false;
    case ItemCategory::EMOJI:
      for (const EmojiItem& emoji : shop->emojiItems) {
        if (!emoji.IsBought()) return true;
      }
      return false;
    default: return false;
  }
}

void InGameShopPopup::CheckOnBtnBuyMe() { btnBuyMe->gameObject().setActive(anyNotBought(_SKIN_TYPE)); }

void InGameShopPopup::CheckClickedItem(std::int32_t id, ItemCategory category) {
  // CollectNoBought, anyNotBought and the repeat-tap tests all read this field, so it must follow
  // every page change.
  _SKIN_TYPE = category;
  switch (category) {
    case ItemCategory::SKIN: highlight(idClickedSkin, skinItemUIs, id, "InGameShopPopup.skinItemUIs"); break;
    case ItemCategory::HAT: highlight(idClickedHat, hatItemUIs, id, "InGameShopPopup.hatItemUIs"); break;
    case ItemCategory::EMOJI: highlight(idClickedEmoji, emojiItemUIs, id, "InGameShopPopup.emojiItemUIs"); break;
    default: break;
  }
}

void InGameShopPopup::CheckUsedItem(ItemCategory category) {
  // Categories without a page here, such as pets, leave idUsing untouched.
  if (category != ItemCategory::SKIN && category != ItemCategory::HAT && category != ItemCategory::EMOJI) return;
  idUsing = UsedItemId(category);
  if (idUsing < 0) return;
  int shown = idUsing;
  switch (category) {
    case ItemCategory::SKIN:
      // The model follows shown, not idUsing: with an equipped id of 12 and ten cells, cell 0 is
      // marked and model 0 displayed.
      if (markUsed(idUsedSkin, idUsing, skinItemUIs, "InGameShopPopup.skinItemUIs", shown))
        skinController->dragRotate->ChangeModel(shown);
      break;
    case ItemCategory::HAT:
      if (markUsed(idUsedHat, idUsing, hatItemUIs, "InGameShopPopup.hatItemUIs", shown))
        effectController->ChangeEffect(shown);
      break;
    case ItemCategory::EMOJI:
      if (markUsed(idUsedEmoji, idUsing, emojiItemUIs, "InGameShopPopup.emojiItemUIs", shown))
        finisherController->ShowAnimFinisher(shown);
      break;
    default: break;
  }
}

void InGameShopPopup::ShowBtnSupp(std::shared_ptr<IItem> item) { itemSelected = std::move(item); }

// Refills the candidate list of the current category and tells whether it has entries. Each
// purchase makes the list stale, so it is gathered again before a draw.
bool InGameShopPopup::CollectNoBought() {
  switch (_SKIN_TYPE) {
    case ItemCategory::SKIN: {
      skinItemsNoBought.clear();
      const SkinType tier = skinController->currentTypeSkin;
      for (const auto& cell : skinItemUIs) {
        // Keeps the draw within the tier on show; a cell without an _item is left out.
        if (!cell->item().IsBought() && cell->_item && cell->_item->typeSkin == tier) skinItemsNoBought.push_back(cell);
      }
      return !skinItemsNoBought.empty();
    }
    case ItemCategory::HAT: gatherNotBought(hatItemUIs, hatItemsNoBought); return !hatItemsNoBought.empty();
    case ItemCategory::EMOJI: gatherNotBought(emojiItemUIs, emojiItemsNoBought); return !emojiItemsNoBought.empty();
    default: return false;
  }
}

void InGameShopPopup::OnBtnBuyMe() {
  TapFeedback();
  auto coins = CoinManager::Instance();
  // An exact balance is enough: at a price of 100, 100 coins pass and 99 do not.
  if (coins->Coins() < priceOpenRandom) return;
  // Coins are taken only when something is there to open.
  if (!CollectNoBought()) return CheckOnBtnBuyMe();
  coins->RemoveCoins(priceOpenRandom, true);
  OnClaimCompletedBuy();
}

void InGameShopPopup::OnBtnBuyMeAds() {
  eng::Ref<InGameShopPopup> self(this);
  // No category is captured, so the draw uses whichever one is current when the reward arrives.
  corvane::tev::TevAdBridge::instance->LoadAdRewarded([self] { self->OnClaimCompletedBuy(); });
}

void InGameShopPopup::OnClaimCompletedBuy() {
  // Gathered here too because the ad path has not done it; with nothing left to open, only the
  // button is refreshed.
  if (CollectNoBought()) {
    auto open = [this](auto& candidates) {
      // Relies on range leaving out its upper bound: three candidates give 0, 1 or 2.
      idRandomPicked = eng::current().random().range(0, int(candidates.size()));
      auto& cell = *candidates[std::size_t(idRandomPicked)];
      grant(*this, cell);
      cell.SetEffectNewBought();
    };
    switch (_SKIN_TYPE) {
      case ItemCategory::SKIN: open(skinItemsNoBought); break;
      case ItemCategory::HAT: open(hatItemsNoBought); break;
      case ItemCategory::EMOJI: open(emojiItemsNoBought); break;
      default: break;
    }
  }
  CheckOnBtnBuyMe();
}

void InGameShopPopup::CheckClickAdsButton(std::int32_t id, ItemCategory category) {
  eng::Ref<InGameShopPopup> self(this);
  // The id and category are fixed at the tap, so the reward goes to that item even if another page
  // is opened meanwhile.
  corvane::tev::TevAdBridge::instance->LoadAdRewarded([self, id, category] { self->OnClaimBuyAds(id, category); });
}

void InGameShopPopup::OnClaimBuyAds(std::int32_t id, ItemCategory category) {
  auto unlock = [&](auto& cells, const char* list) {
    // An id without a cell is dropped, not moved to cell 0 as in the selection code, so no other
    // item is granted in its place.
    if (!indexInRange(list, id, cells.size())) return;
    grant(*this, *cells[std::size_t(id)]);
  };
  switch (category) {
    case ItemCategory::SKIN: unlock(skinItemUIs, "InGameShopPopup.skinItemUIs"); break;
    case ItemCategory::HAT: unlock(hatItemUIs, "InGameShopPopup.hatItemUIs"); break;
    case ItemCategory::EMOJI: unlock(emojiItemUIs, "InGameShopPopup.emojiItemUIs"); break;
    default: break;
  }
}

void InGameShopPopup::GetValueAds() {
  eng::Ref<InGameShopPopup> self(this);
  corvane::tev::TevAdBridge::instance->LoadAdRewarded([self] { self->OnCompleteGetRewardAds(); });
}

void InGameShopPopup::OnCompleteGetRewardAds() {
  // The coins are paid only through this callback, so a missing one raises an error and the reward
  // does not vanish silently.
  if (!countCoins) throw eng::MissingReference("InGameShopPopup: no coin fly-in (CurrencyEffUI) is set for the ad reward");
  countCoins(posCurrencyStart, kCoinsForAd);
}
