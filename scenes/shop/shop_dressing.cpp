/*
 * Per-frame and on-enable effects that follow an animator, a particle system or a clock and write
 * only to scale, alpha, sprite and visibility.
 */
#include "scenes/shop/shop_dressing.hpp"

#include <cmath>
#include <string>

#include "engine/tween.hpp"
#include "engine/ui/ui_tweens.hpp"

namespace scenes {

void ShowWhilePlaying::update() {
  const bool playing = effect && effect->isPlaying();
  if (shown && shown->activeSelf() != playing) shown->setActive(playing);
}

void FinisherBubble::update() {
  const std::string_view state = animator->currentState();
  int index = -1;
  // "win3" gives index 2; other names leave -1, which hides the face.
  if (state.size() == 4 && state.substr(0, 3) == "win" && state[3] >= '1' && state[3] <= '5') index = state[3] - '1';
  const bool show = index >= 0 && index < int(faces.size());
  if (face->enabled() != show) face->setEnabled(show);
  if (!show) return;
  face->sprite = faces[std::size_t(index)];
  const float t = animator->normalizedTime();
  // Full size is reached a sixth of the way through the state.
  const float pop = std::min(1.f, t * 6.f);
  const float bob = 1.f + 0.08f * std::sin(t * 2.f * eng::kPi);
  const float s = pop * bob;
  face->transform().setLocalScale({s, s, s});
}

void UiBurst::onEnable() {
  // The checked reference covers an object destroyed before the fade ends.
  eng::Ref<eng::GameObject> self(&gameObject());
  transform().setLocalScale({0.4f, 0.4f, 1});
  eng::tw::scale(transform(), 1.25f, duration).ease(eng::Ease::OutBack);
  if (glow) {
    glow->setAlpha(1);
    eng::tw::fade(*glow, 0, duration).ease(eng::Ease::InQuad).onComplete([self] {
      if (self) self->setActive(false);
    });
  }
}

void IdleSway::update() {
  time_ += eng::current().time().delta();
  const float k = 1.f + amount * std::sin(time_ * 2.f * eng::kPi / period);
  // Width shrinks as height grows: at k = 1.015 it is about 0.993.
  transform().setLocalScale({1.f / std::sqrt(k), k, 1});
}

}  // namespace scenes
