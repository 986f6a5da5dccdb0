#pragma once
// Run state of the gameplay scene and the heart bonus item this run can win.
#include <memory>

#include "engine/engine.hpp"

class IItem;

class GameManager : public eng::Component {
public:
  enum GameState { wait = 0, play = 1, end = 2 };

  GameState currentGameState = wait;
  // The first star-tier skin not bought yet; empty when none is left.
  std::shared_ptr<IItem> itemBonus;

  static inline eng::Ref<GameManager> instance;

  void awake() override;
  void start() override;

  void startPlay() { currentGameState = play; }
  void endPlay() { currentGameState = end; }
};
