#pragma once
// The shop's previews of what the player equips: the character model of a skin, turned by
// dragging; the particle effect of a hat; the finishing animation of an emoji. The popup drives
// them with equipped ids, which index the arrays in catalogue order.
#include <string_view>
#include <vector>

#include "engine/animator.hpp"
#include "engine/engine.hpp"
#include "engine/particles.hpp"

class DragRotate : public eng::Component {
public:
  eng::Ref<eng::GameObject> objDrag;
  float rotateSpeed = 1;
  std::vector<eng::Ref<eng::GameObject>> models;

  // Turns objDrag about its own downward axis by the "Mouse X" axis times rotateSpeed, in degrees.
  void onDrag(const eng::PointerEvent& event) override;
  void ChangeModel(int id);
  void ChangeEffect(int id);
  void ChangeFinish(int id);
};

class EffectController : public eng::Component {
public:
  std::vector<eng::Ref<eng::ParticleSystem>> effects;

  void ChangeEffect(int id);
};

class FinisherController : public eng::Component {
public:
  std::vector<eng::Ref<eng::Animator>> animators;

  // Ids 0 to 4 play "win1" to "win5"; any other id does nothing.
  void ShowAnimFinisher(int id);
  void PlayAnimFinish(std::string_view state);
};
