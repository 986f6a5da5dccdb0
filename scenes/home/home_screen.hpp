#pragma once
// The content of "MainHome": the player's model in the equipped skin, the battle number and coins,
// the hearts and currency upgrades, play and shop, and the settings, rate and no-network panels.
#include <memory>

#include "core/catalogue.hpp"
#include "engine/scene.hpp"

class CheckNetworkPanel;

namespace scenes {

inline constexpr int kMainHomeBuildIndex = 2;
inline constexpr const char* kMainHomeSceneName = "MainHome";

// From the catalogue under the asset root; a catalogue that does not load leaves an error notice.
void buildHomeScreen(eng::SceneBuilder& b);
// The same from a given catalogue (tests bring their own); without a name pool the scene has no
// game configuration, so the items' stored states stay as they are.
void buildHomeScreenFrom(eng::SceneBuilder& b, std::shared_ptr<DataShopSkinScriptable> shop,
                         std::shared_ptr<DataMapScriptable> names = nullptr);
// The no-network panel over the whole canvas, hidden until the screen's check fails.
CheckNetworkPanel& buildNoNetworkPanel(eng::SceneBuilder& b, eng::GameObject& canvas);

}  // namespace scenes
