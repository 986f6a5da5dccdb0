#pragma once
// Draws a sprite renderer's picture the first time its object is shown, so a model carries every
// skin and item without drawing the ones it never wears.
#include <functional>

#include "engine/engine.hpp"
#include "engine/render/drawables.hpp"

namespace scenes {

class LazySprite : public eng::Component {
public:
  std::function<eng::SpriteRef()> draw;

  void onEnable() override;
};

// A sprite renderer on `object` whose picture comes from `draw` when first shown.
eng::SpriteRenderer& addLazySprite(eng::GameObject& object, std::function<eng::SpriteRef()> draw);

}  // namespace scenes
