#pragma once
// Builders of the level-end screens for the scenes that show them: the level-complete screen
// (win booking, coin reward, multiplier bar and the heart panel), the level-failed panel and the
// coin and heart fly-ins. Each is built under the given
// canvas (1080 × 1920 reference units), wired inside, and hidden where the game expects it hidden.
#include "engine/scene.hpp"
#include "engine/transform.hpp"

#include <vector>

class GameCompletePanel;
class EndPanel;
class GetAds;
class HeartPanel;
class GameOverPanel;
class CurrencyEffUI;
class HeartEffUI;
class UiManager;

namespace levelend {

struct LevelCompleteScreen {
  eng::GameObject* root = nullptr;  // hidden; showing it books the win (UiManager::completedLevelUi)
  GameCompletePanel* complete = nullptr;
  EndPanel* reward = nullptr;
  GetAds* bar = nullptr;
  HeartPanel* heartPanel = nullptr;  // hidden, on top of the screen (UiManager::heartPanel)
  std::vector<eng::GameObject*> stars;  // left to right, for the scene's pop-ins
  eng::GameObject* claim = nullptr;
};

// Where the coin fly-in lands by default: the level's coin counter icon, from the top-right corner.
inline constexpr eng::Vec2 kCoinCounterTarget{-298, -88};
// The heart panel's item picture, from the screen centre: where the hearts fly to.
inline constexpr eng::Vec2 kHeartPictureCentre{0, 170};

LevelCompleteScreen buildLevelCompletePanel(eng::SceneBuilder& b, eng::Transform& canvas);
// The heart panel alone (buildLevelCompletePanel puts one on its screen).
HeartPanel& buildHeartPanel(eng::SceneBuilder& b, eng::Transform& parent);
// Hidden (UiManager::looseLevelUi is its object).
GameOverPanel& buildLevelFailedPanel(eng::SceneBuilder& b, eng::Transform& canvas);
// Effect layers: build them after the screens so they draw on top. The coin fly-in credits the
// coins, so a scene that pays a claimed reward needs it.
// The coin target is measured from the screen's top-right corner, the heart target from its centre.
CurrencyEffUI& buildCurrencyFlyIn(eng::SceneBuilder& b, eng::Transform& canvas, eng::Vec2 target = kCoinCounterTarget);
HeartEffUI& buildHeartFlyIn(eng::SceneBuilder& b, eng::Transform& canvas, eng::Vec2 target = kHeartPictureCentre);
// Hands the screens to the gameplay screen layer: completedLevelUi, looseLevelUi, and its heart
// panel and coin fly-in operations (the fly-in through CurrencyEffUI's instance).
void wireLevelEnd(UiManager& manager, const LevelCompleteScreen& complete, GameOverPanel& failed);

}  // namespace levelend
