#include "home/ui/check_network_panel.hpp"

#include "core/player_data.hpp"

void CheckNetworkPanel::awake() {
  btnRefresh->onClick.add([self = eng::Ref<CheckNetworkPanel>(this)] { self->OnClickRefresh(); });
}

void CheckNetworkPanel::OnClickRefresh() {
  // The check is the panel's own routine: hiding the panel ends the checks still waiting.
  startRoutine(PlayerData::CheckInternetConnection([self = eng::Ref<CheckNetworkPanel>(this)](bool online) {
    if (online && self) self->gameObject().setActive(false);
  }));
}
