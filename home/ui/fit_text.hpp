#pragma once
// Labels showing what a player typed: the font shrinks until the whole text sits on one line of
// the label's rectangle, so a long name is never wrapped or cut.
#include "engine/ui/text.hpp"

// From `largest` down to `smallest` (which is kept even when it does not fit). Laid out at the
// label's current scale, so call it again after the text or the screen changes.
void FitOnOneLine(eng::Text& text, int largest, int smallest = 12);
