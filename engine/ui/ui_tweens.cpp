/*
 * Builds tweens that write to a UI object through a Ref, so a tween that outlives its target does
 * nothing. Typed text is cut by one scanner, walk, which tells markup from characters for both
 * counting and cutting.
 */
#include "engine/ui/ui_tweens.hpp"

#include <cmath>

namespace eng::tw {

Tween fill(Image& image, float to, float duration) {
  Ref<Image> ref(image);
  return tw::to<float>(
      image, [ref] { return ref ? ref->fillAmount() : 0.f; },
      [ref](float v) {
        if (ref) ref->setFillAmount(v);
      },
      to, duration);
}

Tween fade(Graphic& graphic, float alpha, float duration) {
  Ref<Graphic> ref(graphic);
  return tw::to<float>(
      graphic, [ref] { return ref ? ref->alpha() : 0.f; },
      [ref](float v) {
        if (ref) ref->setAlpha(v);
      },
      alpha, duration);
}

namespace {
// Length of the UTF-8 sequence starting with byte c.
std::size_t utf8Length(unsigned char c) {
  // The high bits of the lead byte give the length; a stray continuation byte counts as one, so
  // the scan always moves on.
  if (c < 0x80) return 1;
  if ((c >> 5) == 0x6) return 2;
  if ((c >> 4) == 0xe) return 3;
  if ((c >> 3) == 0x1e) return 4;
  return 1;
}

// Calls onTag(begin, end) for markup and onChar(begin, end) for each visible character.
template <class Tag, class Char>
void walk(const std::string& s, bool richText, Tag onTag, Char onChar) {
  std::size_t i = 0;
  while (i < s.size()) {
    if (richText && s[i] == '<') {
      auto close = s.find('>', i);
      // A '<' that is never closed is treated as an ordinary character.
      if (close != std::string::npos) {
        onTag(i, close + 1);
        i = close + 1;
        continue;
      }
    }
    // Keeps a sequence cut off at the end within the string.
    std::size_t n = std::min(utf8Length(static_cast<unsigned char>(s[i])), s.size() - i);
    onChar(i, i + n);
    i += n;
  }
}
}  // namespace

std::size_t visibleLength(const std::string& text, bool richText) {
  std::size_t count = 0;
  walk(text, richText, [](std::size_t, std::size_t) {}, [&](std::size_t, std::size_t) { ++count; });
  return count;
}

std::string typedPrefix(const std::string& text, std::size_t visible, bool richText) {
  std::string out;
  std::size_t shown = 0;
  // Tags past the cut are kept too: one visible character of "<b>Hi</b>" gives "<b>H</b>".
  walk(
      text, richText, [&](std::size_t b, std::size_t e) { out.append(text, b, e - b); },
      [&](std::size_t b, std::size_t e) {
        if (shown < visible) out.append(text, b, e - b);
        ++shown;
      });
  return out;
}

Tween typeText(Text& label, std::string text, float duration, bool richText) {
  Ref<Text> ref(label);
  std::size_t total = visibleLength(text, richText);
  return tw::custom(label, duration, [ref, text = std::move(text), total, richText](float t) {
    if (!ref) return;
    // The small addition keeps rounding from losing a character: 2.99999 counts as 3.
    std::size_t n = std::size_t(std::floor(std::clamp(t, 0.f, 1.f) * float(total) + 1e-4f));
    ref->text = typedPrefix(text, n, richText);
  });
}

}  // namespace eng::tw
