#pragma once
// The pictures of the level-end screens and the ladder, drawn once per engine and registered by
// name: rounded panels and buttons (white, tinted by the image colour, nine-sliced), a soft glow,
// a pointer, a play badge, tier medals and the coin, heart and star icons.
#include <string>

#include "core/items/item.hpp"
#include "engine/assets.hpp"
#include "engine/scene.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/graphic.hpp"

namespace levelend_art {

// A rounded white rectangle with a soft shade at the bottom and a rim; draw it Sliced.
eng::SpriteRef rounded();
inline constexpr float kRoundedBorder = 40.f;  // sprite pixels that keep their size when sliced
eng::SpriteRef glow();
// A pointer pointing down.
eng::SpriteRef pointer();
// A white "play" badge: a circle with a triangle.
eng::SpriteRef play();
// A rank medal for tiers 0.. (bronze, silver, gold, platinum, diamond, then repeating hues).
eng::SpriteRef medal(int tier);
eng::SpriteRef coin();
eng::SpriteRef heart();
eng::SpriteRef star();
// A grade face, 1 (crying) to 10 (delighted).
eng::SpriteRef face(int rating);
// The item's preview; for a skin without one, its dressed model, drawn from its catalogue look.
eng::SpriteRef itemPicture(const IItem& item);

// A rounded panel in a colour that lets taps through.
eng::Image& panel(eng::GameObject& o, eng::Color color);
// A rounded button with a bold centred label, its centre `offset` from its parent's centre.
eng::Button& button(eng::SceneBuilder& b, const std::string& name, eng::GameObject& parent, eng::Vec2 offset,
                    eng::Vec2 size, eng::Color color, const std::string& text, int fontSize);

}  // namespace levelend_art
