// Outfit switching on a model: each kind's items in option order, base pieces hidden by the
// kinds that replace them, items of other kinds left as they are.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "catwalk/outfits/outfit_controller.hpp"
#include "catwalk/outfits/theme_outfit_controllers.hpp"
#include "tests/game/catwalk/run_fixtures.hpp"

using eng::testing::TestEngine;

namespace {

using Pieces = std::vector<eng::Ref<eng::GameObject>>;

// Puts every base piece and item directly under one switcher object. Creation order is hierarchy
// order, which is what makes the strings from shown() comparable.
class OutfitSwitchingTest : public ::testing::Test {
protected:
  void SetUp() override {
    runtest::loadScene(engine, [this](eng::SceneBuilder& b) {
      auto& root = b.create("Switcher");
      switcher = &root.addComponent<OutfitController>();
      concepts = &root.addComponent<LevelConceptsController>();
      // Returns `count` new active objects named with a running number, so pieces("BaseBottom", 2)
      // gives BaseBottom0 and BaseBottom1.
      auto pieces = [&](const std::string& name, int count) {
        Pieces out;
        for (int i = 0; i < count; ++i) {
          auto& piece = b.create(name + std::to_string(i), &root.transform());
          out.emplace_back(&piece);
        }
        return out;
      };
      switcher->bikinniTop = pieces("BaseTop", 1);
      switcher->bikinniBottom = pieces("BaseBottom", 2);
      switcher->hair = pieces("BaseHair", 1);
      switcher->shoes = pieces("BaseShoes", 1);
      auto items = [&](const std::string& name) {
        Pieces out = pieces(name, 3);
        // Items start hidden; without this the scene would begin with all 21 of them showing.
        for (auto& item : out) item->setActive(false);
        return out;
      };
      concepts->topDress = items("Top");
      concepts->nightClubShoe = items("Shoe");
      concepts->nightDress = items("Dress");
      concepts->nightClubHair = items("Hair");
      concepts->bottomDress = items("Bottom");
      concepts->nightClubGlasses = items("Glasses");
      concepts->nightClubGloves = items("Gloves");
    });
  }

  // Which pieces are shown, as "Name0 Name2 ..." in hierarchy order.
  std::string shown() const {
    // Tests each child's own active flag and puts a space only between names, so an empty string
    // means that nothing is shown.
    std::string out;
    for (eng::Transform* child : switcher->transform().children()) {
      if (!child->gameObject().activeSelf()) continue;
      if (!out.empty()) out += " ";
      out += child->gameObject().name;
    }
    return out;
  }

  TestEngine engine;
  OutfitController* switcher = nullptr;
  LevelConceptsController* concepts = nullptr;
};

// The look before any pick, and the state each table case is reset to. BaseBottom has two pieces,
// so a kind that hides only the first would be noticed.
constexpr const char* kBase = "BaseTop0 BaseBottom0 BaseBottom1 BaseHair0 BaseShoes0";

TEST_F(OutfitSwitchingTest, EachKindHidesItsBasePiecesAndShowsOneItem) {
  // SetUp never assigns levelConcepts, so this shows that the switcher found the component beside
  // it by itself.
  EXPECT_EQ(switcher->levelConcepts.get(), concepts);
  struct Case {
    void (OutfitController::*select)(int);
    int option;
    const char* shown;
  };
  // The expected text lists what remains, so hidden pieces are found by comparing with kBase: the
  // dress hides the top and both bottoms, glasses hide both bottoms, and gloves hide no base
  // piece.
  const Case cases[] = {
      {&OutfitController::selectTshirtOutfits, 1, "BaseBottom0 BaseBottom1 BaseHair0 BaseShoes0 Top1"},
      {&OutfitController::selectShoeOutfits, 0, "BaseTop0 BaseBottom0 BaseBottom1 BaseHair0 Shoe0"},
      {&OutfitController::selectDressOutfits, 2, "BaseHair0 BaseShoes0 Dress2"},
      {&OutfitController::selectHairOutfits, 2, "BaseTop0 BaseBottom0 BaseBottom1 BaseShoes0 Hair2"},
      {&OutfitController::selectBottomOutfits, 0, "BaseTop0 BaseHair0 BaseShoes0 Bottom0"},
      {&OutfitController::selectGlassesOutfits, 1, "BaseTop0 BaseHair0 BaseShoes0 Glasses1"},
      {&OutfitController::selectGlovesOutfits, 1, "BaseTop0 BaseBottom0 BaseBottom1 BaseHair0 BaseShoes0 Gloves1"},
      // Past the end of the items: the last one.
      {&OutfitController::selectHairOutfits, 7, "BaseTop0 BaseBottom0 BaseBottom1 BaseShoes0 Hair2"},
  };
  for (const Case& c : cases) {
    // Restores the base look by name prefix, so cases do not build on each other; the assertion
    // after it guards that reset before the pick is made.
    for (eng::Transform* child : switcher->transform().children()) {
      const std::string& n = child->gameObject().name;
      child->gameObject().setActive(n.rfind("Base", 0) == 0);
    }
    ASSERT_EQ(shown(), kBase);
    (switcher->*c.select)(c.option);
    EXPECT_EQ(shown(), c.shown) << "option " << c.option;
  }
}

// The first pick hides BaseTop0, the dress also hides both bottoms, and hair hides BaseHair0,
// which leaves BaseShoes0. Hair2 gives way to Hair0, while Top0 and Dress1 stay because they are
// of other kinds.
TEST_F(OutfitSwitchingTest, PicksOfOneKindReplaceEachOtherAndOtherKindsStay) {
  switcher->selectTshirtOutfits(0);
  switcher->selectDressOutfits(1);  // worn with the top item
  switcher->selectHairOutfits(2);
  switcher->selectHairOutfits(0);  // only the latest hair
  EXPECT_EQ(shown(), "BaseShoes0 Top0 Dress1 Hair0");
}

// Gloves suit this check because they hide no base piece: with their list empty, the look must
// equal kBase exactly.
TEST_F(OutfitSwitchingTest, AnEmptyItemListShowsNothing) {
  concepts->nightClubGloves.clear();
  switcher->selectGlovesOutfits(0);
  EXPECT_EQ(shown(), kBase);
}

TEST_F(OutfitSwitchingTest, ThemeSwitchersShowTheItemThroughTheConceptOfTheLevel) {
  auto& theme = switcher->gameObject().addComponent<BeachOutfitController>();
  // The theme gets only the first bottom piece, which is why BaseBottom1 is still expected after
  // the dress pick below.
  theme.bikinniTop = switcher->bikinniTop[0];
  theme.bikinniBottom = switcher->bikinniBottom[0];
  // The theme component is added after loading, so it needs a frame of its own before its
  // galaLevels list is checked.
  engine.frames(1);
  ASSERT_EQ(theme.galaLevels.size(), 1u);
  // The level comes first and the option second: level 0, option 1 shows Dress1.
  theme.selectDressOutfits(0, 1);
  EXPECT_EQ(shown(), "BaseBottom1 BaseHair0 BaseShoes0 Dress1");
  theme.selectGlovesOutfits(3, 0);  // no concept for level 3: nothing changes
  EXPECT_EQ(shown(), "BaseBottom1 BaseHair0 BaseShoes0 Dress1");
  EXPECT_TRUE(engine.logs().containsPart("concept list has no index 3"));
}

}  // namespace
