#pragma once
// A game template's audio manager: one music source and one effects source playing background
// tracks, a menu track, win and lose stingers and typed effects. The game's own sounds go through
// the named-sound player; this one plays only for a scene that holds it.
#include <map>
#include <vector>

#include "engine/audio/audio_source.hpp"
#include "engine/engine.hpp"

namespace corvane::tev {

enum class SFXType { Bullet = 0, Explosion = 1, Kick = 2, Upgrade = 3, Blast = 4 };

struct SFXClip {
  SFXType type = SFXType::Bullet;
  eng::ClipRef clip;
};

class TevAudioManager : public eng::Component {
public:
  static inline eng::Ref<TevAudioManager> instance;
  // Index drawn by the last PlayRandomBG.
  static inline int lastBgIndex = -1;

  // Set in the editor.
  std::vector<eng::ClipRef> bgMusic;
  eng::ClipRef bgMenu;
  eng::ClipRef winClip;
  eng::ClipRef loseClip;
  std::vector<SFXClip> sfxClip;
  std::vector<SFXType> RandomizePitchFor;
  eng::Ref<eng::AudioSource> aSourceMusic;
  eng::Ref<eng::AudioSource> aSourceSFX;
  eng::ClipRef dragonRoar;
  eng::ClipRef dragonFire;  // never played

  // Built from sfxClip before the first frame; a later entry of a type wins.
  std::map<SFXType, eng::ClipRef> sfxLookup;

  void awake() override;
  void start() override;

  // Types in RandomizePitchFor first get a pitch from 0.7 to 1.3, which the source keeps.
  void PlaySFX(SFXType type);
  void PlayOneShotAudio(const eng::ClipRef& clip);
  void PlayWin();
  void PlayLose();
  void PlayDragonRoar();
  void PlayBG(const eng::ClipRef& clip);
  void PlayBGMenu();
  // Draws from every track but the last, never the previous draw while another is left; plays
  // the drawn track, or the last one when `lastTrack` is true.
  void PlayRandomBG(bool lastTrack);
};

}  // namespace corvane::tev
