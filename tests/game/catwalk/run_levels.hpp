#pragma once
// Small levels built in code for the catwalk run tests.
#include <string>
#include <vector>

#include "catwalk/level/cards.hpp"
#include "catwalk/level/level_manager.hpp"
#include "engine/engine.hpp"

namespace runtest {

// A level offering `kinds`; option k of every kind grades grades[k] (defaults 2, 5, 8).
inline Cards makeLevel(std::vector<int> kinds, std::vector<ItemPoint> grades = {THREE, SIX, NINE},
                       std::string conceptName = "Beach") {
  Cards c;
  c.concepttemName = std::move(conceptName);
  c.color = {200, 40, 120, 255};
  for (int kind = 0; kind < clothing::kindCount; ++kind) {
    *c.points(kind) = grades;
    *c.pictures(kind) = std::vector<eng::SpriteRef>(grades.size());
  }
  c.items = std::move(kinds);
  return c;
}

inline LevelManager& addLevels(eng::SceneBuilder& b, std::vector<Cards> levels) {
  auto& level = b.create("LevelManager").addComponent<LevelManager>();
  level.levelsData = std::move(levels);
  return level;
}

}  // namespace runtest
