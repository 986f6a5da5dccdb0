#pragma once
// Switchers per theme, for the player's model and the NPC's. Nothing in the game calls their
// select operations (the models are dressed through OutfitController); when one is placed in a
// scene only its set-up runs. Each select operation takes a level index, which picks the concept
// component, and an item index, which picks the item.
#include <string>
#include <vector>

#include "catwalk/outfits/outfit_controller.hpp"

class ThemeOutfitSwitcher : public eng::Component {
public:
  // Base pieces, one object each.
  eng::Ref<eng::GameObject> bikinniTop;
  eng::Ref<eng::GameObject> bikinniBottom;

  void start() override;

protected:
  // The concept components found at set-up, in hierarchy order.
  virtual std::vector<eng::Ref<LevelConceptsController>>& conceptList() = 0;

  void hideTop();
  void hideBottom();
  // Logs both numbers, then shows the item through the concept component `level`.
  void showItem(int level, int item, void (LevelConceptsController::*select)(int));

  void tshirt(int level, int item);
  void topDress(int level, int item);
  void shoe(int level, int item);
  void dress(int level, int item);
  void hairItem(int level, int item);
  void bottom(int level, int item);
  void glasses(int level, int item);
  void gloves(int level, int item);
};

// Concept list named galaLevels, with hide operations.
class GalaListSwitcher : public ThemeOutfitSwitcher {
public:
  std::vector<eng::Ref<LevelConceptsController>> galaLevels;
  void disableTopOutfit() { hideTop(); }
  void disableBottomOutfit() { hideBottom(); }

protected:
  std::vector<eng::Ref<LevelConceptsController>>& conceptList() override { return galaLevels; }
};

class SportListSwitcher : public ThemeOutfitSwitcher {
public:
  std::vector<eng::Ref<LevelConceptsController>> sportLevels;
  void disableTopOutfit() { hideTop(); }
  void disableBottomOutfit() { hideBottom(); }

protected:
  std::vector<eng::Ref<LevelConceptsController>>& conceptList() override { return sportLevels; }
};

// No hide operations: the dress operation hides both base pieces itself.
class NightClubListSwitcher : public ThemeOutfitSwitcher {
public:
  std::vector<eng::Ref<LevelConceptsController>> nightClubLevels;

protected:
  std::vector<eng::Ref<LevelConceptsController>>& conceptList() override { return nightClubLevels; }
};

// ---- the player's model --------------------------------------------------------------------

#define CATWALK_THEME_ALL_BUT_GLASSES                                        \
  void selectTshirtOutfits(int level, int item) { tshirt(level, item); }     \
  void selectShoeOutfits(int level, int item) { shoe(level, item); }         \
  void selectDressOutfits(int level, int item) { dress(level, item); }       \
  void selectHairOutfits(int level, int item) { hairItem(level, item); }     \
  void selectBottomOutfits(int level, int item) { bottom(level, item); }     \
  void selectGlovesOutfits(int level, int item) { gloves(level, item); }

class BeachOutfitController : public GalaListSwitcher {
public:
  CATWALK_THEME_ALL_BUT_GLASSES
  void selectGlassesOutfits(int level, int item) { glasses(level, item); }
};

class DateOutfitController : public GalaListSwitcher {
public:
  CATWALK_THEME_ALL_BUT_GLASSES
};

class EightySOutfitController : public GalaListSwitcher {
public:
  CATWALK_THEME_ALL_BUT_GLASSES
  void selectGlassesOutfits(int level, int item) { glasses(level, item); }
};

class FormalOutfitController : public GalaListSwitcher {
public:
  CATWALK_THEME_ALL_BUT_GLASSES
};

class GalaOutfitController : public GalaListSwitcher {
public:
  CATWALK_THEME_ALL_BUT_GLASSES
};

class NightClubOutfitController : public NightClubListSwitcher {
public:
  void selectTshirtOutfits(int level, int item) { topDress(level, item); }
  void selectShoeOutfits(int level, int item) { shoe(level, item); }
  void selectDressOutfits(int level, int item) { dress(level, item); }
  void selectHairOutfits(int level, int item) { hairItem(level, item); }
};

class SportOutfitController : public SportListSwitcher {
public:
  void selectTshirtOutfits(int level, int item) { tshirt(level, item); }
  void selectShoeOutfits(int level, int item) { shoe(level, item); }
  void selectDressOutfits(int level, int item) { dress(level, item); }
  void selectHairOutfits(int level, int item) { hairItem(level, item); }
  void selectBottomOutfits(int level, int item) { bottom(level, item); }
};

// ---- the NPC's model -----------------------------------------------------------------------

class Npc80SOutfitController : public GalaListSwitcher {
public:
  CATWALK_THEME_ALL_BUT_GLASSES
  void selectGlassOutfits(int level, int item) { glasses(level, item); }
};

class NpcBeachOutfitController : public GalaListSwitcher {
public:
  CATWALK_THEME_ALL_BUT_GLASSES
  void selectGlassOutfits(int level, int item) { glasses(level, item); }
};

class NpcDateOutfitController : public GalaListSwitcher {
public:
  CATWALK_THEME_ALL_BUT_GLASSES
};

class NpcFormalOutfitController : public GalaListSwitcher {
public:
  CATWALK_THEME_ALL_BUT_GLASSES
};

class NpcGalaOutfitController : public GalaListSwitcher {
public:
  CATWALK_THEME_ALL_BUT_GLASSES
};

class NpcSportOutfitController : public SportListSwitcher {
public:
  void selectTshirtOutfits(int level, int item) { tshirt(level, item); }
  void selectShoeOutfits(int level, int item) { shoe(level, item); }
  void selectDressOutfits(int level, int item) { dress(level, item); }
  void selectHairOutfits(int level, int item) { hairItem(level, item); }
  void selectBottomOutfits(int level, int item) { bottom(level, item); }
};

// Draws its own item (0..2, kept in randomItem); the two arguments are only logged.
class NpcNightClubOutfitController : public NightClubListSwitcher {
public:
  int randomItem = 0;
  void selectHairOutfits(int level, int item);
  void selectShoeOutfits(int level, int item);
  void selectDressOutfits(int level, int item);
};

#undef CATWALK_THEME_ALL_BUT_GLASSES
