#pragma once
// Keeps a world-space text that pops up in front of the camera wholly on screen: it moves in
// from the edge it would cross, and shrinks when the screen is narrower than the text.
#include "engine/engine.hpp"
#include "engine/ui/text.hpp"

class KeepInView : public eng::Component {
public:
  eng::Ref<eng::Text> label;  // on a world canvas under this object
  float margin = 12;          // screen pixels kept free at each edge

  void awake() override;
  // Shown in the middle of a frame it is placed at once, not a frame late.
  void onEnable() override { place(); }
  void lateUpdate() override { place(); }

private:
  void place();
  eng::Vec3 homePosition_{}, homeScale_{1, 1, 1};
};

// The screen pixels (lower-left origin) the label's text covers as the main camera sees it now;
// empty when there is no camera or the text is behind it.
std::optional<eng::Rect> textScreenRect(const eng::Text& label);
