// The sound channel pool and the music controller: which ids have clips, the sound-effects switch,
// a full pool, the bonus track fades, and clips loaded from files inside the game's data folders
// only, handed over after a running fade-out.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/audio/audio_system.hpp"
#include "engine/audio/wav.hpp"
#include "engine/platform.hpp"
#include "engine/testing/test_engine.hpp"
#include "engine/testing/test_support.hpp"
#include "home/sound/music_game_controller.hpp"
#include "home/sound/sound_controller.hpp"

namespace {

namespace fs = std::filesystem;
using eng::LogLevel;

// Makes a clip of constant 0.1 with two values per frame at 44100 frames a second, so the default
// 2 s holds 176400 values. The name is what the tests use to tell which clip is playing.
eng::ClipRef tone(const std::string& name, double seconds = 2) {
  return eng::audio::Clip::fromSamples(name, std::vector<float>(std::size_t(seconds * 44100) * 2, 0.1f));
}

// Builds a small scene with a SoundController and a MusicGameController on plain sources, loaded
// once before each test body.
class SoundPoolTest : public ::testing::Test {
protected:
  eng::testing::TestEngine engine;
  SoundController* sounds = nullptr;
  MusicGameController* music = nullptr;
  eng::testing::TempDir data{"home_sound"};

  // The data folders are set first because file loading is later checked against them. The scene
  // builder fills in sounds and music, so loading "Sounds" again points both at the new objects.
  // Only some of the controller's clips are assigned, which leaves ids such as BUY without one.
  SoundPoolTest() {
    eng::application().setPaths((data / "app").string(), (data / "persistent").string());
    fs::create_directories(data / "persistent");
    engine.scenes().registerScene(70, "Sounds", [this](eng::SceneBuilder& b) {
      auto& o = b.create("SoundController");
      sounds = &o.addComponent<SoundController>();
      sounds->win = tone("win");
      sounds->lose = tone("lose");
      sounds->click = tone("click");
      sounds->exploWall1 = tone("exploWall1");
      sounds->exploWall2 = tone("exploWall2");
      sounds->exploWall3 = tone("exploWall3");
      sounds->exploWall4 = tone("exploWall4");
      sounds->meleeAtt = tone("meleeAtt");
      auto& extra = b.create("Sources");
      sounds->retromusic = &extra.addComponent<eng::AudioSource>();
      sounds->retromusic->playOnAwake = false;
      sounds->retromusic->setClip(tone("retro"));
      sounds->audioPlayMeleeAtt = &extra.addComponent<eng::AudioSource>();
      sounds->audioPlayMeleeAtt->playOnAwake = false;
      auto& m = b.create("Music");
      music = &m.addComponent<MusicGameController>();
      music->audioSource = &m.addComponent<eng::AudioSource>();
      music->audioSource->playOnAwake = false;
      music->inGameClip = tone("ingame");
      music->winGameClip = tone("wingame");
    });
    engine.scenes().load("Sounds");
    engine.frames(1);
  }
  // The clips the pool's channels are playing, in channel order ("" for an idle channel).
  std::vector<std::string> playing() {
    // Has one entry per channel, idle ones included, so a comparison checks which channel was used
    // as well as which clip.
    std::vector<std::string> out;
    for (auto& c : sounds->audioChannels) out.push_back(c->isPlaying() && c->clip() ? c->clip()->name() : "");
    return out;
  }
  // Writes half a second of 16-bit sound, making the folders on the way. The tone's own name is
  // lost: a clip loaded from mine.wav is called "mine".
  fs::path writeWav(const fs::path& file) {
    fs::create_directories(file.parent_path());
    std::string error;
    EXPECT_TRUE(eng::audio::saveWav(file, *tone("file", 0.5), 16, &error)) << error;
    return file;
  }
};

TEST_F(SoundPoolTest, CreationMakesThePoolAndTheFileNames) {
  // Cleared so that the controller of the second load can become the instance; the builder has by
  // then updated sounds to the same object.
  SoundController::instance = nullptr;
  engine.scenes().load("Sounds");
  engine.frames(1);
  EXPECT_EQ(SoundController::instance.get(), sounds);
  ASSERT_EQ(sounds->audioChannels.size(), 3u);
  for (auto& channel : sounds->audioChannels) {
    EXPECT_FALSE(channel->playOnAwake);
    EXPECT_TRUE(channel->bypassEffects);
    EXPECT_FALSE(channel->loop());
  }
  EXPECT_EQ(sounds->soundDict.at(SoundType::VICTORY), "win");
  EXPECT_EQ(sounds->soundDict.at(SoundType::STARCOLLECT), "star_collect");
  EXPECT_EQ(sounds->soundDict.count(SoundType::BTN_CLICK2), 0u);
}

TEST_F(SoundPoolTest, IdsWithoutAClipPlayNothing) {
  // None of these three may take up a channel: the victory sound that follows must still land in
  // the first one.
  sounds->Play(SoundType::BUY);
  sounds->Play(SoundType::BTN_CLICK2);
  sounds->Play(SoundType::GETCOINS);
  EXPECT_EQ(playing(), (std::vector<std::string>{"", "", ""}));
  sounds->Play(SoundType::VICTORY);
  EXPECT_EQ(playing(), (std::vector<std::string>{"win", "", ""}));
}

TEST_F(SoundPoolTest, TheSoundEffectsSwitchSilencesThePool) {
  // A stored 1 under "Music" turns the sound effects off, including the melee and bonus sources
  // outside the pool.
  engine.settings().setInt("Music", 1);
  sounds->Play(SoundType::VICTORY);
  sounds->PlayAttMelee();
  sounds->PlayBgBonus();
  EXPECT_EQ(playing(), (std::vector<std::string>{"", "", ""}));
  EXPECT_FALSE(sounds->audioPlayMeleeAtt->isPlaying());
  EXPECT_FALSE(sounds->retromusic->isPlaying());
}

TEST_F(SoundPoolTest, AFullPoolDropsTheNextSoundAndReturns) {
  sounds->Play(SoundType::VICTORY);
  sounds->Play(SoundType::DEFEAT);
  sounds->Play(SoundType::BTN_CLICK);
  // The pool has three channels and all are busy, so the fourth sound is dropped and no running
  // one is cut off. currentChannel ends at 3, one past the last index.
  sounds->Play(SoundType::EXPLOWALL1);
  EXPECT_EQ(playing(), (std::vector<std::string>{"win", "lose", "click"}));
  EXPECT_EQ(sounds->currentChannel, 3);
}

TEST_F(SoundPoolTest, TheWallSoundIsDrawnFromTheFour) {
  // Fixes the next random draw at 2, which counts from zero and so means the third clip.
  engine.random().script({2});
  sounds->PlaySoundExplowallRd();
  EXPECT_EQ(playing().front(), "exploWall3");
}

TEST_F(SoundPoolTest, TheBonusTrackFadesInAndOut) {
  // Starting from silence lets the fade-in show as a rise to 0.5, reached within 0.3 s. The
  // fade-out must also stop the source, not just silence it.
  sounds->retromusic->setVolume(0);
  sounds->PlayBgBonus();
  EXPECT_TRUE(sounds->retromusic->isPlaying());
  engine.advance(0.3);
  EXPECT_FLOAT_EQ(sounds->retromusic->volume(), 0.5f);
  sounds->OffBgBonus();
  engine.advance(0.3);
  EXPECT_FLOAT_EQ(sounds->retromusic->volume(), 0.f);
  EXPECT_FALSE(sounds->retromusic->isPlaying());
}

TEST_F(SoundPoolTest, OffSoundMutesTheChannelsAndOnSoundRestoresThem) {
  sounds->OffSound();
  for (auto& c : sounds->audioChannels) EXPECT_FLOAT_EQ(c->volume(), 0.f);
  sounds->OnSound();
  for (auto& c : sounds->audioChannels) EXPECT_FLOAT_EQ(c->volume(), 1.f);
}

TEST_F(SoundPoolTest, AFileInsideTheDataFoldersPlaysAFrameLaterWhateverTheSwitch) {
  // The same switch that silences Play() must have no effect on a clip loaded from a file.
  engine.settings().setInt("Music", 1);
  const fs::path file = writeWav(data / "persistent" / "songs" / "mine.wav");
  sounds->startRoutine(sounds->PlaySound(file.string()));
  EXPECT_EQ(playing().front(), "");
  engine.frames(1);
  EXPECT_EQ(playing().front(), "mine");
}

TEST_F(SoundPoolTest, FilesOutsideTheDataFoldersAreRefused) {
  const fs::path outside = writeWav(data / "elsewhere" / "x.wav");
  // Four ways to name a file that must be refused: a plain path, a file URL, a path that begins in
  // the persistent folder but climbs out through "..", and a web address. Each one logs one error,
  // hence the count of 4 below.
  for (const std::string& path : {outside.string(), "file://" + outside.string(),
                                  (data / "persistent" / ".." / "elsewhere" / "x.wav").string(),
                                  std::string("https://example.com/x.wav")}) {
    sounds->startRoutine(sounds->PlaySound(path));
    engine.frames(2);
    EXPECT_EQ(playing().front(), "") << path;
  }
  EXPECT_EQ(engine.logs().count(LogLevel::Error), 4);
  EXPECT_TRUE(engine.logs().containsPart("only files inside the game's data folders are loaded"));
}

TEST_F(SoundPoolTest, ALoadedClipWaitsForARunningFadeOutToComplete) {
  const fs::path file = writeWav(data / "persistent" / "track.wav");
  music->audioSource->setClip(tone("old"));
  music->audioSource->play();
  // A fade of 2 s, still running at 1.5 s when the clip must be held back, and over at 2.1 s when
  // the clip and the callback must have arrived.
  music->StopMusicDelay(2);
  // The load waits on this flag, which turns true only when the fade-out completes.
  EXPECT_FALSE(music->isMusicStopped);
  bool done = false;
  music->LoadMusic(file.string(), true, [&] { done = true; });
  EXPECT_TRUE(engine.logs().contains("path music file file://" + file.string()));
  EXPECT_EQ(music->audioSource->clip(), nullptr);  // the old clip is cleared at once
  engine.advance(1.5);
  EXPECT_FALSE(done);
  EXPECT_EQ(music->audioSource->clip(), nullptr);
  engine.advance(0.6);
  EXPECT_TRUE(music->isMusicStopped);
  EXPECT_TRUE(done);
  ASSERT_TRUE(music->audioSource->clip());
  EXPECT_EQ(music->audioSource->clip()->name(), "track");
  EXPECT_TRUE(music->audioSource->loop());
}

TEST_F(SoundPoolTest, PlayMusicKillsTheFadeOutWithoutMarkingTheMusicStopped) {
  music->audioSource->setClip(tone("song"));
  music->audioSource->play();
  music->StopMusicDelay(1);
  engine.advance(0.3);
  // Called 0.3 s into a fade of 1 s. It restores full volume, and the next 1.5 s run past the
  // fade's planned end to show that it no longer stops the source.
  music->PlayMusic();
  EXPECT_FLOAT_EQ(music->audioSource->volume(), 1.f);
  EXPECT_TRUE(music->audioSource->isPlaying());
  engine.advance(1.5);
  EXPECT_TRUE(music->audioSource->isPlaying());
  EXPECT_FALSE(music->isMusicStopped);
  // So a load now waits for another fade-out.
  const fs::path file = writeWav(data / "persistent" / "next.wav");
  bool done = false;
  // The clip callback may be null. The load stays pending because the killed fade never set
  // isMusicStopped, until the short fade below completes and sets it.
  music->LoadClip(file.string(), nullptr, [&] { done = true; });
  engine.advance(1);
  EXPECT_FALSE(done);
  music->StopMusicDelay(0.2f);
  engine.advance(0.5);
  EXPECT_TRUE(done);
}

TEST_F(SoundPoolTest, TheInGameAndWinClipsFadeInOverHalfASecond) {
  music->PlayMusicIngame();
  EXPECT_EQ(music->audioSource->clip(), music->inGameClip);
  engine.advance(0.1);
  EXPECT_TRUE(music->audioSource->isPlaying());
  // 0.7 s in all, past the half-second fade, so 0.6 is the volume it settles at.
  engine.advance(0.6);
  EXPECT_FLOAT_EQ(music->audioSource->volume(), 0.6f);
  music->PlayMusicWingame();
  EXPECT_EQ(music->audioSource->clip(), music->winGameClip);
}

TEST_F(SoundPoolTest, AMusicFileOutsideTheDataFoldersIsNeverHandedOver) {
  const fs::path outside = writeWav(data / "elsewhere" / "y.wav");
  bool clipped = false, done = false;
  // Neither callback may run for a refused file, so a caller that waits for done gets no sign of
  // the failure except the log.
  music->LoadClip(outside.string(), [&](eng::ClipRef) { clipped = true; }, [&] { done = true; });
  engine.advance(0.2);
  EXPECT_FALSE(clipped);
  EXPECT_FALSE(done);
  EXPECT_TRUE(engine.logs().containsPart("only files inside the game's data folders are loaded"));
}

}  // namespace
