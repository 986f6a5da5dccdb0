/*
 * Holds the dressing steps shared by the theme switchers, addressed by level and item. start fills
 * the list that the subclass exposes through conceptList, and the steps depend on that list. Each
 * step logs, hides base pieces where the kind needs it, and lets showItem hand the item to that
 * level's concept component. The NPC night club operations draw their own item before using the
 * same steps.
 */
#include "catwalk/outfits/theme_outfit_controllers.hpp"

#include <string>

#include "engine/random.hpp"

void ThemeOutfitSwitcher::start() {
  // Bound by reference so that the subclass's own vector, such as galaLevels, is filled and not a
  // copy.
  auto& list = conceptList();
  // Clearing first avoids duplicates if entries were set beforehand. A component's position in the
  // list becomes its level index, so reordering the children changes which level each one serves.
  list.clear();
  for (auto* found : gameObject().getComponentsInChildren<LevelConceptsController>()) list.emplace_back(found);
}

void ThemeOutfitSwitcher::hideTop() {
  if (bikinniTop) bikinniTop->setActive(false);
}

void ThemeOutfitSwitcher::hideBottom() {
  if (bikinniBottom) bikinniBottom->setActive(false);
}

// Taking the operation as a member pointer keeps the range check in one place for all kinds. Only
// the level is checked here, since showOnlyItem handles the item's range. With two components,
// level 2 logs an error and changes no item, but base pieces the caller already hid stay hidden.
void ThemeOutfitSwitcher::showItem(int level, int item, void (LevelConceptsController::*select)(int)) {
  auto& list = conceptList();
  if (level < 0 || level >= int(list.size())) {
    eng::log().error(className() + ": concept list has no index " + std::to_string(level));
    return;
  }
  (list[std::size_t(level)].checked().*select)(item);
}

void ThemeOutfitSwitcher::tshirt(int level, int item) {
  eng::log().info("Tshirt level " + std::to_string(level) + " item " + std::to_string(item));
  hideTop();
  showItem(level, item, &LevelConceptsController::selectTshirtItem);
}
// Uses the same item list as tshirt but leaves the base top alone. Both log the same line here;
// the extra "Top dress" line from selectTopDressItem tells them apart.
void ThemeOutfitSwitcher::topDress(int level, int item) {
  eng::log().info("Tshirt level " + std::to_string(level) + " item " + std::to_string(item));
  showItem(level, item, &LevelConceptsController::selectTopDressItem);
}
// The base pieces of this class are a top and a bottom only, so shoes, hair and gloves go straight
// to the item.
void ThemeOutfitSwitcher::shoe(int level, int item) {
  eng::log().info("Shoe level " + std::to_string(level) + " item " + std::to_string(item));
  showItem(level, item, &LevelConceptsController::selectShoeItem);
}
void ThemeOutfitSwitcher::dress(int level, int item) {
  eng::log().info("Dress level " + std::to_string(level) + " item " + std::to_string(item));
  hideBottom();
  hideTop();
  showItem(level, item, &LevelConceptsController::selectDressItem);
}
void ThemeOutfitSwitcher::hairItem(int level, int item) {
  eng::log().info("Hair level " + std::to_string(level) + " item " + std::to_string(item));
  showItem(level, item, &LevelConceptsController::selectHairItem);
}
void ThemeOutfitSwitcher::bottom(int level, int item) {
  eng::log().info("Bottom level " + std::to_string(level) + " item " + std::to_string(item));
  hideBottom();
  showItem(level, item, &LevelConceptsController::selectBottomItem);
}
void ThemeOutfitSwitcher::glasses(int level, int item) {
  eng::log().info("Glasses level " + std::to_string(level) + " item " + std::to_string(item));
  hideBottom();
  showItem(level, item, &LevelConceptsController::selectGlassesItem);
}
void ThemeOutfitSwitcher::gloves(int level, int item) {
  eng::log().info("Gloves level " + std::to_string(level) + " item " + std::to_string(item));
  showItem(level, item, &LevelConceptsController::selectGlovesItem);
}

// hairItem logs the drawn item and the last line logs the one asked for, so asking for 1 and
// drawing 2 leaves both numbers in the log.
void NpcNightClubOutfitController::selectHairOutfits(int level, int item) {
  randomItem = eng::current().random().range(0, 3);
  hairItem(level, randomItem);
  eng::log().info("Npc hair asked level " + std::to_string(level) + " item " + std::to_string(item));
}
// randomItem is shared by the three operations and holds the latest draw, whichever kind it was
// for.
void NpcNightClubOutfitController::selectShoeOutfits(int level, int item) {
  randomItem = eng::current().random().range(0, 3);
  shoe(level, randomItem);
  eng::log().info("Npc shoe asked level " + std::to_string(level) + " item " + std::to_string(item));
}
// Going through dress also hides both base pieces.
void NpcNightClubOutfitController::selectDressOutfits(int level, int item) {
  randomItem = eng::current().random().range(0, 3);
  dress(level, randomItem);
  eng::log().info("Npc dress asked level " + std::to_string(level) + " item " + std::to_string(item));
}
