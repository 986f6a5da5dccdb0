/*
 * Dresses a model for one level by switching scene objects on and off. An OutfitController select
 * operation hides base pieces where the kind calls for it, then passes the option to the
 * LevelConceptsController on the same object. There showOnlyItem leaves at most one item of that
 * kind active and does not touch the lists of other kinds.
 */
#include "catwalk/outfits/outfit_controller.hpp"

#include <string>

int showOnlyItem(std::vector<eng::Ref<eng::GameObject>>& items, int option) {
  // Everything goes off first, so the earlier pick does not stay visible beside the new one.
  for (auto& item : items) {
    if (item) item->setActive(false);
  }
  // Tested before the clamp: with no items, option 0 would be clamped to -1 and logged as a
  // negative index.
  if (items.empty()) return -1;
  int n = option;
  // With three items, option 5 becomes 2 and shows the last one.
  if (n >= int(items.size())) n = int(items.size()) - 1;
  // The items are already hidden here, so a negative option leaves this kind with nothing shown.
  if (n < 0) {
    eng::log().error("LevelConceptsController: item index " + std::to_string(option) + " is below 0");
    return -1;
  }
  items[std::size_t(n)]->setActive(true);
  return n;
}

namespace {
// Logs the position really shown, not the option asked for: option 5 of three items logs 2, and an
// empty list logs -1.
void selectLogged(const char* what, std::vector<eng::Ref<eng::GameObject>>& items, int option) {
  const int shown = showOnlyItem(items, option);
  eng::log().info(std::string(what) + " item " + std::to_string(shown));
}

// Unset entries are skipped. Nothing in the switcher's own operations turns these pieces on again,
// so hiding them lasts through later picks.
void hideAll(std::vector<eng::Ref<eng::GameObject>>& pieces) {
  for (auto& piece : pieces) {
    if (piece) piece->setActive(false);
  }
}
}  // namespace

// Works on the same list as selectTopDressItem but writes no log line.
void LevelConceptsController::selectTshirtItem(int option) { showOnlyItem(topDress, option); }
void LevelConceptsController::selectTopDressItem(int option) { selectLogged("Top dress", topDress, option); }
void LevelConceptsController::selectShoeItem(int option) { selectLogged("Shoe", nightClubShoe, option); }
void LevelConceptsController::selectDressItem(int option) { selectLogged("Dress", nightDress, option); }
void LevelConceptsController::selectHairItem(int option) { selectLogged("Hair", nightClubHair, option); }
void LevelConceptsController::selectBottomItem(int option) { selectLogged("Bottom", bottomDress, option); }
void LevelConceptsController::selectGlassesItem(int option) { selectLogged("Glasses", nightClubGlasses, option); }
void LevelConceptsController::selectGlovesItem(int option) { selectLogged("Gloves", nightClubGloves, option); }

void OutfitController::start() { levelConcepts = gameObject().getComponent<LevelConceptsController>(); }

LevelConceptsController& OutfitController::concepts() {
  // A pick may reach a switcher before its own set-up ran.
  if (!levelConcepts) levelConcepts = gameObject().getComponent<LevelConceptsController>();
  return levelConcepts.checked();
}

void OutfitController::selectTshirtOutfits(int option) {
  disableTopOutfit();
  concepts().selectTshirtItem(option);
}
void OutfitController::selectShoeOutfits(int option) {
  disableShoesOutfit();
  concepts().selectShoeItem(option);
}
// One dress takes the place of top and bottom, so both sets of base pieces go before it is shown.
void OutfitController::selectDressOutfits(int option) {
  disableBottomOutfit();
  disableTopOutfit();
  concepts().selectDressItem(option);
}
void OutfitController::selectHairOutfits(int option) {
  disableHairOutfit();
  concepts().selectHairItem(option);
}
void OutfitController::selectBottomOutfits(int option) {
  disableBottomOutfit();
  concepts().selectBottomItem(option);
}
void OutfitController::selectGlassesOutfits(int option) {
  disableBottomOutfit();
  concepts().selectGlassesItem(option);
}
// Gloves have no base piece to hide.
void OutfitController::selectGlovesOutfits(int option) { concepts().selectGlovesItem(option); }

void OutfitController::disableTopOutfit() { hideAll(bikinniTop); }
void OutfitController::disableBottomOutfit() { hideAll(bikinniBottom); }
void OutfitController::disableShoesOutfit() { hideAll(shoes); }
void OutfitController::disableHairOutfit() { hideAll(hair); }
