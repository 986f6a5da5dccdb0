// Audio sources and the audio service on the test engine: playback follows the frames' real time
// through the null device, sources live and die with their objects, clips load only from the
// asset root.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/audio/wav.hpp"
#include "engine/testing/test_engine.hpp"
#include "engine/testing/test_support.hpp"

namespace fs = std::filesystem;
using namespace eng;
using eng::testing::TestEngine;

namespace {

// Frames of 0.1 s make whole numbers of mixer frames, so positions are exact.
constexpr double kStep = 0.1;

// The added 0.5 rounds to the nearest frame, so a product landing a hair under a whole number does
// not lose one: 0.5 s gives 22050 frames at 44100 Hz. Each sample has the same value, so the level
// heard does not depend on where playback stands.
ClipRef tone(double seconds, float value = 0.25f) {
  const auto frames = std::size_t(seconds * audio::kSampleRate + 0.5);
  return audio::Clip::fromSamples("tone", std::vector<float>(frames * audio::kChannels, value));
}

// Gives each test its own engine, temporary asset root and access to the audio service. Tests
// drive time through run() and read the result either from the source or straight from the mixer.
class AudioSourceTest : public ::testing::Test {
protected:
  // The root must be set before a test calls sound.load(), since relative clip paths are resolved
  // against it.
  void SetUp() override {
    fs::create_directories(root / "sfx");
    assets().setRoot(root);
  }

  // A sibling of the root whose name begins with the root's own name, "assets-outside" next to
  // "assets". A check that merely compared path strings by prefix would take it for a path inside
  // the root.
  fs::path outside() const { return root.parent_path() / (root.filename().string() + "-outside"); }

  // saveWav does not create folders, so the parent is made first. A failed ASSERT returns from
  // this helper alone; the calling test carries on with the failure recorded.
  void writeWav(const fs::path& file, double seconds) {
    fs::create_directories(file.parent_path());
    std::string error;
    ASSERT_TRUE(audio::saveWav(file, *tone(seconds), 16, &error)) << error;
  }

  // Splits the time into kStep frames, so run(0.2) is two frames of 4410 mixer frames each.
  void run(double seconds) { engine.advance(seconds, kStep); }

  // Settings are assigned before the creation step, as a scene would.
  AudioSource& makeSource(const std::string& name, ClipRef clip, bool playOnAwake = false) {
    auto& g = engine.createObject(name);
    // playOnAwake is on by default, so the object stays inactive until the flag and clip are set;
    // otherwise the source could start before the test asks for it.
    g.setActive(false);
    auto& s = g.addComponent<AudioSource>();
    s.playOnAwake = playOnAwake;
    s.setClip(std::move(clip));
    // Activation takes effect at once: on return the source has its voice and, with playOnAwake
    // set, is already playing.
    g.setActive(true);
    return s;
  }

  TestEngine engine;
  eng::testing::TempDir tmp{"catwalk-audio"};
  // Built from tmp, so it must stay declared after it: members are initialised in declaration
  // order.
  const fs::path root = tmp / "assets";
  // Bound after engine has been constructed, again by declaration order.
  Audio& sound = audioSystem();
};

// Walks one source through the whole cycle: play, pause, resume, natural end, replay and stop. The
// position must move by exactly the time run while playing, and not at all otherwise.
TEST_F(AudioSourceTest, PlayPauseResumeAndStopFollowRealTime) {
  auto& s = makeSource("S", tone(0.5));
  EXPECT_FALSE(s.isPlaying());
  s.play();
  EXPECT_TRUE(s.isPlaying());
  run(0.2);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_NEAR(s.time(), 0.2, 1e-9);

  s.pause();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_TRUE(s.isPaused());
  // Twice the clip's length passes while paused, so a position that still advanced could not go
  // unnoticed.
  run(1.0);
  EXPECT_NEAR(s.time(), 0.2, 1e-9);

  s.play();  // resumes where it paused
  EXPECT_TRUE(s.isPlaying());
  s.play();  // already playing: no restart
  EXPECT_NEAR(s.time(), 0.2, 1e-9);
  run(0.2);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_NEAR(s.time(), 0.4, 1e-9);
  run(0.1);  // 0.5 s played: a non-looping clip ends on its length
  EXPECT_FALSE(s.isPlaying());
  EXPECT_DOUBLE_EQ(s.time(), 0.0);

  s.play();
  run(0.1);
  EXPECT_NEAR(s.time(), 0.1, 1e-9);
  s.stop();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_FALSE(s.isPaused());
  EXPECT_DOUBLE_EQ(s.time(), 0.0);
  // A frame after stop() shows that the rewound position stays at 0 instead of creeping on.
  run(0.1);
  EXPECT_DOUBLE_EQ(s.time(), 0.0);
  EXPECT_EQ(engine.logs().count(LogLevel::Warning), 0);
}

// The position is reported within the current pass: 1.3 s into a 0.5 s clip is two full passes
// plus 0.3 s.
TEST_F(AudioSourceTest, LoopingSourceKeepsPlayingPastItsLength) {
  auto& s = makeSource("S", tone(0.5));
  s.setLoop(true);
  s.play();
  run(1.3);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_NEAR(s.time(), 0.3, 1e-9);
  s.setLoop(false);  // the current pass is the last
  // From 0.3 s there are 0.2 s left, so the first step reaches 0.4 s still playing and the second
  // ends the clip.
  run(0.1);
  EXPECT_TRUE(s.isPlaying());
  run(0.1);
  EXPECT_FALSE(s.isPlaying());
}

// A 0.5 s clip lasts 0.5 / pitch seconds. The source must still play one step before that moment
// and be finished on it.
TEST_F(AudioSourceTest, PitchSetBeforePlayScalesHowLongTheClipLasts) {
  struct Case {
    float pitch;
    double lasts;
  };
  for (const Case c : {Case{1.0f, 0.5}, Case{2.0f, 0.25}, Case{0.5f, 1.0}}) {
    SCOPED_TRACE("pitch " + std::to_string(c.pitch));
    auto& s = makeSource("S", tone(0.5));
    s.setPitch(c.pitch);
    s.play();
    // Finer than kStep because 0.25 s is not a whole number of 0.1 s frames; 0.05 s divides all
    // three durations.
    const double step = 0.05;
    engine.advance(c.lasts - step, step);
    EXPECT_TRUE(s.isPlaying());
    engine.advance(step, step);
    EXPECT_FALSE(s.isPlaying());
    // Removes this case's source at once, so the next pitch starts without it.
    engine.destroyImmediate(s.gameObject());
  }
}

TEST_F(AudioSourceTest, PitchAndVolumeChangesReachAPlayingVoiceAtOnce) {
  auto& s = makeSource("S", tone(1.0));
  s.play();
  run(0.1);
  s.setPitch(2.0f);
  run(0.1);
  // 0.1 s at pitch 1 plus 0.1 s at pitch 2 moves the position to 0.1 + 0.2 = 0.3 s: time() counts
  // clip time, not time elapsed.
  EXPECT_NEAR(s.time(), 0.3, 1e-9);
  s.setVolume(0.4f);
  EXPECT_FLOAT_EQ(sound.mixer().volume(s.voice()), 0.4f);
  // Volume is clamped to 1, and both the component's value and the voice's must show the clamped
  // number.
  s.setVolume(3.0f);
  EXPECT_FLOAT_EQ(s.volume(), 1.0f);
  EXPECT_FLOAT_EQ(sound.mixer().volume(s.voice()), 1.0f);
}

// Audio advances with real frame time. A scale of 0 holds the game clock at 0 while the 0.5 s clip
// runs through to its end.
TEST_F(AudioSourceTest, TimeScaleZeroDoesNotPauseSound) {
  auto& s = makeSource("S", tone(0.5));
  engine.time().setScale(0.0f);
  s.play();
  run(0.3);
  EXPECT_EQ(engine.time().nowUs(), 0);  // game time is frozen
  EXPECT_NEAR(s.time(), 0.3, 1e-9);
  run(0.2);
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenTheSourceBecomesActive) {
  ClipRef clip = tone(0.5);
  AudioSource* withClip = nullptr;
  AudioSource* optedOut = nullptr;
  AudioSource* noClip = nullptr;
  AudioSource* askedInBuild = nullptr;
  // The builder hands the components out through the outer pointers so they can be checked after
  // loading. playOnAwake is left at its default for WithClip and NoClip and cleared for the other
  // two.
  engine.scenes().registerScene(0, "S", [&](SceneBuilder& b) {
    withClip = &b.create("WithClip").addComponent<AudioSource>();
    withClip->setClip(clip);
    optedOut = &b.create("OptedOut").addComponent<AudioSource>();
    optedOut->setClip(clip);
    optedOut->playOnAwake = false;
    noClip = &b.create("NoClip").addComponent<AudioSource>();
    askedInBuild = &b.create("AskedInBuild").addComponent<AudioSource>();
    askedInBuild->setClip(clip);
    askedInBuild->playOnAwake = false;
    askedInBuild->play();  // before the creation step: played by the enable step
  });
  engine.scenes().load("S");
  engine.frames(1, kStep);
  EXPECT_TRUE(withClip->isPlaying());
  EXPECT_FALSE(optedOut->isPlaying());
  EXPECT_FALSE(noClip->isPlaying());
  EXPECT_TRUE(askedInBuild->isPlaying());
  // NoClip wanted to play on awake but had nothing to play. That passes without a warning, unlike
  // an explicit play() with no clip, which is logged.
  EXPECT_EQ(engine.logs().count(LogLevel::Warning), 0);

  // Inactive at first: silent until shown; hiding stops and rewinds, showing plays from the start.
  auto& g = engine.createObject("Hidden");
  g.setActive(false);
  auto& s = g.addComponent<AudioSource>();
  s.setClip(clip);
  // A frame passes while the object is inactive, to show that playOnAwake waits for activation and
  // not just for the next frame.
  run(0.1);
  EXPECT_FALSE(s.isPlaying());
  g.setActive(true);
  EXPECT_TRUE(s.isPlaying());
  run(0.2);
  g.setActive(false);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_DOUBLE_EQ(s.time(), 0.0);
  g.setActive(true);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_DOUBLE_EQ(s.time(), 0.0);
}

// Disabling silences the source's own clip and its one-shots alike. While disabled, both play
// calls are refused with a logged message and are not remembered for later.
TEST_F(AudioSourceTest, DisabledSourceIsSilentAndRefusesToPlay) {
  auto& s = makeSource("S", tone(0.5));
  s.play();
  s.playOneShot(tone(0.5));
  EXPECT_EQ(sound.mixer().oneShotCount(), 1u);
  s.setEnabled(false);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(sound.mixer().oneShotCount(), 0u);

  s.play();
  s.playOneShot(tone(0.5));
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(sound.mixer().oneShotCount(), 0u);
  EXPECT_TRUE(engine.logs().containsPart("play on S (eng.AudioSource) ignored, the source is disabled"));
  EXPECT_TRUE(engine.logs().containsPart("playOneShot on S (eng.AudioSource) ignored, the source is disabled"));

  s.setEnabled(true);  // playOnAwake is off: stays silent
  // Re-enabling neither resumes the clip cut by setEnabled(false) nor carries out the refused
  // play(); a new play() is needed.
  EXPECT_FALSE(s.isPlaying());
  s.play();
  EXPECT_TRUE(s.isPlaying());
}

// One-shots are counted apart from the source's own playback, so isPlaying() stays false while
// just a shot sounds. stop() ends both.
TEST_F(AudioSourceTest, OneShotsPlayBesideTheSourceAndStopCutsThem) {
  auto& s = makeSource("S", tone(1.0));
  s.playOneShot(tone(0.2), 0.5f);
  EXPECT_EQ(sound.mixer().oneShotCount(), 1u);
  EXPECT_FALSE(s.isPlaying());  // the source's own clip is left alone
  run(0.2);
  EXPECT_EQ(sound.mixer().oneShotCount(), 0u);

  s.play();
  s.playOneShot(tone(0.5));
  run(0.1);
  // The 0.5 s shot has 0.4 s left here, so a count of 0 can only come from stop().
  s.stop();
  EXPECT_EQ(sound.mixer().oneShotCount(), 0u);

  s.playOneShot(nullptr);
  EXPECT_TRUE(engine.logs().containsPart("playOneShot on S (eng.AudioSource) ignored, the clip is null"));
  // Clearing the clip is allowed; it is the later play() that gets refused, with its own message.
  s.setClip(nullptr);
  s.play();
  EXPECT_TRUE(engine.logs().containsPart("play on S (eng.AudioSource) ignored, it has no clip"));
}

TEST_F(AudioSourceTest, SetTimeBeforeAndDuringPlayback) {
  auto& g = engine.createObject("S");
  g.setActive(false);
  auto& s = g.addComponent<AudioSource>();
  s.setClip(tone(0.5));
  s.playOnAwake = false;
  // With no voice yet, the source must keep the position itself and pass it on when activation
  // creates the voice.
  s.setTime(0.3);  // before the voice exists
  EXPECT_DOUBLE_EQ(s.time(), 0.3);
  g.setActive(true);
  EXPECT_NEAR(s.time(), 0.3, 1e-9);
  // Starting at 0.3 s leaves 0.2 s of the clip, so it plays through the first step and ends on the
  // second.
  s.play();
  run(0.1);
  EXPECT_TRUE(s.isPlaying());
  run(0.1);
  EXPECT_FALSE(s.isPlaying());

  // The ended source would start from 0; setTime moves the running playback to 0.4 s, so a single
  // 0.1 s step finishes it.
  s.play();
  s.setTime(0.4);
  run(0.1);
  EXPECT_FALSE(s.isPlaying());
  s.setTime(9.0);  // clamped to the length
  EXPECT_NEAR(s.time(), 0.5, 1e-9);
}

TEST_F(AudioSourceTest, VolumeGroupAndMasterMultiplyInTheMix) {
  // Asking for a group by name twice yields the same handle, so a volume set through one holder
  // applies for all.
  auto music = sound.group("Music");
  EXPECT_EQ(sound.group("Music"), music);
  music->setVolume(0.5f);
  auto& s = makeSource("S", tone(1.0, 0.8f));
  s.setVolume(0.5f);
  s.setOutput(music);
  EXPECT_EQ(sound.mixer().group(s.voice()), "Music");
  s.play();

  std::vector<float> out(2 * 4);
  // Mixes four frames by hand and returns the first left sample. Each call also advances playback,
  // which does no harm because the clip is constant. The products stay at or below 0.4, under the
  // limiter's threshold, so they arrive unaltered.
  auto left = [&] {
    sound.mixer().mix(out.data(), 4);
    return out[0];
  };
  // 0.8 from the clip, 0.5 from the source and 0.5 from the group give 0.2.
  EXPECT_NEAR(left(), 0.8f * 0.5f * 0.5f, 1e-6);
  music->setVolume(1.0f);
  EXPECT_NEAR(left(), 0.8f * 0.5f, 1e-6);
  s.setVolume(0.25f);
  EXPECT_NEAR(left(), 0.8f * 0.25f, 1e-6);
  sound.setMasterVolume(0.5f);
  EXPECT_NEAR(left(), 0.8f * 0.25f * 0.5f, 1e-6);
  music->setVolume(0.0f);
  EXPECT_NEAR(left(), 0.0f, 1e-6);
  s.setOutput(nullptr);  // back to the default group
  EXPECT_EQ(sound.mixer().group(s.voice()), audio::Mixer::kDefaultGroup);
  // Music is still at volume 0, so hearing 0.1 again proves the voice has left that group.
  EXPECT_NEAR(left(), 0.8f * 0.25f * 0.5f, 1e-6);
}

// Setters called before the voice exists must be stored and applied when activation creates it.
// Each value differs from the mixer's default, so one that got lost would show.
TEST_F(AudioSourceTest, OutputChosenBeforeTheCreationStepIsUsed) {
  auto sfx = sound.group("Sfx");
  sfx->setVolume(0.25f);
  auto& g = engine.createObject("S");
  g.setActive(false);
  auto& s = g.addComponent<AudioSource>();
  s.setOutput(sfx);
  s.setVolume(0.5f);
  s.setLoop(true);
  s.setPitch(1.5f);
  g.setActive(true);
  EXPECT_EQ(sound.mixer().group(s.voice()), "Sfx");
  EXPECT_FLOAT_EQ(sound.mixer().volume(s.voice()), 0.5f);
  EXPECT_TRUE(sound.mixer().loop(s.voice()));
  EXPECT_FLOAT_EQ(sound.mixer().pitch(s.voice()), 1.5f);
  EXPECT_FLOAT_EQ(sound.mixer().groupVolume("Sfx"), 0.25f);
}

TEST_F(AudioSourceTest, DestroyReleasesTheVoice) {
  auto& keep = makeSource("Keep", tone(1.0));
  auto& gone = makeSource("Gone", tone(1.0));
  keep.play();
  gone.play();
  gone.playOneShot(tone(1.0));
  // Copied now, because the component can't be asked for its voice once it has been destroyed.
  const audio::VoiceId voice = gone.voice();
  Ref<AudioSource> ref = gone;
  // Two sources, two voices: the one-shot is not counted as a voice.
  EXPECT_EQ(sound.mixer().voiceCount(), 2u);

  // destroy() is deferred to the end of the frame, unlike destroyImmediate() below. The voice and
  // its running one-shot must go with the component.
  engine.destroy(gone.gameObject());
  EXPECT_TRUE(ref.alive());  // until the frame ends
  run(0.1);
  EXPECT_FALSE(ref.alive());
  EXPECT_FALSE(sound.mixer().valid(voice));
  EXPECT_EQ(sound.mixer().voiceCount(), 1u);
  EXPECT_EQ(sound.mixer().oneShotCount(), 0u);
  // A Ref to a destroyed component throws on access instead of reaching into freed memory.
  EXPECT_THROW(ref->play(), MissingReference);
  run(0.5);
  // Keep has played 0.6 s of its 1 s clip, untouched by the release of its neighbour.
  EXPECT_TRUE(keep.isPlaying());

  // Never woken: it never had a voice.
  auto& hidden = engine.createObject("Hidden");
  hidden.setActive(false);
  hidden.addComponent<AudioSource>().setClip(tone(1.0));
  engine.destroyImmediate(hidden);
  EXPECT_EQ(sound.mixer().voiceCount(), 1u);
  engine.destroyImmediate(keep.gameObject());
  EXPECT_EQ(sound.mixer().voiceCount(), 0u);
  run(0.1);
  EXPECT_EQ(engine.logs().count(LogLevel::Warning), 0);
}

TEST_F(AudioSourceTest, SceneChangeCutsSoundsOfNonPersistentSources) {
  ClipRef clip = tone(0.5);
  engine.scenes().registerScene(0, "A", [&](SceneBuilder& b) {
    auto& music = b.create("Music");
    auto& m = music.addComponent<AudioSource>();
    m.setClip(clip);
    m.setLoop(true);
    // Marks Music to survive the change to scene B; Sfx is left to be destroyed with scene A.
    engine.dontDestroyOnLoad(music);
    auto& sfx = b.create("Sfx").addComponent<AudioSource>();
    sfx.setClip(clip);
    sfx.setLoop(true);
  });
  engine.scenes().registerScene(1, "B", [](SceneBuilder& b) { b.create("Empty"); });
  engine.scenes().load("A");
  run(0.3);
  auto sources = engine.findObjectsOfType<AudioSource>();
  ASSERT_EQ(sources.size(), 2u);
  for (auto* s : sources) EXPECT_TRUE(s->isPlaying()) << s->gameObject().name;
  // Relies on Music, created first, being first in the list. Holding it as a Ref means that its
  // loss in the scene change would raise an error.
  Ref<AudioSource> music = sources[0];
  const double before = music->time();

  engine.scenes().load("B");
  run(0.1);
  sources = engine.findObjectsOfType<AudioSource>();
  ASSERT_EQ(sources.size(), 1u);
  EXPECT_EQ(sources[0]->gameObject().name, "Music");
  EXPECT_TRUE(music->isPlaying());
  // At most 0.3 s had been played before the change, so adding 0.1 s stays inside the 0.5 s loop
  // and needs no wrapping.
  EXPECT_NEAR(music->time(), before + 0.1, 1e-9);  // not restarted
  EXPECT_EQ(sound.mixer().voiceCount(), 1u);
}

TEST_F(AudioSourceTest, LoadRefusesPathsOutsideTheAssetRoot) {
  // A valid wave file really exists outside the root, so the refusal of outsideRel and outsideAbs
  // can't be explained by a missing or broken file.
  writeWav(outside() / "x.wav", 0.1);
  writeWav(root / "sfx" / "ok.wav", 0.1);
  const std::string outsideRel = "../" + outside().filename().string() + "/x.wav";
  const std::string outsideAbs = (outside() / "x.wav").string();
  for (const std::string& path :
       {std::string("../etc/passwd"), std::string("../../../../etc/passwd"), std::string("sfx/../../x.wav"),
        outsideRel, outsideAbs, std::string("/etc/passwd"), std::string(".")}) {
    SCOPED_TRACE(path);
    // Cleared for each path so that a message from an earlier case can't satisfy the check.
    engine.logs().clear();
    EXPECT_EQ(sound.load(path), nullptr);
    EXPECT_TRUE(engine.logs().containsPart("Audio: cannot load clip \"" + path +
                                           "\": the path is not inside the asset root"));
  }
  EXPECT_EQ(sound.cachedClips(), 0u);
  engine.logs().clear();
  EXPECT_EQ(sound.load(""), nullptr);
  EXPECT_TRUE(engine.logs().contains("Audio: cannot load clip \"\": the path is empty"));
  // An absolute path that stays inside the root is still an asset.
  EXPECT_NE(sound.load((root / "sfx" / "ok.wav").string()), nullptr);
}

TEST_F(AudioSourceTest, LoadNamesTheFileAndTheReasonOnBadFiles) {
  std::ofstream(root / "sfx" / "bad.wav") << "hello, not a wave";
  std::ofstream(root / "sfx" / "song.ogg") << "OggS";
  {
    // A 39 KB file whose header says 1 Hz: resampled, it would have asked for gigabytes.
    writeWav(root / "sfx" / "one_hz.wav", 0.22);
    // Opening for both reading and writing keeps the existing content, so four bytes are replaced
    // in place. The enclosing block closes the file before it is loaded.
    std::fstream f(root / "sfx" / "one_hz.wav", std::ios::in | std::ios::out | std::ios::binary);
    const char rate[4] = {1, 0, 0, 0};
    // The sample rate sits at byte 24: 12 bytes of RIFF header, 8 of chunk header, then 2 each for
    // format tag and channel count. It is little-endian, so {1, 0, 0, 0} reads as 1.
    f.seekp(24);
    f.write(rate, 4);
  }
  struct Case {
    std::string path, reason;
  };
  for (const Case& c : {Case{"sfx/missing.wav", "cannot open file"}, Case{"sfx/bad.wav", "not a RIFF file"},
                        Case{"sfx/song.ogg", "unsupported format '.ogg' (only .wav is read)"},
                        Case{"sfx/one_hz.wav", "unsupported sample rate 1 Hz"}}) {
    SCOPED_TRACE(c.path);
    engine.logs().clear();
    EXPECT_EQ(sound.load(c.path), nullptr);
    // One failure gives exactly one error line, and that line must carry both the quoted path and
    // the reason.
    ASSERT_EQ(engine.logs().count(LogLevel::Error), 1);
    const std::string line = engine.logs().texts(LogLevel::Error)[0];
    EXPECT_NE(line.find("\"" + c.path + "\""), std::string::npos) << line;
    EXPECT_NE(line.find(c.reason), std::string::npos) << line;
  }
  // Failures leave nothing in the cache, which is what lets the corrected file below load.
  EXPECT_EQ(sound.cachedClips(), 0u);
  // A file fixed after a failed load is read on the next try.
  writeWav(root / "sfx" / "bad.wav", 0.1);
  EXPECT_NE(sound.load("sfx/bad.wav"), nullptr);
}

TEST_F(AudioSourceTest, LoadCachesByResolvedPathUntilUnloaded) {
  writeWav(root / "sfx" / "half.wav", 0.5);
  ClipRef a = sound.load("sfx/half.wav");
  ASSERT_NE(a, nullptr);
  EXPECT_NEAR(a->length(), 0.5, 1e-9);
  EXPECT_EQ(a->name(), "half");
  // Different spellings of one path are resolved before the lookup, so they return the very same
  // clip object and not an equal copy.
  EXPECT_EQ(sound.load("./sfx/half.wav"), a);
  EXPECT_EQ(sound.load("sfx/../sfx/half.wav"), a);
  EXPECT_EQ(sound.cachedClips(), 1u);

  auto& s = makeSource("S", a);
  // unload() reports whether it removed something: true for the cached clip, false the second time
  // and for null.
  EXPECT_TRUE(sound.unload(a));
  EXPECT_FALSE(sound.unload(a));
  EXPECT_FALSE(sound.unload(nullptr));
  EXPECT_EQ(sound.cachedClips(), 0u);
  s.play();  // the source keeps what it holds
  run(0.4);
  EXPECT_TRUE(s.isPlaying());
  ClipRef b = sound.load("sfx/half.wav");
  ASSERT_NE(b, nullptr);
  // The cache forgot the clip although the source still holds it, so the file is read anew. Since
  // a is still alive, b can't happen to share its address.
  EXPECT_NE(b, a);
}

TEST_F(AudioSourceTest, SdlOutputFallsBackToTheNullDeviceWithOneInfoLine) {
  const char* before = std::getenv("SDL_AUDIODRIVER");
  // Copied because setenv may invalidate the pointer from getenv. The optional keeps an unset
  // variable apart from one set to an empty string, so the restore below is exact.
  const std::optional<std::string> saved = before ? std::optional<std::string>(before) : std::nullopt;
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  sound.useSdlDevice();
  if (saved) {
    ::setenv("SDL_AUDIODRIVER", saved->c_str(), 1);
  } else {
    ::unsetenv("SDL_AUDIODRIVER");
  }
  EXPECT_TRUE(sound.device().isNull());
  EXPECT_EQ(engine.logs().count(LogLevel::Info), 1);
  EXPECT_TRUE(engine.logs().containsPart("using the null device"));
  // Still pumped by the frames.
  auto& s = makeSource("S", tone(0.5));
  s.play();
  run(0.2);
  EXPECT_NEAR(s.time(), 0.2, 1e-9);
}

}  // namespace
