// A minimised window is the background: components hear an application pause, the engine runs no
// frame and lets no time pass while it waits on the window's events, the sound stops, and the
// first frame back is a plain frame.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/audio/audio_system.hpp"
#include "engine/sdl_platform.hpp"
#include "engine/testing/test_engine.hpp"
#include "engine/testing/test_support.hpp"

using namespace eng;
using eng::testing::TestEngine;

namespace {

// Records what the engine tells a component: each pause notification in arrival order, and how
// many updates ran. The tests compare the whole pause list, so a duplicate or missing notification
// shows up as well as a wrong value.
struct Probe : Component {
  std::vector<bool> pauses;
  int updates = 0;
  void onApplicationPause(bool paused) override { pauses.push_back(paused); }
  void update() override { ++updates; }
};

// Builds an engine on a headless SDL window and feeds it window events through SDL's real queue.
// The raw platform pointer is taken before ownership of the window moves into the config, and is
// used only while the engine lives.
class Background : public ::testing::Test {
protected:
  Background() {
    auto window = eng::testing::headlessWindow();
    platform = window.get();
    eng::testing::TestConfig config;
    config.platform = std::move(window);
    engine = std::make_unique<TestEngine>(std::move(config));
    // Events queued while the window was being set up are dropped, so the tests see only what they
    // push themselves.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    probe = &engine->createObject("Probe").addComponent<Probe>();
    engine->frames(3);
  }
  // The window ID must be the engine window's own for the event to concern it. A failed assertion
  // here returns from this helper only; the calling test carries on.
  void push(Uint8 windowEvent) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(platform->video()->window());
    e.window.event = windowEvent;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }
  // Peeking with a null buffer makes SDL return the number of matching events and leave them in
  // the queue.
  int queuedWindowEvents() { return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT); }

  SdlPlatform* platform = nullptr;
  std::unique_ptr<TestEngine> engine;
  Probe* probe = nullptr;
};

TEST_F(Background, AMinimisedWindowRunsNoFrameUntilItIsBackAndTheTimeAwayIsNoFramesTime) {
  struct Case {
    Uint8 away, back;
  };
  for (Case c : {Case{SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}, Case{SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN}}) {
    SCOPED_TRACE(int(c.away));
    // Both cases share one engine and probe, so the list is cleared here, and the time and update
    // baselines are taken afresh in each round.
    probe->pauses.clear();
    push(c.away);
    EXPECT_TRUE(engine->runFrame()) << "the frame that sees the minimise runs";
    EXPECT_TRUE(engine->background());
    EXPECT_EQ(probe->pauses, std::vector<bool>{true});

    const std::int64_t frame = engine->time().frame(), now = engine->time().nowUs(), realNow = engine->time().realNowUs();
    const int updates = probe->updates;
    // Each call waits on the window: the events that come while minimised are taken one by one,
    // and six seconds pass on the platform's clock.
    constexpr int kEvents = 12;
    // Over twelve turns each of these is sent three times. Sending c.away again checks that a
    // repeated minimise or hide brings no second pause.
    const Uint8 others[] = {SDL_WINDOWEVENT_MOVED, SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_FOCUS_LOST, c.away};
    for (int i = 0; i < kEvents; ++i) {
      push(others[i % 4]);
      engine->manualClock().pass(0.5);
      EXPECT_FALSE(engine->runFrame());
    }
    EXPECT_EQ(queuedWindowEvents(), 0) << "every event was waited for and handled";
    EXPECT_EQ(engine->time().frame(), frame) << "no frame ran while minimised";
    EXPECT_EQ(probe->updates, updates);
    EXPECT_EQ(engine->time().nowUs(), now);
    EXPECT_EQ(engine->time().realNowUs(), realNow);
    EXPECT_EQ(probe->pauses, std::vector<bool>{true}) << "one pause however many events";

    push(c.back);
    EXPECT_TRUE(engine->runFrame());
    EXPECT_FALSE(engine->background());
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(probe->pauses, (std::vector<bool>{true, false}));
    EXPECT_EQ(probe->updates, updates + 1);
    EXPECT_EQ(engine->time().realDeltaUs(), 16667) << "the six seconds away are not the first frame's time";
    EXPECT_EQ(engine->time().nowUs(), now + 16667);
  }
}

TEST_F(Background, AQuitWhileMinimisedEndsTheWait) {
  push(SDL_WINDOWEVENT_MINIMIZED);
  engine->frames(1);
  ASSERT_TRUE(engine->background());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  // A false result is also what a background wait returns, so the quit flag is checked as well to
  // tell the two apart.
  EXPECT_FALSE(engine->runFrame());
  EXPECT_TRUE(platform->quitRequested());
}

TEST_F(Background, TheMixStandsStillWhileMinimised) {
  Audio& audio = engine->subsystem<Audio>();
  // Four seconds of sound. The position reaches about 0.7 s before the pause, and a 2 s pump that
  // wrongly advanced it would end near 2.7 s, short of the loop point, so wrapping cannot hide
  // movement.
  const auto frames = std::size_t(audio::kSampleRate) * 4;
  auto clip = audio::Clip::fromSamples("tone", std::vector<float>(frames * audio::kChannels, 0.25f));
  ASSERT_TRUE(clip);
  audio::Mixer& mixer = audio.mixer();
  audio::VoiceId voice = mixer.createVoice(clip);
  mixer.setLoop(voice, true);
  ASSERT_TRUE(mixer.play(voice));
  // The reference cast throws if the engine was given another kind of device, which fails the test
  // at once.
  auto& device = dynamic_cast<audio::NullDevice&>(audio.device());
  engine->frames(6, 0.1);
  const double playedBefore = mixer.time(voice);
  EXPECT_NEAR(playedBefore, 0.6, 1e-3);

  push(SDL_WINDOWEVENT_MINIMIZED);
  engine->frames(1, 0.1);
  ASSERT_TRUE(audio.paused());
  // The baselines are read after the frame that handles the minimise, so anything mixed during
  // that frame is not counted against the pause.
  const double atMinimise = mixer.time(voice);
  const std::int64_t mixed = device.frames();
  // The output asks for sound as a device would; a paused one gives nothing and moves nothing.
  device.pump(2.0);
  EXPECT_EQ(device.frames(), mixed);
  EXPECT_EQ(mixer.time(voice), atMinimise);
  EXPECT_TRUE(mixer.isPlaying(voice)) << "the music is held, not stopped";

  push(SDL_WINDOWEVENT_RESTORED);
  engine->frames(1, 0.1);
  EXPECT_FALSE(audio.paused());
  EXPECT_NEAR(mixer.time(voice), atMinimise + 0.1, 1e-3) << "it goes on where it stopped";
}

}  // namespace
