/*
 * The first overlay to awake claims the static instance and survives scene changes; Log writes
 * through that instance.
 */
#include "core/debug/devlogger.hpp"

#include <string>

eng::Ref<Devlogger> Devlogger::instance;

namespace {
const bool kResetRegistered = (eng::registerStaticReset([] { Devlogger::instance = nullptr; }), true);
}  // namespace

void Devlogger::awake() {
  if (instance && instance.get() != this) {
    eng::current().destroyImmediate(gameObject());
    // Leaves before the assignment below, so the copy never replaces the live instance.
    return;
  }
  instance = this;
  eng::current().dontDestroyOnLoad(gameObject());
}

void Devlogger::ToggleLogger() {
  eng::GameObject& shown = msg->gameObject();
  shown.setActive(!shown.activeSelf());
  // Read after the flip, so the caption offers the opposite action.
  buttonText->text = shown.activeSelf() ? "Close Log" : "Open Log";
}

void Devlogger::Log(std::string_view message, bool /*flag*/) { instance->msg->text = std::string(message); }
