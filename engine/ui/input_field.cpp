/*
 * Holds the text of a one-line field and funnels setting, typing and deleting through changeTo,
 * which limits, stores, displays and then announces the value. Focus is kept by UiSystem, so
 * activating and deactivating go through it.
 */
#include "engine/ui/input_field.hpp"

#include "engine/ui/ui_system.hpp"

namespace eng {

namespace {
std::string limited(std::string s, int limit) {
  if (limit > 0 && utf8Length(s) > std::size_t(limit)) s.resize(utf8Prefix(s, std::size_t(limit)));
  return s;
}
}  // namespace

void InputField::changeTo(std::string value) {
  value = limited(std::move(value), characterLimit);
  // Compared after the cut, so typing into a full field raises no event.
  if (value == text_) return;
  text_ = std::move(value);
  refreshDisplay();
  onValueChanged.invoke(text_);
}

void InputField::setText(std::string value) { changeTo(std::move(value)); }

bool InputField::isFocused() const {
  auto* s = current().findSubsystem<UiSystem>();
  return s && s->focused() == this;
}

void InputField::activateInputField() {
  if (isActiveAndEnabled() && interactable) ui().focus(*this);
}

void InputField::deactivateInputField() {
  if (isFocused()) ui().endEdit();
}

void InputField::onDisable() { deactivateInputField(); }

void InputField::insert(std::string_view utf8) {
  std::string clean;
  for (char c : utf8) {
    // Bytes of multi-byte UTF-8 characters are 0x80 or more and pass; the cast keeps a signed char
    // from making them negative.
    if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) clean += c;  // one line: no control characters
  }
  // Input of control characters alone leaves the selection as it was.
  if (clean.empty()) return;
  std::string base = selectAll_ ? std::string() : text_;
  selectAll_ = false;
  changeTo(base + clean);
}

void InputField::backspace() {
  if (selectAll_) {
    selectAll_ = false;
    changeTo({});
    return;
  }
  if (text_.empty()) return;
  std::size_t n = utf8Length(text_);
  // Drops the last code point, which may be several bytes.
  changeTo(text_.substr(0, utf8Prefix(text_, n - 1)));
}

void InputField::finishEdit() {
  selectAll_ = false;
  ++edits_;
  onEndEdit.invoke(text_);
}

void InputField::refreshDisplay() {
  if (Text* t = textComponent.get()) {
    t->richText = false;
    t->text = text_;
  }
  if (Text* p = placeholderComponent.get()) {
    if (!placeholder.empty()) p->text = placeholder;
    p->setEnabled(text_.empty());
  }
}

}  // namespace eng
