#pragma once
// The grading show at the finish: the NPC's turn, then the player's, 5 s each, then the winner
// (a tie goes to the player) and the hand-over to the win or loss sequence.
#include <vector>

#include "catwalk/finish/signs_manager.hpp"
#include "engine/engine.hpp"
#include "engine/particles.hpp"

class Character;

class FinishPlatformController : public eng::Component {
public:
  eng::Ref<eng::Transform> showpPos;  // not read
  // Camera target of each turn: 0 the NPC's, 1 the player's.
  std::vector<eng::Ref<eng::Transform>> characterPos;
  eng::Ref<SignsManager> signsManager;
  int playerFinishPose = 0;
  // The NPC at 0, the player at 1.
  std::vector<eng::Ref<Character>> characters;
  // 0 the NPC's turn, 1 the player's, 2 decided.
  int currentShowIndex = 0;
  static inline eng::Ref<FinishPlatformController> instance;
  std::vector<eng::Ref<eng::ParticleSystem>> particles;  // the win celebration

  void awake() override;
  void start() override;

  void startShow();
  eng::Routine selectedCharacterForShow();
  void chooseWinner();
  eng::Routine WaitPlayPoseAnim();
  eng::Routine WaitPlayParticle();
  eng::Vec3 getMyPos() const;
};
