#pragma once
// The gameplay scene's screens: the main menu with tap-to-play or the suggestion offer, the
// concept banner, the outfit picker panel, the result screens the player run asks for and the
// coin label.
#include <any>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.hpp"
#include "engine/ui/text.hpp"

class SetTutorial;

class UiManager : public eng::Component {
public:
  using EventParams = std::map<std::string, std::any>;
  // Where the level-start event goes: the analytics hook, which sends nothing. Tests put a
  // recorder here to see what reached it.
  using AnalyticsHook = void (*)(std::string_view eventName, const EventParams& params);
  static AnalyticsHook analyticsHook;

  eng::Ref<eng::GameObject> mainMenuUi;
  // Carries the outfit picker (CombineUiController).
  eng::Ref<eng::GameObject> combiSelectorUi;
  eng::Ref<eng::GameObject> completedLevelUi;
  eng::Ref<eng::GameObject> looseLevelUi;
  eng::Ref<eng::GameObject> conceptLevelUi;
  // The collection-suggestion offer (TutorialController).
  eng::Ref<eng::GameObject> tutorial;
  eng::Ref<eng::GameObject> avatarTutorial;
  eng::Ref<eng::GameObject> tapToPlay;
  eng::Ref<eng::Text> textCurrency;
  eng::Ref<SetTutorial> setTutorial;
  // The level end's heart panel and coin fly-in belong to a later layer; the scene wires in their
  // operations (Show of the heart panel, CountCoins of the coin fly-in).
  std::function<void()> heartPanelShow;
  std::function<void(eng::RectTransform& target, int amount)> countCoins;
  std::vector<int> optionPoints;
  int suggestIndex = 0;
  EventParams eventParams;

  static inline eng::Ref<UiManager> instance;

  void awake() override;
  void start() override;
  void onEnable() override;
  void onDisable() override;

  // Tap-to-play below numberLoseShowSuggest losses in a row, the suggestion offer from there on.
  void CheckShowCollection();
  void startToPlay();
  void EnableConceptUi();
  void DisableConceptUi();
  void enableCombiSelectorUi(int kind);
  void disableCombiSelectorUi();
  void completeLevel();
  void looseLevel();
  // Both throw std::logic_error when the scene wired nothing in.
  void ShowEffectCurrency(eng::RectTransform& target, int amount);
  void ShowHeartPanel();
  // The active scene again by its build index, without the loading screen.
  void reloadLevel();
  void nextLevel();
  // Shows the wallet's balance; the arguments are not used.
  void OnCoinUpdate(int newBalance, int change, bool flag);

private:
  eng::Connection coinsConnection_;
};
