/*
 * Types the fixed hint into the label when the component starts.
 */
#include "catwalk/ui/move_text_controller.hpp"

#include "engine/ui/ui_tweens.hpp"

void MoveTextController::start() { eng::tw::typeText(*_text, kHint, _time, true); }
