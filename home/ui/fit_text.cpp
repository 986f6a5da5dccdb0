/*
 * Steps the font down one size at a time, accepting up to 0.5 of extra width.
 */
#include "home/ui/fit_text.hpp"

void FitOnOneLine(eng::Text& text, int largest, int smallest) {
  for (int size = largest; size > smallest; --size) {
    text.fontSize = size;
    const eng::TextLayout& laid = text.layout();
    if (laid.lines.size() <= 1 && laid.size.x <= laid.area.width + 0.5f) return;
  }
  text.fontSize = smallest;
}
