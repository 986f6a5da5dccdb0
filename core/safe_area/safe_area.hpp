#pragma once
// Keeps a UI panel's content out of notches, rounded corners and system bars: either the panel
// is stretched over the screen's safe area, or (scrolling content) its children are moved down
// once by the top inset.
#include "engine/engine.hpp"
#include "engine/ui/canvas.hpp"

class SafeArea : public eng::Component {
public:
  // false: fit the panel to the safe area; true: shift the panel's children down once.
  bool isScrollingContent = false;
  eng::Ref<eng::RectTransform> safeAreaPanel;  // found at creation
  eng::Ref<eng::Canvas> parentCanvas;          // found at creation: nearest canvas from the panel up
  bool isContentShifted = false;
  eng::Rect lastSafeArea{};  // screen pixels

  void awake() override;
  void onRectSizeChanged() override;

  // The screen's current safe area in pixels.
  eng::Rect GetSafeArea() const;
  void UpdateSizeToSafeArea(eng::Rect safeArea);
  // The top inset in the reference units of the nearest canvas scaler from the transform up.
  // Throws std::runtime_error when there is no scaler.
  static float GetTopDistance(const eng::Transform& transform);

private:
  void Refresh();
};
