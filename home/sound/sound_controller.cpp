/*
 * Resolves a sound id to a clip and plays it on the first idle source of a pool that awake builds.
 * Play checks the stored switch, looks the clip up through ClipOf and hands it to PlayNewSound;
 * PlaySound feeds the same pool from a loaded file. The melee, ranger and bonus methods bypass the
 * pool and drive sources of their own. awake has to run first, because it publishes the static
 * instance and the pool has no channels until then.
 */
#include "home/sound/sound_controller.hpp"

#include "core/player_data.hpp"
#include "engine/audio/audio_tweens.hpp"
#include "home/sound/game_audio_file.hpp"

namespace {
// The comma operator runs the registration during static initialization and then gives the
// constant its value, true.
[[maybe_unused]] const bool kResetRegistered =
    (eng::registerStaticReset([] { SoundController::instance = nullptr; }), true);
}  // namespace

void SoundController::awake() {
  instance = this;
  soundDict = {
      {SoundType::BUY, "buy"},
      {SoundType::DEFEAT, "lose"},
      {SoundType::GETCOINS, "getcoins"},
      {SoundType::STARCOLLECT, "star_collect"},
      {SoundType::UNLOCKCHARACTER, "unlock_character"},
      {SoundType::VICTORY, "win"},
      {SoundType::BTN_CLICK, "click"},
      {SoundType::EXPLOWALL1, "exploWall1"},
      {SoundType::EXPLOWALL2, "exploWall2"},
      {SoundType::EXPLOWALL3, "exploWall3"},
      {SoundType::EXPLOWALL4, "exploWall4"},
      {SoundType::BUYCHARACTER, "buyCharacter"},
      {SoundType::UPDATECHARACTER, "updateCharacter"},
      {SoundType::MELEATT, "meleeAtt"},
      {SoundType::RANGERATT, "rangerAtt"},
      {SoundType::CATCHENDGAME, "catchEndGame"},
      {SoundType::INTRO, "intro"},
      {SoundType::WINNING, "winning"},
      {SoundType::GROW, "grow"},
      {SoundType::PHUTPHAO, "phutphao"},
      {SoundType::CHEER, "cheer"},
      {SoundType::FAIL, "fail"},
      {SoundType::CRY, "cry"},
      {SoundType::THEBAI, "thebai"},
      {SoundType::HAMMER, "hammer"},
      {SoundType::WHOOSH, "whoosh"},
      {SoundType::VICTORYNEW, "victory"},
      {SoundType::TIMECOUNTDOWN, "countDown"},
      {SoundType::STARTGAME, "startGame"},
      {SoundType::OPENCOIN, "opencoin"},
  };
  // Emptied first so that a repeated awake leaves only the channels added below in the list.
  audioChannels.clear();
  for (int i = 0; i < numberChannel; ++i) {
    auto& source = gameObject().addComponent<eng::AudioSource>();
    source.playOnAwake = false;
    source.bypassEffects = true;
    source.setLoop(false);
    audioChannels.emplace_back(&source);
  }
}

// BUY, GETCOINS, STARCOLLECT and UNLOCKCHARACTER have a name in soundDict but no case here, so
// they reach the default like BTN_CLICK1 to BTN_CLICK3, and Play stays silent for them.
eng::ClipRef SoundController::ClipOf(SoundType id) const {
  switch (id) {
    case SoundType::DEFEAT: return lose;
    case SoundType::VICTORY: return win;
    case SoundType::BTN_CLICK: return click;
    case SoundType::EXPLOWALL1: return exploWall1;
    case SoundType::EXPLOWALL2: return exploWall2;
    case SoundType::EXPLOWALL3: return exploWall3;
    case SoundType::EXPLOWALL4: return exploWall4;
    case SoundType::BUYCHARACTER: return buyCharacter;
    case SoundType::UPDATECHARACTER: return updateCharacter;
    case SoundType::MELEATT: return meleeAtt;
    case SoundType::RANGERATT: return rangerAtt;
    case SoundType::CATCHENDGAME: return catchEndGame;
    case SoundType::INTRO: return intro;
    case SoundType::WINNING: return winning;
    case SoundType::GROW: return grow;
    case SoundType::PHUTPHAO: return phutphao;
    case SoundType::CHEER: return cheer;
    case SoundType::FAIL: return fail;
    case SoundType::CRY: return cry;
    case SoundType::THEBAI: return thebai;
    case SoundType::HAMMER: return hammer;
    case SoundType::WHOOSH: return whoosh;
    case SoundType::VICTORYNEW: return victory;
    case SoundType::TIMECOUNTDOWN: return countDown;
    case SoundType::STARTGAME: return startGame;
    case SoundType::OPENCOIN: return opencoin;
    default: return nullptr;
  }
}

void SoundController::Play(SoundType id) {
  if (!PlayerData::IsMusicOn()) return;
  if (eng::ClipRef clip = ClipOf(id)) PlayNewSound(std::move(clip));
}

void SoundController::PlayNewSound(eng::ClipRef clip) {
  // The member itself is the loop index: after a start it names the channel used, and after a scan
  // that finds no idle one it equals audioChannels.size(), which is not a valid index.
  currentChannel = 0;
  for (; currentChannel < int(audioChannels.size()); ++currentChannel) {
    eng::AudioSource& channel = *audioChannels[std::size_t(currentChannel)];
    if (!channel.isPlaying()) {
      // Moving inside the loop is fine because the return below ends the scan, so the clip is
      // moved at most once.
      channel.setClip(std::move(clip));
      channel.play();
      return;
    }
  }
}

eng::Routine SoundController::PlaySound(std::string path) {
  // Stands in for the request: the clip arrives a frame later, as a fetched one would.
  co_await eng::wait::nextFrame();
  eng::ClipRef clip = LoadGameAudioFile(path);
  if (clip) PlayNewSound(std::move(clip));
}

void SoundController::PlaySoundExplowallRd() {
  const int r = eng::current().random().range(0, 4);
  // EXPLOWALL1 to EXPLOWALL4 are the consecutive values 10 to 13, so r = 2 gives 12, EXPLOWALL3.
  // Renumbering the enum breaks this sum.
  Play(static_cast<SoundType>(10 + r));
}

void SoundController::PlayAttMelee() {
  // An attack sound still playing is left to finish, so rapid hits neither restart nor stack it.
  if (!PlayerData::IsMusicOn() || audioPlayMeleeAtt->isPlaying()) return;
  audioPlayMeleeAtt->setClip(meleeAtt);
  audioPlayMeleeAtt->play();
}

void SoundController::PlayAttRanger() {
  if (!PlayerData::IsMusicOn() || audioPlayRangerAtt->isPlaying()) return;
  audioPlayRangerAtt->setClip(rangerAtt);
  audioPlayRangerAtt->play();
}

void SoundController::PlayBgBonus() {
  if (!PlayerData::IsMusicOn() || retromusic->isPlaying()) return;
  retromusic->play();
  eng::tw::volume(*retromusic, 0.5f, 0.2f);
}

void SoundController::OffBgBonus() {
  if (!PlayerData::IsMusicOn()) return;
  // The callback keeps its own reference to the source, so finishing the fade does not go through
  // this controller. The stop waits for the fade to complete; stopping at once would cut the track
  // off.
  eng::Ref<eng::AudioSource> source = retromusic;
  eng::tw::volume(*retromusic, 0.f, 0.2f).onComplete([source] { source->stop(); });
}

void SoundController::OnSound() {
  for (auto& channel : audioChannels) channel->setVolume(1.f);
}

void SoundController::OffSound() {
  // Ends PlaySound routines started on this component before their clip reaches a channel. Clips
  // already playing are muted rather than stopped, so their channels stay busy until they end. The
  // attack and bonus sources are not in audioChannels and keep their volume.
  stopAllRoutines();
  for (auto& channel : audioChannels) channel->setVolume(0.f);
}
