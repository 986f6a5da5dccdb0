#pragma once
// Immediate-mode GUI for onGui(Gui&) hooks: each call both draws and answers this frame.
// Rectangles are screen pixels with the origin at the lower-left corner, like everything else
// on screen; fromTop() converts a rectangle measured from the top-left corner.
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.hpp"
#include "engine/ui/text_layout.hpp"

namespace eng {

struct GuiStyle {
  TextAnchor alignment = TextAnchor::MiddleCenter;
  int fontSize = 14;  // pixels
  Color textColor = Color::white();
};

// What the renderer draws for one call, in call order.
struct GuiItem {
  enum class Kind { Label, Button } kind = Kind::Label;
  Rect rect;
  std::string text;
  GuiStyle style;
  bool hovered = false;  // the pointer is over it
  bool pressed = false;  // held down over it
  TextLayout layout;     // the text laid out in rect (plain text, no markup)
};

// A finished tap of this frame: where the pointer went down and where it came up.
struct GuiTap {
  Vec2 down, up;
};

class Gui {
public:
  // True when a tap of this frame went down and up inside the rectangle.
  bool button(Rect screenRect, std::string_view text, const GuiStyle& style = {});
  void label(Rect screenRect, std::string_view text, const GuiStyle& style = {});
  Rect fromTop(Rect topLeftRect) const;
  Vec2 screenSize() const { return screen_; }

  const std::vector<GuiItem>& items() const { return items_; }
  // Set by the UI system before the onGui hooks run.
  void beginFrame(Vec2 screenSize, std::vector<GuiTap> taps, Vec2 pointer, bool held, Vec2 pressStart);

private:
  GuiItem& add(GuiItem::Kind kind, Rect r, std::string_view text, const GuiStyle& style);
  Vec2 screen_{};
  std::vector<GuiTap> taps_;
  Vec2 pointer_{}, pressStart_{};
  bool held_ = false;
  std::vector<GuiItem> items_;
};

}  // namespace eng
