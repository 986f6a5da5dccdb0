#pragma once
// Pieces of the home and shop screens' own look, in reference canvas units: icon buttons, the coin
// pill, world sprites and the finisher's states.
#include <functional>
#include <memory>
#include <string>

#include "engine/animator.hpp"
#include "engine/assets.hpp"
#include "engine/rect_of.hpp"
#include "engine/render/drawables.hpp"
#include "engine/scene.hpp"
#include "engine/transform.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"

namespace scenes::screen {

using eng::rectOf;

// A rounded button showing an icon.
eng::Button& iconButton(eng::SceneBuilder& b, eng::GameObject& parent, const std::string& name, eng::Rect r,
                        eng::SpriteRef icon, eng::Color face);
// The coin balance pill (coin icon and amount); returns the amount's label.
eng::Text& coinPill(eng::SceneBuilder& b, eng::GameObject& parent, eng::Rect r);

// A world sprite at a local position and scale, drawn at `order` among its layer.
eng::SpriteRenderer& worldSprite(eng::SceneBuilder& b, eng::GameObject& parent, const std::string& name,
                                 eng::SpriteRef sprite, eng::Vec3 at, eng::Vec3 scale, eng::Color tint, int order);

// The emoji finisher's states: "Idle", then "win1" … "win5", each a looping pose.
std::shared_ptr<const eng::AnimatorController> finisherController();

}  // namespace scenes::screen
