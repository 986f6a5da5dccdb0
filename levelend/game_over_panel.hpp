#pragma once
// The level-failed panel: a replay of the same level for a rewarded ad, and after 3 s a No-thanks
// button back home (with an interstitial from levelStartShowInter on). N on a keyboard replays.
#include "engine/engine.hpp"
#include "engine/ui/button.hpp"

class GameOverPanel : public eng::Component {
public:
  // Set in the editor; btnNoThank is hidden in the template.
  eng::Ref<eng::Button> btnReplay;
  eng::Ref<eng::Button> btnNoThank;

  void awake() override;
  void onEnable() override;
  void update() override;

  void OnReplay();
  void OnNoThank();
  void Show(bool hideReplay);

private:
  eng::Routine ShowNoThanks();
};
