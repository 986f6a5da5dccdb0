#pragma once
// The collection-suggestion offer: a rewarded ad buys suggestion mode for this level, or the player
// declines and starts from the main menu's tap input.
#include "engine/engine.hpp"
#include "engine/ui/button.hpp"

class TutorialController : public eng::Component {
public:
  eng::Ref<eng::Button> btnNoThank;
  eng::Ref<eng::Button> btnUseCollection;

  void awake() override;

  // A refused ad leaves the offer up; the ad bridge shows its own message.
  void OnClickUseCollection();
  void OnClickNoThanks();
};
