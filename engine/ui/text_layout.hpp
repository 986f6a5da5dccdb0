#pragma once
// Lays styled runs out inside a rectangle: word wrap, line spacing and one of nine alignments.
// Coordinates are whatever the rectangle is given in (screen pixels for overlay canvases), y up.
// Fonts are DejaVu Sans (regular and bold; italic is slanted by the font engine), cached per
// pixel size, a bounded number at a time. Without the font files the layout falls back to fixed
// metrics and logs once.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/math.hpp"
#include "engine/ui/rich_text.hpp"

struct _TTF_Font;

namespace eng {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};
// 0, 0.5 or 1: where leftover space goes (x from the left, y from the top).
float horizontalFraction(TextAnchor a);
float verticalFraction(TextAnchor a);

struct LayoutOptions {
  TextAnchor alignment = TextAnchor::UpperLeft;
  float lineSpacing = 1.f;  // multiple of the font's line advance
  bool wrap = true;         // false: lines run past the right edge
  float scale = 1.f;        // run sizes times this give pixel sizes
};

// One piece of text on one line, in one style. To draw it, render `text` with
// FontCache::font(pixelSize, bold, italic) so that its top-left corner is at
// (box.x, box.y + box.height) — y up — in `color`.
struct PlacedRun {
  std::string text;
  Rect box;            // lower-left origin, y up; height is the font's height
  float baseline = 0;  // y of the baseline
  int line = 0;
  int pixelSize = 0;
  Color color = Color::white();
  bool bold = false;
  bool italic = false;
  std::string link;
  int linkIndex = -1;
};

struct TextLine {
  int firstRun = 0, runCount = 0;
  float top = 0, baseline = 0, height = 0, width = 0;
};

struct TextLayout {
  std::vector<PlacedRun> runs;  // reading order
  std::vector<TextLine> lines;
  Rect area;  // the rectangle laid out into
  Vec2 size;  // widest line and total height
};

struct LinkHit {
  int index = -1;
  std::string id;
  friend bool operator==(const LinkHit&, const LinkHit&) = default;
};

TextLayout layoutText(const std::vector<TextRun>& runs, Rect area, const LayoutOptions& options = {});
// The link whose glyph box holds the point, if any.
std::optional<LinkHit> linkAt(const TextLayout& layout, Vec2 point);

struct FontMetrics {
  int height = 0, ascent = 0, lineSkip = 0;
};

// Process-wide, main thread only.
class FontCache {
public:
  static FontCache& instance();
  ~FontCache();
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  // At most this many fonts are open; the least recently used is closed to open another. Room
  // for every size the ranking ladder's labels take at once, or its build reopens fonts by the
  // hundred.
  static constexpr std::size_t kMaxOpenFonts = 128;

  // Null when the font could not be opened (metrics then come from the fallback). Valid until
  // the next call: that one may close it.
  _TTF_Font* font(int pixelSize, bool bold, bool italic);
  FontMetrics metrics(int pixelSize, bool bold, bool italic);
  float width(std::string_view utf8, int pixelSize, bool bold, bool italic);
  void setFontFiles(std::string regular, std::string bold);
  std::size_t openCount() const { return fonts_.size(); }
  bool available();  // the regular font opens

private:
  FontCache();
  bool init();
  std::string regular_, bold_;
  struct Open {
    _TTF_Font* font = nullptr;
    std::uint64_t lastUse = 0;
  };
  std::map<std::tuple<int, bool, bool>, Open> fonts_;
  std::uint64_t uses_ = 0;
  std::map<std::string, bool> warned_;
  // Measured widths by size, style and text; bounded, emptied when full.
  static constexpr std::size_t kMaxWidths = 4096;
  std::unordered_map<std::string, float> widths_;
  int initState_ = 0;  // 0 not tried, 1 ready, -1 failed
};

inline FontCache& fonts() { return FontCache::instance(); }

// Whole code points: the byte length of the first `count` of them.
std::size_t utf8Prefix(std::string_view s, std::size_t count);
std::size_t utf8Length(std::string_view s);

}  // namespace eng
