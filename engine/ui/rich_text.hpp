#pragma once
// Rich-text markup: <b>, <i>, <color=#RRGGBB[AA]> or <color=name>, <size=N>, <link="id">, the
// matching closing tags, and <noparse>…</noparse>. Anything else is shown as written.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.hpp"

namespace eng {

struct TextStyle {
  Color color = Color::white();
  float size = 14;  // canvas units
  bool bold = false;
  bool italic = false;
};

// A stretch of text with one style, as the renderer draws it.
struct TextRun {
  std::string text;
  Color color = Color::white();
  float size = 14;
  bool bold = false;
  bool italic = false;
  std::string link;    // id of the enclosing <link>, empty outside links
  int linkIndex = -1;  // which link of the text (0, 1, …), -1 outside links
  friend bool operator==(const TextRun&, const TextRun&) = default;
};

std::vector<TextRun> parseRichText(std::string_view markup, const TextStyle& base = {});
// The whole text as one run, no markup interpreted.
std::vector<TextRun> plainRun(std::string_view text, const TextStyle& base = {});
// Text that shows literally inside rich text (a player's name containing "<b>").
std::string escapeRichText(std::string_view text);
// The visible characters of marked-up text.
std::string stripRichText(std::string_view markup);
// "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a colour name ("red", "lime", …).
std::optional<Color> parseColor(std::string_view value);

}  // namespace eng
