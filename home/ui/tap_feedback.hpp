#pragma once
// The feedback a tapped button gives: a short haptic when vibration is on, then the click sound.

// Haptic emphasis of amplitude 0.85 and frequency 0.05, only while the vibrate switch is on.
void EmphasisHaptic();
// EmphasisHaptic, then "Click" on the audio player (which is expected to exist).
void TapFeedback();
