/*
 * Plays the NPC's side: changeOutfit draws, wears and previews an option, and
 * updateNpcOutfitProgress later adds it to the score. Between the two calls the pick waits in
 * currentCategory and pendingItem, and another changeOutfit replaces it.
 */
#include "catwalk/outfits/npc_outfit_controller.hpp"

#include <string>

#include "catwalk/finish/emoji_controller.hpp"
#include "catwalk/level/level_manager.hpp"
#include "catwalk/level/scene_instance.hpp"
#include "catwalk/outfits/clothing_kinds.hpp"
#include "catwalk/outfits/score_rule.hpp"

namespace {
// Writes to EmojiController, a board separate from the player's, with the same shift by one: grade
// 4 is written as 5.
void rateOnNpcBoard(int kind, int points) {
  const EmojiField field = clothingKind(kind).emoji;
  if (field == EmojiField::none) return;
  *EmojiController::instance->scoreField(field) = points + 1;
}
}  // namespace

void NpcOutfitController::awake() { claimSceneInstance(instance, *this); }

void NpcOutfitController::start() { initializeOutfitData(); }

// Resets the score state and drops a pending pick, so it can run again for a fresh count. It does
// not undo what the model wears.
void NpcOutfitController::initializeOutfitData() {
  conceptName = LevelManager::instance->getConceptName();
  currentLevel = LevelManager::instance->getCurrentLevelIndex();
  numberScore.clear();
  totalScore = 0;
  pendingItem = -1;
  if (currentLevel >= 0 && currentLevel < int(outfitController.size())) {
    currentOutfitController = outfitController[std::size_t(currentLevel)];
  } else {
    // changeOutfit tests for this null: the NPC then keeps its look but its picks are still
    // graded.
    currentOutfitController = nullptr;
    eng::log().error("NpcOutfitController: outfitController has no index " + std::to_string(currentLevel));
  }
}

void NpcOutfitController::changeOutfit(int kind) {
  currentCategory = kind;
  // The draw is stored so that the option worn, previewed and later scored is the same one.
  pendingItem = eng::current().random().range(0, 3);
  if (auto dress = clothingKind(kind).dress; dress && currentOutfitController) {
    (currentOutfitController.checked().*dress)(pendingItem);
  }
  lastItemPoint = LevelManager::instance->GetPointItem(kind, pendingItem);
  rateOnNpcBoard(kind, lastItemPoint);
}

void NpcOutfitController::updateNpcOutfitProgress() {
  if (pendingItem < 0) return;
  lastItemPoint = LevelManager::instance->GetPointItem(currentCategory, pendingItem);
  numberScore.push_back(lastItemPoint);
  totalScore += lastItemPoint;
  rateOnNpcBoard(currentCategory, lastItemPoint);
  // Cleared last because the lookup above still needs it; a repeated call then returns at the top.
  pendingItem = -1;
}

int NpcOutfitController::getOutfitScore() const { return outfitScore(totalScore, numberScore.size()); }
