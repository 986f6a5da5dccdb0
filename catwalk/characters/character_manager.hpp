/*
 * Two flags select what update() does during play: the walk-in runs until isRunStarted is set, and
 * kickNpc then swaps the shared move() for the finishing attack. The public Vfx methods are
 * targets for onAnimationEvent(), which finds them by name, and their call to
 * NpcController::kicked() clears kickNpc.
 */
#pragma once
// The player's character: walk-in, the shared run, the catwalk triggers, the apply step on each
// mid platform, the run's stars and the hand-off after the grading show.
#include "catwalk/characters/character.hpp"
#include "engine/physics.hpp"

class CharacterOutfitManager;
class RankIngame;

class CharacterManager : public Character {
public:
  // Set by startWalkingDelay() when the name roulette is over; start() clears it.
  bool isRunStarted = false;
  // Only z is used, as the point the walk-in eases towards.
  eng::Vec3 mainStartPos{};
  eng::Ref<CharacterOutfitManager> outfitManager;
  eng::Ref<RankIngame> rankIngame;
  // Set by kick() and cleared by NpcController::kicked().
  bool kickNpc = false;
  int npcFinishPose = 0;
  static inline eng::Ref<CharacterManager> instance;
  // Taken from the mid platform entered last; both characters' outfit changes use it.
  int currentAvatarIndex = 0;
  // Cleared on entering a mid platform; while false, ApplyItem() changes the outfit itself.
  bool isPickThisItem = false;
  eng::Ref<eng::ParticleSystem> hopeVfx;
  eng::Ref<eng::ParticleSystem> kickVfx;
  eng::Ref<eng::ParticleSystem> magicAttackVfx;
  eng::Ref<eng::ParticleSystem> boxingPunchVfx;
  eng::Ref<eng::ParticleSystem> hamerAttackVfx;
  eng::Ref<eng::ParticleSystem> shotBoxingVfx;
  eng::Ref<eng::GameObject> boxingLeft;
  eng::Ref<eng::GameObject> boxingRight;
  eng::Ref<eng::GameObject> gunBoxing;
  eng::Ref<eng::GameObject> hammer;
  // Index of the finisher, brought into range by start().
  int idAnimFinish = 0;
  eng::Ref<eng::GameObject> emojiPoint;

  CharacterManager();

  void awake() override;
  void start() override;
  void update() override;
  void onTriggerEnter(eng::Collider& other) override;
  bool onAnimationEvent(std::string_view function) override;

  void setMainStartPos(eng::Transform& node);
  void SetTextName();
  void startRun();
  // True only in the play state; update() does nothing otherwise.
  bool canPLay() const;
  void startWalkingDelay();
  void ApplyItem();
  void ShowPlayerEmojiPoint();
  void OffEmojiPoint();
  void SetRandomPoseFinish(int pose);
  void SetValueStar(int value) override;
  void kick();
  void cry();
  void delatWin();
  void delayLoose();

  eng::Routine IEDelayChangeOutFitNPC();
  eng::Routine WaitPlayPoseAnim();

  // Finishing attack.
  void finishingAttackStep();
  void PlayHopeAttackVfx();
  void kickNpc1();
  void PlayKickAttackVfx();
  void PlayNagicAttackVfx();
  void PlayBoxingPunchVfx();
  void PlayHammerAttackVfx();
  void PlayShootBoxingVfx();
  void ShootingBoxing();
  eng::Routine WaitRotationPlayer();
};
