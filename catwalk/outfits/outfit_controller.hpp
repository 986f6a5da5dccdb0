#pragma once
// Outfit switching on a model: one switcher per level, each beside that level's concept
// component, which holds the level's item objects per kind in option order.
#include <vector>

#include "engine/engine.hpp"

class LevelConceptsController : public eng::Component {
public:
  // One object per option, option 0 first.
  std::vector<eng::Ref<eng::GameObject>> nightClubHair;     // kind 3
  std::vector<eng::Ref<eng::GameObject>> nightClubShoe;     // kind 1
  std::vector<eng::Ref<eng::GameObject>> nightDress;        // kind 2
  std::vector<eng::Ref<eng::GameObject>> topDress;          // kind 0
  std::vector<eng::Ref<eng::GameObject>> bottomDress;       // kind 4
  std::vector<eng::Ref<eng::GameObject>> nightClubGlasses;  // kind 5
  std::vector<eng::Ref<eng::GameObject>> nightClubGloves;   // kind 7

  // Each hides every item of its kind, then shows item `option` (the last one when past the end).
  void selectTshirtItem(int option);
  void selectTopDressItem(int option);
  void selectShoeItem(int option);
  void selectDressItem(int option);
  void selectHairItem(int option);
  void selectBottomItem(int option);
  void selectGlassesItem(int option);
  void selectGlovesItem(int option);
};

// Shows one item of a kind (the last one for an option past the end; nothing for an empty list).
// Returns the position shown, or -1.
int showOnlyItem(std::vector<eng::Ref<eng::GameObject>>& items, int option);

class OutfitController : public eng::Component {
public:
  eng::Ref<LevelConceptsController> levelConcepts;
  // Base pieces the model starts with; hidden when an item replaces them.
  std::vector<eng::Ref<eng::GameObject>> bikinniTop;
  std::vector<eng::Ref<eng::GameObject>> bikinniBottom;
  std::vector<eng::Ref<eng::GameObject>> hair;
  std::vector<eng::Ref<eng::GameObject>> shoes;

  void start() override;

  void selectTshirtOutfits(int option);
  void selectShoeOutfits(int option);
  void selectDressOutfits(int option);
  void selectHairOutfits(int option);
  void selectBottomOutfits(int option);
  void selectGlassesOutfits(int option);
  void selectGlovesOutfits(int option);

  void disableTopOutfit();
  void disableBottomOutfit();
  void disableShoesOutfit();
  void disableHairOutfit();

private:
  LevelConceptsController& concepts();
};
