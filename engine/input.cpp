/*
 * Collects key, pointer and text events as they arrive and turns them into one frame's input when
 * run() gets the PlatformEvents phase. Until then presses, text and pointer actions wait in
 * pending members, while keyHeld() changes at once.
 */
#include "engine/input.hpp"

#include <algorithm>

namespace eng {

bool Input::keyDown(Key k) const { return std::find(down_.begin(), down_.end(), k) != down_.end(); }
bool Input::keyHeld(Key k) const { return std::find(held_keys_.begin(), held_keys_.end(), k) != held_keys_.end(); }

float Input::axis(std::string_view name) const {
  if (name == "Mouse X") return delta_.x * 0.1f;
  if (name == "Mouse Y") return delta_.y * 0.1f;
  return 0.f;
}

// A repeat while the key is held is ignored. A press released before the frame still shows in
// keyDown().
void Input::pressKey(Key k) {
  if (!keyHeld(k)) {
    pendingDown_.push_back(k);
    held_keys_.push_back(k);
  }
}

void Input::releaseKey(Key k) { std::erase(held_keys_, k); }

void Input::pointerDown(Vec2 p) {
  pendingActions_.push_back({PointerAction::Kind::Down, p});
  pendingPointer_ = p;
}
void Input::pointerMove(Vec2 p) {
  pendingActions_.push_back({PointerAction::Kind::Move, p});
  pendingPointer_ = p;
}
void Input::pointerUp(Vec2 p) {
  pendingActions_.push_back({PointerAction::Kind::Up, p});
  pendingPointer_ = p;
}

void Input::run(Phase p) {
  if (p != Phase::PlatformEvents) return;
  // Everything fed since the last frame becomes this frame's input.
  down_ = std::move(pendingDown_);
  pendingDown_.clear();
  actions_ = std::move(pendingActions_);
  pendingActions_.clear();
  text_ = std::move(pendingText_);
  pendingText_.clear();
  Vec2 before = pointer_;
  for (auto& a : actions_) {
    if (a.kind == PointerAction::Kind::Down) {
      held_ = true;
      before = a.position;  // a new touch does not jump
    } else if (a.kind == PointerAction::Kind::Up) {
      held_ = false;
    }
  }
  pointer_ = actions_.empty() ? pointer_ : pendingPointer_;
  // The frame of a release still reports its movement. A touch at x 100 that moves to 110 gives
  // 10, wherever the pointer was before.
  delta_ = held_ || !actions_.empty() ? pointer_ - before : Vec2{};
}

}  // namespace eng
