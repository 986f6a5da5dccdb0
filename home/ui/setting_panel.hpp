#pragma once
// The settings panel: sound-effects, music and vibration switches over the stored switches, shown
// as on/off icons. The scene binds the switch buttons and the close button to its operations.
#include "engine/assets.hpp"
#include "engine/engine.hpp"
#include "engine/ui/graphic.hpp"

class SettingPanel : public eng::Component {
public:
  eng::SpriteRef sprtVibrateOn, sprtVibrateOff;
  eng::SpriteRef sprtSoundOn, sprtSoundOff;
  eng::SpriteRef sprtMusicOn, sprtMusicOff;
  eng::Ref<eng::Image> imgStateSound;    // sound effects, stored under "Music"
  eng::Ref<eng::Image> imgStateVibrate;  // stored under "Vibrate"
  eng::Ref<eng::Image> imgStateMusic;    // music, stored under "Sound"

  void onEnable() override;

  void SetUpStateSound();
  void SetUpStateVibrate();
  void SetUpStateMusic();
  void SetUpBackgroundSound();
  void ChangeStateSound();
  void ChangeStateMusic();
  void ChangeStateVibrate();
  void Close();
};
