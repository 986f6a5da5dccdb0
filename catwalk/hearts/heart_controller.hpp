#pragma once
// The heart counter beside the player: hearts every second of the run, plus each applied grade.
#include "core/singleton_mono.hpp"
#include "engine/engine.hpp"
#include "engine/ui/text.hpp"

class HeartController : public SingletonMono<HeartController> {
public:
  eng::Ref<eng::GameObject> playerTarget;
  eng::Vec3 offset{};
  int xBonus = 0;
  eng::Ref<eng::Text> textHeart;
  int numberHeart = 0;
  eng::Ref<eng::GameObject> heartObj;
  bool isCoutingHeart = false;
  bool isStartCoutHeart = false;

  void start() override;
  void lateUpdate() override;

  // Rate bonus + 1 hearts a second, once per scene, and only while a bonus item is on offer.
  void StartAddHeart(int bonus);
  void StopAddHeart();
  void AddHeart(int n);
  eng::Routine CountHeart();
};
