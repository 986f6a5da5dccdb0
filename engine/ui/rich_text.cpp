/*
 * Turns marked-up text into runs of uniform style, and offers the plain, escaped and stripped
 * forms. The parser gathers visible characters in a buffer and keeps the open styles in counters
 * and stacks. Whenever a tag is about to change the style, the buffer is first flushed as a run in
 * the old style. Malformed or unknown tags never fail the parse; they come out as text.
 */
#include "engine/ui/rich_text.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <utility>

namespace eng {

namespace {

constexpr std::string_view kNoParseOpen = "<noparse>";
constexpr std::string_view kNoParseClose = "</noparse>";

// Packed with red in the highest byte and alpha in the lowest, as fromRgba unpacks it.
struct NamedColor {
  std::string_view name;
  std::uint32_t rgba;
};
constexpr std::array<NamedColor, 23> kNamedColors{{
    {"aqua", 0x00ffffff},     {"black", 0x000000ff},  {"blue", 0x0000ffff},      {"brown", 0xa52a2aff},
    {"cyan", 0x00ffffff},     {"darkblue", 0x0000a0ff}, {"fuchsia", 0xff00ffff}, {"green", 0x008000ff},
    {"grey", 0x808080ff},     {"gray", 0x808080ff},   {"lightblue", 0xadd8e6ff}, {"lime", 0x00ff00ff},
    {"magenta", 0xff00ffff},  {"maroon", 0x800000ff}, {"navy", 0x000080ff},      {"olive", 0x808000ff},
    {"orange", 0xffa500ff},   {"purple", 0x800080ff}, {"red", 0xff0000ff},       {"silver", 0xc0c0c0ff},
    {"teal", 0x008080ff},     {"white", 0xffffffff},  {"yellow", 0xffff00ff},
}};

Color fromRgba(std::uint32_t v) {
  return Color32{std::uint8_t(v >> 24), std::uint8_t(v >> 16), std::uint8_t(v >> 8), std::uint8_t(v)}.toColor();
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string lower(std::string_view s) {
  std::string out(s);
  // The cast matters because tolower is undefined for negative values other than EOF.
  for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string_view unquote(std::string_view v) {
  // The length check keeps a lone quote from counting as both opening and closing.
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) return v.substr(1, v.size() - 2);
  return v;
}

// Accepts "24" or "24px", above 0 and up to 1000. The number must use up the whole text, so "24pt"
// is refused, and !(out > 0) also turns away NaN.
std::optional<float> parseSize(std::string_view v) {
  if (v.size() > 2 && lower(v.substr(v.size() - 2)) == "px") v.remove_suffix(2);
  float out = 0;
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
  if (ec != std::errc() || end != v.data() + v.size() || !(out > 0) || out > 1000) return std::nullopt;
  return out;
}

// Good for one run() only, since that moves the result out. The markup is viewed, not copied, so
// it must outlive the parser.
class Parser {
public:
  Parser(std::string_view markup, const TextStyle& base) : in_(markup), base_(base) {}

  std::vector<TextRun> run() {
    std::size_t pos = 0;
    while (pos < in_.size()) {
      std::size_t lt = in_.find('<', pos);
      if (lt == std::string_view::npos) {
        text_.append(in_.substr(pos));
        break;
      }
      text_.append(in_.substr(pos, lt - pos));
      pos = tag(lt);
    }
    flush();
    return std::move(out_);
  }

private:
  struct Link {
    std::string id;
    int index;
  };

  // Handles the '<' at `lt`; returns where scanning goes on.
  std::size_t tag(std::size_t lt) {
    // Checked before the other tags because its content may hold any '<' or '>'. This match is
    // case-sensitive, unlike the names in apply.
    if (in_.compare(lt, kNoParseOpen.size(), kNoParseOpen) == 0) {
      std::size_t from = lt + kNoParseOpen.size();
      std::size_t close = in_.find(kNoParseClose, from);
      // Without a closing tag, the rest of the text is literal.
      if (close == std::string_view::npos) {
        text_.append(in_.substr(from));
        return in_.size();
      }
      text_.append(in_.substr(from, close - from));
      return close + kNoParseClose.size();
    }
    std::size_t gt = in_.find('>', lt + 1);
    std::size_t nextLt = in_.find('<', lt + 1);
    // A '<' that meets another '<' before any '>' is literal, so in "a < b <b>c" the first one is
    // shown and the second still opens bold. apply must come last in the condition: it changes the
    // style and needs a valid gt.
    if (gt == std::string_view::npos || (nextLt != std::string_view::npos && nextLt < gt) || !apply(in_.substr(lt + 1, gt - lt - 1))) {
      text_ += '<';  // not a tag we know: shown as written
      // Moves on by one character only, so the refused tag's remaining characters are scanned as
      // ordinary text.
      return lt + 1;
    }
    return gt + 1;
  }

  // Returns false only before touching any state, so the caller can show the tag as written.
  bool apply(std::string_view body) {
    if (body.empty()) return false;
    // Each style closes independently of the others, so "<b><i></b></i>" is accepted. A closing
    // tag with nothing open is refused.
    if (body.front() == '/') {
      std::string name = lower(body.substr(1));
      if (name == "b") return pop(bold_);
      if (name == "i") return pop(italic_);
      if (name == "color") return popStack(colors_);
      if (name == "size") return popStack(sizes_);
      if (name == "link") return popStack(links_);
      return false;
    }
    std::size_t eq = body.find('=');
    std::string name = lower(body.substr(0, eq));
    std::string_view value = eq == std::string_view::npos ? std::string_view{} : unquote(body.substr(eq + 1));
    bool hasValue = eq != std::string_view::npos;
    // Bold and italic take no value, so "<b=1>" is refused.
    if (name == "b" && !hasValue) return push(bold_);
    if (name == "i" && !hasValue) return push(italic_);
    if (name == "color" && hasValue) {
      auto c = parseColor(value);
      if (!c) return false;
      flush();
      colors_.push_back(*c);
      return true;
    }
    if (name == "size" && hasValue) {
      auto s = parseSize(value);
      if (!s) return false;
      flush();
      sizes_.push_back(*s);
      return true;
    }
    if (name == "link" && hasValue && !value.empty()) {
      flush();
      // The number counts up and is never reused, which keeps two links with the same id apart.
      links_.push_back({std::string(value), linkCount_++});
      return true;
    }
    return false;
  }

  bool push(int& depth) {
    flush();
    ++depth;
    return true;
  }
  bool pop(int& depth) {
    if (depth == 0) return false;
    flush();
    --depth;
    return true;
  }
  template <class T>
  bool popStack(std::vector<T>& stack) {
    if (stack.empty()) return false;
    flush();
    stack.pop_back();
    return true;
  }

  // Has to run before the style state changes, because the buffered text takes whatever style is
  // current here.
  void flush() {
    if (text_.empty()) return;
    TextRun r;
    r.text = std::move(text_);
    // A moved-from string has unspecified contents, so it is emptied explicitly.
    text_.clear();
    // The innermost open tag wins; closing it brings back the enclosing value, or the base once
    // the stack is empty.
    r.color = colors_.empty() ? base_.color : colors_.back();
    r.size = sizes_.empty() ? base_.size : sizes_.back();
    r.bold = base_.bold || bold_ > 0;
    r.italic = base_.italic || italic_ > 0;
    if (!links_.empty()) {
      r.link = links_.back().id;
      r.linkIndex = links_.back().index;
    }
    if (!out_.empty()) {
      TextRun& last = out_.back();
      // Joins neighbours that look alike: "a<b></b>b" yields one run "ab". Comparing linkIndex is
      // enough, as each index belongs to one id.
      if (last.color == r.color && last.size == r.size && last.bold == r.bold && last.italic == r.italic &&
          last.linkIndex == r.linkIndex) {
        last.text += r.text;
        return;
      }
    }
    out_.push_back(std::move(r));
  }

  std::string_view in_;
  TextStyle base_;
  std::string text_;
  std::vector<TextRun> out_;
  int bold_ = 0, italic_ = 0, linkCount_ = 0;
  std::vector<Color> colors_;
  std::vector<float> sizes_;
  std::vector<Link> links_;
};

}  // namespace

std::optional<Color> parseColor(std::string_view value) {
  if (!value.empty() && value.front() == '#') {
    std::string_view hex = value.substr(1);
    if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8) return std::nullopt;
    std::array<int, 8> d{};
    for (std::size_t i = 0; i < hex.size(); ++i) {
      d[i] = hexDigit(hex[i]);
      if (d[i] < 0) return std::nullopt;
    }
    // Alpha stays opaque when the hex has only three colour channels.
    std::array<int, 4> c{0, 0, 0, 255};
    if (hex.size() <= 4) {
      // Times 17 doubles the digit: "a" is 10, giving 170, the same as "aa".
      for (std::size_t i = 0; i < hex.size(); ++i) c[i] = d[i] * 17;
    } else {
      // Two digits form each channel: "80" gives 8 * 16 + 0 = 128.
      for (std::size_t i = 0; i < hex.size() / 2; ++i) c[i] = d[2 * i] * 16 + d[2 * i + 1];
    }
    return Color32{std::uint8_t(c[0]), std::uint8_t(c[1]), std::uint8_t(c[2]), std::uint8_t(c[3])}.toColor();
  }
  std::string name = lower(value);
  for (auto& n : kNamedColors) {
    if (n.name == name) return fromRgba(n.rgba);
  }
  return std::nullopt;
}

std::vector<TextRun> parseRichText(std::string_view markup, const TextStyle& base) {
  return Parser(markup, base).run();
}

std::vector<TextRun> plainRun(std::string_view text, const TextStyle& base) {
  // Empty text gives no runs, just as the parser does.
  if (text.empty()) return {};
  TextRun r;
  r.text = std::string(text);
  r.color = base.color;
  r.size = base.size;
  r.bold = base.bold;
  r.italic = base.italic;
  return {std::move(r)};
}

std::string escapeRichText(std::string_view text) {
  // Each '<' on its own inside <noparse>, so even a literal "</noparse>" stays text.
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '<') {
      // "a<b" becomes "a<noparse><</noparse>b".
      out += kNoParseOpen;
      out += '<';
      out += kNoParseClose;
    } else {
      out += c;
    }
  }
  return out;
}

std::string stripRichText(std::string_view markup) {
  std::string out;
  for (auto& r : parseRichText(markup)) out += r.text;
  return out;
}

}  // namespace eng
