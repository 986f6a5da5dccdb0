#pragma once
// The player's outfit state for one level: the pending pick of the current platform (worn, not
// yet scored), the applied items with their points, and the player's score.
#include <string>
#include <vector>

#include "catwalk/outfits/outfit_controller.hpp"
#include "engine/engine.hpp"

class NightClubOutfitController;

class CharacterOutfitManager : public eng::Component {
public:
  static inline eng::Ref<CharacterOutfitManager> instance;

  // Set in the editor: the model's switchers, one per level, in level-list order.
  std::vector<eng::Ref<OutfitController>> outfitController;
  int currentLevel = 0;
  eng::Ref<OutfitController> _currentOufitController;
  std::string conceptName;
  int _currentAvatar = 0;
  int pickedOptionIndex = -1;  // -1: no pick pending
  int pickedItemPoint = 0;
  int lastItemPoint = 0;
  std::vector<int> numberScore;  // points of each applied item, in order
  int totalScore = 0;
  int lastAvatarIndex = -1;
  eng::Ref<NightClubOutfitController> nightClubOutfitS;  // not used

  void awake() override;
  void start() override;

  // The pick: dresses the model at once and previews the grade; `random` draws the option.
  void changeOutfit(int option, int kind, bool random);
  // Scores the pending pick (nothing when none is pending).
  void updatePlayerFeedbackProgress();
  int getScorevalue() const;
  void npcKicked(int, int) {}
  void nightClubOutfitChanger(int, int) {}
};
