/*
 * Shows three stored switches as icons and flips them on request. onEnable redraws every icon when
 * the panel opens; each ChangeState method clicks, stores the opposite value through flip and
 * redraws from PlayerData. The names cross over: the sound icon follows IsMusicOn and the music
 * icon follows IsSoundOn.
 */
#include "home/ui/setting_panel.hpp"

#include "core/game_constants.hpp"
#include "core/player_data.hpp"
#include "home/audio/audio_manager.hpp"
#include "sdk/services.hpp"

namespace {

void clickIfAudio() {
  // Without an AudioManager the click is skipped and the switch still changes.
  if (auto audio = AudioManager::Instance()) audio->Play("Click");
}

// Flips a stored switch (0 on, 1 off); true when it is now on.
bool flip(std::string_view key, bool wasOn, bool logged) {
  // Writing 1 for a switch that was on turns it off, because the stored form is inverted.
  eng::current().settings().setInt(key, wasOn ? 1 : 0);
  if (logged) eng::log().error(wasOn ? "aaaaaa" : "bbbbbbbbbb");
  return !wasOn;
}

}  // namespace

void SettingPanel::onEnable() {
  SetUpStateSound();
  SetUpStateVibrate();
  SetUpStateMusic();
}

void SettingPanel::SetUpStateSound() { imgStateSound->sprite = PlayerData::IsMusicOn() ? sprtSoundOn : sprtSoundOff; }

void SettingPanel::SetUpStateVibrate() {
  imgStateVibrate->sprite = PlayerData::IsVibrateOn() ? sprtVibrateOn : sprtVibrateOff;
}

void SettingPanel::SetUpStateMusic() { imgStateMusic->sprite = PlayerData::IsSoundOn() ? sprtMusicOn : sprtMusicOff; }

void SettingPanel::SetUpBackgroundSound() {
  if (PlayerData::IsSoundOn()) {
    AudioManager::Instance()->Play("Home");
  } else {
    AudioManager::Instance()->Pause("Home");
  }
}

void SettingPanel::ChangeStateSound() {
  clickIfAudio();
  flip(GameConstants::SETTING_MUSIC, PlayerData::IsMusicOn(), true);
  SetUpStateSound();
}

void SettingPanel::ChangeStateMusic() {
  clickIfAudio();
  flip(GameConstants::SETTING_SOUND, PlayerData::IsSoundOn(), true);
  SetUpStateMusic();
  // Has to follow flip, since it reads the new state to choose between playing and pausing the
  // home track.
  SetUpBackgroundSound();
}

void SettingPanel::ChangeStateVibrate() {
  clickIfAudio();
  // The pulse confirms switching vibration on; switching it off stays still.
  if (flip(GameConstants::SETTING_VIBRATE, PlayerData::IsVibrateOn(), false)) {
    sdk::services().haptics().preset(sdk::haptics::Preset::HeavyImpact);
  }
  SetUpStateVibrate();
}

void SettingPanel::Close() {
  clickIfAudio();
  gameObject().setActive(false);
}
