/*
 * Derives an item's state from one integer in the settings, stored under its class name and id,
 * together with the shown level. ItemStatusOf holds the rules and the IItem queries feed it fresh
 * values, so a level change can unlock an item without any write. The equipped id is kept apart,
 * under one key per category.
 */
#include "core/items/item.hpp"

#include "core/game_constants.hpp"
#include "core/player_data.hpp"
#include "engine/engine.hpp"

ItemStatus ItemStatusOf(int stored, int levelShow, int require) {
  ItemStatus s;
  s.bought = stored == kItemStoredBought;
  // With nothing stored the level decides: at level 5 an item requiring 3 is unlocked and one
  // requiring 7 is locked. A stored unlock or purchase holds whatever the level.
  if (stored == kItemStoredNothing) {
    s.unlock = levelShow >= require;
    s.lock = levelShow < require;
  } else {
    s.unlock = stored != kItemStoredBought;
    s.lock = stored != kItemStoredBought && stored != kItemStoredUnlocked;
  }
  // Bought is tested first; OPEN is not produced here.
  s.state = s.bought ? ItemState::BOUGHT : s.unlock ? ItemState::UNLOCK : ItemState::LOCK;
  return s;
}

std::string_view UsedItemKey(ItemCategory category) {
  switch (category) {
    case ItemCategory::SKIN: return GameConstants::USED_SKIN;
    case ItemCategory::HAT: return GameConstants::USED_HAT;
    case ItemCategory::PET: return GameConstants::USED_PET;
    case ItemCategory::EMOJI: return GameConstants::USED_EMOJI;
  }
  return {};
}

// Pets may be absent, hence -1; the other categories start with item 0.
int UsedItemDefault(ItemCategory category) { return category == ItemCategory::PET ? -1 : 0; }

int UsedItemId(ItemCategory category) {
  std::string_view key = UsedItemKey(category);
  if (key.empty()) return -1;
  return eng::current().settings().getInt(key, UsedItemDefault(category));
}

// Key() prefers this cached text, so run Setup again if id changes, or the item keeps using the
// old key.
void IItem::Setup() { _itemTypeString = std::string(ClassName()) + std::to_string(id); }

std::string IItem::Key() const {
  return _itemTypeString.empty() ? std::string(ClassName()) + std::to_string(id) : _itemTypeString;
}

int IItem::StoredState() const { return eng::current().settings().getInt(Key(), kItemStoredNothing); }

void IItem::SetBought() { eng::current().settings().setInt(Key(), kItemStoredBought); }
void IItem::SetUnlock() { eng::current().settings().setInt(Key(), kItemStoredUnlocked); }

bool IItem::IsBought() const { return StoredState() == kItemStoredBought; }
// False for a bought item: unlocked here means available but not yet purchased.
bool IItem::IsUnlock() const { return ItemStatusOf(StoredState(), PlayerData::LevelShow(), require).unlock; }
bool IItem::IsLock() const { return ItemStatusOf(StoredState(), PlayerData::LevelShow(), require).lock; }
ItemState IItem::GetItemType() const { return ItemStatusOf(StoredState(), PlayerData::LevelShow(), require).state; }

void IItem::SetUsing() {
  std::string_view key = UsedItemKey(category);
  // One key per category, so equipping an item replaces the previous one.
  if (!key.empty()) eng::current().settings().setInt(key, id);
}

// onDone is called before Buy returns and must hold a callable, since an empty std::function
// throws when invoked.
void IItem::Buy(std::function<void(bool)> onDone) { onDone(false); }

std::string_view toString(ItemCategory category) {
  switch (category) {
    case ItemCategory::SKIN: return "SKIN";
    case ItemCategory::HAT: return "HAT";
    case ItemCategory::PET: return "PET";
    case ItemCategory::EMOJI: return "EMOJI";
  }
  return "?";
}

std::string_view toString(BuyType type) { return type == BuyType::VIDEO ? "VIDEO" : "CURRENCY"; }

std::string_view toString(SkinType type) {
  switch (type) {
    case SkinType::BASIC: return "BASIC";
    case SkinType::STAR: return "STAR";
    case SkinType::PREMIUM: return "PREMIUM";
  }
  return "?";
}

std::string_view toString(ItemState state) {
  switch (state) {
    case ItemState::LOCK: return "LOCK";
    case ItemState::OPEN: return "OPEN";
    case ItemState::BOUGHT: return "BOUGHT";
    case ItemState::UNLOCK: return "UNLOCK";
  }
  return "?";
}
