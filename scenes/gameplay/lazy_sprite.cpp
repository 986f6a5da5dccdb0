/*
 * Keeps a draw callback on an object and uses it up on the first enable, filling the sprite
 * renderer if it has no sprite yet.
 */
#include "scenes/gameplay/lazy_sprite.hpp"

namespace scenes {

void LazySprite::onEnable() {
  if (!draw) return;
  auto* renderer = gameObject().getComponent<eng::SpriteRenderer>();
  if (renderer && !renderer->sprite) renderer->sprite = draw();
  // Dropped even if unused, which also frees its captures.
  draw = nullptr;
}

eng::SpriteRenderer& addLazySprite(eng::GameObject& object, std::function<eng::SpriteRef()> draw) {
  auto& renderer = object.addComponent<eng::SpriteRenderer>();
  object.addComponent<LazySprite>().draw = std::move(draw);
  return renderer;
}

}  // namespace scenes
