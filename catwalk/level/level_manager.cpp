/*
 * Answers questions about the current level by resolving the stored index against levelsData on
 * each call. Nothing is cached, so a changed setting takes effect at the next call. The name,
 * colour, picture and grade getters go through getCurrentLevelData, which throws when the list is
 * empty.
 */
#include "catwalk/level/level_manager.hpp"

#include <stdexcept>

#include "catwalk/level/scene_instance.hpp"

void LevelManager::awake() { claimSceneInstance(instance, *this); }

int LevelManager::getCurrentLevelIndex() const {
  return ResolveLevelIndex(eng::current().settings().getInt(kCurrentLevelIndexKey, 0), int(levelsData.size()));
}

const Cards& LevelManager::getCurrentLevelData() const {
  // The index falls back to 0, an entry an empty list does not have.
  if (levelsData.empty()) throw std::out_of_range("LevelManager: levelsData is empty");
  return levelsData[std::size_t(getCurrentLevelIndex())];
}

std::string LevelManager::getConceptName() const { return getCurrentLevelData().concepttemName; }

eng::Color32 LevelManager::getConceptColor() const { return getCurrentLevelData().color; }

std::vector<eng::SpriteRef> LevelManager::getCurrentLevelSprite(int kind) const {
  const auto* pictures = getCurrentLevelData().pictures(kind);
  // The single empty entry stays below the three pictures CombineUiController::setAvatarData
  // needs, so its images stay unchanged.
  if (!pictures) return std::vector<eng::SpriteRef>(1);
  return *pictures;
}

int LevelManager::GetPointItem(int kind, int option) const {
  const auto* points = getCurrentLevelData().points(kind);
  if (!points) return 0;
  // An option outside the list is logged, while an unknown kind gives 0 silently; both then count
  // as grade 0.
  if (option < 0 || option >= int(points->size())) {
    eng::log().error("LevelManager: grades of kind " + std::to_string(kind) + " have no index " +
                     std::to_string(option));
    return 0;
  }
  return int((*points)[std::size_t(option)]);
}
