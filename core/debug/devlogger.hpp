#pragma once
// On-screen log for development builds: shows the last message given to it, with a button that
// shows and hides the text. One overlay lives across scene changes.
#include <string_view>

#include "engine/engine.hpp"
#include "engine/ui/text.hpp"

class Devlogger : public eng::Component {
public:
  static eng::Ref<Devlogger> instance;

  eng::Ref<eng::Text> msg;         // its object is what the toggle shows and hides
  eng::Ref<eng::Text> buttonText;  // the toggle's caption

  // A later copy removes its object at once; the first one keeps showing its text.
  void awake() override;

  // Bound to the overlay's button.
  void ToggleLogger();
  // Replaces the shown text. The flag has no visible effect. Needs a live overlay: without one
  // the empty instance throws MissingReference.
  static void Log(std::string_view message, bool flag);
};
