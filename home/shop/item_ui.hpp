#pragma once
// The shop popup's tile of one item: its icon, a locked, unlocked (price tag) or bought look, the
// highlight and equipped marks the popup sets, and the select and watch-an-ad buttons, which it
// turns into events carrying the item's id and category.
#include <cstdint>
#include <memory>

#include "core/items/item.hpp"
#include "engine/engine.hpp"
#include "engine/event.hpp"
#include "engine/particles.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/text.hpp"

class EventItem : public eng::Event<void(std::int32_t, ItemCategory)> {};
class EventItemWatchAds : public eng::Event<void(std::int32_t, ItemCategory)> {};
class EventUsedItem : public eng::Event<void(ItemCategory)> {};
class EventShowBtnSuppItem : public eng::Event<void(std::shared_ptr<IItem>)> {};

class IItemUI : public eng::Component {
public:
  EventItem onEventsBtnClick;
  EventItemWatchAds onEventsBtnWatchAds;
  EventUsedItem onEventUsed;
  EventShowBtnSuppItem onEventShowSuppItem;
  eng::Ref<eng::Image> imgIcon;
  eng::Ref<eng::GameObject> objClicked;
  eng::Ref<eng::GameObject> objUsed;
  eng::Ref<eng::GameObject> objLocked;
  eng::Ref<eng::GameObject> objPriceTag;  // touched only when hasPriceTag is true
  eng::Ref<eng::Text> textPriceTag;
  eng::Ref<eng::GameObject> icoBuyVideo;  // scene data; no operation uses it
  eng::Ref<eng::Button> btnClick;
  eng::Ref<eng::Button> btnWatchAds;
  eng::Ref<eng::ParticleSystem> particleSystemOpen;
  // Shares ownership of the catalogue it comes from, so it stays valid while the cell lives.
  std::shared_ptr<IItem> _myitem;
  ItemCategory myCategory = ItemCategory::SKIN;
  bool hasPriceTag = false;

  void awake() override;

  void SetupCoreUI(std::shared_ptr<IItem> item, ItemCategory category, bool priceTag);
  void SetBoughtUI();
  void SetUnlockUI();
  void SetLockUI();
  void SetUsedUI();
  void DisableUsedUI();
  void SetClickedUI();
  void DisableClickUI();
  void CheckTypeBuy();
  void CheckBought();
  void ShowBtnSuppItem();
  void OnBtnClick();
  void OnBtnWatchAds();
  void SetEffectNewBought();

  const IItem& item() const;

protected:
  IItemUI() = default;

private:
  void priceTag(bool on);
};

class SkinItemUI final : public IItemUI {
public:
  std::shared_ptr<SkinItem> _item;
  void Setup(std::shared_ptr<SkinItem> item, ItemCategory category, bool priceTag);
};

class HatItemUI final : public IItemUI {
public:
  std::shared_ptr<HatItem> _item;
  void Setup(std::shared_ptr<HatItem> item, ItemCategory category, bool priceTag);
};

class PetItemUI final : public IItemUI {
public:
  std::shared_ptr<PetItem> _item;
  void Setup(std::shared_ptr<PetItem> item, ItemCategory category, bool priceTag);
};

class EmojiItemUI final : public IItemUI {
public:
  std::shared_ptr<EmojiItem> _item;
  void Setup(std::shared_ptr<EmojiItem> item, ItemCategory category, bool priceTag);
};
