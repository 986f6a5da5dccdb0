#pragma once
// Every level in play order, and the answers about the one the stored index selects.
#include <string>
#include <vector>

#include "catwalk/level/cards.hpp"
#include "core/level_index.hpp"
#include "engine/engine.hpp"

class LevelManager : public eng::Component {
public:
  // Set in the editor: every level, in play order.
  std::vector<Cards> levelsData;

  static inline eng::Ref<LevelManager> instance;

  void awake() override;

  // The stored "CurrentLevelIndex", or 0 when it is at or past the number of levels.
  int getCurrentLevelIndex() const;
  const Cards& getCurrentLevelData() const;
  std::string getConceptName() const;
  eng::Color32 getConceptColor() const;
  // The pictures of a kind; one empty entry for a kind outside 0..7.
  std::vector<eng::SpriteRef> getCurrentLevelSprite(int kind) const;
  // The stored grade 0..9 of an option; 0 for a kind outside 0..7 or an option past the list.
  int GetPointItem(int kind, int option) const;
};
