/*
 * Turns a catalogue item into a tile's look, and presses on the tile into events. Each typed Setup
 * keeps the typed pointer and hands the same item to SetupCoreUI, which picks the look from the
 * item's state. A press changes nothing on the tile itself; the highlight goes on when a listener
 * calls SetClickedUI, which also equips a bought item. Setup has to come before anything that
 * reads the item, because item() throws without one.
 */
#include "home/shop/item_ui.hpp"

#include <string>
#include <utility>

void IItemUI::awake() {
  eng::Ref<IItemUI> self(this);
  btnClick->onClick.add([self] { self->OnBtnClick(); });
  btnWatchAds->onClick.add([self] { self->OnBtnWatchAds(); });
}

const IItem& IItemUI::item() const {
  if (!_myitem) throw eng::MissingReference(toString() + ": the cell has no item; Setup was not called");
  return *_myitem;
}

void IItemUI::SetupCoreUI(std::shared_ptr<IItem> item, ItemCategory category, bool priceTag) {
  _myitem = std::move(item);
  hasPriceTag = priceTag;
  myCategory = category;
  imgIcon->sprite = this->item().preview;
  objLocked->setActive(true);
  // A state other than BOUGHT or UNLOCK gets the locked look. All three looks clear the highlight
  // and equipped marks, so a cell that is set up again needs them put back.
  switch (this->item().GetItemType()) {
    case ItemState::BOUGHT: SetBoughtUI(); break;
    case ItemState::UNLOCK: SetUnlockUI(); break;
    default: SetLockUI(); break;
  }
}

void IItemUI::priceTag(bool on) {
  if (hasPriceTag) objPriceTag->setActive(on);
}

void IItemUI::SetBoughtUI() {
  objUsed->setActive(false);
  objClicked->setActive(false);
  objLocked->setActive(false);
  priceTag(false);
}

void IItemUI::SetUnlockUI() {
  objUsed->setActive(false);
  objClicked->setActive(false);
  objLocked->setActive(false);
  priceTag(true);
  CheckTypeBuy();
}

void IItemUI::SetLockUI() {
  objUsed->setActive(false);
  objClicked->setActive(false);
  objLocked->setActive(true);
  priceTag(false);
}

// Leaves the highlight alone, so a tile can be highlighted and equipped at once.
void IItemUI::SetUsedUI() {
  objUsed->setActive(true);
  objLocked->setActive(false);
  priceTag(false);
}

void IItemUI::DisableUsedUI() { objUsed->setActive(false); }

void IItemUI::SetClickedUI() {
  objClicked->setActive(true);
  CheckBought();
}

void IItemUI::DisableClickUI() { objClicked->setActive(false); }

void IItemUI::CheckTypeBuy() {
  if (item().type == BuyType::VIDEO) {
    // Only the number is hidden; the tag around it stays on. An item priced 300 in another buy
    // type shows "300".
    textPriceTag->gameObject().setActive(false);
  } else {
    textPriceTag->gameObject().setActive(true);
    textPriceTag->text = std::to_string(item().price);
  }
}

void IItemUI::CheckBought() {
  if (item().IsBought()) {
    // The item is marked as in use before the event goes out, so listeners run after the change.
    // The event below is raised for items not bought too.
    _myitem->SetUsing();
    onEventUsed.invoke(myCategory);
  }
  ShowBtnSuppItem();
}

void IItemUI::ShowBtnSuppItem() { onEventShowSuppItem.invoke(_myitem); }

void IItemUI::OnBtnClick() { onEventsBtnClick.invoke(item().id, myCategory); }

void IItemUI::OnBtnWatchAds() { onEventsBtnWatchAds.invoke(item().id, myCategory); }

void IItemUI::SetEffectNewBought() { particleSystemOpen->gameObject().setActive(true); }

void SkinItemUI::Setup(std::shared_ptr<SkinItem> item, ItemCategory category, bool priceTag) {
  // The copy must come first, as the move on the next line empties the parameter.
  _item = item;
  SetupCoreUI(std::move(item), category, priceTag);
}

void HatItemUI::Setup(std::shared_ptr<HatItem> item, ItemCategory category, bool priceTag) {
  _item = item;
  SetupCoreUI(std::move(item), category, priceTag);
}

void PetItemUI::Setup(std::shared_ptr<PetItem> item, ItemCategory category, bool priceTag) {
  _item = item;
  SetupCoreUI(std::move(item), category, priceTag);
}

void EmojiItemUI::Setup(std::shared_ptr<EmojiItem> item, ItemCategory category, bool priceTag) {
  _item = item;
  SetupCoreUI(std::move(item), category, priceTag);
}
