#pragma once
// Automatic layout, run every frame before drawing. Groups place their active UI children
// (setting each child's anchors to the group's top-left corner); a ContentSizeFitter sizes
// its object to the preferred size of its group or text.
#include <vector>

#include "engine/engine.hpp"
#include "engine/ui/text_layout.hpp"

namespace eng {

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Component {
public:
  Padding padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  virtual void arrange() {}
  // Canvas units, padding included.
  virtual Vec2 preferredSize() const { return {}; }

protected:
  std::vector<RectTransform*> layoutChildren() const;
  RectTransform* self() const;
  // Places a child's rectangle with its top-left corner at (x, y) below the group's top-left.
  static void place(RectTransform& child, float x, float y, Vec2 size);
};

class HorizontalLayoutGroup : public LayoutGroup {
public:
  float spacing = 0;
  bool controlChildHeight = false;  // stretch children to the inner height
  void arrange() override;
  Vec2 preferredSize() const override;
};

class VerticalLayoutGroup : public LayoutGroup {
public:
  float spacing = 0;
  bool controlChildWidth = false;  // stretch children to the inner width
  void arrange() override;
  Vec2 preferredSize() const override;
};

// Fills rows left to right, top to bottom.
class GridLayoutGroup : public LayoutGroup {
public:
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
  Vec2 cellSize{100, 100};
  Vec2 spacing{};
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;
  void arrange() override;
  Vec2 preferredSize() const override;
  int columns(int childCount) const;
};

class ContentSizeFitter final : public Component {
public:
  enum class Fit { Unconstrained, PreferredSize };
  Fit horizontalFit = Fit::Unconstrained;
  Fit verticalFit = Fit::Unconstrained;
  void fit();
};

}  // namespace eng
