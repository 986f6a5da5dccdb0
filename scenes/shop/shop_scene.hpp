#pragma once
// "MainShop": the player's coins and name, the shop popup with its skin, effect and emoji pages,
// and the three previews (the turnable model, the hat effect over its head, the emoji finisher).
#include <memory>

#include "core/catalogue.hpp"
#include "engine/scene.hpp"

namespace scenes {

inline constexpr int kMainShopBuildIndex = 4;
inline constexpr const char* kMainShopSceneName = "MainShop";

// From the catalogue under the asset root; a catalogue that does not load leaves an error notice.
void buildMainShop(eng::SceneBuilder& b);
// The same from a given catalogue (tests bring their own); without a name pool the scene has no
// game configuration, so the items' stored states stay as they are.
void buildMainShopFrom(eng::SceneBuilder& b, std::shared_ptr<DataShopSkinScriptable> shop,
                       std::shared_ptr<DataMapScriptable> names = nullptr);

}  // namespace scenes
