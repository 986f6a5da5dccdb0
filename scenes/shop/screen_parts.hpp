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

inline constexpr eng::Color kInk{0.2f, 0.1f, 0.3f, 1};
inline constexpr eng::Color kPink{0.96f, 0.33f, 0.6f, 1};
inline constexpr eng::Color kPlum{0.54f, 0.44f, 0.66f, 1};
inline constexpr eng::Color kPurple{0.49f, 0.33f, 0.82f, 1};
inline constexpr eng::Color kGold{1, 0.78f, 0.25f, 1};
inline constexpr eng::Color kGreen{0.22f, 0.74f, 0.45f, 1};
inline constexpr eng::Color kLocked{0.62f, 0.58f, 0.68f, 1};
inline constexpr eng::Color kPanel{0.96f, 0.93f, 0.99f, 1};
inline constexpr eng::Color kSheet{0.9f, 0.85f, 0.96f, 1};
inline constexpr eng::Color kCellFrame{0.86f, 0.8f, 0.93f, 1};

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
