/*
 * Takes the typed name from the field's end-of-edit event through the character check, then either
 * stores it and closes the panel or shows the alert. start attaches that check.
 */
#include "home/ui/input_name.hpp"

#include <utility>

#include "core/player_data.hpp"
#include "home/ui/tap_feedback.hpp"

void InputName::awake() {
  eng::Ref<InputName> self(this);
  btnExit->onClick.add([self] { self->ExitPanel(); });
  btnSaveName->onClick.add([self] { self->SaveName(); });
}

void InputName::start() { attachCheck(); }

void InputName::attachCheck() {
  eng::Ref<InputName> self(this);
  inputName->onEndEdit.add([self](std::string text) { self->HasSpecialCharacters(std::move(text)); });
}

bool InputName::ContainsSpecialCharacter(std::string_view text) {
  // Empty text has no match and therefore passes.
  return text.find_first_of(kSpecialCharacters) != std::string_view::npos;
}

void InputName::HasSpecialCharacters(std::string text) {
  if (ContainsSpecialCharacter(text)) {
    EmphasisHaptic();
    text_Title->setActive(false);
    text_Alert->setActive(true);
    return;
  }
  PlayerData::Name(text);
  // Shows the name as PlayerData returns it, not as it was typed.
  inputName->setText(PlayerData::Name());
  // Undoes an earlier alert before hiding, so the panel reopens with its title.
  text_Title->setActive(true);
  text_Alert->setActive(false);
  gameObject().setActive(false);
}

void InputName::SaveName() { attachCheck(); }

void InputName::ExitPanel() { gameObject().setActive(false); }
