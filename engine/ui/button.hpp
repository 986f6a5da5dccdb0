#pragma once
// A tappable control: raises onClick for a tap that goes down and up over it.
#include <cstdint>

#include "engine/engine.hpp"
#include "engine/event.hpp"

namespace eng {

class Button final : public Component {
public:
  Event<void()> onClick;
  bool interactable = true;

  // Its own flag and every enclosing CanvasGroup's.
  bool isInteractable() const;
  // Raises onClick when interactable; the UI dispatch calls it for a tap.
  void onPointerClick(const PointerEvent& event) override;
  // Taps that raised onClick, counted before the listeners run.
  std::uint64_t clickCount() const { return clicks_; }

private:
  std::uint64_t clicks_ = 0;
};

// Whether every enabled CanvasGroup from the object up lets controls work.
bool groupsInteractable(const GameObject& object);

}  // namespace eng
