// A fresh install from build scene 0: the home screen's game configuration prepares the items'
// stored states (the starter of each list bought and, in its test mode, every skin, hat and
// emoji), and the shop shows them so without a level played first.
#include "core/data_manager.hpp"
#include "core/global_config.hpp"
#include "home/shop/item_ui.hpp"
#include "tests/e2e/e2e_fixture.hpp"

namespace {

class FirstStart : public e2e::Playthrough {
protected:
  eng::Button& homeButton(std::string_view name) {
    for (eng::Button* b : engine->findObjectsOfType<eng::Button>()) {
      if (b->gameObject().name == name) return *b;
    }
    throw std::logic_error("MainHome has no button " + std::string(name));
  }
  // Every skin, hat and emoji of the catalogue the scene holds reads as bought.
  void expectAllBought(const char* where) {
    SCOPED_TRACE(where);
    DataShopSkinScriptable& shop = DataManager::Instance()->Shop();
    for (ItemCategory c : {ItemCategory::SKIN, ItemCategory::HAT, ItemCategory::EMOJI}) {
      const auto items = shop.Items(c);
      ASSERT_FALSE(items.empty());
      for (IItem* item : items) EXPECT_TRUE(item->IsBought()) << "category " << int(c) << " item " << item->id;
    }
  }
};

TEST_F(FirstStart, TheHomeScreenPreparesTheItemStatesAndTheShopShowsEveryItemOwned) {
  ASSERT_FALSE(engine->settings().hasKey("User_Data_UsedSkin"));
  bootToHome();
  ASSERT_TRUE(GlobalConfig::Instance()) << "MainHome holds the game configuration";
  EXPECT_TRUE(PlayerData::isAdmin);
  EXPECT_TRUE(engine->logs().containsPart("ISADMIN True"));
  EXPECT_FALSE(GlobalConfig::Instance()->nameArr.empty());
  expectAllBought("home");
  // Pets are not part of the set-up: none is bought.
  for (IItem* pet : DataManager::Instance()->Shop().Items(ItemCategory::PET)) EXPECT_FALSE(pet->IsBought());

  ASSERT_TRUE(engine->click(homeButton("Shop")));
  ASSERT_TRUE(engine->runUntil([&] { return sceneStarted("MainShop"); }, 5));
  engine->frames(2);
  ASSERT_TRUE(GlobalConfig::Instance()) << "MainShop holds the game configuration";
  expectAllBought("shop");
  int cells = 0;
  for (IItemUI* cell : engine->findObjectsOfType<IItemUI>(true)) {
    if (cell->myCategory == ItemCategory::PET) continue;
    SCOPED_TRACE(cell->gameObject().name);
    ++cells;
    EXPECT_TRUE(cell->item().IsBought());
    EXPECT_FALSE(cell->objLocked->activeSelf()) << "no lock on an owned item";
    if (cell->hasPriceTag) {
      EXPECT_FALSE(cell->objPriceTag->activeSelf()) << "no price on an owned item";
    }
  }
  const DataShopSkinScriptable& shop = DataManager::Instance()->Shop();
  EXPECT_EQ(std::size_t(cells), shop.skinItems.size() + shop.hatItems.size() + shop.emojiItems.size());
  EXPECT_EQ(exceptions(), 0);
}

}  // namespace
