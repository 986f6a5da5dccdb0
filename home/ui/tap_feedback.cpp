/*
 * Sends the haptic pulse according to the vibrate switch; the click plays whatever that switch
 * says.
 */
#include "home/ui/tap_feedback.hpp"

#include "core/player_data.hpp"
#include "home/audio/audio_manager.hpp"
#include "sdk/services.hpp"

void EmphasisHaptic() {
  if (PlayerData::IsVibrateOn()) sdk::services().haptics().emphasis(0.85f, 0.05f);
}

void TapFeedback() {
  EmphasisHaptic();
  AudioManager::Instance()->Play("Click");
}
