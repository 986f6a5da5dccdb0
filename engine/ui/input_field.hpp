#pragma once
// A one-line text entry. A tap focuses it (the whole text selected, so typing replaces it);
// typing comes from the frame's text input, Backspace deletes, Return ends editing; a tap
// anywhere else, or hiding the field, ends editing too. onEndEdit gets the text each time.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/engine.hpp"
#include "engine/event.hpp"
#include "engine/ui/text.hpp"

namespace eng {

class InputField : public Component {
public:
  std::string placeholder;  // shown by placeholderComponent while empty (when set here)
  int characterLimit = 0;   // code points; 0 means none
  bool interactable = true;
  Event<void(std::string)> onEndEdit;
  Event<void(std::string)> onValueChanged;
  Ref<Text> textComponent;         // shows the text literally
  Ref<Text> placeholderComponent;  // enabled while the text is empty

  const std::string& text() const { return text_; }
  // Cut at the character limit; raises onValueChanged when the text changes.
  void setText(std::string value);
  bool isFocused() const;
  void activateInputField();
  // Ends editing (raising onEndEdit) when focused.
  void deactivateInputField();
  void selectAll() { selectAll_ = true; }
  bool allSelected() const { return selectAll_; }
  // Times editing ended, counted before onEndEdit runs.
  std::uint64_t endEditCount() const { return edits_; }

  // Editing steps the UI dispatch applies to the focused field.
  void insert(std::string_view utf8);
  void backspace();

  void onEnable() override { refreshDisplay(); }
  void start() override { refreshDisplay(); }  // parts assigned after creation
  void onDisable() override;
  void refreshDisplay();

private:
  friend class UiSystem;
  void changeTo(std::string value);
  void finishEdit();
  std::string text_;
  bool selectAll_ = false;
  std::uint64_t edits_ = 0;
};

}  // namespace eng
