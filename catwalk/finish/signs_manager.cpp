/*
 * Turns a character's grades or score into sign values and raises the signs one after another.
 * showUpSigns stores the values and delayedSigns reads them a second later, so signValues has to
 * stay unchanged until the last sign is up.
 */
#include "catwalk/finish/signs_manager.hpp"

#include <algorithm>

#include "catwalk/characters/character_manager.hpp"
#include "catwalk/finish/sign_values.hpp"
#include "catwalk/outfits/character_outfit_manager.hpp"

void SignsManager::start() {
  // Clearing first keeps a repeated start from listing a sign twice.
  signs.clear();
  for (auto* sign : gameObject().getComponentsInChildren<SignsController>()) signs.emplace_back(sign);
}

void SignsManager::showUpSigns(const std::vector<int>& grades, int score) {
  // The draw of a is only made when the values are derived.
  const int a = grades.size() == 3 ? 0 : eng::current().random().range(5, 8);
  const auto values = signValuesFor(grades, score, a);
  signValues.assign(values.begin(), values.end());
  startRoutine(delayedSigns());
}

eng::Routine SignsManager::delayedSigns() {
  co_await eng::wait::seconds(1);
  // With unequal counts only the pairs that exist are shown.
  const std::size_t count = std::min(signs.size(), signValues.size());
  if (signs.size() != signValues.size()) {
    eng::log().error("SignsManager: " + std::to_string(signs.size()) + " signs for " +
                     std::to_string(signValues.size()) + " values");
  }
  for (std::size_t i = 0; i < count; ++i) {
    // The + 1 cancels the - 1 in updatePopUpState: a value of 6 is passed as 7 and shows child 6.
    signs[i]->updatePopUpState(true, signValues[i] + 1);
    // Shorter than the 0.5 s rise, so neighbouring signs overlap in motion.
    co_await eng::wait::seconds(0.2);
  }
}

void SignsManager::resetChildPos() {
  for (eng::Transform* child : transform().children()) {
    eng::Vec3 p = child->localPosition();
    p.y = float(childResetY);
    child->setLocalPosition(p);
  }
}

void SignsManager::changePosToPlayerPos() {
  transform().setLocalPosition(playerPos);
  transform().setEulerAngles(playerRotate);
  const CharacterOutfitManager& outfit = CharacterOutfitManager::instance.checked();
  const int score = outfit.getScorevalue();
  showUpSigns(outfit.numberScore, score);
  CharacterManager::instance->ShowCoutStar(score);
}
