#include "engine/ui/text.hpp"

#include "engine/ui/canvas.hpp"

namespace eng {

std::vector<TextRun> Text::runs() const {
  TextStyle base{color, float(fontSize), bold, italic};
  return richText ? parseRichText(text, base) : plainRun(text, base);
}

Text::Key Text::key(Rect area, float scale) const {
  return {text, richText, bold, italic, wrap, fontSize, alignment, lineSpacing, scale, color, area};
}

TextLayout Text::layoutIn(Rect area, float scale) const {
  return layoutText(runs(), area, {alignment, lineSpacing, wrap, scale});
}

const TextLayout& Text::layoutInCached(Rect area, float scale) const {
  Key k = key(area, scale);
  if (!placedKey_ || !(*placedKey_ == k)) {
    placed_ = layoutIn(area, scale);
    placedKey_ = std::move(k);
  }
  return placed_;
}

const TextLayout& Text::layout() const {
  Rect area = screenRect();
  float scale = canvasScaleOf(gameObject());
  Key k = key(area, scale);
  if (!cachedKey_ || !(*cachedKey_ == k)) {
    cached_ = layoutIn(area, scale);
    cachedKey_ = std::move(k);
  }
  return cached_;
}

std::optional<LinkHit> Text::linkAt(Vec2 screenPoint) const { return eng::linkAt(layout(), screenPoint); }

// Measured at the pixel sizes the text is drawn at: glyph advances do not scale exactly with the
// size, so a box fitted at another size can be too narrow for the drawn text and wrap it.
Vec2 Text::preferredSize() const {
  const float scale = canvasScaleOf(gameObject());
  TextLayout l = layoutText(runs(), {0, 0, 1e6f, 0}, {TextAnchor::UpperLeft, lineSpacing, false, scale});
  return {l.size.x / scale, l.size.y / scale};
}

}  // namespace eng
