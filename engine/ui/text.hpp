#pragma once
// A text label: rich text (on by default) laid out with word wrap inside its rectangle.
#include <optional>
#include <string>

#include "engine/ui/graphic.hpp"
#include "engine/ui/text_layout.hpp"

namespace eng {

class Text final : public Graphic {
public:
  std::string text;
  bool richText = true;
  int fontSize = 14;  // canvas units
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool bold = false;
  bool italic = false;
  float lineSpacing = 1.f;
  bool wrap = true;  // false: lines run past the right edge

  // The styled runs the text stands for (one plain run when richText is off).
  std::vector<TextRun> runs() const;
  // Laid out in screen pixels inside screenRect() at the canvas scale; cached until an input changes.
  const TextLayout& layout() const;
  // Laid out anywhere (world canvases, measuring).
  TextLayout layoutIn(Rect area, float scale) const;
  // As layoutIn, cached until an input changes: world canvases lay their texts out every frame.
  const TextLayout& layoutInCached(Rect area, float scale) const;
  // The link under a screen point.
  std::optional<LinkHit> linkAt(Vec2 screenPoint) const;
  // Unwrapped size in canvas units.
  Vec2 preferredSize() const;

private:
  struct Key {
    std::string text;
    bool richText, bold, italic, wrap;
    int fontSize;
    TextAnchor alignment;
    float lineSpacing, scale;
    Color color;
    Rect area;
    bool operator==(const Key&) const = default;
  };
  Key key(Rect area, float scale) const;
  mutable std::optional<Key> cachedKey_;
  mutable TextLayout cached_;
  mutable std::optional<Key> placedKey_;
  mutable TextLayout placed_;
};

}  // namespace eng
