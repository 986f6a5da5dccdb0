/*
 * Carries the player's pick from choice to score. changeOutfit dresses the model and leaves the
 * option pending; updatePlayerFeedbackProgress turns it into points, hearts and an emoji rating,
 * then clears it. A new pick before that replaces the pending one. start copies the level's name
 * and index through LevelManager::instance, so that slot must be filled by then.
 */
#include "catwalk/outfits/character_outfit_manager.hpp"

#include <string>

#include "catwalk/characters/character_manager.hpp"
#include "catwalk/finish/emoji_controller.hpp"
#include "catwalk/hearts/heart_controller.hpp"
#include "catwalk/level/level_manager.hpp"
#include "catwalk/level/scene_instance.hpp"
#include "catwalk/outfits/clothing_kinds.hpp"
#include "catwalk/outfits/score_rule.hpp"
#include "catwalk/stage/effect_manager_controller.hpp"

namespace {
// The board takes the grade plus one: grade 0 is written as 1, grade 9 as 10. The field is
// overwritten, not added to, so the preview and the later scoring can both call this.
void rateOnPlayerBoard(int kind, int points) {
  const EmojiField field = clothingKind(kind).emoji;
  if (field == EmojiField::none) return;
  *PlayerEmojiController::instance->scoreField(field) = points + 1;
}
}  // namespace

void CharacterOutfitManager::awake() { claimSceneInstance(instance, *this); }

void CharacterOutfitManager::start() {
  totalScore = 0;
  pickedOptionIndex = -1;
  conceptName = LevelManager::instance->getConceptName();
  currentLevel = LevelManager::instance->getCurrentLevelIndex();
  numberScore.clear();
  if (currentLevel >= 0 && currentLevel < int(outfitController.size())) {
    _currentOufitController = outfitController[std::size_t(currentLevel)];
  } else {
    // The model then stays as it is; picks are still scored.
    _currentOufitController = nullptr;
    eng::log().error("CharacterOutfitManager: outfitController has no index " + std::to_string(currentLevel));
  }
  eng::log().error("level" + std::to_string(currentLevel));
}

void CharacterOutfitManager::changeOutfit(int option, int kind, bool random) {
  // The upper bound is exclusive, so the draw is 0, 1 or 2 and replaces the caller's option.
  if (random) option = eng::current().random().range(0, 3);
  CharacterManager::instance->isPickThisItem = true;
  lastAvatarIndex = kind;
  pickedOptionIndex = option;
  _currentAvatar = kind;
  eng::log().error("Avatar " + std::to_string(kind));
  pickedItemPoint = LevelManager::instance->GetPointItem(kind, option);
  // Necklaces and unknown kinds have no dress operation, and a level without a switcher leaves the
  // reference null. The pick stays pending in either case.
  if (auto dress = clothingKind(kind).dress; dress && _currentOufitController) {
    (_currentOufitController.checked().*dress)(option);
  }
  rateOnPlayerBoard(kind, pickedItemPoint);
}

void CharacterOutfitManager::updatePlayerFeedbackProgress() {
  // A second call without a new pick ends here, so no item is counted twice.
  if (pickedOptionIndex < 0) return;
  // The grade is looked up again from the pending kind and option, not taken from the preview in
  // pickedItemPoint.
  lastItemPoint = LevelManager::instance->GetPointItem(_currentAvatar, pickedOptionIndex);
  HeartController::Instance()->AddHeart(lastItemPoint);
  // numberScore and totalScore must grow together, as getScorevalue needs the number of applied
  // items next to their sum.
  numberScore.push_back(lastItemPoint);
  totalScore += lastItemPoint;
  rateOnPlayerBoard(_currentAvatar, lastItemPoint);
  pickedOptionIndex = -1;
  // Grades EIGHT, NINE and TEN earn a praise effect.
  if (lastItemPoint > 6) EffectManagerController::Instance()->SpawRDEffect();
}

int CharacterOutfitManager::getScorevalue() const { return outfitScore(totalScore, numberScore.size()); }
