#pragma once
// Sound effects chosen by id on a small pool of channels, two attack sounds and a bonus track on
// sources of their own. Gated by the sound-effects switch (stored under "Music").
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio_source.hpp"
#include "engine/engine.hpp"
#include "engine/routine.hpp"

enum class SoundType : std::int32_t {
  BUY = 0,
  DEFEAT = 1,
  GETCOINS = 2,
  STARCOLLECT = 3,
  UNLOCKCHARACTER = 4,
  VICTORY = 5,
  BTN_CLICK = 6,
  BTN_CLICK1 = 7,
  BTN_CLICK2 = 8,
  BTN_CLICK3 = 9,
  EXPLOWALL1 = 10,
  EXPLOWALL2 = 11,
  EXPLOWALL3 = 12,
  EXPLOWALL4 = 13,
  BUYCHARACTER = 14,
  UPDATECHARACTER = 15,
  MELEATT = 16,
  RANGERATT = 17,
  CATCHENDGAME = 18,
  INTRO = 19,
  WINNING = 20,
  GROW = 21,
  PHUTPHAO = 22,
  CHEER = 23,
  FAIL = 24,
  CRY = 25,
  THEBAI = 26,
  HAMMER = 27,
  WHOOSH = 28,
  VICTORYNEW = 29,
  TIMECOUNTDOWN = 30,
  STARTGAME = 31,
  OPENCOIN = 32,
};

class SoundController : public eng::Component {
public:
  static inline eng::Ref<SoundController> instance;

  std::map<SoundType, std::string> soundDict;  // file names; nothing reads them
  std::int32_t numberChannel = 3;
  eng::ClipRef win, lose, click;
  eng::ClipRef exploWall1, exploWall2, exploWall3, exploWall4;
  eng::ClipRef buyCharacter, meleeAtt, rangerAtt, updateCharacter, catchEndGame, intro, winning, grow, phutphao,
      victory, cheer, fail, cry, thebai, hammer, whoosh, countDown, startGame, opencoin;
  eng::Ref<eng::AudioSource> retromusic, audioPlayMeleeAtt, audioPlayRangerAtt;
  std::vector<eng::Ref<eng::AudioSource>> audioChannels;
  std::int32_t currentChannel = 0;

  void awake() override;

  void Play(SoundType id);
  // Plays the clip once on the first idle channel; with every channel busy it is dropped.
  void PlayNewSound(eng::ClipRef clip);
  // Loads a clip from a file inside the game's data folders and plays it once; no switch check.
  eng::Routine PlaySound(std::string path);
  void PlaySoundExplowallRd();
  void PlayAttMelee();
  void PlayAttRanger();
  void PlayBgBonus();
  void OffBgBonus();
  void OnSound();
  void OffSound();

  // The clip Play uses for an id; null for ids without one.
  eng::ClipRef ClipOf(SoundType id) const;
};
