#pragma once
// Start-up configuration: prepares the shop items' stored states, builds the NPC name pool and
// answers a few queries over the catalogue (found through DataManager).
#include <memory>
#include <string>
#include <vector>

#include "core/items/item.hpp"
#include "core/singleton_mono.hpp"
#include "engine/math.hpp"

class GlobalConfig : public SingletonMono<GlobalConfig> {
public:
  // Set in the editor.
  bool isTool = false;  // level-test mode
  int levelTest = 0;
  std::vector<eng::Color> colorDrop;

  std::vector<std::string> nameArr;  // empty until the set-up
  int shopCharacterSkinId = -1;
  int shopCharacterEmojiId = -1;
  int shopCharacterHatId = -1;
  int shopCharacterPetId = -1;
  int lastShopCharacterItemId = -1;

  // The base singleton step, then SetUpBase.
  void awake() override;

  void SetUpBase();
  void GetNameArr();
  // A uniformly random name of the pool; empty (with an error) when the pool is empty.
  std::string GetRdName();
  // Items are handed out sharing ownership of the catalogue, so they stay valid while held.
  std::shared_ptr<SkinItem> GetItemHeartBonus();
  std::shared_ptr<IItem> GetItemNoBoughtInList(ItemCategory category);
  std::shared_ptr<IItem> GetItemReward();
  std::shared_ptr<SkinItem> GetRdSkinItemLock();
  eng::Color GetRdPastelColor();
  void SetIdItemShopCharacter(ItemCategory category, int id);
  int GetIdItemShopCharacter(ItemCategory category);
  void SetOffTrialItemShopCharacter();

  void SetUpItemSkin();
  void SetUpItemHat();
  void SetUpItemEmoji();
  void SetUpItemPet();
};

// Splits at every comma; empty pieces stay and nothing is trimmed ("" gives one empty piece).
std::vector<std::string> SplitNames(std::string_view text);
