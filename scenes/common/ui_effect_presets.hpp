#pragma once
// UIEffect presets for the scene builders.
#include "catwalk/effects/ui_effect.hpp"

// The endless pulse, e.g. on a call-to-action button.
UIEffect& addUIEffectPulse(eng::GameObject& object);
// A pop-in from nothing past full size and back, on every activation; with a shake when asked.
UIEffect& addUIEffectPopIn(eng::GameObject& object, bool shake = false);
