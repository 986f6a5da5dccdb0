#pragma once
// The pictures the gameplay scene is dressed with, drawn once per engine and registered by name.
#include "catwalk/art/model.hpp"
#include "core/items/item.hpp"
#include "engine/assets.hpp"

namespace scenes::gameplay_art {

// The body of a skin, and the base piece (top 0, shoes 1, hair 3, bottom 4) drawn in its colours.
eng::SpriteRef skinBody(int id, const art::SkinLook& look);
eng::SpriteRef basePiece(int id, int kind, const art::SkinLook& look);

eng::SpriteRef kindIcon(int kind);
eng::SpriteRef emojiFace(int rating);
eng::SpriteRef signFace(int value);
eng::SpriteRef heart();
eng::SpriteRef star();
eng::SpriteRef coin();
// A plain white square, tinted by whoever draws it.
eng::SpriteRef white();

}  // namespace scenes::gameplay_art
