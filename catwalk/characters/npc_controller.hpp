#pragma once
// The NPC rival: random look, the name roulette that starts every run, and its finish animations.
#include "catwalk/characters/character.hpp"

class NpcController : public Character {
public:
  static inline eng::Ref<NpcController> instance;
  eng::Ref<eng::GameObject> baseRd;
  eng::Ref<eng::GameObject> baseMain;
  bool isNameShown = false;
  eng::Ref<eng::GameObject> emojiPoint;

  void awake() override;
  void start() override;
  void update() override;
  bool onAnimationEvent(std::string_view function) override;

  void SetTextName();
  eng::Routine IERdName();
  void enableRunAnimto();
  void setEndP();
  void SetRandomPoseFinish(int pose);
  void ShowNpcEmojiPoint();
  void OffNpcEmojiPoint();
  void NpcWin();
  void cry();
  void kicked();
  void finalIdle();
  void mirrored();
};
