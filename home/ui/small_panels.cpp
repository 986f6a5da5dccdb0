/*
 * Wires the notice's close button and keeps one overlay registered as the instance.
 */
#include "home/ui/small_panels.hpp"

namespace {
[[maybe_unused]] const bool kResetRegistered =
    (eng::registerStaticReset([] { OverlayPanel::instance = nullptr; }), true);
}  // namespace

void NotifyPanel::start() {
  eng::Ref<NotifyPanel> self(this);
  btnClose->onClick.add([self] { self->OnClose(); });
}

void NotifyPanel::Show() { content->setActive(true); }

void NotifyPanel::OnClose() { content->setActive(false); }

void OverlayPanel::awake() {
  // The comparison with this keeps an overlay that is already registered from destroying itself.
  if (instance && instance.get() != this) eng::current().destroy(*instance);
  instance = this;
  gameObject().setActive(false);
}
