#pragma once
// Shop items: read-only catalogue records whose state (nothing stored, unlocked, bought) and the
// equipped id per category live in the settings store. Every query reads the store afresh.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets.hpp"
#include "engine/math.hpp"

enum class ItemState : int { LOCK = 0, OPEN = 1, BOUGHT = 2, UNLOCK = 3 };
enum class BuyType : int { CURRENCY = 0, VIDEO = 1 };
enum class ItemCategory : int { SKIN = 0, HAT = 1, PET = 2, EMOJI = 3 };
enum class SkinType : int { BASIC = 0, STAR = 1, PREMIUM = 2 };

// Values stored under an item's key.
inline constexpr int kItemStoredNothing = 0;
inline constexpr int kItemStoredUnlocked = 1;
inline constexpr int kItemStoredBought = 2;

// What a stored value means at a displayed level.
struct ItemStatus {
  bool bought = false, unlock = false, lock = false;
  ItemState state = ItemState::LOCK;
  friend bool operator==(const ItemStatus&, const ItemStatus&) = default;
};
ItemStatus ItemStatusOf(int stored, int levelShow, int require);

// Equipped-id keys and their values when absent; an empty key for a value outside the categories.
std::string_view UsedItemKey(ItemCategory category);
int UsedItemDefault(ItemCategory category);
// The equipped id of a category (−1 without reading for a value outside the four).
int UsedItemId(ItemCategory category);

// How the renderer draws an item: a palette and a shape name (data only; the art is generated).
struct ShopItemLook {
  std::vector<eng::Color32> palette;
  std::string shape;
};

class IItem {
public:
  virtual ~IItem() = default;

  std::int32_t id = 0;
  std::int32_t price = 0;
  std::int32_t require = 0;  // the LevelShow from which the item counts as unlocked
  BuyType type = BuyType::CURRENCY;
  ItemCategory category = ItemCategory::SKIN;
  eng::SpriteRef preview;  // icon of the item's cell; made from `look` by the art tool
  std::string mesh;        // editor data; no operation reads it
  std::string material;    // editor data; no operation reads it
  std::string name;        // shown in the shop
  ShopItemLook look;

  // The simple runtime class name ("SkinItem"): part of the settings key.
  virtual std::string_view ClassName() const = 0;

  // Builds the settings key: class name followed by id ("SkinItem3").
  void Setup();
  const std::string& ItemTypeString() const { return _itemTypeString; }
  // The key in use: the one Setup built, or the same text built on the spot.
  std::string Key() const;

  void SetBought();
  void SetUnlock();
  bool IsBought() const;
  bool IsUnlock() const;
  bool IsLock() const;
  virtual ItemState GetItemType() const;
  bool IsBuyByVideo() const { return type == BuyType::VIDEO; }
  void SetUsing();
  int GetIDUsing() const { return UsedItemId(category); }
  // Buying goes through the shop popup; this answers false at once and changes nothing.
  virtual void Buy(std::function<void(bool)> onDone);

  int StoredState() const;

protected:
  IItem() = default;
  IItem(const IItem&) = default;
  IItem& operator=(const IItem&) = default;

private:
  std::string _itemTypeString;
};

class SkinItem final : public IItem {
public:
  SkinItem() { category = ItemCategory::SKIN; }
  SkinType typeSkin = SkinType::BASIC;
  std::string_view ClassName() const override { return "SkinItem"; }
};

class HatItem final : public IItem {
public:
  HatItem() { category = ItemCategory::HAT; }
  std::string_view ClassName() const override { return "HatItem"; }
};

class PetItem final : public IItem {
public:
  PetItem() { category = ItemCategory::PET; }
  std::string_view ClassName() const override { return "PetItem"; }
};

class EmojiItem final : public IItem {
public:
  EmojiItem() { category = ItemCategory::EMOJI; }
  std::string_view ClassName() const override { return "EmojiItem"; }
};

std::string_view toString(ItemCategory category);
std::string_view toString(BuyType type);
std::string_view toString(SkinType type);
std::string_view toString(ItemState state);
