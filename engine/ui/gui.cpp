/*
 * Answers immediate-mode GUI calls from one frame's stored input. beginFrame replaces that input
 * and empties the item list; button and label then append through add, so items stay in call
 * order.
 */
#include "engine/ui/gui.hpp"

namespace eng {

void Gui::beginFrame(Vec2 screenSize, std::vector<GuiTap> taps, Vec2 pointer, bool held, Vec2 pressStart) {
  screen_ = screenSize;
  taps_ = std::move(taps);
  pointer_ = pointer;
  held_ = held;
  pressStart_ = pressStart;
  items_.clear();
}

// The returned reference lasts only until the next add, since push_back may move the items.
GuiItem& Gui::add(GuiItem::Kind kind, Rect r, std::string_view text, const GuiStyle& style) {
  GuiItem item;
  item.kind = kind;
  item.rect = r;
  item.text = std::string(text);
  item.style = style;
  item.hovered = r.contains(pointer_);
  item.layout = layoutText(plainRun(text, {style.textColor, float(style.fontSize)}), r, {style.alignment});
  items_.push_back(std::move(item));
  return items_.back();
}

bool Gui::button(Rect r, std::string_view text, const GuiStyle& style) {
  GuiItem& item = add(GuiItem::Kind::Button, r, text, style);
  // Dragging in from outside never shows as pressed.
  item.pressed = held_ && item.hovered && r.contains(pressStart_);
  for (auto& t : taps_) {
    if (r.contains(t.down) && r.contains(t.up)) return true;
  }
  return false;
}

void Gui::label(Rect r, std::string_view text, const GuiStyle& style) { add(GuiItem::Kind::Label, r, text, style); }

// On a 600-high screen, y 10 and height 40 give 550.
Rect Gui::fromTop(Rect r) const { return {r.x, screen_.y - r.y - r.height, r.width, r.height}; }

}  // namespace eng
