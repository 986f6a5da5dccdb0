/*
 * Prepares the shop catalogue's stored states at start-up and afterwards answers which item to
 * offer, show or award. awake leads to SetUpBase, which fills the name pool and then runs
 * setUpList over skins, hats and emojis. The item queries fetch the catalogue again through
 * DataManager and read bought states from the settings, so a purchase shows up in the next call.
 * The shopCharacter ids form a separate in-memory layer over the equipped ids.
 */
#include "core/global_config.hpp"

#include <stdexcept>

#include "core/data_manager.hpp"
#include "core/level_index.hpp"
#include "core/player_data.hpp"

namespace {

std::shared_ptr<DataShopSkinScriptable> catalogue() {
  auto shop = DataManager::Instance()->dataShopSkinScriptable;
  if (!shop) throw std::runtime_error("DataManager has no dataShopSkinScriptable asset");
  return shop;
}

// Setup on every item; the first is the starter and is bought; with admin mode, all are.
template <class Item>
void setUpList(std::vector<Item>& items, std::string_view listName, bool logAdmin) {
  for (auto& item : items) item.Setup();
  // The check must come before front(), which is undefined on an empty vector.
  if (items.empty()) throw std::runtime_error("the catalogue's " + std::string(listName) + " list is empty");
  items.front().SetBought();
  if (logAdmin) eng::log().error(std::string("ISADMIN ") + (PlayerData::isAdmin ? "True" : "False"));
  if (PlayerData::isAdmin) {
    for (auto& item : items) item.SetBought();
  }
}

template <class Item>
std::shared_ptr<IItem> firstNotBought(const std::shared_ptr<DataShopSkinScriptable>& shop, std::vector<Item>& items) {
  for (auto& item : items) {
    // The returned pointer shares the catalogue's ownership but points at one element. It keeps
    // the catalogue alive, yet not the element's place: growing or reordering the vector would
    // leave it dangling.
    if (!item.IsBought()) return std::shared_ptr<IItem>(shop, &item);
  }
  return nullptr;
}

}  // namespace

std::vector<std::string> SplitNames(std::string_view text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  // For "a,,b" the pieces are "a" (start 0, comma 1), "" (start 2, comma 2) and "b" (start 3, no
  // comma). After a trailing comma start equals the size, which substr accepts and turns into a
  // last empty piece.
  for (;;) {
    std::size_t comma = text.find(',', start);
    if (comma == std::string_view::npos) {
      out.emplace_back(text.substr(start));
      return out;
    }
    out.emplace_back(text.substr(start, comma - start));
    start = comma + 1;
  }
}

void GlobalConfig::awake() {
  SingletonMono<GlobalConfig>::awake();
  SetUpBase();
}

// setUpList reads the admin flag, so it has to be set before the lists are processed. In tool mode
// levelTest replaces both the shown level and the stored level index.
void GlobalConfig::SetUpBase() {
  PlayerData::isAdmin = true;
  GetNameArr();
  SetUpItemSkin();
  SetUpItemHat();
  SetUpItemEmoji();
  if (isTool) {
    PlayerData::LevelShow(levelTest);
    eng::current().settings().setInt(kCurrentLevelIndexKey, levelTest);
  }
}

// Replaces the whole pool. SplitNames gives at least one piece, so afterwards the pool is not
// empty.
void GlobalConfig::GetNameArr() { nameArr = SplitNames(DataManager::Instance()->Map().Name); }

std::string GlobalConfig::GetRdName() {
  if (nameArr.empty()) {
    eng::log().error("GlobalConfig: nameArr is empty; no NPC name to pick");
    return {};
  }
  return nameArr[std::size_t(eng::current().random().range(0, int(nameArr.size())))];
}

std::shared_ptr<SkinItem> GlobalConfig::GetItemHeartBonus() {
  auto shop = catalogue();
  for (auto& skin : shop->skinItems) {
    // Takes the first match in catalogue order; null means that no STAR skin is left to buy.
    if (!skin.IsBought() && skin.typeSkin == SkinType::STAR) return std::shared_ptr<SkinItem>(shop, &skin);
  }
  return nullptr;
}

std::shared_ptr<IItem> GlobalConfig::GetItemNoBoughtInList(ItemCategory category) {
  auto shop = catalogue();
  switch (category) {
    case ItemCategory::SKIN: return firstNotBought(shop, shop->skinItems);
    case ItemCategory::HAT: return firstNotBought(shop, shop->hatItems);
    case ItemCategory::PET: return firstNotBought(shop, shop->petItems);
    case ItemCategory::EMOJI: return firstNotBought(shop, shop->emojiItems);
  }
  return nullptr;
}

std::shared_ptr<IItem> GlobalConfig::GetItemReward() {
  // This order is the reward priority: a later category is reached only when the earlier ones have
  // nothing left to buy. With all skins bought and emojis bought except the second, that emoji is
  // returned.
  for (ItemCategory c : {ItemCategory::SKIN, ItemCategory::EMOJI, ItemCategory::HAT, ItemCategory::PET}) {
    if (auto item = GetItemNoBoughtInList(c)) return item;
  }
  return nullptr;
}

std::shared_ptr<SkinItem> GlobalConfig::GetRdSkinItemLock() {
  auto shop = catalogue();
  std::vector<SkinItem*> locked;
  for (auto& skin : shop->skinItems) {
    // The test is "not bought", so skins already unlocked but not purchased are candidates too.
    // The raw pointers hold because shop keeps the catalogue alive until one is wrapped.
    if (!skin.IsBought()) locked.push_back(&skin);
  }
  if (locked.empty()) {
    eng::log().error("GlobalConfig: skinItems has no skin left to buy; no random pick");
    return nullptr;
  }
  return std::shared_ptr<SkinItem>(shop, locked[std::size_t(eng::current().random().range(0, int(locked.size())))]);
}

eng::Color GlobalConfig::GetRdPastelColor() {
  if (colorDrop.empty()) {
    eng::log().error("GlobalConfig: colorDrop is empty; no colour to pick");
    return eng::Color::white();
  }
  return colorDrop[std::size_t(eng::current().random().range(0, int(colorDrop.size())))];
}

void GlobalConfig::SetIdItemShopCharacter(ItemCategory category, int id) {
  switch (category) {
    case ItemCategory::SKIN: shopCharacterSkinId = id; break;
    case ItemCategory::HAT: shopCharacterHatId = id; break;
    case ItemCategory::PET: shopCharacterPetId = id; break;
    case ItemCategory::EMOJI: shopCharacterEmojiId = id; break;
  }
}

// An id above 0 set for the category wins; 0 and -1 both fall back to the equipped id. With
// shopCharacterHatId at 4 the answer is 4; at -1 it is the stored hat id, or 0 if none is stored.
// A value outside the categories repeats the last answer, initially -1.
int GlobalConfig::GetIdItemShopCharacter(ItemCategory category) {
  int stored = 0;
  switch (category) {
    case ItemCategory::SKIN: stored = shopCharacterSkinId; break;
    case ItemCategory::HAT: stored = shopCharacterHatId; break;
    case ItemCategory::PET: stored = shopCharacterPetId; break;
    case ItemCategory::EMOJI: stored = shopCharacterEmojiId; break;
    default: return lastShopCharacterItemId;
  }
  // The equipped id depends on the category alone, so it needs no catalogue item.
  lastShopCharacterItemId = stored > 0 ? stored : UsedItemId(category);
  return lastShopCharacterItemId;
}

void GlobalConfig::SetOffTrialItemShopCharacter() {
  // With -1 everywhere, the next GetIdItemShopCharacter call goes back to the equipped id; the
  // last answer is kept.
  shopCharacterSkinId = shopCharacterEmojiId = shopCharacterHatId = shopCharacterPetId = -1;
}

void GlobalConfig::SetUpItemSkin() { setUpList(catalogue()->skinItems, "skinItems", true); }
void GlobalConfig::SetUpItemHat() { setUpList(catalogue()->hatItems, "hatItems", false); }
void GlobalConfig::SetUpItemEmoji() { setUpList(catalogue()->emojiItems, "emojiItems", false); }

void GlobalConfig::SetUpItemPet() {
  // Only builds the keys: unlike setUpList it marks no starter as bought and accepts an empty
  // list.
  for (auto& pet : catalogue()->petItems) pet.Setup();
}
