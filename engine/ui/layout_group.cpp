/*
 * Positions child rectangles in rows, columns or grids, and resizes an object to what its group or
 * text prefers. Each arrange measures the children, aligns the whole block in the area inside the
 * padding, then hands top-left offsets to place. Those offsets grow rightwards and downwards.
 * ContentSizeFitter reads the same preferredSize that the row and column groups use for alignment.
 */
#include "engine/ui/layout_group.hpp"

#include <algorithm>
#include <cmath>

#include "engine/ui/text.hpp"

namespace eng {

RectTransform* LayoutGroup::self() const { return dynamic_cast<RectTransform*>(&transform()); }

// Keeps the order of the transform's children, which becomes the layout order. Inactive and dying
// children take up no space.
std::vector<RectTransform*> LayoutGroup::layoutChildren() const {
  std::vector<RectTransform*> out;
  for (Transform* t : transform().children()) {
    auto* r = dynamic_cast<RectTransform*>(t);
    if (r && r->gameObject().activeSelf() && !r->dying()) out.push_back(r);
  }
  return out;
}

void LayoutGroup::place(RectTransform& child, float x, float y, Vec2 size) {
  child.anchorMin = child.anchorMax = {0, 1};
  child.sizeDelta = size;
  // The anchored position locates the pivot, and y points up from the top anchor, hence the minus.
  // A 100 by 40 child with a centred pivot at x 10, y 20 gets (60, -40).
  child.anchoredPosition = {x + size.x * child.pivot.x, -(y + size.y * (1 - child.pivot.y))};
}

// ---- horizontal and vertical -------------------------------------------------------------

Vec2 HorizontalLayoutGroup::preferredSize() const {
  auto kids = layoutChildren();
  float w = 0, h = 0;
  for (auto* k : kids) {
    Vec2 s = k->size();
    w += s.x;
    h = std::max(h, s.y);
  }
  // Gaps lie only between children; with none, the unsigned size() - 1 would wrap to a huge
  // number.
  if (!kids.empty()) w += spacing * float(kids.size() - 1);
  return {padding.left + w + padding.right, padding.top + h + padding.bottom};
}

void HorizontalLayoutGroup::arrange() {
  RectTransform* me = self();
  if (!me) return;
  Vec2 area = me->size();
  float innerW = area.x - padding.left - padding.right;
  float innerH = area.y - padding.top - padding.bottom;
  auto kids = layoutChildren();
  Vec2 want = preferredSize();
  // Only the free width is shared out by the alignment. With 300 inside, a 200-wide row and a
  // fraction of 0.5, the row starts 50 past the left padding.
  float x = padding.left + (innerW - (want.x - padding.left - padding.right)) * horizontalFraction(childAlignment);
  for (auto* k : kids) {
    Vec2 s = k->size();
    if (controlChildHeight) s.y = innerH;
    // Across the row each child is aligned on its own, so a stretched child has no free height and
    // starts at the top padding.
    float y = padding.top + (innerH - s.y) * verticalFraction(childAlignment);
    place(*k, x, y, s);
    x += s.x + spacing;
  }
}

Vec2 VerticalLayoutGroup::preferredSize() const {
  auto kids = layoutChildren();
  float w = 0, h = 0;
  for (auto* k : kids) {
    Vec2 s = k->size();
    h += s.y;
    w = std::max(w, s.x);
  }
  if (!kids.empty()) h += spacing * float(kids.size() - 1);
  return {padding.left + w + padding.right, padding.top + h + padding.bottom};
}

void VerticalLayoutGroup::arrange() {
  RectTransform* me = self();
  if (!me) return;
  Vec2 area = me->size();
  float innerW = area.x - padding.left - padding.right;
  float innerH = area.y - padding.top - padding.bottom;
  auto kids = layoutChildren();
  Vec2 want = preferredSize();
  // The column moves as one block along y, while x is worked out per child below.
  float y = padding.top + (innerH - (want.y - padding.top - padding.bottom)) * verticalFraction(childAlignment);
  for (auto* k : kids) {
    Vec2 s = k->size();
    if (controlChildWidth) s.x = innerW;
    float x = padding.left + (innerW - s.x) * horizontalFraction(childAlignment);
    place(*k, x, y, s);
    y += s.y + spacing;
  }
}

// ---- grid ---------------------------------------------------------------------------------

int GridLayoutGroup::columns(int n) const {
  // At least one column comes back on every path, because callers divide by the result.
  if (n <= 0) return 1;
  switch (constraint) {
    case Constraint::FixedColumnCount: return std::max(1, constraintCount);
    case Constraint::FixedRowCount: {
      int rows = std::max(1, constraintCount);
      // Rounds up so the rows suffice: 7 children in 3 rows need (7 + 2) / 3 = 3 columns.
      return std::max(1, (n + rows - 1) / rows);
    }
    case Constraint::Flexible: break;
  }
  RectTransform* me = self();
  float inner = me ? me->size().x - padding.left - padding.right : cellSize.x;
  float step = cellSize.x + spacing.x;
  // The last column needs no gap after it, so one spacing is added before dividing: 320 inside
  // with cells of 100 and gaps of 10 gives 330 / 110 = 3. The small extra keeps rounding from
  // losing a column that fits exactly. A step of zero or less puts all children in one row.
  int fit = step > 0 ? int(std::floor((inner + spacing.x + 1e-3f) / step)) : n;
  return std::max(1, fit);
}

Vec2 GridLayoutGroup::preferredSize() const {
  int n = int(layoutChildren().size());
  // Unfilled columns add no width. An empty grid still counts one column but no rows.
  int cols = std::min(columns(n), std::max(n, 1));
  int rows = n > 0 ? (n + cols - 1) / cols : 0;
  float w = float(cols) * cellSize.x + float(std::max(cols - 1, 0)) * spacing.x;
  float h = float(rows) * cellSize.y + float(std::max(rows - 1, 0)) * spacing.y;
  return {padding.left + w + padding.right, padding.top + h + padding.bottom};
}

void GridLayoutGroup::arrange() {
  RectTransform* me = self();
  if (!me) return;
  auto kids = layoutChildren();
  int n = int(kids.size());
  if (n == 0) return;
  int cols = columns(n);
  // A grid with fewer children than columns is aligned by the cells it really fills.
  int used = std::min(cols, n);
  int rows = (n + cols - 1) / cols;
  Vec2 area = me->size();
  float innerW = area.x - padding.left - padding.right;
  float innerH = area.y - padding.top - padding.bottom;
  float blockW = float(used) * cellSize.x + float(used - 1) * spacing.x;
  float blockH = float(rows) * cellSize.y + float(rows - 1) * spacing.y;
  float x0 = padding.left + (innerW - blockW) * horizontalFraction(childAlignment);
  float y0 = padding.top + (innerH - blockH) * verticalFraction(childAlignment);
  for (int i = 0; i < n; ++i) {
    int col = i % cols, row = i / cols;
    place(*kids[std::size_t(i)], x0 + float(col) * (cellSize.x + spacing.x), y0 + float(row) * (cellSize.y + spacing.y),
          cellSize);
  }
}

// ---- fitter -------------------------------------------------------------------------------

void ContentSizeFitter::fit() {
  auto* me = dynamic_cast<RectTransform*>(&transform());
  if (!me) return;
  Vec2 want;
  // An enabled group takes precedence over a text on the same object; with neither, the size stays
  // untouched.
  if (auto* g = gameObject().getComponent<LayoutGroup>(); g && g->enabled()) {
    want = g->preferredSize();
  } else if (auto* t = gameObject().getComponent<Text>(); t && t->enabled()) {
    want = t->preferredSize();
  } else {
    return;
  }
  // Starting from the current size leaves an unconstrained axis as it is.
  Vec2 now = me->size();
  if (horizontalFit == Fit::PreferredSize) now.x = want.x;
  if (verticalFit == Fit::PreferredSize) now.y = want.y;
  me->setSizeWithCurrentAnchors(now);
}

}  // namespace eng
