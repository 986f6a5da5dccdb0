#pragma once
// Pointer, keyboard and text input gathered by the platform for one frame.
// Pointer positions are in screen pixels with the origin at the lower-left corner.
#include <string>
#include <vector>

#include "engine/engine.hpp"

namespace eng {

enum class Key { None, N, Escape, Space, Return, Backspace, Left, Right, Up, Down, F1, F2, F12 };

struct PointerAction {
  enum class Kind { Down, Move, Up } kind;
  Vec2 position;
};

class Input final : public Subsystem {
public:
  explicit Input(Engine&) {}

  // Queries for game code (fixed for the frame).
  bool keyDown(Key k) const;         // went down this frame
  bool keyHeld(Key k) const;
  Vec2 pointerPosition() const { return pointer_; }
  bool pointerHeld() const { return held_; }
  // "Mouse X" / "Mouse Y": pointer movement this frame, in pixels times 0.1 (a tenth of a pixel per unit).
  float axis(std::string_view name) const;
  const std::string& textThisFrame() const { return text_; }
  // Pointer actions of this frame, in order, for UI dispatch.
  const std::vector<PointerAction>& pointerActions() const { return actions_; }

  // Fed by the platform (or a test) before the frame's UI step.
  void pressKey(Key k);
  void releaseKey(Key k);
  void pointerDown(Vec2 p);
  void pointerMove(Vec2 p);
  void pointerUp(Vec2 p);
  void typeText(const std::string& utf8) { pendingText_ += utf8; }
  // This frame's key presses and text were taken by a modal canvas: nobody else reads them.
  void dropKeysAndText() {
    down_.clear();
    text_.clear();
  }

  void run(Phase p) override;

private:
  std::vector<Key> pendingDown_, down_, held_keys_;
  std::vector<PointerAction> pendingActions_, actions_;
  std::string pendingText_, text_;
  Vec2 pointer_{}, framePointerStart_{}, pendingPointer_{};
  bool held_ = false;
  Vec2 delta_{};
};

inline Input& input() { return current().subsystem<Input>(); }

}  // namespace eng
