// Shop items: state from the stored value and the displayed level, keys, equipped ids.
#include <gtest/gtest.h>

#include "core/items/item.hpp"
#include "core/player_data.hpp"
#include "core_test_support.hpp"

using core_test::stored;
using core_test::storedInt;
using eng::testing::TestEngine;

namespace {

// Checks how an item's state follows from two inputs, the number stored under its class name and
// id and the displayed level compared with its required one. Items are built by a small helper and
// keep no bought flag of their own: setters write to the engine's settings and queries read them
// back. Two objects of the same class and id therefore always agree, and a raised level unlocks an
// item without any write. The equipped id is likewise stored once for each category, not in the
// item.
template <class Item>
Item make(int id, int require = 1) {
  Item item;
  item.id = id;
  item.require = require;
  item.Setup();
  return item;
}

TEST(ItemStatusTest, StoredValueAndLevelGiveTheShownState) {
  struct Case {
    const char* name;
    int stored, levelShow, require;
    ItemStatus status;  // bought, unlock, lock, state
  };
  // The level matters only while 0 is stored, and reaching it is enough: with 3 required, level 3
  // unlocks and level 2 locks. A stored 1 or 2 overrides the level. For other numbers unlock and
  // lock are both true, so the two flags are not opposites there and the state decides for UNLOCK.
  const Case cases[] = {
      {"nothing stored, level reached", 0, 3, 3, {false, true, false, ItemState::UNLOCK}},
      {"nothing stored, level above", 0, 9, 3, {false, true, false, ItemState::UNLOCK}},
      {"nothing stored, level below", 0, 2, 3, {false, false, true, ItemState::LOCK}},
      {"unlocked whatever the level", 1, 1, 50, {false, true, false, ItemState::UNLOCK}},
      {"bought whatever the level", 2, 1, 50, {true, false, false, ItemState::BOUGHT}},
      {"bought below nothing", 2, 9, 0, {true, false, false, ItemState::BOUGHT}},
      {"a value never written", 3, 1, 50, {false, true, true, ItemState::UNLOCK}},
      {"a negative value", -1, 9, 0, {false, true, true, ItemState::UNLOCK}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ItemStatus s = ItemStatusOf(c.stored, c.levelShow, c.require);
    // Compared field by field, so a failure names the flag that differs.
    EXPECT_EQ(s.bought, c.status.bought);
    EXPECT_EQ(s.unlock, c.status.unlock);
    EXPECT_EQ(s.lock, c.status.lock);
    EXPECT_EQ(s.state, c.status.state) << toString(s.state);
  }
}

class ItemTest : public ::testing::Test {
protected:
  TestEngine engine;
};

TEST_F(ItemTest, AnItemUnlocksByLevelWithoutAnyWrite) {
  auto early = make<SkinItem>(1, 1);
  auto later = make<SkinItem>(2, 2);
  EXPECT_EQ(early.GetItemType(), ItemState::UNLOCK);
  // The displayed level starts at 1, below the 2 this item requires; raising it to 2 is all that
  // unlocks it below.
  EXPECT_EQ(later.GetItemType(), ItemState::LOCK);
  EXPECT_TRUE(later.IsLock());
  PlayerData::LevelShow(2);
  EXPECT_EQ(later.GetItemType(), ItemState::UNLOCK);
  EXPECT_FALSE(stored("SkinItem2"));

  // Puts the requirement far above the level again, so only the stored 1 can explain the unlocked
  // state that follows.
  later.require = 9;
  later.SetUnlock();
  EXPECT_EQ(storedInt("SkinItem2"), 1);
  EXPECT_EQ(later.GetItemType(), ItemState::UNLOCK);
  EXPECT_FALSE(later.IsLock());

  later.SetBought();
  EXPECT_EQ(storedInt("SkinItem2"), 2);
  EXPECT_TRUE(later.IsBought());
  // Buying replaces the unlocked state rather than adding to it: a stored 2 clears both unlock and
  // lock.
  EXPECT_FALSE(later.IsUnlock());
  EXPECT_FALSE(later.IsLock());
  EXPECT_EQ(later.GetItemType(), ItemState::BOUGHT);
}

TEST_F(ItemTest, TheKeyIsTheClassNameAndIdSoOnlyOneClassSharesAState) {
  auto skin = make<SkinItem>(3);
  EXPECT_EQ(skin.ItemTypeString(), "SkinItem3");
  EXPECT_EQ(make<HatItem>(0).ItemTypeString(), "HatItem0");
  EXPECT_EQ(make<EmojiItem>(12).ItemTypeString(), "EmojiItem12");

  auto hat = make<HatItem>(3);
  // A separate object with the same class and id; it sees the purchase because both read the key
  // SkinItem3, while the hat reads HatItem3.
  auto sameSkin = make<SkinItem>(3);
  skin.SetBought();
  EXPECT_TRUE(sameSkin.IsBought());
  EXPECT_FALSE(hat.IsBought());

  // An item used before Setup still reads and writes its own key, never a shared empty one.
  PetItem pet;
  // Only the id is set. The type string stays empty without Setup, yet the write below still goes
  // to PetItem2.
  pet.id = 2;
  EXPECT_EQ(pet.ItemTypeString(), "");
  pet.SetBought();
  EXPECT_EQ(storedInt("PetItem2"), 2);
  EXPECT_FALSE(stored(""));
}

TEST_F(ItemTest, EquippedIdsArePerCategory) {
  auto skin = make<SkinItem>(5);
  auto hat = make<HatItem>(1);
  auto pet = make<PetItem>(2);
  auto emoji = make<EmojiItem>(4);
  EXPECT_EQ(skin.GetIDUsing(), 0);
  EXPECT_EQ(hat.GetIDUsing(), 0);
  // Pets alone start at -1, meaning none equipped; the other categories start with id 0 in use.
  EXPECT_EQ(pet.GetIDUsing(), -1);
  EXPECT_EQ(emoji.GetIDUsing(), 0);

  skin.SetUsing();
  EXPECT_EQ(storedInt("User_Data_UsedSkin"), 5);
  // A different skin answers with 5, because the query returns the category's equipped id and not
  // the item's own.
  EXPECT_EQ(make<SkinItem>(0).GetIDUsing(), 5);
  EXPECT_EQ(hat.GetIDUsing(), 0);
  EXPECT_EQ(pet.GetIDUsing(), -1);
  pet.SetUsing();
  emoji.SetUsing();
  hat.SetUsing();
  EXPECT_EQ(storedInt("User_Data_UsedPet"), 2);
  EXPECT_EQ(storedInt("User_Data_UsedEmoji"), 4);
  EXPECT_EQ(storedInt("User_Data_UsedHat"), 1);

  // A category outside the four stores nothing and reads −1.
  auto odd = make<SkinItem>(7);
  // The category field picks the storage slot, not the class: this skin no longer reaches the skin
  // slot, which keeps its 5 below.
  odd.category = ItemCategory(9);
  odd.SetUsing();
  EXPECT_EQ(odd.GetIDUsing(), -1);
  EXPECT_EQ(skin.GetIDUsing(), 5);
}

TEST_F(ItemTest, BuyAnswersFalseAndChangesNothing) {
  auto skin = make<SkinItem>(1, 5);
  skin.type = BuyType::VIDEO;
  EXPECT_TRUE(skin.IsBuyByVideo());
  std::vector<bool> answers;
  skin.Buy([&](bool ok) { answers.push_back(ok); });
  // The callback has already run once when Buy returns, so the answer can be checked straight
  // away.
  EXPECT_EQ(answers, std::vector<bool>{false});
  EXPECT_FALSE(stored("SkinItem1"));
  // Level 1 is below the required 5, so an item left untouched must still be locked.
  EXPECT_EQ(skin.GetItemType(), ItemState::LOCK);
}

}  // namespace
