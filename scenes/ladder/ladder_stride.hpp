#pragma once
// Gives the ladder's paper-doll player a stride while its animator walks and a hop when it wins:
// the doll is a flat picture, so the motion is what tells the states apart.
#include "engine/animator.hpp"
#include "engine/engine.hpp"

namespace scenes {

class LadderStride : public eng::Component {
public:
  eng::Ref<eng::Animator> animator;
  eng::Ref<eng::Transform> doll;

  void update() override;

private:
  float phase_ = 0;
};

}  // namespace scenes
