#pragma once
// What the two walkers of a level share: the one walking switch, the forward walk, the run
// animation, skins, the name label, the outfit-change effect and the star counter.
#include <string>
#include <vector>

#include "engine/animator.hpp"
#include "engine/engine.hpp"
#include "engine/particles.hpp"
#include "engine/ui/text.hpp"

class Character : public eng::Component {
public:
  float movementSpeed = 3;
  eng::Vec3 endPos{};
  std::vector<eng::Ref<eng::GameObject>> modelSkin;
  std::vector<eng::Ref<eng::ParticleSystem>> changeOutfitFx;
  eng::Ref<eng::Text> textName;
  std::string characterName;
  eng::Ref<eng::Text> textNameStar;
  eng::Ref<eng::Text> textStar;
  eng::Ref<eng::GameObject> objShowStar;
  bool isGoingToEndPos = false;
  // Shared by every character and kept across scenes: while set, everyone walks forward.
  static inline bool isWalking = false;
  eng::Ref<eng::Animator> animator;
  eng::Ref<eng::ParticleSystem> outfitSelectFx;
  float shownStarValue = 0;
  float starCountProgress = 0;
  float starCountRate = 0;

  // Hides every skin model, then shows skin `id`.
  virtual void ChangeSkin(int id);
  virtual eng::Routine ShowTextStar(float from, float to, float time);
  virtual void PlayFxOutfitSelect();
  virtual void SetValueStar(int value);

  void PlayAnimIdle();
  void enableRunAnimation();
  void ChangeSpeedRunAnimator(float speed);
  static void startWalking();
  static void stopWalking();
  void move();
  void setEndPos(eng::Vec3 target) { endPos = target; }
  void stopShow() { isGoingToEndPos = true; }
  void startShowPos();
  void FadeName();
  void ShowCoutStar(int value);
  void HideCountStar();

protected:
  Character();
};
