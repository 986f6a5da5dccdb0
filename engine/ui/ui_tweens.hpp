#pragma once
// Tweens of UI properties: fill amount, alpha and typed-out text.
#include <string>

#include "engine/tween.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/text.hpp"

namespace eng::tw {

Tween fill(Image& image, float to, float duration);
// Alpha of any graphic (image, text).
Tween fade(Graphic& graphic, float alpha, float duration);
// Types `text` out character by character in reading order; with richText, markup tags appear
// whole, so the shown part is always well-formed for the label.
Tween typeText(Text& label, std::string text, float duration, bool richText = true);

// The first `visible` characters of `text` (UTF-8), with every markup tag before them kept.
std::string typedPrefix(const std::string& text, std::size_t visible, bool richText);
std::size_t visibleLength(const std::string& text, bool richText);

}  // namespace eng::tw
