// The named-sound player: one source per sound, the crosswise stored switches, no overlapping,
// random volume and pitch around the base values, and the sounds manifest.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/audio/wav.hpp"
#include "engine/testing/test_engine.hpp"
#include "engine/testing/test_support.hpp"
#include "home/audio/audio_manager.hpp"
#include "home/audio/sound_list.hpp"

namespace fs = std::filesystem;
using eng::testing::TestEngine;

namespace {

// Adding 0.5 before the cast rounds to the nearest whole frame instead of cutting down. Each frame
// holds kChannels samples, so the clip's length follows from the seconds alone.
eng::ClipRef tone(double seconds) {
  const auto frames = std::size_t(seconds * eng::audio::kSampleRate + 0.5);
  return eng::audio::Clip::fromSamples("tone", std::vector<float>(frames * eng::audio::kChannels, 0.2f));
}

// Pitch and both variances stay at the defaults of Sound, and the level checks below rely on them.
Sound sound(std::string name, double seconds, float volume = 0.75f, bool loop = false) {
  Sound s;
  s.name = std::move(name);
  s.clip = tone(seconds);
  s.volume = volume;
  s.loop = loop;
  return s;
}

// SetUp only registers the scene. The builder runs when start() loads it, so manager is null until
// then and every test calls start() before touching a sound.
class AudioManagerTest : public ::testing::Test {
protected:
  void SetUp() override {
    engine.scenes().registerScene(90, "Audio", [this](eng::SceneBuilder& b) {
      manager = &b.create("AudioManager").addComponent<AudioManager>();
      manager->mixerGroup = eng::audioSystem().group("Master");
      // The two "Dup" entries differ in volume, 0.2 against 0.9, so a test can tell which one a
      // lookup reached.
      manager->sounds = {sound("Click", 0.5), sound("Home", 2.0, 0.6f, true), sound("Ranking", 2.0),
                         sound("Dup", 1.0, 0.2f), sound("Dup", 1.0, 0.9f)};
    });
  }
  // The one frame after the load lets the manager's start step run, which gives each sound its
  // source.
  void start() {
    engine.scenes().load("Audio");
    engine.frames(1);
  }
  // Returns the first match, the same choice the manager has to make for "Dup". An unknown name
  // throws, so a typing error in a test ends it with the name in the message.
  Sound& named(const std::string& name) {
    for (Sound& s : manager->sounds) {
      if (s.name == name) return s;
    }
    throw std::out_of_range(name);
  }
  bool playing(const std::string& name) { return named(name).source->isPlaying(); }

  TestEngine engine;
  AudioManager* manager = nullptr;
};

TEST_F(AudioManagerTest, StartGivesEverySoundItsOwnSilentSource) {
  start();
  const auto sources = manager->gameObject().getComponentsInChildren<eng::AudioSource>();
  ASSERT_EQ(sources.size(), manager->sounds.size());
  for (std::size_t i = 0; i < sources.size(); ++i) {
    const Sound& s = manager->sounds[i];
    // Sources come back in the order of the sounds list, which lets one index compare both sides.
    EXPECT_EQ(s.source.get(), sources[i]);
    EXPECT_EQ(sources[i]->clip(), s.clip);
    EXPECT_EQ(sources[i]->loop(), s.loop);
    EXPECT_EQ(sources[i]->output(), manager->mixerGroup);
    EXPECT_FALSE(sources[i]->isPlaying());
  }
}

TEST_F(AudioManagerTest, StoredSwitchesGateEffectsAndMusicCrosswise) {
  struct Case {
    const char* name;
    int music, sound;  // stored values; -1: nothing stored
    bool effectPlays, musicPlays;
  };
  // A stored 1 means off, while 0 or a missing key means on. "Music" gates Play and "Sound" gates
  // PlayMusic: in the third row Music = 1 silences "Click" while "Home" still plays.
  const Case cases[] = {
      {"nothing stored", -1, -1, true, true},
      {"both stored on", 0, 0, true, true},
      {"effects off under Music", 1, -1, false, true},
      {"music off under Sound", -1, 1, true, false},
      {"both off", 1, 1, false, false},
  };
  start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A sound left playing by the previous row would still count as playing here, even if its call
    // was refused.
    for (const char* n : {"Click", "Home"}) named(n).source->stop();
    engine.settings().deleteAll();
    if (c.music >= 0) engine.settings().setInt("Music", c.music);
    if (c.sound >= 0) engine.settings().setInt("Sound", c.sound);
    manager->Play("Click");
    manager->PlayMusic("Home");
    EXPECT_EQ(playing("Click"), c.effectPlays);
    EXPECT_EQ(playing("Home"), c.musicPlays);
  }
  // Pause is never gated.
  engine.settings().deleteAll();
  // The store has just been emptied, so the music can start. Both switches go off only afterwards,
  // which leaves Pause as the one call made under closed gates.
  manager->PlayMusic("Ranking");
  ASSERT_TRUE(playing("Ranking"));
  engine.settings().setInt("Sound", 1);
  engine.settings().setInt("Music", 1);
  manager->Pause("Ranking");
  EXPECT_FALSE(playing("Ranking"));
  EXPECT_TRUE(named("Ranking").source->isPaused());
}

TEST_F(AudioManagerTest, APlayingSoundIsNeverRestartedAndLevelsVaryAroundTheBase) {
  start();
  // Draws past the variance are clamped to its bounds: +5 % volume, -5 % pitch.
  engine.random().script({1.0, -1.0});
  manager->Play("Click");
  Sound& click = named("Click");
  // The first draw goes to the volume and the second to the pitch: 1.0 gives 0.75 * 1.05 = 0.7875,
  // and -1.0 gives 0.95.
  EXPECT_FLOAT_EQ(click.source->volume(), 0.75f * 1.05f);
  EXPECT_FLOAT_EQ(click.source->pitch(), 0.95f);
  // 0.2 s into a 0.5 s clip, so the next Play meets a sound that is still running.
  engine.advance(0.2);
  const double at = click.source->time();
  engine.random().script({0.0, 0.0});
  manager->Play("Click");  // still playing: nothing changes, nothing is drawn
  EXPECT_EQ(engine.random().scriptedLeft(), 2u);
  EXPECT_FLOAT_EQ(click.source->volume(), 0.75f * 1.05f);
  EXPECT_DOUBLE_EQ(click.source->time(), at);
  engine.advance(0.5);  // the clip has ended
  ASSERT_FALSE(click.source->isPlaying());
  // The two zeros scripted earlier are still waiting. This call uses them up, and a zero draw
  // gives exactly the base volume and pitch.
  manager->Play("Click");
  EXPECT_TRUE(click.source->isPlaying());
  EXPECT_FLOAT_EQ(click.source->volume(), 0.75f);
  EXPECT_FLOAT_EQ(click.source->pitch(), 1.f);
  // Unscripted draws stay within ±5 %.
  for (int i = 0; i < 50; ++i) {
    // Pause draws new levels as well, so it can be repeated without waiting for a clip to end. For
    // "Home" the volume must stay between 0.57 and 0.63, with 1e-6 allowed for float rounding.
    manager->Pause("Home");
    EXPECT_GE(named("Home").source->volume(), 0.6f * 0.95f - 1e-6f);
    EXPECT_LE(named("Home").source->volume(), 0.6f * 1.05f + 1e-6f);
    EXPECT_GE(named("Home").source->pitch(), 0.95f - 1e-6f);
    EXPECT_LE(named("Home").source->pitch(), 1.05f + 1e-6f);
  }
}

// The lookup respects case, and a miss is logged by Play and Pause alike without throwing.
TEST_F(AudioManagerTest, NamesMatchExactlyAndTheFirstOfTwoWins) {
  start();
  manager->Play("click");
  EXPECT_TRUE(engine.logs().contains("Sound: click not found!"));
  EXPECT_FALSE(playing("Click"));
  manager->Pause("Nope");
  EXPECT_TRUE(engine.logs().contains("Sound: Nope not found!"));

  engine.random().script({0.0, 0.0});
  manager->Play("Dup");
  // Indexes 3 and 4 are the two "Dup" entries. named() would reach only the first, so the list is
  // read directly.
  EXPECT_TRUE(manager->sounds[3].source->isPlaying());
  EXPECT_FLOAT_EQ(manager->sounds[3].source->volume(), 0.2f);
  EXPECT_FALSE(manager->sounds[4].source->isPlaying());
}

// Plays music from its creation step, before the manager has started.
struct EarlyCaller : eng::Component {
  void awake() override { AudioManager::Instance()->PlayMusic("Home"); }
};

// The caller asks for "Home" before the manager's start step has run. The request must survive
// that step, and the sound must still end up with one source, not a second one made at start.
TEST_F(AudioManagerTest, ACallBeforeTheManagersStartStillPlays) {
  engine.scenes().registerScene(91, "Early", [this](eng::SceneBuilder& b) {
    b.create("Caller").addComponent<EarlyCaller>();
    manager = &b.create("AudioManager").addComponent<AudioManager>();
    manager->sounds = {sound("Home", 2.0)};
  });
  engine.scenes().load("Early");
  engine.frames(2);
  EXPECT_TRUE(manager->sounds[0].source->isPlaying());
  EXPECT_EQ(manager->gameObject().getComponentsInChildren<eng::AudioSource>().size(), 1u);
}

// ---- the manifest --------------------------------------------------------------------------

class SoundListTest : public ::testing::Test {
protected:
  // Builds a real asset folder in a temporary directory, because the loader checks that each named
  // file exists and can be read.
  void SetUp() override {
    fs::create_directories(root / "sounds");
    fs::create_directories(root / "data");
    eng::assets().setRoot(root);
    for (const char* name : {"click", "home"}) {
      std::string error;
      ASSERT_TRUE(eng::audio::saveWav(root / "sounds" / (std::string(name) + ".wav"), *tone(0.1), 16, &error)) << error;
    }
  }
  // The stream is a temporary that closes at the end of the statement, so the text is on disk
  // before the loader opens it.
  void write(const std::string& text) { std::ofstream(root / "data" / "sounds.json") << text; }

  TestEngine engine;
  eng::testing::TempDir tmp{"catwalk-sounds"};
  // Initialised from tmp, so it must stay declared after it.
  const fs::path root = tmp.path();
};

// The first entry leaves out loop, pitch and both variances to show the defaults. The second sets
// a pitchVariance of 0, which must be kept and not taken for a missing value.
TEST_F(SoundListTest, ReadsEverySoundWithItsDefaults) {
  write(R"({"sounds": [
    {"name": "Click", "file": "sounds/click.wav", "volume": 0.8},
    {"name": "Home", "file": "sounds/home.wav", "volume": 0.5, "loop": true, "pitch": 1.2, "pitchVariance": 0}
  ]})");
  std::vector<Sound> sounds;
  const auto report = loadSoundList(kSoundsManifest, sounds);
  ASSERT_TRUE(report.ok()) << report.text();
  ASSERT_EQ(sounds.size(), 2u);
  EXPECT_EQ(sounds[0].name, "Click");
  EXPECT_FLOAT_EQ(sounds[0].volume, 0.8f);
  EXPECT_FLOAT_EQ(sounds[0].volumeVariance, 0.1f);
  EXPECT_FLOAT_EQ(sounds[0].pitch, 1.f);
  EXPECT_FALSE(sounds[0].loop);
  ASSERT_TRUE(sounds[0].clip);
  EXPECT_NEAR(sounds[0].clip->length(), 0.1, 1e-3);
  EXPECT_TRUE(sounds[1].loop);
  EXPECT_FLOAT_EQ(sounds[1].pitch, 1.2f);
  EXPECT_FLOAT_EQ(sounds[1].pitchVariance, 0.f);
}

TEST_F(SoundListTest, EveryProblemNamesTheFileTheMemberAndTheValue) {
  write(R"({"sounds": [
    {"file": "sounds/click.wav"},
    {"name": "Click", "file": "../outside.wav"},
    {"name": "Home", "file": "sounds/missing.wav"},
    {"name": "Loud", "file": "sounds/click.wav", "volume": 1.5},
    {"name": "Home", "file": "sounds/home.wav", "loop": "yes"}
  ]})");
  // Starts with one entry to prove that a failed load empties the list instead of leaving old
  // sounds in it.
  std::vector<Sound> sounds{Sound{}};
  const auto report = loadSoundList(kSoundsManifest, sounds);
  EXPECT_TRUE(sounds.empty());
  const std::string text = report.text();
  // Reading goes on after a problem, so one load reports them all. The repeated name is reported
  // at its second use, index 4, even though the first use at index 2 has a missing file.
  for (const char* part : {"data/sounds.json: sounds[0].name", "sounds[1].file = \"../outside.wav\": is not inside",
                           "sounds[2].file = \"sounds/missing.wav\"", "sounds[3].volume = 1.5",
                           "sounds[4].name = \"Home\": is used twice", "sounds[4].loop = \"yes\""}) {
    EXPECT_NE(text.find(part), std::string::npos) << "missing: " << part << "\nin:\n" << text;
  }
  // Five entries give six issues, because the last one has both a repeated name and a loop of the
  // wrong type.
  EXPECT_EQ(report.issues().size(), 6u) << text;

  // A manifest path that leaves the asset folder is refused as a whole, with one issue and none
  // for entries.
  const auto outside = loadSoundList("../sounds.json", sounds);
  ASSERT_EQ(outside.issues().size(), 1u);
  EXPECT_NE(outside.text().find("not inside the asset folder"), std::string::npos);
}

}  // namespace
