/*
 * Breaks styled runs into lines, places each piece inside a rectangle, and keeps the fonts and
 * widths this needs. layoutText gives the runs to Builder, which cuts them into words, spaces and
 * newlines and wraps them by width; layoutText then merges each line's pieces per run, measures
 * them again and places them from the top line down. Widths and heights come from the shared
 * FontCache, which opens fonts on demand and answers with fixed proportions when one cannot be
 * opened.
 */
#include "engine/ui/text_layout.hpp"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/log.hpp"

namespace eng {

namespace {

constexpr const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr float kFit = 0.01f;  // rounding slack when deciding whether a word fits

// At least 1, however small the scale: 14 at 1.5 gives 21, 14 at 0.01 gives 1.
int pixelSizeOf(float size, float scale) { return std::max(1, int(std::lround(size * scale))); }

// A piece never crosses runs, so a word whose style changes midway is several Word pieces in a
// row; build() treats them as one word and does not wrap between them.
struct Piece {
  enum class Kind { Word, Space, Newline } kind;
  int run;
  std::string text;
  float width = 0;
};

struct Seg {
  int run;
  std::string text;
  float width;
};

struct LineBuild {
  std::vector<Seg> segs;
  float width = 0;
  int styleRun = 0;  // metrics of an empty line
};

// Holds references to the runs and options, so both must outlive it. build() moves the lines out
// and is meant for one call; measure() stays usable afterwards.
class Builder {
public:
  Builder(const std::vector<TextRun>& runs, const LayoutOptions& o, float maxWidth)
      : runs_(runs), opt_(o), maxW_(maxWidth) {}

  // Greedy wrap: spaces wait in pending_ until the next word shows whether they stay on the line.
  // With a limit of 100, a line at 60, a space of 5 and a word of 40 make 105, so the line ends,
  // the space is dropped and the word starts the next line.
  std::vector<LineBuild> build() {
    auto pieces = tokenize();
    if (pieces.empty()) return {};
    bool lastWasNewline = false;
    for (std::size_t i = 0; i < pieces.size();) {
      Piece& p = pieces[i];
      lastWasNewline = p.kind == Piece::Kind::Newline;
      if (p.kind == Piece::Kind::Newline) {
        pending_.clear();
        // An empty line takes its height from the run holding its newline. finish() resets
        // styleRun, so it is set again below for the line that follows.
        if (cur_.segs.empty()) cur_.styleRun = p.run;
        finish();
        cur_.styleRun = p.run;
        ++i;
        continue;
      }
      if (p.kind == Piece::Kind::Space) {
        pending_.push_back({p.run, p.text, p.width});
        ++i;
        continue;
      }
      std::size_t j = i;
      float w = 0;
      while (j < pieces.size() && pieces[j].kind == Piece::Kind::Word) w += pieces[j++].width;
      float spaces = 0;
      for (auto& s : pending_) spaces += s.width;
      if (opt_.wrap && !cur_.segs.empty() && cur_.width + spaces + w > maxW_ + kFit) {
        finish();  // spaces at a wrap point are dropped
      } else {
        for (auto& s : pending_) cur_.segs.push_back(s);
        cur_.width += spaces;
      }
      pending_.clear();
      if (opt_.wrap && w > maxW_ - cur_.width + kFit) {
        for (std::size_t k = i; k < j; ++k) breakWord(pieces[k]);
      } else {
        for (std::size_t k = i; k < j; ++k) {
          cur_.segs.push_back({pieces[k].run, pieces[k].text, pieces[k].width});
          cur_.width += pieces[k].width;
        }
      }
      i = j;
    }
    // Text ending in a newline gets one more, empty line: "a\n" gives two. Spaces still pending
    // here are dropped.
    if (!cur_.segs.empty() || lastWasNewline) finish();
    return std::move(lines_);
  }

  float measure(int run, std::string_view text) const {
    const TextRun& r = runs_[std::size_t(run)];
    return fonts().width(text, pixelSizeOf(r.size, opt_.scale), r.bold, r.italic);
  }

private:
  // Comparing single bytes is enough for UTF-8, since the bytes of multi-byte characters never
  // equal these ASCII separators. Carriage returns are skipped, so \r\n counts as one break.
  std::vector<Piece> tokenize() const {
    std::vector<Piece> out;
    for (int r = 0; r < int(runs_.size()); ++r) {
      const std::string& t = runs_[std::size_t(r)].text;
      std::size_t i = 0;
      while (i < t.size()) {
        char c = t[i];
        if (c == '\n') {
          out.push_back({Piece::Kind::Newline, r, {}});
          ++i;
        } else if (c == '\r') {
          ++i;
        } else if (c == ' ' || c == '\t') {
          std::size_t j = i;
          while (j < t.size() && (t[j] == ' ' || t[j] == '\t')) ++j;
          out.push_back({Piece::Kind::Space, r, std::string(t, i, j - i)});
          i = j;
        } else {
          std::size_t j = i;
          while (j < t.size() && t[j] != '\n' && t[j] != '\r' && t[j] != ' ' && t[j] != '\t') ++j;
          out.push_back({Piece::Kind::Word, r, std::string(t, i, j - i)});
          i = j;
        }
      }
    }
    for (auto& p : out) {
      if (p.kind != Piece::Kind::Newline) p.width = measure(p.run, p.text);
    }
    return out;
  }

  // A word wider than the line: split between code points, at least one per line.
  void breakWord(const Piece& p) {
    std::string_view t = p.text;
    std::size_t start = 0;
    while (start < t.size()) {
      std::size_t end = start;
      float fit = 0;
      while (end < t.size()) {
        std::size_t next = end + utf8Prefix(t.substr(end), 1);
        float w = measure(p.run, t.substr(start, next - start));
        // An empty line accepts one code point however narrow the limit; otherwise the loop would
        // never end.
        bool forced = end == start && cur_.segs.empty();
        if (cur_.width + w > maxW_ + kFit && !forced) break;
        end = next;
        fit = w;
      }
      if (end == start) {
        finish();
        continue;
      }
      cur_.segs.push_back({p.run, std::string(t.substr(start, end - start)), fit});
      cur_.width += fit;
      start = end;
      // The last part leaves its line open so that what follows the word continues there: at 10
      // per letter and a limit of 30, "abcdefg" gives "abc", "def" and an open "g".
      if (start < t.size()) finish();
    }
  }

  void finish() {
    lines_.push_back(std::move(cur_));
    cur_ = {};
  }

  const std::vector<TextRun>& runs_;
  const LayoutOptions& opt_;
  float maxW_;
  LineBuild cur_;
  std::vector<Seg> pending_;
  std::vector<LineBuild> lines_;
};

}  // namespace

float horizontalFraction(TextAnchor a) {
  switch (a) {
    case TextAnchor::UpperCenter:
    case TextAnchor::MiddleCenter:
    case TextAnchor::LowerCenter: return 0.5f;
    case TextAnchor::UpperRight:
    case TextAnchor::MiddleRight:
    case TextAnchor::LowerRight: return 1.f;
    default: return 0.f;
  }
}

float verticalFraction(TextAnchor a) {
  switch (a) {
    case TextAnchor::MiddleLeft:
    case TextAnchor::MiddleCenter:
    case TextAnchor::MiddleRight: return 0.5f;
    case TextAnchor::LowerLeft:
    case TextAnchor::LowerCenter:
    case TextAnchor::LowerRight: return 1.f;
    default: return 0.f;
  }
}

// Takes one byte and then its continuation bytes (10xxxxxx), so a two-byte "é" counts as one code
// point. Non-empty input with a count above 0 advances by at least a byte, which breakWord relies
// on to finish.
std::size_t utf8Prefix(std::string_view s, std::size_t count) {
  std::size_t i = 0;
  for (std::size_t n = 0; n < count && i < s.size(); ++n) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
  }
  return i;
}

std::size_t utf8Length(std::string_view s) {
  std::size_t n = 0;
  for (unsigned char c : s) {
    if ((c & 0xC0) != 0x80) ++n;
  }
  return n;
}

TextLayout layoutText(const std::vector<TextRun>& runs, Rect area, const LayoutOptions& options) {
  TextLayout out;
  out.area = area;
  if (runs.empty()) return out;
  Builder builder(runs, options, area.width);
  std::vector<LineBuild> lines = builder.build();
  if (lines.empty()) return out;

  struct Measured {
    std::vector<Seg> segs;  // merged per run
    float width = 0;
    FontMetrics m;
  };
  std::vector<Measured> measured;
  for (auto& line : lines) {
    Measured ms;
    for (auto& s : line.segs) {
      if (!ms.segs.empty() && ms.segs.back().run == s.run) {
        ms.segs.back().text += s.text;
      } else {
        ms.segs.push_back({s.run, s.text, 0});
      }
    }
    // The line takes the largest height, ascent and line skip among its runs, so mixed sizes share
    // one baseline.
    auto grow = [&](int run) {
      const TextRun& r = runs[std::size_t(run)];
      FontMetrics f = fonts().metrics(pixelSizeOf(r.size, options.scale), r.bold, r.italic);
      ms.m.height = std::max(ms.m.height, f.height);
      ms.m.ascent = std::max(ms.m.ascent, f.ascent);
      ms.m.lineSkip = std::max(ms.m.lineSkip, f.lineSkip);
    };
    if (ms.segs.empty()) grow(line.styleRun);
    for (auto& s : ms.segs) {
      // The merged text is measured afresh because its width can differ from the sum of its parts;
      // alignment and the next run's x use this value.
      s.width = builder.measure(s.run, s.text);
      ms.width += s.width;
      grow(s.run);
    }
    measured.push_back(std::move(ms));
  }

  // Each line but the last adds its line skip times the spacing, the last only its height: skip
  // 20, height 18 and spacing 1.5 over three lines give 30 + 30 + 18 = 78.
  float block = 0;
  for (std::size_t i = 0; i < measured.size(); ++i) {
    block += i + 1 < measured.size() ? float(measured[i].m.lineSkip) * options.lineSpacing : float(measured[i].m.height);
  }
  // y grows upwards, so the text starts at the area's top edge, lowered by its share of the free
  // height. With area.y 0, height 100 and block 78, top is 100, 89 or 78 for upper, middle and
  // lower. A block taller than the area makes the free height negative, so middle and lower start
  // above the edge.
  float top = area.y + area.height - (area.height - block) * verticalFraction(options.alignment);
  float widest = 0;
  for (std::size_t i = 0; i < measured.size(); ++i) {
    Measured& ms = measured[i];
    TextLine tl;
    tl.firstRun = int(out.runs.size());
    tl.top = top;
    tl.baseline = top - float(ms.m.ascent);
    tl.height = float(ms.m.height);
    tl.width = ms.width;
    float x = area.x + (area.width - ms.width) * horizontalFraction(options.alignment);
    for (auto& s : ms.segs) {
      const TextRun& r = runs[std::size_t(s.run)];
      PlacedRun pr;
      pr.pixelSize = pixelSizeOf(r.size, options.scale);
      FontMetrics f = fonts().metrics(pr.pixelSize, r.bold, r.italic);
      float runTop = tl.baseline + float(f.ascent);
      pr.text = s.text;
      pr.box = {x, runTop - float(f.height), s.width, float(f.height)};
      pr.baseline = tl.baseline;
      pr.line = int(i);
      pr.color = r.color;
      pr.bold = r.bold;
      pr.italic = r.italic;
      pr.link = r.link;
      pr.linkIndex = r.linkIndex;
      out.runs.push_back(std::move(pr));
      x += s.width;
    }
    tl.runCount = int(out.runs.size()) - tl.firstRun;
    out.lines.push_back(tl);
    widest = std::max(widest, ms.width);
    top -= float(ms.m.lineSkip) * options.lineSpacing;
  }
  out.size = {widest, block};
  return out;
}

// The point must be in the layout's own coordinates. A negative linkIndex marks text without a
// link, and the first box hit in reading order wins.
std::optional<LinkHit> linkAt(const TextLayout& layout, Vec2 point) {
  for (auto& r : layout.runs) {
    if (r.linkIndex >= 0 && r.box.contains(point)) return LinkHit{r.linkIndex, r.link};
  }
  return std::nullopt;
}

// ---- fonts --------------------------------------------------------------------------------

FontCache& FontCache::instance() {
  static FontCache cache;
  return cache;
}

FontCache::FontCache() : regular_(kRegularFont), bold_(kBoldFont) {}

// Fonts must be closed before TTF_Quit. Entries can hold null from a failed open.
FontCache::~FontCache() {
  for (auto& [key, f] : fonts_) {
    if (f.font) TTF_CloseFont(f.font);
  }
  fonts_.clear();
  if (initState_ == 1) TTF_Quit();
}

// Drops everything derived from the old files, so widths are measured anew and a path that failed
// can be reported again. Pointers obtained from font() are invalid after this.
void FontCache::setFontFiles(std::string regular, std::string bold) {
  for (auto& [key, f] : fonts_) {
    if (f.font) TTF_CloseFont(f.font);
  }
  fonts_.clear();
  warned_.clear();
  widths_.clear();
  regular_ = std::move(regular);
  bold_ = std::move(bold);
}

bool FontCache::init() {
  if (initState_ == 0) {
    if (TTF_Init() == 0) {
      initState_ = 1;
    } else {
      initState_ = -1;
      log().error(std::string("font engine could not start: ") + TTF_GetError() + "; text uses fixed metrics");
    }
  }
  return initState_ == 1;
}

// Null results are stored too, so a missing file is not tried again on each request. uses_ grows
// with every call and serves as the clock for lastUse.
_TTF_Font* FontCache::font(int pixelSize, bool bold, bool italic) {
  auto key = std::make_tuple(pixelSize, bold, italic);
  ++uses_;
  if (auto it = fonts_.find(key); it != fonts_.end()) {
    it->second.lastUse = uses_;
    return it->second.font;
  }
  TTF_Font* f = nullptr;
  if (init()) {
    auto open = [&](const std::string& path) -> TTF_Font* {
      TTF_Font* opened = TTF_OpenFont(path.c_str(), pixelSize);
      if (!opened && !warned_[path]) {
        warned_[path] = true;
        log().error("font file \"" + path + "\" could not be opened: " + TTF_GetError());
      }
      return opened;
    };
    int style = italic ? TTF_STYLE_ITALIC : TTF_STYLE_NORMAL;
    f = bold ? open(bold_) : open(regular_);
    if (!f && bold) {
      f = open(regular_);
      style |= TTF_STYLE_BOLD;  // synthesised when the bold face is missing
    }
    if (f && style != TTF_STYLE_NORMAL) TTF_SetFontStyle(f, style);
    // Full hinting rounds every advance to a whole pixel, so small text gets uneven gaps inside
    // words and loses some between them; light hinting keeps the font's own advances and kerning
    // and draws each glyph at its fractional pen position. Measuring uses the same font.
    if (f) TTF_SetFontHinting(f, TTF_HINTING_LIGHT_SUBPIXEL);
  }
  // World-space labels change size with distance, so sizes keep coming: the least recently used
  // font goes. Opening it again draws the same glyphs.
  if (fonts_.size() >= kMaxOpenFonts) {
    // Making room before the insertion keeps the map within kMaxOpenFonts entries. A pointer
    // returned by an earlier call can become invalid here.
    auto oldest = fonts_.begin();
    for (auto it = fonts_.begin(); it != fonts_.end(); ++it) {
      if (it->second.lastUse < oldest->second.lastUse) oldest = it;
    }
    if (oldest->second.font) TTF_CloseFont(oldest->second.font);
    fonts_.erase(oldest);
  }
  fonts_[key] = {f, uses_};
  return f;
}

bool FontCache::available() { return font(16, false, false) != nullptr; }

FontMetrics FontCache::metrics(int pixelSize, bool bold, bool italic) {
  if (TTF_Font* f = font(pixelSize, bold, italic)) {
    return {TTF_FontHeight(f), TTF_FontAscent(f), TTF_FontLineSkip(f)};
  }
  // Fixed proportions replace the missing font's numbers: size 20 gives height 23, ascent 19 and
  // line skip 23.
  int h = int(std::lround(float(pixelSize) * 1.164f));
  return {h, int(std::lround(float(pixelSize) * 0.928f)), h};
}

float FontCache::width(std::string_view utf8, int pixelSize, bool bold, bool italic) {
  if (utf8.empty()) return 0;
  // Shaping is the dear part of laying text out, and the same labels come back with every
  // build of a screen.
  std::string key;
  // The letter after the size encodes the style, a to d: size 24, bold italic, "Hi" makes "24dHi".
  // A hit returns before font() and so does not refresh that font's lastUse.
  key.reserve(utf8.size() + 8);
  key.append(std::to_string(pixelSize)).push_back(char('a' + (bold ? 1 : 0) + (italic ? 2 : 0)));  // ends the size
  key.append(utf8);
  if (auto it = widths_.find(key); it != widths_.end()) return it->second;
  TTF_Font* f = font(pixelSize, bold, italic);
  int measured = 0, h = 0;
  // The copy supplies the terminating zero TTF_SizeUTF8 needs, which a string_view need not have.
  // Without a measurement, ten characters at size 20 count as 110.
  if (!f || TTF_SizeUTF8(f, std::string(utf8).c_str(), &measured, &h) != 0) {
    return float(utf8Length(utf8)) * float(pixelSize) * 0.55f;  // not kept: a later call may measure
  }
  const float w = float(measured);
  if (widths_.size() >= kMaxWidths) widths_.clear();
  widths_.emplace(std::move(key), w);
  return w;
}

}  // namespace eng
