#pragma once
// The home screen's no-network panel: Refresh runs the connectivity check again, and the panel
// closes as soon as a check reports the connection. No sound, haptic or message.
#include "engine/engine.hpp"
#include "engine/ui/button.hpp"

class CheckNetworkPanel : public eng::Component {
public:
  // Set in the editor.
  eng::Ref<eng::Button> btnRefresh;

  void awake() override;
  void OnClickRefresh();
};
