/*
 * Measures the label's line, picks a font size that keeps it within maxWidth, and sizes the label
 * and plates to the result plus padding. The fit is redone only when the text differs from the one
 * last fitted, while the plates' alpha follows the label in each late update. The authored alphas
 * are recorded by position in start, so the plate list must keep its length and order afterwards.
 */
#include "catwalk/ui/name_plate_fit.hpp"

#include <algorithm>
#include <cmath>

#include "core/global_config.hpp"
#include "engine/ui/rich_text.hpp"

void NamePlateFit::start() {
  for (auto& plate : plates) plateAlphas_.push_back(plate ? plate->alpha() : 0.f);
}

// Borrows the real label for the measurement and then puts its text and size back.
float NamePlateFit::widthAt(const std::string& name, int size) {
  eng::Text& text = *label;
  const std::string shown = text.text;
  const int shownSize = text.fontSize;
  text.text = name;
  text.fontSize = size;
  const float width = text.preferredSize().x;
  text.text = shown;
  text.fontSize = shownSize;
  return width;
}

void NamePlateFit::refit() {
  eng::Text& text = *label;
  text.wrap = false;
  if (fitRouletteNames && sizedFor_.empty()) {
    if (GlobalConfig* config = GlobalConfig::Instance().get()) sizedFor_ = config->nameArr;
  }
  float widest = widthAt(text.text, fontSize);
  for (const std::string& name : sizedFor_) widest = std::max(widest, widthAt(eng::escapeRichText(name), fontSize));
  // Glyph widths grow with the size, so one step down to the ratio fits.
  int size = fontSize;
  if (widest > maxWidth && widest > 0) {
    // Rounded down but kept at 1 or more: size 42 with a width of 300 against 196 gives 27.44, so
    // 27.
    size = std::max(1, int(std::floor(float(fontSize) * maxWidth / widest)));
    widest = std::min(widest * float(size) / float(fontSize), maxWidth);
  }
  text.fontSize = size;
  // The line's full height, so descenders stay on the plate.
  const float lineHeight = std::max(text.preferredSize().y, float(size));
  const eng::Vec2 plateSize{widest + 2 * padding.x, lineHeight + 2 * padding.y};
  for (auto& plate : plates) {
    if (eng::RectTransform* rect = plate->rectTransform()) rect->setSizeWithCurrentAnchors(plateSize);
  }
  if (eng::RectTransform* rect = text.rectTransform()) rect->setSizeWithCurrentAnchors(plateSize);
  fittedText_ = text.text;
  fitted_ = true;
}

void NamePlateFit::lateUpdate() {
  if (!label) return;
  if (!fitted_ || label->text != fittedText_) refit();
  const bool shown = label->isActiveAndEnabled();
  for (std::size_t i = 0; i < plates.size(); ++i) {
    if (!plates[i]) continue;
    plates[i]->setAlpha(shown ? plateAlphas_[i] * label->alpha() : 0.f);
  }
}
