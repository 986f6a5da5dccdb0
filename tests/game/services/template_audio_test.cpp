// The template audio manager: background draws that skip the last track and never repeat, short
// track lists that still end, and typed effects with their random pitch.
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/audio/clip.hpp"
#include "engine/testing/test_engine.hpp"
#include "services/template_audio/tev_audio_manager.hpp"

namespace {

using corvane::tev::SFXType;
using corvane::tev::TevAudioManager;
using eng::testing::TestEngine;

// A short non-silent clip. Clips may share a name, because the tests tell them apart by reference.
eng::ClipRef clip(const char* name) {
  return eng::audio::Clip::fromSamples(name, std::vector<float>(2 * 4410, 0.1f));
}

class TemplateAudioTest : public ::testing::Test {
protected:
  TestEngine engine;
  TevAudioManager* manager = nullptr;
  eng::AudioSource* music = nullptr;
  eng::AudioSource* effects = nullptr;

  // Adds a new audio object with the given lists. Everything is assigned before the frame runs,
  // since the effect lookup is built from sfxClip when the manager starts.
  void build(int tracks, std::vector<corvane::tev::SFXClip> sfx = {}, std::vector<SFXType> pitched = {}) {
    auto& go = engine.createObject("Audio");
    music = &go.addComponent<eng::AudioSource>();
    effects = &go.addComponent<eng::AudioSource>();
    manager = &go.addComponent<TevAudioManager>();
    for (int i = 0; i < tracks; ++i) manager->bgMusic.push_back(clip("track"));
    manager->sfxClip = std::move(sfx);
    manager->RandomizePitchFor = std::move(pitched);
    manager->aSourceMusic = music;
    manager->aSourceSFX = effects;
    engine.frames(1);
  }
  // Index of the background track held by the music source, or -1 if it holds none of them.
  int playing() {
    for (std::size_t i = 0; i < manager->bgMusic.size(); ++i) {
      if (music->clip() == manager->bgMusic[i]) return int(i);
    }
    return -1;
  }
  std::size_t oneShots() { return eng::audioSystem().mixer().oneShotCount(); }
};

// With five tracks, random draws come from 0 to 3; the last index is kept for PlayRandomBG(true).
TEST_F(TemplateAudioTest, RandomTracksSkipTheLastAndNeverRepeat) {
  build(5);
  std::vector<int> seen(5, 0);
  // No track has index -1, so the first draw passes the repeat check.
  int previous = -1;
  for (int i = 0; i < 200; ++i) {
    manager->PlayRandomBG(false);
    const int track = playing();
    ASSERT_GE(track, 0);
    // An assertion, because the track is used as an index into seen further down.
    ASSERT_LE(track, 3);
    ASSERT_NE(track, previous);
    EXPECT_EQ(TevAudioManager::lastBgIndex, track);
    EXPECT_TRUE(music->isPlaying());
    ++seen[std::size_t(track)];
    previous = track;
  }
  // After 200 draws each of the four tracks should have come up, which rules out a draw stuck on a
  // few of them.
  for (int t = 0; t < 4; ++t) EXPECT_GT(seen[std::size_t(t)], 0) << t;
  manager->PlayRandomBG(true);
  EXPECT_EQ(playing(), 4);
  EXPECT_NE(TevAudioManager::lastBgIndex, previous);  // the draw is stored all the same
}

TEST_F(TemplateAudioTest, ShortTrackListsStillPlay) {
  struct Case {
    int tracks;
    int played;  // -1: nothing
  };
  // With one or two tracks only index 0 can be drawn, so the rule against repeats has to give way
  // or the draw would never end. With none, nothing is played.
  for (const Case& c : {Case{0, -1}, Case{1, 0}, Case{2, 0}}) {
    SCOPED_TRACE(c.tracks);
    // The last index is shared by all managers, so it is reset to keep one case from steering the
    // next.
    TevAudioManager::lastBgIndex = -1;
    build(c.tracks);
    for (int i = 0; i < 3; ++i) {
      manager->PlayRandomBG(false);
      EXPECT_EQ(playing(), c.played);
    }
  }
}

TEST_F(TemplateAudioTest, EffectsPlayTheirTypesClipAndPitchedTypesKeepTheirPitch) {
  auto first = clip("kick a");
  auto later = clip("kick b");
  build(0, {{SFXType::Kick, first}, {SFXType::Kick, later}, {SFXType::Blast, clip("blast")}}, {SFXType::Blast});
  // When a type is listed twice, the later entry wins.
  EXPECT_EQ(manager->sfxLookup.at(SFXType::Kick), later);

  manager->PlaySFX(SFXType::Bullet);  // no clip for it
  EXPECT_EQ(oneShots(), 0u);
  EXPECT_FLOAT_EQ(effects->pitch(), 1.f);

  manager->PlaySFX(SFXType::Kick);
  EXPECT_EQ(oneShots(), 1u);
  EXPECT_FLOAT_EQ(effects->pitch(), 1.f);

  // A draw of 0.0 gives the low end of the pitch range, 0.7.
  engine.random().script({0.0});
  manager->PlaySFX(SFXType::Blast);
  EXPECT_EQ(oneShots(), 2u);
  EXPECT_FLOAT_EQ(effects->pitch(), 0.7f);
  // Kick is not in the randomized list and does not set a pitch, so it plays at the 0.7 left by
  // Blast.
  manager->PlaySFX(SFXType::Kick);  // the source keeps the last random pitch
  EXPECT_FLOAT_EQ(effects->pitch(), 0.7f);
}

TEST_F(TemplateAudioTest, StingersStopTheMusic) {
  build(2);
  // Assigned after the manager has started, so these clips are read at the time of the call,
  // unlike the effect list.
  manager->winClip = clip("win");
  manager->bgMenu = clip("menu");
  manager->PlayBGMenu();
  EXPECT_TRUE(music->isPlaying());
  manager->PlayWin();
  EXPECT_FALSE(music->isPlaying());
  // The win clip plays as a one-shot, so stopping the music does not cut it off.
  EXPECT_EQ(oneShots(), 1u);
}

}  // namespace
