#pragma once
// The ladder scene's rank badge: one object per tier, at most one shown (the stored tier), and the
// particle effect the ladder plays when the player sets off and at the end.
#include <vector>

#include "engine/engine.hpp"
#include "engine/particles.hpp"

class PlayerRankController : public eng::Component {
public:
  static inline eng::Ref<PlayerRankController> instance;

  // Set in the editor.
  std::vector<eng::Ref<eng::GameObject>> rankingShows;
  eng::Ref<eng::ParticleSystem> vfx;

  void awake() override;
  void start() override;
  void ShowRanking();
  void PlayVfx();
};
