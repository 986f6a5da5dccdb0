#pragma once
// What the home and shop scenes are built from: the shop catalogue (loaded and validated once per
// engine, with its cell icons drawn) and the scene managers both screens read.
#include <memory>
#include <string>

#include "core/catalogue.hpp"
#include "engine/json_load.hpp"
#include "engine/scene.hpp"
#include "scenes/common/load_error.hpp"

namespace scenes {

struct ShopContent {
  std::shared_ptr<DataShopSkinScriptable> shop;
  std::shared_ptr<DataMapScriptable> names;  // the name pool the game configuration splits
  std::string error;                         // why there is no catalogue or name pool
};

// The catalogue and the name pool from the asset root, once per engine; the catalogue must hold
// skins, hats and emojis.
const ShopContent& shopContent();
// Checks what the screens need beyond the loader's own rules.
eng::LoadReport checkShopCatalogue(const DataShopSkinScriptable& shop);
// Gives every item its cell icon.
void drawItemIcons(DataShopSkinScriptable& shop);

// The data manager with the catalogue, the coin wallet and the tuning record, each on its own
// object (a persistent copy elsewhere then only removes its own duplicate). With the name pool
// the data manager also holds it and the game configuration, whose creation prepares the items'
// stored states.
void addScreenManagers(eng::SceneBuilder& b, std::shared_ptr<DataShopSkinScriptable> shop,
                       std::shared_ptr<DataMapScriptable> names = nullptr);

}  // namespace scenes
