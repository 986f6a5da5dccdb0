#pragma once
// The player's rank badge over the character in the gameplay scene.
#include <vector>

#include "engine/engine.hpp"

class RankIngame : public eng::Component {
public:
  std::vector<eng::Ref<eng::GameObject>> rankingShows;

  void start() override;
  void ShowRanking();
  void OffRanking();
};
