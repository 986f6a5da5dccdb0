#pragma once
// Pictures of the home and shop screens, drawn once per engine and registered by name: the
// catalogue's item icons and models, button icons, switch faces and tab faces.
#include "core/items/item.hpp"
#include "engine/assets.hpp"

namespace scenes::shop_art {

// The cell icon of a shop item (skin portrait, hat effect close-up, emoji face).
eng::SpriteRef itemIcon(const IItem& item);
// A skin's whole model standing on its feet (2.56 world units tall), and a hat effect drawn on
// the same canvas, to lay over it.
eng::SpriteRef skinModel(const SkinItem& skin);
eng::SpriteRef hatOverlay(const HatItem& hat);
// The emoji face of an emoji item, for the finisher bubble.
eng::SpriteRef emojiFace(const EmojiItem& emoji);

// Button icons (128 × 128, white unless said otherwise, to be tinted).
enum class Icon { Gear, Bag, Play, Back, Pencil, Video, Lock, Check, Close, Trophy };
eng::SpriteRef icon(Icon which);
eng::SpriteRef coin();
eng::SpriteRef heart();
eng::SpriteRef star();
// A star for the rate prompt, lit or not.
eng::SpriteRef rateStar(bool lit);

// Settings switches: the switch's icon with an on/off toggle beside it.
enum class Switch { Sound, Music, Vibrate };
eng::SpriteRef switchFace(Switch which, bool on);

// Tab faces: rounded, in the open (pink) or closed (plum) colour, drawn Sliced.
eng::SpriteRef tabFace(bool on);
inline constexpr float kTabBorder = 44;

// Scene dressing: a soft round light, a spotlight beam and the podium under a model.
eng::SpriteRef softGlow();
eng::SpriteRef spotlight();
eng::SpriteRef podium();

}  // namespace scenes::shop_art
