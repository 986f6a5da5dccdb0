#pragma once
// Tweens of world drawables.
#include "engine/render/drawables.hpp"
#include "engine/tween.hpp"

namespace eng::tw {

// Alpha of a world sprite.
Tween fade(SpriteRenderer& sprite, float alpha, float duration);

}  // namespace eng::tw
