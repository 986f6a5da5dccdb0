#pragma once
// The pictures the gameplay scene is dressed with, drawn once per engine and registered by name.
#include <cstddef>
#include <string_view>

#include "catwalk/art/model.hpp"
#include "core/items/item.hpp"
#include "engine/assets.hpp"

namespace scenes::gameplay_art {

// Skins' bodies and base pieces are registered under this prefix. Between levels, those no model
// shows are kept up to the budget (about three skins), the rest drawn again when next worn.
inline constexpr std::string_view kModelArtPrefix = "gameplay/model/";
inline constexpr std::size_t kModelArtBudget = std::size_t(6) << 20;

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
