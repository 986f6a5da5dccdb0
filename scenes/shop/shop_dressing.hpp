#pragma once
// Small presentation components of the home and shop scenes: they only animate what the screens'
// own components switch on and off.
#include <vector>

#include "engine/animator.hpp"
#include "engine/assets.hpp"
#include "engine/engine.hpp"
#include "engine/particles.hpp"
#include "engine/render/drawables.hpp"
#include "engine/ui/graphic.hpp"

namespace scenes {

// Shows `shown` while `effect` plays: the hat drawn over the head goes with its particles.
class ShowWhilePlaying : public eng::Component {
public:
  eng::Ref<eng::ParticleSystem> effect;
  eng::Ref<eng::GameObject> shown;
  void update() override;
};

// The emoji bubble of the finisher preview: while the animator plays "win1" … "win5" it shows the
// matching face, bobbing in time with the state; otherwise it hides.
class FinisherBubble : public eng::Component {
public:
  eng::Ref<eng::Animator> animator;
  eng::Ref<eng::SpriteRenderer> face;
  std::vector<eng::SpriteRef> faces;  // emoji ids 0 … 4
  void update() override;
};

// A UI flash that pops and fades each time its object is shown, then hides it again.
class UiBurst : public eng::Component {
public:
  eng::Ref<eng::Image> glow;
  float duration = 0.7f;
  void onEnable() override;
};

// A slow breathing scale, for the character standing on the home screen.
class IdleSway : public eng::Component {
public:
  float amount = 0.015f;
  float period = 2.4f;
  void update() override;

private:
  float time_ = 0;
};

}  // namespace scenes
