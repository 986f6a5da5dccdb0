#pragma once
// Points the virtual cameras at the two characters: the run camera, then the grading close-ups.
#include "engine/camera.hpp"
#include "engine/engine.hpp"

// How far a camera blend stays from a model's middle (head and body, at that height).
inline constexpr float kModelCentreHeight = 1.6f;
inline constexpr float kModelClearance = 2.4f;

class CamController : public eng::Component {
public:
  eng::Ref<eng::GameObject> playerTarget;
  eng::Ref<eng::GameObject> enemyTarget;
  eng::Ref<eng::VirtualCamera> cameraFollowPlayer;
  eng::Ref<eng::VirtualCamera> cameraEndEnemy;
  eng::Ref<eng::VirtualCamera> cameraEndPlayer;
  eng::Ref<eng::VirtualCamera> cameraBack;
  eng::Ref<eng::VirtualCamera> cameraBackWin;
  int selectCount = 0;

  static inline eng::Ref<CamController> instance;

  void awake() override;
  void start() override;

  // The first call shows the NPC's close camera, the second the player's; the model is not used.
  void selecteModel(eng::Transform* model);
  void moveBack(bool win, eng::Transform& target);
  void enableShowMode() {}
  void showMode() {}
};
