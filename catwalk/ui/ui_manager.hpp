#pragma once
// The gameplay scene's screens: the main menu, the concept banner, the outfit picker panel and
// the result screens the player run asks for.
#include <any>
#include <map>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/ui/text.hpp"

class SetTutorial;

class UiManager : public eng::Component {
public:
  eng::Ref<eng::GameObject> mainMenuUi;
  // Carries the outfit picker (CombineUiController).
  eng::Ref<eng::GameObject> combiSelectorUi;
  eng::Ref<eng::GameObject> completedLevelUi;
  eng::Ref<eng::GameObject> looseLevelUi;
  eng::Ref<eng::GameObject> conceptLevelUi;
  eng::Ref<eng::GameObject> tutorial;
  eng::Ref<eng::GameObject> avatarTutorial;
  eng::Ref<eng::GameObject> tapToPlay;
  eng::Ref<eng::Text> textCurrency;
  eng::Ref<SetTutorial> setTutorial;
  std::vector<int> optionPoints;
  int suggestIndex = 0;
  std::map<std::string, std::any> eventParams;

  static inline eng::Ref<UiManager> instance;

  void awake() override;

  void startToPlay();
  void EnableConceptUi();
  void DisableConceptUi();
  void enableCombiSelectorUi(int kind);
  void disableCombiSelectorUi();
  void completeLevel();
  void looseLevel();
};
