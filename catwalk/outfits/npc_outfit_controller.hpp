#pragma once
// The NPC's outfit state for one level: a random pick per platform, scored at the player's next
// apply, and the NPC's score.
#include <string>
#include <vector>

#include "catwalk/outfits/outfit_controller.hpp"
#include "engine/engine.hpp"

class NpcNightClubOutfitController;

class NpcOutfitController : public eng::Component {
public:
  static inline eng::Ref<NpcOutfitController> instance;

  // Set in the editor: the NPC model's switchers, one per level, in level-list order.
  std::vector<eng::Ref<OutfitController>> outfitController;
  int currentLevel = 0;
  eng::Ref<OutfitController> currentOutfitController;
  std::string conceptName;
  int currentCategory = 0;
  int pendingItem = -1;  // -1: no pick pending
  int lastItemPoint = 0;
  std::vector<int> numberScore;
  int totalScore = 0;
  eng::Ref<NpcNightClubOutfitController> npcNightClubOutfitController;  // not used

  void awake() override;
  void start() override;

  void initializeOutfitData();
  // The pick for a platform of `kind`: a uniform draw of 0..2, worn and previewed at once.
  void changeOutfit(int kind);
  // Scores the pending pick under its own kind (nothing when none is pending).
  void updateNpcOutfitProgress();
  int getOutfitScore() const;
};
