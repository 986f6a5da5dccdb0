#pragma once
// Drags move the content inside the viewport, kept within bounds: content larger than the
// viewport always covers it; content smaller than it does not move along that axis.
#include "engine/engine.hpp"
#include "engine/event.hpp"

namespace eng {

class ScrollRect final : public Component {
public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // its own rectangle when empty
  bool horizontal = true;
  bool vertical = true;
  Event<void(Vec2)> onValueChanged;  // normalized position

  void onDrag(const PointerEvent& event) override;
  // Moves the content by canvas units, then clamps.
  void scrollBy(Vec2 canvasDelta);
  void clampContent();
  // 0..1 per axis: x 0 = left edge shown, y 0 = bottom edge shown (1 = top).
  Vec2 normalizedPosition() const;
  void setNormalizedPosition(Vec2 p);

private:
  RectTransform* viewRect() const;
};

}  // namespace eng
