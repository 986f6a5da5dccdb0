/*
 * Builds a tween of a sprite's alpha that does nothing once its Ref to the sprite is empty.
 */
#include "engine/render/render_tweens.hpp"

namespace eng::tw {

Tween fade(SpriteRenderer& sprite, float alpha, float duration) {
  Ref<SpriteRenderer> ref(sprite);
  return tw::to<float>(
      sprite, [ref] { return ref ? ref->color.a : 0.f; },
      [ref](float v) {
        if (ref) ref->color.a = v;
      },
      alpha, duration);
}

}  // namespace eng::tw
