// The shop popup on the "MainShop" scene: cell looks, selecting and equipping, the tabs and tier
// tabs, random opens for coins and for an ad, per-item ad unlocks, coins for an ad, and the
// previews the equipped items drive.
#include <gtest/gtest.h>

#include <string>

#include "core/coin_manager.hpp"
#include "core/player_data.hpp"
#include "engine/ui/rich_text.hpp"
#include "home/shop/in_game_shop_popup.hpp"
#include "home/shop/shop_ui_manager.hpp"
#include "home/shop/skin_controller.hpp"
#include "tests/game/home/home_fixture.hpp"
#include "levelend/currency_eff_ui.hpp"
#include "scenes/shop/shop_scene.hpp"

namespace {

using eng::LogLevel;

// Each test prepares the stored settings and the catalogue, calls open() to build the shop from
// them, then taps cells and tabs and reads the result from the popup, the settings and the
// catalogue items. The catalogue is shared with the built scene, so an item changed by the popup
// is seen through shop, and a price or state set before open() is what the cells show.
class ShopTest : public home_test::ScreenTest {
protected:
  std::shared_ptr<DataShopSkinScriptable> shop = home_test::smallCatalogue();
  InGameShopPopup* popup = nullptr;
  SkinController* tiers = nullptr;
  ShopUiManager* screen = nullptr;

  // Prices, item states and the equipped id must be set before this call, as the cells are set up
  // from them while the shop opens. popup, tiers and screen stay null until it has run.
  void open() {
    persistent();
    load(scenes::kMainShopSceneName, [this](eng::SceneBuilder& b) { scenes::buildMainShopFrom(b, shop); });
    popup = InGameShopPopup::Instance().get();
    ASSERT_TRUE(popup);
    tiers = popup->skinController.get();
    screen = engine.findObjectOfType<ShopUiManager>();
    // The skin page slides in when the shop opens.
    engine.advance(0.3);
    ASSERT_EQ(engine.logs().count(LogLevel::Exception), 0);
  }
  // Writes the stored balance only. When the shop is already open, CoinManager needs a Reset()
  // afterwards to take up the new amount.
  void coins(int amount) { engine.settings().setInt("COINS", amount); }
  int coins() { return CoinManager::Instance()->Coins(); }
  int used(const char* key) { return engine.settings().getInt(key, 0); }
  // Taps a tab or cell and lets the page slide in.
  void tap(eng::Button& button) {
    ASSERT_TRUE(engine.click(button)) << button.gameObject().name;
    engine.advance(0.3);
  }
  // Cells are reached by index, which works as the item id here; at() throws on an id outside the
  // list.
  IItemUI& skinCell(int id) { return *popup->skinItemUIs.at(std::size_t(id)); }
  IItemUI& hatCell(int id) { return *popup->hatItemUIs.at(std::size_t(id)); }
  static bool on(const eng::Ref<eng::GameObject>& o) { return o->activeSelf(); }
  // Returns the index of the model on show only if exactly one is active. With models 1 and 3 both
  // active the count is 2 and the result is -2, so comparing with any id also proves that the
  // other models are hidden.
  int modelShown() {
    int shown = -1, count = 0;
    const auto& models = tiers->dragRotate->models;
    for (std::size_t i = 0; i < models.size(); ++i) {
      if (models[i]->activeSelf()) shown = int(i), ++count;
    }
    return count == 1 ? shown : -2;
  }
  // Marks the items of one category as bought in the shared catalogue. Called before open(), it
  // lets the cells come up as bought.
  void buyAll(ItemCategory category) {
    for (IItem* item : shop->Items(category)) item->SetBought();
  }
};

// ---- cells ---------------------------------------------------------------------------------

struct LookCase {
  const char* name;
  ItemCategory category;
  int id;
  int stored;  // the item's stored state
  bool lock, tag, priceText;
  // Null means that the text is not compared, only whether it is shown.
  const char* price;  // the price text, when checked
};

class CellLookTest : public ShopTest, public ::testing::WithParamInterface<LookCase> {};

TEST_P(CellLookTest, SetupShowsTheStoredState) {
  const LookCase& c = GetParam();
  // Gives hat 0 the "250" that the UnlockedCoinHat row expects. It must precede open(), which
  // writes the price texts.
  shop->hatItems[0].price = 250;
  // The state is written under the item's own key, so the item is found by its id before the cells
  // exist.
  for (IItem* item : shop->Items(c.category)) {
    if (item->id == c.id) engine.settings().setInt(item->Key(), c.stored);
  }
  open();
  IItemUI& cell = c.category == ItemCategory::SKIN ? skinCell(c.id) : hatCell(c.id);
  EXPECT_EQ(on(cell.objLocked), c.lock);
  EXPECT_EQ(on(cell.objPriceTag), c.tag);
  EXPECT_EQ(cell.textPriceTag->gameObject().activeSelf(), c.priceText);
  if (c.price) {
    EXPECT_EQ(cell.textPriceTag->text, c.price);
  }
  // Opening marks the equipped skin, which is id 0 when nothing is stored, so that cell would be
  // exempt. Hat cells are not: hat 0 stays unmarked until the hat tab is tapped.
  if (!(c.category == ItemCategory::SKIN && c.id == 0)) {
    EXPECT_FALSE(on(cell.objClicked));
    EXPECT_FALSE(on(cell.objUsed));
  }
}

// The row's name becomes the end of the test name, so it must be unique and free of spaces and
// punctuation. UnlockedVideoHat is the row whose price tag is shown while its price text is
// hidden.
INSTANTIATE_TEST_SUITE_P(
    Looks, CellLookTest,
    ::testing::Values(
        LookCase{"BoughtSkin", ItemCategory::SKIN, 1, kItemStoredBought, false, false, true, nullptr},
        // Basic and star cells never touch their price tag, but the price text is still set.
        LookCase{"UnlockedBasicSkin", ItemCategory::SKIN, 1, kItemStoredNothing, false, false, true, "100"},
        LookCase{"LockedBasicSkin", ItemCategory::SKIN, 2, kItemStoredNothing, true, false, true, nullptr},
        LookCase{"UnlockedCoinHat", ItemCategory::HAT, 0, kItemStoredNothing, false, true, true, "250"},
        LookCase{"UnlockedVideoHat", ItemCategory::HAT, 1, kItemStoredNothing, false, true, false, nullptr},
        LookCase{"LockedHat", ItemCategory::HAT, 3, kItemStoredNothing, true, false, true, nullptr},
        LookCase{"BoughtHat", ItemCategory::HAT, 2, kItemStoredBought, false, false, true, nullptr}),
    [](const ::testing::TestParamInfo<LookCase>& param) { return std::string(param.param.name); });

TEST_F(ShopTest, SelectingANotBoughtSkinHighlightsItOnly) {
  buyAll(ItemCategory::SKIN);
  // Must follow buyAll(): it takes skin 1 back from bought to merely unlocked, while the equipped
  // skin 0 stays bought.
  shop->skinItems[1].SetUnlock();
  open();
  ASSERT_TRUE(on(skinCell(0).objUsed));
  bool equipped = false;
  // The listener would catch an equip event even if the stored id and the marks stayed as they
  // were.
  skinCell(1).onEventUsed.add([&](ItemCategory) { equipped = true; });
  tap(*skinCell(1).btnClick);
  EXPECT_TRUE(on(skinCell(1).objClicked));
  EXPECT_FALSE(on(skinCell(0).objClicked));
  EXPECT_FALSE(equipped);
  EXPECT_EQ(used("User_Data_UsedSkin"), 0);
  EXPECT_TRUE(on(skinCell(0).objUsed));
  // The preview keeps the equipped model, not the one just highlighted.
  EXPECT_EQ(modelShown(), 0);
  // The report event still names the selected item.
  EXPECT_EQ(popup->itemSelected.get(), &shop->skinItems[1]);
}

TEST_F(ShopTest, SelectingABoughtSkinStoresItBeforeTheEquipEventAndShowsIt) {
  buyAll(ItemCategory::SKIN);
  open();
  // No item has id -1, so this value left over means the event never came. The listener reads the
  // setting at the moment of the event: were the id stored afterwards, it would see 0 instead of
  // 1.
  int storedWhenAnnounced = -1;
  skinCell(1).onEventUsed.add([&](ItemCategory) { storedWhenAnnounced = used("User_Data_UsedSkin"); });
  tap(*skinCell(1).btnClick);
  EXPECT_EQ(storedWhenAnnounced, 1);
  EXPECT_TRUE(on(skinCell(1).objUsed));
  EXPECT_FALSE(on(skinCell(0).objUsed));
  EXPECT_EQ(popup->idUsedSkin, 1);
  EXPECT_EQ(modelShown(), 1);
}

// ---- opening and tabs ------------------------------------------------------------------------

TEST_F(ShopTest, OpeningShowsTheEquippedSkinOnItsTierWithOneTapFeedback) {
  buyAll(ItemCategory::SKIN);
  // Skin 3 is on the star tier, so opening has to leave the basic tier, on which the shop starts
  // when nothing is stored.
  engine.settings().setInt("User_Data_UsedSkin", 3);
  open();
  engine.frames(1);
  EXPECT_TRUE(on(popup->skinParent));
  EXPECT_FALSE(on(popup->hatParent));
  EXPECT_EQ(tiers->currentTypeSkin, SkinType::STAR);
  // The star page must be the last child of its parent: with three children its index has to be 2.
  EXPECT_EQ(tiers->svStar->siblingIndex(), tiers->svStar->parent()->childCount() - 1);
  EXPECT_EQ(popup->idClickedSkin, 3);
  EXPECT_TRUE(on(skinCell(3).objClicked));
  EXPECT_TRUE(on(skinCell(3).objUsed));
  EXPECT_EQ(modelShown(), 3);
  // Opening sets the page, the tier and the selected cell in one go, yet the player must feel a
  // single tap.
  EXPECT_EQ(fakes.haptics.emphasisCount(), 1);
  EXPECT_EQ(fakes.haptics.emphases().front(), (std::pair<float, float>{0.85f, 0.05f}));
  EXPECT_TRUE(sound("Click").source->isPlaying());
  // The star tier's price is the one in force.
  EXPECT_EQ(popup->priceOpenRandom, 1000);
  EXPECT_EQ(popup->textCurrent->text, "1000");
}

TEST_F(ShopTest, TappingABoughtHatEquipsItMovesTheMarkAndPlaysItsEffect) {
  buyAll(ItemCategory::HAT);
  open();
  // Opening the hat page selects the equipped hat, id 0 by default, which also starts effect 0.
  tap(*popup->btnHat);
  EXPECT_TRUE(on(popup->hatParent));
  EXPECT_EQ(popup->idClickedHat, 0);
  // Fatal, because the later check that effect 0 has ended means nothing unless it was running
  // first.
  ASSERT_TRUE(popup->effectController->effects[0]->isPlaying());
  // The first tap after the tab is a normal selection: the tab's own selection set the index.
  tap(*hatCell(2).btnClick);
  EXPECT_EQ(popup->idClickedHat, 2);
  EXPECT_EQ(used("User_Data_UsedHat"), 2);
  EXPECT_TRUE(on(hatCell(2).objUsed));
  EXPECT_FALSE(on(hatCell(0).objUsed));
  EXPECT_FALSE(on(hatCell(0).objClicked));
  // The old effect is checked for emission rather than playback: what has to end is the making of
  // new particles.
  EXPECT_FALSE(popup->effectController->effects[0]->isEmitting());
  EXPECT_TRUE(popup->effectController->effects[2]->isPlaying());
}

TEST_F(ShopTest, RetappingTheOpenHatTabOnlyGivesFeedback) {
  buyAll(ItemCategory::HAT);
  open();
  tap(*popup->btnHat);
  // Hat 1 rather than 0, so that a retap which ran the tab's own selection again would show up as
  // a change of the clicked id.
  tap(*hatCell(1).btnClick);
  const int haptics = fakes.haptics.emphasisCount();
  const float shownX = popup->rectHat->anchoredPosition.x;
  // Clicked without tap(), whose 0.3 s would let a restarted slide finish and hide the jump. After
  // a single frame the page must still be exactly at shownX.
  ASSERT_TRUE(engine.click(*popup->btnHat));
  engine.frames(1);
  EXPECT_EQ(fakes.haptics.emphasisCount(), haptics + 1);
  EXPECT_EQ(popup->idClickedHat, 1);
  EXPECT_TRUE(on(hatCell(1).objClicked));
  EXPECT_FLOAT_EQ(popup->rectHat->anchoredPosition.x, shownX);
}

TEST_F(ShopTest, TierTabsSetThePriceAndThePremiumTierKeepsTheCoinButtonHidden) {
  open();
  EXPECT_EQ(tiers->currentTypeSkin, SkinType::BASIC);
  EXPECT_EQ(popup->textCurrent->text, "100");
  EXPECT_EQ(popup->priceOpenRandom, 100);
  EXPECT_TRUE(popup->btnBuyMe->gameObject().activeSelf());
  // The step from 100 to 1000 is checked both on the label and in priceOpenRandom, the amount a
  // random open charges.
  tap(*tiers->btnStar);
  EXPECT_EQ(popup->textCurrent->text, "1000");
  EXPECT_EQ(popup->priceOpenRandom, 1000);
  EXPECT_FALSE(on(popup->lockBtnBuy));
  tap(*tiers->btnPremium);
  EXPECT_FALSE(popup->btnBuyMe->gameObject().activeSelf());
  EXPECT_TRUE(on(popup->lockBtnBuy));
  // Switched on from outside to show that hiding it is not a single step of the tab tap: one frame
  // later it must be off again.
  popup->btnBuyMe->gameObject().setActive(true);
  engine.frames(1);
  EXPECT_FALSE(popup->btnBuyMe->gameObject().activeSelf());
}

// ---- random opens ----------------------------------------------------------------------------

TEST_F(ShopTest, TooFewCoinsForARandomOpenGivesFeedbackOnly) {
  // One coin short of the basic tier's price of 100, the tier that is open when nothing is stored.
  coins(99);
  open();
  const int haptics = fakes.haptics.emphasisCount();
  tap(*popup->btnBuyMe);
  EXPECT_EQ(fakes.haptics.emphasisCount(), haptics + 1);
  EXPECT_EQ(coins(), 99);
  for (const SkinItem& skin : shop->skinItems) EXPECT_FALSE(skin.IsBought()) << skin.id;
}

TEST_F(ShopTest, ARandomOpenOnTheStarTierPaysOpensEquipsAndHidesTheButtonWhenNoneIsLeft) {
  // Enough for both star skins at 1000 each: 2500 falls to 1500 and then to 500.
  coins(2500);
  open();
  tap(*tiers->btnStar);
  tap(*popup->btnBuyMe);
  EXPECT_EQ(coins(), 1500);
  // The candidate list still holds both star skins after the open, the bought one included. That
  // is why idRandomPicked can be used as an index into it on the next line.
  ASSERT_EQ(popup->skinItemsNoBought.size(), 2u);
  SkinItemUI& first = *popup->skinItemsNoBought[std::size_t(popup->idRandomPicked)];
  const int firstId = first._item->id;
  EXPECT_EQ(first._item->typeSkin, SkinType::STAR);
  EXPECT_TRUE(first._item->IsBought());
  EXPECT_EQ(used("User_Data_UsedSkin"), firstId);
  EXPECT_TRUE(on(first.objClicked));
  EXPECT_TRUE(on(first.objUsed));
  EXPECT_TRUE(first.particleSystemOpen->gameObject().activeSelf());
  EXPECT_EQ(modelShown(), firstId);
  EXPECT_TRUE(popup->btnBuyMe->gameObject().activeSelf());

  // Whichever skin came first, the second open has only the other one left, so both 3 and 4 must
  // be bought whatever the random draw was.
  tap(*popup->btnBuyMe);
  EXPECT_EQ(coins(), 500);
  EXPECT_TRUE(shop->skinItems[3].IsBought());
  EXPECT_TRUE(shop->skinItems[4].IsBought());
  // Only star skins were candidates.
  EXPECT_FALSE(shop->skinItems[1].IsBought());
  EXPECT_FALSE(shop->skinItems[5].IsBought());
  EXPECT_FALSE(popup->btnBuyMe->gameObject().activeSelf());
}

TEST_F(ShopTest, NothingLeftToOpenTakesNoCoins) {
  // More than the star price of 1000, so a refusal can only come from having nothing left to open,
  // not from the balance.
  coins(5000);
  buyAll(ItemCategory::SKIN);
  buyAll(ItemCategory::HAT);
  open();
  tap(*tiers->btnStar);
  EXPECT_FALSE(popup->btnBuyMe->gameObject().activeSelf());
  // The hidden button cannot be tapped, so the handler is called directly: it has to refuse by
  // itself and not rely on the button being hidden.
  popup->OnBtnBuyMe();
  EXPECT_EQ(coins(), 5000);
  tap(*popup->btnHat);
  popup->OnBtnBuyMe();
  EXPECT_EQ(coins(), 5000);
  EXPECT_FALSE(popup->btnBuyMe->gameObject().activeSelf());
}

TEST_F(ShopTest, ARandomOpenForAnAdIsRefusedWithoutTheAdStack) {
  open();
  tap(*popup->btnHat);
  // startAds() has not been called, so the tap must end in the message and the log line, with no
  // hat given.
  tap(*popup->btnBuyMeADS);
  EXPECT_TRUE(adMessage->activeSelf());
  EXPECT_TRUE(engine.logs().contains("admob ad rewarded: False"));
  for (const HatItem& hat : shop->hatItems) EXPECT_FALSE(hat.IsBought()) << hat.id;
  // A refused ad must not stay marked as running.
  EXPECT_FALSE(bridge->rewardedAdInProgress);
}

TEST_F(ShopTest, ARandomOpenForAnAdOnTheHatPageShowsTheCoinButtonOverItsLock) {
  open();
  startAds();
  tap(*popup->btnHat);
  // The starting point of the hat page, lock shown and coin button hidden. Both are fatal because
  // the later checks are about how the reward changes it.
  ASSERT_TRUE(on(popup->lockBtnBuy));
  ASSERT_FALSE(popup->btnBuyMe->gameObject().activeSelf());
  // Called before the tap that asks for the ad, as in the other ad tests; settleAds() then runs
  // before the results are read.
  watchRewarded();
  tap(*popup->btnBuyMeADS);
  settleAds();
  int bought = 0;
  for (const HatItem& hat : shop->hatItems) bought += hat.IsBought();
  EXPECT_EQ(bought, 1);
  // Which hat comes up is random, so the stored id is compared with the popup's selected item
  // instead of a fixed number.
  EXPECT_EQ(used("User_Data_UsedHat"), popup->itemSelected->id);
  EXPECT_TRUE(popup->btnBuyMe->gameObject().activeSelf());
  EXPECT_TRUE(on(popup->lockBtnBuy));
  // The coin button now lies over the lock and opens a random hat for the price in force.
  coins(150);
  // Makes the manager take up the 150 just written, from which the price of 100 leaves 50.
  CoinManager::Instance()->Reset();
  popup->priceOpenRandom = 100;
  tap(*popup->btnBuyMe);
  EXPECT_EQ(coins(), 50);
  // Counted anew: a total of 2 shows that the second open took a hat that was not yet bought.
  bought = 0;
  for (const HatItem& hat : shop->hatItems) bought += hat.IsBought();
  EXPECT_EQ(bought, 2);
}

TEST_F(ShopTest, ARandomOpenForAnAdOnThePremiumTierPicksAPremiumSkin) {
  open();
  startAds();
  tap(*tiers->btnPremium);
  watchRewarded();
  tap(*popup->btnBuyMeADS);
  settleAds();
  ASSERT_TRUE(popup->itemSelected);
  const int picked = popup->itemSelected->id;
  // Skins 5 and 6 are the premium ones and either may be drawn; the loop below rules out the lower
  // tiers.
  EXPECT_TRUE(picked == 5 || picked == 6) << picked;
  EXPECT_TRUE(shop->skinItems[std::size_t(picked)].IsBought());
  for (int id : {0, 1, 2, 3, 4}) EXPECT_FALSE(shop->skinItems[std::size_t(id)].IsBought()) << id;
  EXPECT_EQ(modelShown(), picked);
  EXPECT_TRUE(skinCell(picked).particleSystemOpen->gameObject().activeSelf());
}

TEST_F(ShopTest, AnAdRewardForACellThatIsNotThereChangesNothing) {
  open();
  // The reward handler is called directly, as no cell could send these values. Id 42 is past the
  // end of the hat list and is logged as an error without an exception.
  popup->OnClaimBuyAds(42, ItemCategory::HAT);
  // The PET category must be ignored. Id 0 does exist among the hats, so mixing up the categories
  // would show as hat 0 being bought.
  popup->OnClaimBuyAds(0, ItemCategory::PET);
  EXPECT_TRUE(engine.logs().containsPart("InGameShopPopup.hatItemUIs: index 42 is out of range"));
  for (const HatItem& hat : shop->hatItems) EXPECT_FALSE(hat.IsBought()) << hat.id;
  EXPECT_EQ(engine.logs().count(LogLevel::Exception), 0);
}

TEST_F(ShopTest, WatchingAnAdFromAPremiumCellUnlocksEquipsAndShowsThatSkin) {
  open();
  startAds();
  tap(*tiers->btnPremium);
  // Fatal, since the later check that the price tag is gone needs it to be shown first.
  ASSERT_TRUE(on(skinCell(5).objPriceTag));
  watchRewarded();
  tap(*skinCell(5).btnWatchAds);
  settleAds();
  EXPECT_TRUE(shop->skinItems[5].IsBought());
  EXPECT_EQ(used("User_Data_UsedSkin"), 5);
  EXPECT_EQ(popup->idClickedSkin, 5);
  EXPECT_TRUE(on(skinCell(5).objUsed));
  EXPECT_FALSE(on(skinCell(5).objPriceTag));
  EXPECT_EQ(modelShown(), 5);
  // Unlike a random open, unlocking through the cell's own ad does not show the opening particles.
  EXPECT_FALSE(skinCell(5).particleSystemOpen->gameObject().activeSelf());
}

TEST_F(ShopTest, CoinsForAnAdCreditTwentyFiveWhateverTheLabelSays) {
  coins(10);
  open();
  startAds();
  // Changes the label's amount only. Show() is then needed again to write it to the text, while
  // the reward still adds 25: 10 becomes 35, not 50.
  popup->adsValueGetInShop = 40;
  popup->Show();
  engine.advance(0.3);
  EXPECT_EQ(popup->textCurrencyBonus->text, "40");
  watchRewarded();
  tap(*popup->btnGetAds);
  settleAds();
  // The coins fly from the button to the counter and land 1.2 s after the reward.
  CurrencyEffUI& flyIn = CurrencyEffUI::Instance().checked();
  EXPECT_TRUE(flyIn.pileOfCoins->activeSelf());
  // The reward is held as one pending credit while the coins fly, so the balance is still 10 here.
  EXPECT_EQ(flyIn.pendingCredits(), 1u);
  EXPECT_EQ(coins(), 10);
  // Just past the 1.2 s landing time; both the manager and the stored setting must then have the
  // new balance.
  engine.advance(1.25);
  EXPECT_EQ(coins(), 35);
  EXPECT_EQ(engine.settings().getInt("COINS", 0), 35);
  engine.advance(1);
  EXPECT_EQ(coins(), 35) << "once";
}

TEST_F(ShopTest, CoinsForAnAdAreRefusedWithoutTheAdStack) {
  coins(10);
  open();
  tap(*popup->btnGetAds);
  EXPECT_TRUE(adMessage->activeSelf());
  EXPECT_EQ(coins(), 10);
}

// ---- previews ----------------------------------------------------------------------------------

TEST_F(ShopTest, DraggingTurnsTheModelByThePointerAxis) {
  open();
  DragRotate& drag = *tiers->dragRotate;
  eng::Transform& turntable = drag.objDrag->transform();
  const float before = turntable.localEulerAngles().y;
  engine.drag(drag, 30);  // 30 pixels: a "Mouse X" of 3
  const float right = turntable.localEulerAngles().y;
  // Dragging right lowers the angle by one degree for each unit of the axis. Adding 360 before the
  // remainder handles the wrap at zero: from 0 to 357 gives 0 - 357 + 360 = 3.
  EXPECT_NEAR(std::fmod(before - right + 360.f, 360.f), 3.f, 0.01f);
  // The opposite direction, measured from the angle after the first drag: 60 pixels are 6 units
  // and raise it by 6 degrees.
  engine.drag(drag, -60);
  EXPECT_NEAR(std::fmod(turntable.localEulerAngles().y - right + 360.f, 360.f), 6.f, 0.01f);
}

TEST_F(ShopTest, PreviewsShowOneModelOneEffectAndTheFinisherOfTheId) {
  open();
  DragRotate& drag = *tiers->dragRotate;
  drag.ChangeModel(2);
  EXPECT_EQ(modelShown(), 2);
  drag.ChangeModel(99);  // out of range: the first model, with an error
  EXPECT_EQ(modelShown(), 0);
  EXPECT_TRUE(engine.logs().containsPart("DragRotate.models: index 99 is out of range"));

  EffectController& effects = *popup->effectController;
  effects.ChangeEffect(1);
  effects.ChangeEffect(3);
  EXPECT_FALSE(effects.effects[1]->isEmitting());
  EXPECT_TRUE(effects.effects[3]->isPlaying());

  FinisherController& finisher = *popup->finisherController;
  finisher.ShowAnimFinisher(4);
  // The state name counts from one while the id counts from zero, so id 4 plays "win5" and id 0
  // plays "win1".
  for (auto& animator : finisher.animators) EXPECT_EQ(animator->currentState(), "win5");
  // Ids 5 and -1 lie just outside the range on either side and must leave the animators in the
  // state of the last valid id.
  finisher.ShowAnimFinisher(5);
  finisher.ShowAnimFinisher(-1);
  for (auto& animator : finisher.animators) EXPECT_EQ(animator->currentState(), "win5");
  finisher.ShowAnimFinisher(0);
  for (auto& animator : finisher.animators) EXPECT_EQ(animator->currentState(), "win1");
}

// ---- the shop screen ---------------------------------------------------------------------------

TEST_F(ShopTest, ShopMusicFollowsTheMusicSwitch) {
  // A stored 1 under "Sound" turns the music off; with nothing stored it plays, as the next test
  // shows.
  engine.settings().setInt("Sound", 1);
  open();
  EXPECT_FALSE(sound("ShopHome").source->isPlaying());
}

TEST_F(ShopTest, ShopMusicPlaysWhenTheSwitchesAreOn) {
  open();
  EXPECT_TRUE(sound("ShopHome").source->isPlaying());
}

TEST_F(ShopTest, LabelsShowTheBalanceAndTheNameAsTyped) {
  coins(1234);
  open();
  engine.frames(1);
  EXPECT_EQ(screen->textCoin->text, "1234");
  EXPECT_EQ(screen->textName->text, "You");
  // Changed while the shop is open: the label has to follow within one frame.
  PlayerData::Name("Mia <color=red>");
  engine.frames(1);
  EXPECT_EQ(screen->playerName, "Mia <color=red>");
  // The name is kept as typed but escaped for the label, so its tag appears as text and does not
  // colour anything. Stripping the markup gives the typed name back.
  EXPECT_EQ(screen->textName->text, eng::escapeRichText("Mia <color=red>"));
  EXPECT_EQ(eng::stripRichText(screen->textName->text), "Mia <color=red>");
}

TEST_F(ShopTest, ExitPausesTheShopMusicAndGoesHome) {
  // A bare home scene that records each build in built. This test registers its scenes itself and
  // does not use open(), because it needs real changes between them.
  engine.scenes().registerScene(2, "MainHome", [this](eng::SceneBuilder& b) {
    built.push_back("MainHome");
    b.create("HomeRoot");
  });
  engine.scenes().registerScene(4, "MainShop", [this](eng::SceneBuilder& b) { scenes::buildMainShopFrom(b, shop); });
  // With true, the start goes on to MainHome by itself, which accounts for the first entry in
  // built; leaving the shop adds the second.
  persistent(true);
  engine.advance(1);
  ASSERT_EQ(engine.scenes().activeName(), "MainHome");
  loader->LoadShopScene();
  engine.advance(1);
  ASSERT_EQ(engine.scenes().activeName(), "MainShop");
  screen = engine.findObjectOfType<ShopUiManager>();
  ASSERT_TRUE(sound("ShopHome").source->isPlaying());
  ASSERT_TRUE(engine.click(*screen->btnExit));
  // Read right after the click, before time advances and the scene changes. The music must be
  // paused.
  EXPECT_TRUE(sound("ShopHome").source->isPaused());
  engine.advance(1);
  EXPECT_EQ(engine.scenes().activeName(), "MainHome");
  EXPECT_EQ(built, (std::vector<std::string>{"MainHome", "MainHome"}));
}

}  // namespace
