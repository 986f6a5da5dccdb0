#pragma once
// The shop's name entry panel: a name is stored when editing ends and the text has none of the
// special characters; otherwise an alert takes the title's place and the panel stays open.
#include <string>
#include <string_view>

#include "engine/engine.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/input_field.hpp"

class InputName : public eng::Component {
public:
  // Letters, digits, spaces and every other character are allowed.
  static constexpr std::string_view kSpecialCharacters = "%!@#$^&*()?/>.<,:;'\\|}]{[_~`+=-\"";

  eng::Ref<eng::Button> btnExit;
  eng::Ref<eng::Button> btnSaveName;
  eng::Ref<eng::InputField> inputName;
  eng::Ref<eng::GameObject> text_Title;
  eng::Ref<eng::GameObject> text_Alert;

  void awake() override;
  void start() override;

  void HasSpecialCharacters(std::string text);
  // Attaches the check to the end of editing once more; the name is stored by the check.
  void SaveName();
  void ExitPanel();

  static bool ContainsSpecialCharacter(std::string_view text);

private:
  void attachCheck();
};
