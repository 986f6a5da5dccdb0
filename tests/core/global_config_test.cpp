// Start-up configuration over the authored catalogue: the set-up, the name pool and the queries.
#include <gtest/gtest.h>

#include "core/data_manager.hpp"
#include "core/global_config.hpp"
#include "core/level_index.hpp"
#include "core/player_data.hpp"
#include "core_test_support.hpp"

using core_test::playScene;
using core_test::stored;
using core_test::storedInt;
using eng::testing::TestEngine;

namespace {

// Plays a scene with a loaded catalogue and a configuration, then checks what the set-up leaves in
// the store and what the queries answer from it. The set-up buys nearly the whole catalogue, so
// tests that need items still for sale wipe the settings afterwards; items read their state from
// there, so the same objects turn unbought at once. The optional edit changes the configuration's
// fields before its start step uses them. Random picks are made repeatable by scripting the
// engine's generator.
class GlobalConfigTest : public ::testing::Test {
protected:
  // A scene holding the data manager (with the authored assets) and the configuration.
  GlobalConfig& start(std::function<void(GlobalConfig&)> edit = {}) {
    GlobalConfig* made = nullptr;
    playScene(engine, "Config", [&](eng::SceneBuilder& b) {
      auto& data = b.create("Data").addComponent<DataManager>();
      eng::LoadReport report;
      // Loaded while the scene is being built, so the catalogue is filled before the
      // configuration's start step walks it.
      data.LoadAll(report);
      EXPECT_TRUE(report.ok()) << report.text();
      made = &b.create("Config").addComponent<GlobalConfig>();
      if (edit) edit(*made);
    });
    return *made;
  }
  // Goes through the live data manager, so it works only while a scene holding one is loaded.
  DataShopSkinScriptable& shop() { return *DataManager::Instance()->dataShopSkinScriptable; }
  TestEngine engine;
};

TEST_F(GlobalConfigTest, TheSetUpMarksEverySkinHatAndEmojiBoughtButNoPet) {
  auto& config = start();
  EXPECT_TRUE(PlayerData::isAdmin);
  for (ItemCategory c : {ItemCategory::SKIN, ItemCategory::HAT, ItemCategory::EMOJI}) {
    for (IItem* item : shop().Items(c)) {
      EXPECT_TRUE(item->IsBought()) << item->ItemTypeString();
      // The type string is empty until an item's Setup has run, so equality with the key shows
      // that the set-up prepared each item too.
      EXPECT_EQ(item->ItemTypeString(), item->Key());
    }
  }
  for (IItem* pet : shop().Items(ItemCategory::PET)) EXPECT_FALSE(stored(pet->Key())) << pet->Key();
  // No STAR skin is left to offer once every skin is bought, so the answer is null, while the
  // reward below falls through to the pets.
  EXPECT_EQ(config.GetItemHeartBonus(), nullptr);
  EXPECT_EQ(config.GetItemReward()->category, ItemCategory::PET);
  // Compares the whole list: the admin notice is logged at error level and must be the only entry
  // there.
  EXPECT_EQ(engine.logs().texts(eng::LogLevel::Error), std::vector<std::string>{"ISADMIN True"});
  EXPECT_FALSE(stored(std::string(kCurrentLevelIndexKey)));
  EXPECT_EQ(config.nameArr.size(), 91u);
}

TEST_F(GlobalConfigTest, LevelTestModeSetsTheShownLevelAndTheLevelIndex) {
  // isTool makes the set-up copy levelTest into both values; the test above shows the level index
  // key stays absent without it.
  start([](GlobalConfig& c) {
    c.isTool = true;
    c.levelTest = 7;
  });
  EXPECT_EQ(PlayerData::LevelShow(), 7);
  EXPECT_EQ(storedInt(std::string(kCurrentLevelIndexKey)), 7);
}

TEST_F(GlobalConfigTest, QueriesFindTheFirstItemNotBoughtInCatalogueOrder) {
  auto& config = start();
  engine.settings().deleteAll();  // as if the admin set-up had not bought anything

  std::vector<int> stars;
  // Gathers the STAR ids from the catalogue itself, so the expectations follow the authored order
  // instead of fixed numbers.
  for (auto& skin : shop().skinItems) {
    if (skin.typeSkin == SkinType::STAR) stars.push_back(skin.id);
  }
  ASSERT_GE(stars.size(), 2u);
  int firstStar = stars[0], secondStar = stars[1];
  EXPECT_EQ(config.GetItemHeartBonus()->id, firstStar);
  // Uses the id as a list position, which holds only while skin ids match their places in
  // skinItems.
  shop().skinItems[std::size_t(firstStar)].SetBought();
  EXPECT_EQ(config.GetItemHeartBonus()->id, secondStar);

  EXPECT_EQ(config.GetItemNoBoughtInList(ItemCategory::SKIN)->id, 0);
  shop().hatItems[0].SetBought();
  EXPECT_EQ(config.GetItemNoBoughtInList(ItemCategory::HAT)->id, 1);
  // A category outside the four gives null rather than an item from some other list.
  EXPECT_EQ(config.GetItemNoBoughtInList(ItemCategory(7)), nullptr);

  for (auto& s : shop().skinItems) s.SetBought();
  // Hats from id 1 on and the pets are not bought either, so this shows that emojis come before
  // both once the skins run out.
  EXPECT_EQ(config.GetItemReward()->category, ItemCategory::EMOJI);
  EXPECT_EQ(config.GetRdSkinItemLock(), nullptr);
  EXPECT_TRUE(engine.logs().containsPart("skinItems has no skin left"));
}

TEST_F(GlobalConfigTest, HandedOutItemsOutliveTheDataManager) {
  auto& config = start();
  engine.settings().deleteAll();
  auto bonus = config.GetItemHeartBonus();
  ASSERT_NE(bonus, nullptr);
  // Loading another scene destroys the data manager, so the item handed out earlier has to stay
  // alive through the answer itself.
  playScene(engine, "Empty", [](eng::SceneBuilder& b) { b.create("Nothing"); });
  EXPECT_FALSE(DataManager::Instance().alive());
  EXPECT_EQ(bonus->typeSkin, SkinType::STAR);
  // Still works without the data manager because the bought state lives in the engine's settings.
  bonus->SetBought();
  EXPECT_TRUE(bonus->IsBought());
}

TEST_F(GlobalConfigTest, RandomPicksDrawFromTheEngineGenerator) {
  auto& config = start();
  // Each pick takes one scripted draw and uses it as the index; 90 is the last valid one for the
  // 91 names.
  engine.random().script({0, 42, 90});
  EXPECT_EQ(config.GetRdName(), config.nameArr[0]);
  EXPECT_EQ(config.GetRdName(), config.nameArr[42]);
  EXPECT_EQ(config.GetRdName(), config.nameArr[90]);

  config.colorDrop = {eng::Color{1, 0.8f, 0.9f, 1}, eng::Color{0.8f, 1, 0.9f, 1}};
  engine.random().script({1});
  EXPECT_EQ(config.GetRdPastelColor(), config.colorDrop[1]);

  // Empty lists give nothing and say so, instead of indexing past the end.
  config.colorDrop.clear();
  config.nameArr.clear();
  EXPECT_EQ(config.GetRdPastelColor(), eng::Color::white());
  EXPECT_EQ(config.GetRdName(), "");
  EXPECT_TRUE(engine.logs().containsPart("colorDrop is empty"));
  EXPECT_TRUE(engine.logs().containsPart("nameArr is empty"));

  // An empty pool still splits into one empty name.
  DataManager::Instance()->dataMapScriptable->Name = "";
  // The name list is a split copy of the pool, so a changed pool shows only after splitting again.
  config.GetNameArr();
  EXPECT_EQ(config.nameArr, std::vector<std::string>{""});
  EXPECT_EQ(config.GetRdName(), "");
}

TEST_F(GlobalConfigTest, TheShopCharactersIdFallsBackToTheEquippedOne) {
  auto& config = start();
  shop().skinItems[4].SetUsing();
  // An id of 0 counts as none set, so the answer is the equipped skin 4; the 2 set below is
  // returned as it is.
  config.SetIdItemShopCharacter(ItemCategory::SKIN, 0);
  EXPECT_EQ(config.GetIdItemShopCharacter(ItemCategory::SKIN), 4);
  config.SetIdItemShopCharacter(ItemCategory::SKIN, 2);
  EXPECT_EQ(config.GetIdItemShopCharacter(ItemCategory::SKIN), 2);
  EXPECT_EQ(config.GetIdItemShopCharacter(ItemCategory::PET), -1);  // none set, none equipped
  EXPECT_EQ(config.GetIdItemShopCharacter(ItemCategory(5)), -1);    // the last answer
  // Called for its side effect: the answer 2 is remembered, and the unknown category on the next
  // line returns it in place of the earlier -1.
  config.GetIdItemShopCharacter(ItemCategory::SKIN);
  EXPECT_EQ(config.GetIdItemShopCharacter(ItemCategory(5)), 2);
  config.SetOffTrialItemShopCharacter();
  EXPECT_EQ(config.shopCharacterSkinId, -1);
  EXPECT_EQ(config.GetIdItemShopCharacter(ItemCategory::SKIN), 4);
}

TEST_F(GlobalConfigTest, AnEmptySkinListFailsTheSetUpWithAClearLoggedError) {
  playScene(engine, "Broken", [](eng::SceneBuilder& b) {
    auto& data = b.create("Data").addComponent<DataManager>();
    // The catalogue objects exist but their lists are empty, so the set-up fails on the missing
    // skins and not on a missing reference.
    data.dataShopSkinScriptable = std::make_shared<DataShopSkinScriptable>();
    data.dataMapScriptable = std::make_shared<DataMapScriptable>();
    b.create("Config").addComponent<GlobalConfig>();
  });
  // The failure ends up in the log and playScene returns normally, so one broken component does
  // not stop the frame.
  EXPECT_TRUE(engine.logs().containsPart("the catalogue's skinItems list is empty"));
  engine.frames(1);  // the frame goes on
}

}  // namespace
