#pragma once
// Art for the shop catalogue's looks (a shape name and a palette): skins, hat effects shown over
// the head, and the emoji finishers.
#include "catwalk/art/icons.hpp"
#include "core/items/item.hpp"

namespace art {

// A skin from its catalogue look: shape is the default hair style ("bob", "waves", "side-braid",
// ...); palette is skin, hair, outfit, outfit trim. Missing colours fall back to the default skin.
SkinLook skinFromCatalogue(const ShopItemLook& look, int id = 0);

// A hat from its catalogue look: the effect shapes "glow", "sparkle", "heart", "star", "bubble",
// "petal", "confetti", "snowflake", or any hat style (hatStyles()); palette is main, second, accent.
ItemLook hatFromCatalogue(const ShopItemLook& look);
const std::vector<std::string_view>& hatEffectShapes();

// The shop picture of an emoji finisher: "kiss", "wink", "laugh", "cool", "heart-eyes",
// "star-struck" (palette: face, feature); an unknown shape gives a plain smile.
eng::PixelImage emojiItemIcon(const ShopItemLook& look);

}  // namespace art
