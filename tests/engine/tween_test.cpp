// Tweens on a manual clock: eases, lazy start, loops, kills, ids, time modes, sequences, targets
// going away, throwing callbacks and punches.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/testing/test_engine.hpp"
#include "engine/tween.hpp"

using namespace eng;
using eng::testing::TestEngine;

// Allocations in this binary, counted while g_countAllocations is on; not under the address
// sanitizer, which owns new and delete.
static std::atomic<bool> g_countAllocations{false};
static std::atomic<long> g_allocations{0};
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TWEEN_TEST_ADDRESS_SANITIZER
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(TWEEN_TEST_ADDRESS_SANITIZER)
constexpr bool kCountsAllocations = false;
#else
constexpr bool kCountsAllocations = true;
void* operator new(std::size_t size) {
  if (g_countAllocations) ++g_allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
// Out of line, so that the compiler does not pair new with free at each call.
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#endif

namespace {

constexpr double kStep = 0.1;  // 100 000 µs: whole frames land on tenths of a second exactly

class TweenTest : public ::testing::Test {
protected:
  void step(int n = 1) { engine.frames(n, kStep); }
  // Frames of kStep up to `seconds` of game time since the engine started.
  void until(double seconds) {
    while (engine.time().nowUs() + 50 < std::llround(seconds * 1e6)) step();
  }
  Transform& newTransform(const std::string& name = "T") { return engine.createObject(name).transform(); }
  // A line at exception level containing `part`.
  bool loggedException(const std::string& part) {
    for (const auto& line : engine.logs().lines()) {
      if (line.level == LogLevel::Exception && line.text.find(part) != std::string::npos) return true;
    }
    return false;
  }
  Tweens& tweens() { return engine.subsystem<Tweens>(); }

  TestEngine engine;
};

// ---- eases ----------------------------------------------------------------------------------

struct EaseRow {
  Ease ease;
  float half;
};

TEST(EaseTable, EndsAreExactAndHalfwayValuesMatch) {
  const EaseRow rows[] = {
      {Ease::Linear, 0.5f},          {Ease::InSine, 0.29289322f},   {Ease::OutSine, 0.70710678f},
      {Ease::InOutSine, 0.5f},       {Ease::InQuad, 0.25f},         {Ease::OutQuad, 0.75f},
      {Ease::InOutQuad, 0.5f},       {Ease::InCubic, 0.125f},       {Ease::OutCubic, 0.875f},
      {Ease::InOutCubic, 0.5f},      {Ease::InQuart, 0.0625f},      {Ease::OutQuart, 0.9375f},
      {Ease::InOutQuart, 0.5f},      {Ease::InQuint, 0.03125f},     {Ease::OutQuint, 0.96875f},
      {Ease::InOutQuint, 0.5f},      {Ease::InExpo, 0.03125f},      {Ease::OutExpo, 0.96875f},
      {Ease::InOutExpo, 0.5f},       {Ease::InCirc, 0.13397460f},   {Ease::OutCirc, 0.86602540f},
      {Ease::InOutCirc, 0.5f},       {Ease::InElastic, -0.015625f}, {Ease::OutElastic, 1.015625f},
      {Ease::InOutElastic, 0.5f},    {Ease::InBack, -0.0876975f},   {Ease::OutBack, 1.0876975f},
      {Ease::InOutBack, 0.5f},       {Ease::InBounce, 0.234375f},   {Ease::OutBounce, 0.765625f},
      {Ease::InOutBounce, 0.5f},     {Ease::Flash, 0.5f},           {Ease::InFlash, 0.25f},
      {Ease::OutFlash, 0.75f},       {Ease::InOutFlash, 0.5f},
  };
  ASSERT_EQ(std::size(rows), std::size_t(kEaseCount));
  for (const EaseRow& r : rows) {
    SCOPED_TRACE(std::string(toString(r.ease)));
    EXPECT_EQ(easeValue(r.ease, 0.f), 0.f);
    EXPECT_EQ(easeValue(r.ease, 1.f), 1.f);
    EXPECT_NEAR(easeValue(r.ease, 0.5f), r.half, 1e-5f);
    // Out of range is clamped, not extrapolated.
    EXPECT_EQ(easeValue(r.ease, -0.5f), 0.f);
    EXPECT_EQ(easeValue(r.ease, 1.5f), 1.f);
  }
  EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}

TEST(AnimationCurveTest, HermiteBetweenKeysAndHeldOutside) {
  AnimationCurve flat{{0, 0, 0, 0}, {1, 1, 0, 0}};  // zero tangents: smoothstep
  EXPECT_FLOAT_EQ(flat.evaluate(0.25f), 0.15625f);
  EXPECT_FLOAT_EQ(flat.evaluate(0.5f), 0.5f);
  EXPECT_EQ(flat.evaluate(-1.f), 0.f);
  EXPECT_EQ(flat.evaluate(2.f), 1.f);

  EXPECT_FLOAT_EQ(AnimationCurve::linear(0, 0, 2, 4).evaluate(0.5f), 1.f);
  // Tangents scale with the span between keys: slope 2 both ends over [0, 1] is the line 2t.
  AnimationCurve sloped{{1, 0, 2, 2}, {0, -2, 2, 2}};  // given out of order
  EXPECT_FLOAT_EQ(sloped.evaluate(0.5f), -1.f);
  // An infinite tangent holds the value until the next key.
  AnimationCurve stepped{{0, 3, 0, INFINITY}, {1, 7, INFINITY, 0}};
  EXPECT_EQ(stepped.evaluate(0.99f), 3.f);
  EXPECT_EQ(stepped.evaluate(1.f), 7.f);
}

TEST_F(TweenTest, DefaultEaseAndCurveEaseShapeTheTween) {
  Transform& a = newTransform();
  Transform& b = newTransform();
  tw::localMoveX(a, 10, 1);
  // Up to the middle and back down again over one tween.
  tw::localMoveX(b, 10, 1).ease(AnimationCurve{{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}});
  step(5);
  EXPECT_NEAR(a.localPosition().x, 7.5f, 1e-4f);  // OutQuad at one half
  EXPECT_NEAR(b.localPosition().x, 10.f, 1e-4f);
  step(5);
  EXPECT_EQ(a.localPosition().x, 10.f);
  EXPECT_EQ(b.localPosition().x, 0.f);
}

// ---- start and timing -----------------------------------------------------------------------

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
  Transform& t = newTransform();
  int starts = 0;
  Tween tween = tw::moveX(t, 10, 1).delay(0.5f).ease(Ease::Linear).onStart([&] { ++starts; });
  step(3);
  t.setPosition({4, 0, 0});  // moved while the tween waits
  step(1);
  EXPECT_EQ(starts, 0);
  EXPECT_EQ(t.position().x, 4.f);
  step(1);  // 0.5 s: the delay is over
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(t.position().x, 4.f);
  step(5);
  EXPECT_NEAR(t.position().x, 7.f, 1e-5f);
  step(5);
  EXPECT_EQ(t.position().x, 10.f);
  EXPECT_TRUE(tween.isComplete());
  EXPECT_FALSE(tween.active());
  EXPECT_EQ(starts, 1);
}

TEST_F(TweenTest, ZeroDurationAppliesAtOnceAndTheNextTweenStartsFromIt) {
  Transform& t = newTransform();
  t.setPosition({0, 5, 0});
  Tween drop = tw::moveY(t, 0, 0);
  tw::moveY(t, 3, 1).ease(Ease::Linear);
  EXPECT_EQ(t.position().y, 5.f);  // nothing happens before the first update
  step(1);
  EXPECT_TRUE(drop.isComplete());
  EXPECT_NEAR(t.position().y, 0.3f, 1e-5f);
  step(9);
  EXPECT_EQ(t.position().y, 3.f);
}

TEST_F(TweenTest, TweenMadeInTheTweenPhaseFirstUpdatesNextFrame) {
  Transform& t = newTransform();
  Tween second;
  tw::localMoveX(t, 1, 0.1f).onComplete([&] { second = tw::localMoveX(t, 2, 1).ease(Ease::Linear); });
  step(1);
  EXPECT_EQ(t.localPosition().x, 1.f);
  EXPECT_TRUE(second.active());
  step(1);
  EXPECT_NEAR(t.localPosition().x, 1.1f, 1e-5f);
}

TEST_F(TweenTest, TweenMadeInUpdateRunsInThatFramesTweenPhase) {
  struct Mover : Component {
    void update() override {
      if (!made) tw::localMoveX(transform(), 1, 1).ease(Ease::Linear);
      made = true;
    }
    bool made = false;
  };
  Transform& t = newTransform();
  t.gameObject().addComponent<Mover>();
  step(1);
  EXPECT_NEAR(t.localPosition().x, 0.1f, 1e-5f);
}

TEST_F(TweenTest, TweensUpdateInCreationOrderSoTheLastWins) {
  Transform& t = newTransform();
  tw::localMoveX(t, 10, 1).ease(Ease::Linear);
  tw::localMoveX(t, -10, 1).ease(Ease::Linear);
  step(1);
  // The first moved to 1, the second started there and went a tenth of the way to -10.
  EXPECT_NEAR(t.localPosition().x, 1 + (-10 - 1) * 0.1f, 1e-5f);
}

TEST_F(TweenTest, RunsWhileTheTargetIsInactive) {
  Transform& t = newTransform();
  t.gameObject().setActive(false);
  Tween tween = tw::localMove(t, {1, 2, 3}, 0.5f);
  step(5);
  EXPECT_EQ(t.localPosition(), (Vec3{1, 2, 3}));
  EXPECT_TRUE(tween.isComplete());
}

// ---- loops ----------------------------------------------------------------------------------

struct LoopRow {
  int count;
  LoopType type;
  std::vector<float> everyHalfSecond;  // local x after each 0.5 s
  bool completeAtEnd;
};

TEST_F(TweenTest, LoopsCountLegsAndYoyoReturnsToTheStart) {
  const LoopRow rows[] = {
      {1, LoopType::Restart, {0.5f, 1, 1}, true},
      {3, LoopType::Restart, {0.5f, 0, 0.5f, 0, 0.5f, 1, 1}, true},  // a new leg starts at 0
      {2, LoopType::Yoyo, {0.5f, 1, 0.5f, 0, 0}, true},
      {10, LoopType::Yoyo, {0.5f, 1, 0.5f, 0, 0.5f, 1, 0.5f, 0, 0.5f, 1, 0.5f, 0, 0.5f, 1, 0.5f, 0, 0.5f, 1, 0.5f,
                            0, 0},
       true},
      {3, LoopType::Yoyo, {0.5f, 1, 0.5f, 0, 0.5f, 1, 1}, true},
      {-1, LoopType::Yoyo, {0.5f, 1, 0.5f, 0, 0.5f, 1, 0.5f, 0}, false},
  };
  for (const LoopRow& r : rows) {
    SCOPED_TRACE("loops " + std::to_string(r.count) + (r.type == LoopType::Yoyo ? " yoyo" : " restart"));
    Transform& t = newTransform();
    int completes = 0;
    Tween tween = tw::localMoveX(t, 1, 1).ease(Ease::Linear).loops(r.count, r.type).onComplete([&] { ++completes; });
    std::vector<float> seen;
    for (std::size_t i = 0; i < r.everyHalfSecond.size(); ++i) {
      step(5);
      seen.push_back(std::round(t.localPosition().x * 1000) / 1000);
    }
    EXPECT_EQ(seen, r.everyHalfSecond);
    EXPECT_EQ(tween.isComplete(), r.completeAtEnd);
    EXPECT_EQ(completes, r.completeAtEnd ? 1 : 0);
    tween.kill();
  }
}

TEST_F(TweenTest, TimeLeftAtTheEndOfALegOrStepCarriesOn) {
  Transform& a = newTransform();
  Transform& b = newTransform();
  Transform& c = newTransform();
  tw::localMoveX(a, 1, 0.25f).ease(Ease::Linear).loops(2);
  tw::sequence()
      .append(tw::localMoveX(b, 1, 0.25f).ease(Ease::Linear))
      .append(tw::localMoveX(b, 2, 0.25f).ease(Ease::Linear));
  tw::localMoveX(c, 1, 0.25f).ease(Ease::Linear).delay(0.05f);
  step(3);  // 0.3 s
  EXPECT_NEAR(a.localPosition().x, 0.2f, 1e-5f);
  EXPECT_NEAR(b.localPosition().x, 1.2f, 1e-5f);
  EXPECT_NEAR(c.localPosition().x, 1.f, 1e-5f);
}

TEST_F(TweenTest, EndlessLoopsRunUntilKilled) {
  Transform& t = newTransform();
  int completes = 0;
  Tween tween = tw::localMoveX(t, 1, 0.2f).ease(Ease::Linear).loops(-1, LoopType::Restart).onComplete([&] {
    ++completes;
  });
  engine.advance(100);
  EXPECT_TRUE(tween.active());
  tween.kill(true);  // an endless tween completes on its end value
  EXPECT_EQ(t.localPosition().x, 1.f);
  EXPECT_EQ(completes, 1);
}

// ---- kills, ids and callbacks ---------------------------------------------------------------

TEST_F(TweenTest, KillFalseStopsWhereItIsKillTrueJumpsToTheEnd) {
  Transform& a = newTransform();
  Transform& b = newTransform();
  Transform& c = newTransform();
  std::vector<std::string> events;
  Tween ta = tw::localMoveX(a, 10, 1).ease(Ease::Linear).onComplete([&] { events.push_back("a done"); });
  Tween tb = tw::localMoveX(b, 10, 1).ease(Ease::Linear).onComplete([&] { events.push_back("b done"); });
  Tween tc = tw::localMoveX(c, 10, 1)
                 .delay(5)
                 .onStart([&] { events.push_back("c start"); })
                 .onComplete([&] { events.push_back("c done"); });
  step(5);
  ta.kill(false);
  tb.kill(true);
  tc.kill(true);  // not started yet: it starts, then ends
  EXPECT_NEAR(a.localPosition().x, 5.f, 1e-5f);
  EXPECT_EQ(b.localPosition().x, 10.f);
  EXPECT_EQ(c.localPosition().x, 10.f);
  EXPECT_EQ(events, (std::vector<std::string>{"b done", "c start", "c done"}));
  EXPECT_FALSE(ta.active());
  EXPECT_FALSE(ta.isComplete());
  EXPECT_TRUE(tb.isComplete());
  step(10);
  EXPECT_NEAR(a.localPosition().x, 5.f, 1e-5f);
  EXPECT_EQ(events.size(), 3u);
  // Killing again, or through an empty handle, does nothing.
  tb.kill(true);
  Tween().kill(true);
  EXPECT_EQ(events.size(), 3u);
}

TEST_F(TweenTest, KillTrueOnAYoyoEndsOnTheLastLegsEnd) {
  Transform& t = newTransform();
  Tween tween = tw::localMoveX(t, 1, 1).loops(2, LoopType::Yoyo);
  step(3);
  tween.kill(true);
  EXPECT_EQ(t.localPosition().x, 0.f);
}

TEST_F(TweenTest, KillingFromInsideCallbacksIsSafe) {
  Transform& t = newTransform();
  std::vector<std::string> events;
  Tween other, last, self;
  self = tw::localMoveX(t, 10, 1)
             .onStart([&] {
               events.push_back("self start");
               self.kill();  // itself, before its first value
               other.kill(true);
               last.kill(false);
             })
             .onComplete([&] { events.push_back("self done"); });
  // Made after it, so neither has moved when it starts.
  other = tw::moveY(t, 5, 1).onComplete([&] { events.push_back("other done"); });
  last = tw::scale(t, 5, 1).onComplete([&] { events.push_back("last done"); });
  step(20);
  EXPECT_EQ(events, (std::vector<std::string>{"self start", "other done"}));
  EXPECT_EQ(t.localPosition(), (Vec3{0, 5, 0}));
  EXPECT_EQ(t.localScale(), (Vec3{1, 1, 1}));

  // Complete and kill itself from its own onComplete.
  Tween again;
  int completes = 0;
  again = tw::localMoveX(t, 1, 0.1f).onComplete([&] {
    ++completes;
    again.kill(true);
    again.kill(false);
  });
  step(2);
  EXPECT_EQ(completes, 1);
  EXPECT_TRUE(again.isComplete());
}

TEST_F(TweenTest, KillByIdKillsEveryTweenWithTheIdAndCountsThem) {
  Transform& t = newTransform();
  int completes = 0;
  auto done = [&] { ++completes; };
  Tween a1 = tw::localMoveX(t, 1, 1).id("a").onComplete(done);
  Tween a2 = tw::scale(t, 2, 1).id("a").onComplete(done);
  Tween b = tw::moveY(t, 1, 1).id("b").onComplete(done);
  Sequence s = tw::sequence().id("a").appendInterval(1).onComplete(done);
  step(2);
  EXPECT_EQ(tw::killById("a", true), 3);
  EXPECT_EQ(completes, 3);
  EXPECT_TRUE(a1.isComplete() && a2.isComplete() && s.isComplete());
  EXPECT_EQ(t.localPosition().x, 1.f);
  EXPECT_EQ(t.localScale(), (Vec3{2, 2, 2}));
  EXPECT_TRUE(b.active());
  EXPECT_EQ(tw::killById("a"), 0);
  EXPECT_EQ(tw::killById("b"), 1);
  EXPECT_EQ(completes, 3);
  EXPECT_FALSE(b.active());
  EXPECT_EQ(tweens().activeCount(), 0u);
}

TEST_F(TweenTest, StaleHandlesDoNotReachTheSlotsNextTween) {
  Transform& t = newTransform();
  Tween old = tw::localMoveX(t, 1, 0.1f);
  step(2);  // completed and its slot freed
  EXPECT_TRUE(old.isComplete());
  Tween fresh = tw::moveY(t, 1, 1);
  old.kill();
  old.ease(Ease::Linear).delay(3);
  EXPECT_TRUE(fresh.active());
  step(10);
  EXPECT_EQ(t.localPosition().y, 1.f);
}

TEST_F(TweenTest, ThrowingCallbacksAreLoggedAndTheTweenStillCompletes) {
  Transform& t = newTransform();
  Tween tween = tw::localMoveX(t, 1, 0.2f)
                    .id("pop")
                    .onStart([] { throw std::runtime_error("start went wrong"); })
                    .onComplete([] { throw std::runtime_error("boom"); });
  bool sequenceDone = false;
  tw::sequence()
      .appendCallback([] { throw std::logic_error("step went wrong"); })
      .append(tw::moveY(t, 1, 0.2f))
      .onComplete([&] { sequenceDone = true; });
  step(3);
  EXPECT_TRUE(tween.isComplete());
  EXPECT_EQ(t.localPosition().x, 1.f);
  EXPECT_TRUE(sequenceDone);
  EXPECT_TRUE(loggedException("boom (in tween \"pop\" onComplete)"));
  EXPECT_TRUE(loggedException("start went wrong (in tween \"pop\" onStart)"));
  EXPECT_TRUE(loggedException("step went wrong (in sequence callback)"));
  for (const auto& line : engine.logs().lines()) {
    if (line.level == LogLevel::Exception) {
      EXPECT_NE(line.text.find("\n\n"), std::string::npos) << "stack text";
    }
  }
}

TEST_F(TweenTest, ThrowingSetterIsLoggedOnceAndKillsTheTween) {
  Transform& t = newTransform();
  int completes = 0;
  Tween tween = tw::to<float>(
                    t, [] { return 0.f; }, [](float) { throw std::runtime_error("no such property"); }, 1.f, 1)
                    .onComplete([&] { ++completes; });
  step(5);
  EXPECT_FALSE(tween.active());
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(engine.logs().count(LogLevel::Exception), 1);
}

// ---- the pool ---------------------------------------------------------------------------------

// Tweens run in creation order over records that are packed again at the end of each frame; what
// callbacks do mid-frame, and handles whose records moved, must keep to that order.
struct Floats : Component {
  std::vector<float> v = std::vector<float>(4000, 0.f);
};

TEST_F(TweenTest, CallbacksThatKillOrMakeTweensMidFrameKeepCreationOrder) {
  Floats& f = engine.createObject("F").addComponent<Floats>();
  Tween before = tw::to(f, f.v[0], 10.f, 1).ease(Ease::Linear);
  Tween after;
  std::vector<Tween> made;
  // Starts after one frame and completes in the second.
  tw::to(f, f.v[1], 1.f, 0.1f).delay(0.1f).onComplete([&] {
    before.kill(true);  // already stepped this frame: jumps to its end
    after.kill();       // still to come this frame: stays where it was
    // Enough to move the pool's records while the frame walks them.
    for (std::size_t i = 4; i < f.v.size(); ++i) made.push_back(tw::to(f, f.v[i], 1.f, 1));
  });
  after = tw::to(f, f.v[2], 10.f, 1).ease(Ease::Linear);
  tw::to(f, f.v[3], 1.f, 1);  // default ease, behind the callback in the same frame
  step(1);
  EXPECT_NEAR(f.v[2], 1.f, 1e-5f);
  step(1);
  EXPECT_EQ(f.v[0], 10.f);
  EXPECT_TRUE(before.isComplete());
  EXPECT_NEAR(f.v[2], 1.f, 1e-5f);
  EXPECT_FALSE(after.active() || after.isComplete());
  EXPECT_NEAR(f.v[3], 0.2f * (2 - 0.2f), 1e-5f);
  // Made during the frame's tweens: untouched until the next frame, then each on its own float.
  ASSERT_EQ(made.size(), f.v.size() - 4);
  EXPECT_TRUE(std::all_of(made.begin(), made.end(), [](const Tween& t) { return t.active(); }));
  EXPECT_EQ(f.v[4], 0.f);
  EXPECT_EQ(f.v.back(), 0.f);
  step(1);
  EXPECT_NEAR(f.v[3], 0.3f * (2 - 0.3f), 1e-5f);
  for (std::size_t i = 4; i < f.v.size(); ++i) ASSERT_NEAR(f.v[i], 0.1f * (2 - 0.1f), 1e-5f) << i;
  EXPECT_EQ(tweens().activeCount(), made.size() + 1);
}

TEST_F(TweenTest, CompletionsFireInCreationOrderAndHandlesFollowMovedRecords) {
  Floats& f = engine.createObject("F").addComponent<Floats>();
  std::vector<int> order;
  auto mark = [&](int n) { return [&order, n] { order.push_back(n); }; };
  // End in the first frame and leave gaps ahead of the rest.
  std::vector<Tween> early;
  for (int i = 0; i < 4; ++i) early.push_back(tw::to(f, f.v[std::size_t(i)], 1.f, 0.1f));
  Tween c1 = tw::to(f, f.v[4], 1.f, 0.3f).onComplete(mark(1));
  Tween c2 = tw::to(f, f.v[5], 1.f, 0.25f).onComplete(mark(2));
  Tween c3 = tw::to(f, f.v[6], 1.f, 0.3f).onComplete(mark(3));
  Tween plain = tw::to(f, f.v[7], 1.f, 0.3f);
  step(1);
  EXPECT_TRUE(std::all_of(early.begin(), early.end(), [](const Tween& t) { return t.isComplete(); }));
  c2.kill(true);
  EXPECT_EQ(f.v[5], 1.f);
  EXPECT_TRUE(c2.isComplete());
  plain.ease(Ease::Linear);
  step(1);
  EXPECT_NEAR(f.v[7], 0.2f / 0.3f, 1e-5f);
  // Made last and shortest, it still completes after the others of its frame.
  Tween c4 = tw::to(f, f.v[8], 1.f, 0).onComplete(mark(4));
  step(1);
  EXPECT_EQ(order, (std::vector<int>{2, 1, 3, 4}));
  EXPECT_TRUE(c1.isComplete() && c3.isComplete() && c4.isComplete() && plain.isComplete());
  EXPECT_EQ(tweens().activeCount(), 0u);
}

TEST_F(TweenTest, AWarmPoolMakesAndRunsTweensWithoutAllocating) {
  if (!kCountsAllocations) GTEST_SKIP() << "allocations are not counted under the address sanitizer";
  Floats& f = engine.createObject("F").addComponent<Floats>();
  Transform& t = newTransform();
  // Field tweens of several lengths and delays, some through functions, and a transform move.
  auto wave = [&] {
    for (std::size_t i = 0; i < 2000; ++i) {
      tw::to(f, f.v[i], float(i), 0.1f * float(i % 5)).delay(0.1f * float(i % 3));
    }
    for (std::size_t i = 2000; i < 2100; ++i) {
      float* x = &f.v[i];
      tw::to<float>(f, [x] { return *x; }, [x](float v) { *x = v; }, 1.f, 0.3f);
    }
    tw::localMoveX(t, 1, 0.3f).ease(Ease::OutBack);
  };
  wave();
  step(10);  // every tween made, run and ended once
  ASSERT_EQ(tweens().activeCount(), 0u);
  const long before = g_allocations;
  g_countAllocations = true;
  wave();
  step(10);
  g_countAllocations = false;
  EXPECT_EQ(g_allocations - before, 0);
  EXPECT_EQ(tweens().activeCount(), 0u);
  EXPECT_EQ(f.v[1999], 1999.f);
  EXPECT_EQ(t.localPosition().x, 1.f);
}

// ---- time -----------------------------------------------------------------------------------

TEST_F(TweenTest, TimeScaleZeroFreezesGameTimeTweensButNotIndependentOnes) {
  Transform& game = newTransform();
  Transform& real = newTransform();
  Transform& waiting = newTransform();
  tw::localMoveX(game, 1, 1).ease(Ease::Linear);
  tw::localMoveX(real, 1, 1).ease(Ease::Linear).independentOfTimeScale();
  int starts = 0;
  tw::localMoveX(waiting, 1, 1).onStart([&] { ++starts; });
  engine.time().setScale(0);
  step(5);
  EXPECT_EQ(game.localPosition().x, 0.f);
  EXPECT_EQ(starts, 0);
  EXPECT_NEAR(real.localPosition().x, 0.5f, 1e-5f);
  engine.time().setScale(0.5f);
  step(2);
  EXPECT_NEAR(game.localPosition().x, 0.1f, 1e-5f);
  EXPECT_NEAR(real.localPosition().x, 0.7f, 1e-5f);
  EXPECT_EQ(starts, 1);
}

TEST_F(TweenTest, SpeedBasedAndRelative) {
  Transform& a = newTransform();
  Transform& b = newTransform();
  Transform& c = newTransform();
  Transform& d = newTransform();
  a.setLocalPosition({2, 0, 0});
  b.setLocalPosition({2, 0, 0});
  c.setLocalPosition({2, 0, 0});
  tw::localMoveX(a, 8, 3).speedBased().ease(Ease::Linear);                   // 6 units at 3/s: 2 s
  Tween rel = tw::localMoveX(b, 5, 1).relative().ease(Ease::Linear).delay(0.5f);  // ends on start + 5
  tw::localMoveX(c, -4, 2).relative().speedBased().ease(Ease::Linear);       // 4 units at 2/s
  tw::localRotate(d, {0, 90, 0}, 45).speedBased().ease(Ease::Linear);        // 90° at 45°/s
  step(2);
  b.setLocalPosition({3, 0, 0});  // during the delay: relative reads the start at start
  step(8);
  EXPECT_NEAR(a.localPosition().x, 5.f, 1e-5f);
  EXPECT_NEAR(b.localPosition().x, 5.5f, 1e-5f);
  EXPECT_NEAR(c.localPosition().x, 0.f, 1e-5f);
  EXPECT_LT(angleBetween(d.localRotation(), Quat::euler(0, 45, 0)), 0.05f);
  step(10);
  EXPECT_EQ(a.localPosition().x, 8.f);
  EXPECT_EQ(b.localPosition().x, 8.f);
  EXPECT_TRUE(rel.isComplete());
  EXPECT_EQ(c.localPosition().x, -2.f);
  EXPECT_LT(angleBetween(d.localRotation(), Quat::euler(0, 90, 0)), 1e-3f);
}

// ---- kinds ----------------------------------------------------------------------------------

TEST_F(TweenTest, TransformAndRectKindsReachTheirEnds) {
  Transform& parent = newTransform("P");
  parent.setLocalPosition({10, 0, 0});
  Transform& t = engine.createObject("C", &parent).transform();
  auto& ui = engine.createObject("UI", nullptr, true);
  auto& r = static_cast<RectTransform&>(ui.transform());
  tw::move(t, {1, 2, 3}, 1);
  tw::rotate(t, {0, 0, 90}, 1);
  tw::scaleTo(t, {2, 3, 4}, 1);
  tw::anchorPos(r, {5, 6}, 1);
  tw::size(r, {300, 40}, 1);
  step(10);
  EXPECT_EQ(t.position(), (Vec3{1, 2, 3}));
  EXPECT_NEAR(t.localPosition().x, -9.f, 1e-5f);  // world moves are world
  EXPECT_LT(angleBetween(t.rotation(), Quat::euler(0, 0, 90)), 1e-3f);
  EXPECT_EQ(t.localScale(), (Vec3{2, 3, 4}));
  EXPECT_EQ(r.anchoredPosition, (Vec2{5, 6}));
  EXPECT_EQ(r.sizeDelta, (Vec2{300, 40}));

  // Single axes leave the others alone.
  tw::moveX(t, 7, 1);
  tw::scaleX(t, 9, 1);
  tw::anchorPosY(r, -1, 1);
  step(10);
  EXPECT_EQ(t.position().x, 7.f);
  EXPECT_NEAR(t.position().y, 2.f, 1e-5f);
  EXPECT_EQ(t.localScale(), (Vec3{9, 3, 4}));
  EXPECT_EQ(r.anchoredPosition, (Vec2{5, -1}));
}

TEST_F(TweenTest, RotationsSlerpAlongTheShortestArc) {
  Transform& t = newTransform();
  t.setLocalEulerAngles({0, 350, 0});
  tw::localRotate(t, {0, 10, 0}, 1).ease(Ease::Linear);
  step(5);
  EXPECT_LT(angleBetween(t.localRotation(), Quat::identity()), 0.01f);  // through 0, not 180
  step(5);
  EXPECT_LT(angleBetween(t.localRotation(), Quat::euler(0, 10, 0)), 1e-3f);
}

TEST_F(TweenTest, GenericAndCustomTweens) {
  struct Panel : Component {
    float alpha = 1;
    float glow = 0;
    Vec2 offset{};
    Vec3 tint{};
    Color color = Color::white();
  };
  Panel& p = engine.createObject("Panel").addComponent<Panel>();
  tw::to<float>(p, [&] { return p.alpha; }, [&](float v) { p.alpha = v; }, 0.f, 1).ease(Ease::Linear);
  tw::to(p, std::function<Vec2()>([&] { return p.offset; }), [&](Vec2 v) { p.offset = v; }, Vec2{4, 8}, 1)
      .ease(Ease::Linear);
  tw::to<Vec3>(p, [&] { return p.tint; }, [&](Vec3 v) { p.tint = v; }, {1, 2, 3}, 1);
  tw::to<Color>(p, [&] { return p.color; }, [&](Color c) { p.color = c; }, Color::clear(), 1);
  tw::to(p, p.glow, 2.f, 1).ease(Ease::Linear);  // the field fast path
  const std::string text = "Hello";
  std::string shown;
  std::vector<float> progress;
  tw::custom(p, 1, [&](float e) {
    progress.push_back(e);
    shown = text.substr(0, std::size_t(std::floor(e * float(text.size()))));
  }).ease(Ease::Linear);
  step(5);
  EXPECT_NEAR(p.alpha, 0.5f, 1e-5f);
  EXPECT_NEAR(p.offset.x, 2.f, 1e-5f);
  EXPECT_NEAR(p.glow, 1.f, 1e-5f);
  EXPECT_EQ(shown, "He");
  step(5);
  EXPECT_EQ(p.alpha, 0.f);
  EXPECT_EQ(p.offset, (Vec2{4, 8}));
  EXPECT_EQ(p.tint, (Vec3{1, 2, 3}));
  EXPECT_EQ(p.color, Color::clear());
  EXPECT_EQ(p.glow, 2.f);
  EXPECT_EQ(shown, "Hello");
  ASSERT_EQ(progress.size(), 10u);
  EXPECT_EQ(progress.back(), 1.f);

  // A missing getter or setter is refused where the tween is made.
  EXPECT_THROW(tw::to<float>(p, nullptr, [](float) {}, 1.f, 1), std::invalid_argument);
}

// The field form runs plain tweens by a path of its own; it must agree with the getter and
// setter form value for value, through delays, relative ends, zero durations, eases and frames
// that do not land on a tween's ends.
TEST_F(TweenTest, FieldTweensMatchTheGetterSetterFormFrameByFrame) {
  struct Row {
    const char* name;
    float delay, duration;
    bool relative;
    Ease ease;
  };
  const Row rows[] = {
      {"default ease", 0, 1, false, kDefaultEase},
      {"delayed, time left over carries", 0.25f, 0.5f, false, kDefaultEase},
      {"relative", 0, 0.7f, true, kDefaultEase},
      {"zero duration", 0, 0, false, kDefaultEase},
      {"delayed zero duration", 0.2f, 0, true, kDefaultEase},
      {"other ease", 0.1f, 0.9f, false, Ease::InOutCubic},
  };
  struct Pair : Component {
    float field = 2, viaFunctions = 2;
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TestEngine local;
    Pair& p = local.createObject("P").addComponent<Pair>();
    Tween a = tw::to(p, p.field, 5.f, row.duration).delay(row.delay).relative(row.relative).ease(row.ease);
    Tween b = tw::to<float>(p, [&] { return p.viaFunctions; }, [&](float v) { p.viaFunctions = v; }, 5.f,
                            row.duration)
                  .delay(row.delay)
                  .relative(row.relative)
                  .ease(row.ease);
    for (int frame = 0; frame < 20; ++frame) {
      local.frames(1, 0.07);
      ASSERT_EQ(p.field, p.viaFunctions) << "frame " << frame;
      ASSERT_EQ(a.isComplete(), b.isComplete()) << "frame " << frame;
    }
    EXPECT_TRUE(a.isComplete());
    EXPECT_EQ(p.field, row.relative ? 7.f : 5.f);
  }
}

TEST_F(TweenTest, PunchesOscillateAndReturnExactlyToTheStart) {
  Transform& t = newTransform();
  t.setLocalScale({1, 2, 1});
  const Quat startRotation = Quat::euler(10, 20, 30);
  t.setLocalRotation(startRotation);
  const Quat storedRotation = t.localRotation();
  tw::punchScale(t, {0.5f, 0.5f, 0.5f}, 1, 10, 0.f).ease(Ease::Linear);
  tw::punchRotation(t, {0, 0, 30}, 1, 4, 1.f).ease(Ease::Linear);
  float maxX = 0, minX = 10;
  float maxTurn = 0;
  for (int i = 0; i < 200; ++i) {
    engine.frames(1, 0.005);  // 5 ms
    if (i == 4) {
      EXPECT_NEAR(t.localScale().x, 1.5f, 1e-4f);  // the first swing reaches the punch
    }
    maxX = std::max(maxX, t.localScale().x);
    minX = std::min(minX, t.localScale().x);
    maxTurn = std::max(maxTurn, angleBetween(t.localRotation(), storedRotation));
  }
  EXPECT_NEAR(maxX, 1.5f, 1e-4f);
  EXPECT_GE(minX, 1.f);  // no elasticity: never past the start
  EXPECT_NEAR(maxTurn, 30.f, 0.5f);
  EXPECT_EQ(t.localScale(), (Vec3{1, 2, 1}));
  EXPECT_EQ(t.localRotation(), storedRotation);
}

// ---- sequences ------------------------------------------------------------------------------

TEST_F(TweenTest, SequenceAppendsJoinsIntervalsAndCallbacksInOrder) {
  Transform& a = newTransform("A");
  Transform& b = newTransform("B");
  std::vector<std::string> events;
  auto note = [&](std::string what) {
    return [&events, &e = engine, what] { events.push_back(what + " @" + std::to_string(e.time().nowUs() / 100000)); };
  };
  Tween first = tw::localMoveX(a, 1, 1).ease(Ease::Linear).onStart(note("a1 start")).onComplete(note("a1 done"));
  Tween second = tw::localMoveX(a, 3, 1).ease(Ease::Linear).onStart(note("a2 start")).onComplete(note("a2 done"));
  Sequence s = tw::sequence()
                   .append(first)
                   .join(tw::moveY(b, 1, 0.5f).onStart(note("b start")).onComplete(note("b done")))
                   .append(second)
                   .appendInterval(0.5f)
                   .appendCallback(note("callback"))
                   .onComplete(note("sequence done"));
  step(5);
  EXPECT_NEAR(a.localPosition().x, 0.5f, 1e-5f);  // the second step has not run on its own
  until(1.5);
  EXPECT_NEAR(a.localPosition().x, 2.f, 1e-5f);  // the second step started where the first ended
  until(3);
  EXPECT_EQ(a.localPosition().x, 3.f);
  EXPECT_EQ(events, (std::vector<std::string>{"a1 start @1", "b start @1", "b done @5", "a1 done @10",
                                              "a2 start @10", "a2 done @20", "callback @25", "sequence done @25"}));
  EXPECT_TRUE(s.isComplete());

  // A tween that already runs, or already sits in a sequence, is refused.
  Tween running = tw::localMoveX(b, 5, 1);
  step(1);
  Tween inOne = tw::localMoveX(b, 5, 1);
  tw::sequence().append(inOne);
  tw::sequence().append(running).append(inOne);
  EXPECT_EQ(engine.logs().count(LogLevel::Error), 2);
}

TEST_F(TweenTest, SequenceKillFalseStopsAllAndKillTrueFinishesEveryStep) {
  Transform& t = newTransform();
  std::vector<std::string> events;
  Tween x1 = tw::localMoveX(t, 1, 1);
  Tween x2 = tw::moveY(t, 2, 1).onComplete([&] { events.push_back("y done"); });
  Sequence stopped = tw::sequence().append(x1).append(x2).onComplete([&] { events.push_back("stopped done"); });
  step(2);
  stopped.kill();
  EXPECT_FALSE(x1.active());
  EXPECT_FALSE(x2.active());
  step(20);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(t.localPosition().y, 0.f);

  Sequence finished = tw::sequence()
                          .append(tw::localMoveX(t, 5, 1))
                          .appendInterval(3)
                          .appendCallback([&] { events.push_back("callback"); })
                          .append(tw::moveY(t, 4, 1).onComplete([&] { events.push_back("y done"); }))
                          .onComplete([&] { events.push_back("finished done"); });
  step(2);
  finished.kill(true);
  EXPECT_EQ(t.localPosition(), (Vec3{5, 4, 0}));
  EXPECT_EQ(events, (std::vector<std::string>{"callback", "y done", "finished done"}));
  EXPECT_EQ(tweens().activeCount(), 0u);
}

// ---- targets going away ---------------------------------------------------------------------

TEST_F(TweenTest, DestroyedTargetKillsItsTweensWithoutCompleting) {
  Transform& t = newTransform();
  Transform& keep = newTransform("Keep");
  int completes = 0;
  auto done = [&] { ++completes; };
  Tween moving = tw::localMoveX(t, 1, 1).onComplete(done);
  Tween waiting = tw::scale(t, 2, 1).delay(3).onComplete(done);
  // The step on the doomed target is still to come: the sequence goes with it.
  Sequence seq = tw::sequence()
                     .append(tw::moveY(keep, 1, 0.5f).ease(Ease::Linear))
                     .append(tw::moveY(t, 1, 1).onComplete(done))
                     .appendCallback(done)
                     .onComplete(done);
  // A step killed by hand is only skipped.
  Tween skipped = tw::moveX(keep, 9, 1);
  bool otherDone = false;
  Sequence other =
      tw::sequence().append(skipped).append(tw::moveX(keep, -1, 0.2f)).onComplete([&] { otherDone = true; });
  step(2);
  engine.destroy(t.gameObject());  // deferred, but the object is already gone for tweens
  skipped.kill();
  step(1);
  EXPECT_FALSE(moving.active());
  EXPECT_FALSE(waiting.active());
  EXPECT_FALSE(moving.isComplete());
  EXPECT_FALSE(seq.active());
  step(10);
  EXPECT_EQ(completes, 0);
  EXPECT_NEAR(keep.localPosition().y, 0.4f, 1e-5f);  // stopped with its sequence
  EXPECT_TRUE(otherDone);
  EXPECT_TRUE(other.isComplete());
  EXPECT_EQ(keep.localPosition().x, -1.f);

  // An owned sequence of callbacks dies with its owner.
  Transform& owner = newTransform("Owner");
  bool called = false;
  tw::sequence(owner.gameObject()).appendInterval(0.5f).appendCallback([&] { called = true; });
  engine.destroy(owner.gameObject());
  step(10);
  EXPECT_FALSE(called);
}

// The check reads the engine's table of standing objects, never the target itself: each way an
// object stops standing has to reach it, and a reused slot must not revive an old tween.
TEST(TweenTargets, GoneByEveryRouteStopTheirTweensAndReusedSlotsStayDead) {
  struct Gauge : Component {};
  using End = void (*)(TestEngine&, Transform& parent, Gauge& target);
  const std::pair<const char*, End> routes[] = {
      {"destroy the object", [](TestEngine& e, Transform&, Gauge& g) { e.destroy(g.gameObject()); }},
      {"destroy the component", [](TestEngine& e, Transform&, Gauge& g) { e.destroy(g); }},
      {"destroy the parent", [](TestEngine& e, Transform& p, Gauge&) { e.destroy(p.gameObject()); }},
      {"destroy the object at once", [](TestEngine& e, Transform&, Gauge& g) { e.destroyImmediate(g.gameObject()); }},
      {"destroy the component at once", [](TestEngine& e, Transform&, Gauge& g) { e.destroyImmediate(g); }},
  };
  for (const auto& [name, end] : routes) {
    SCOPED_TRACE(name);
    TestEngine local;
    Transform& parent = local.createObject("Parent").transform();
    Gauge& gauge = local.createObject("Child", &parent).addComponent<Gauge>();
    Transform& keep = local.createObject("Keep").transform();
    float level = 0;  // lives with the test, so it can be read after the target is gone
    int calls = 0;
    tw::to(gauge, level, 10.f, 1.f).ease(Ease::Linear).onComplete([&] { ++calls; });
    tw::to<float>(gauge, [&] { return ++calls, 0.f; }, [&](float) { ++calls; }, 1.f, 1.f).delay(0.5f);
    Tween kept = tw::localMoveX(keep, 1, 1).ease(Ease::Linear);
    Sequence loose = tw::sequence().appendInterval(0.5f);  // no target: nothing can end it
    local.frames(3, kStep);
    EXPECT_NEAR(level, 3.f, 1e-4f);
    const std::uint32_t slot = gauge.slot(), gen = gauge.generation();
    end(local, parent, gauge);
    EXPECT_NE(local.standing()[slot], gen);
    // Freed at once or at the end of the frame: the next objects take the slot.
    bool reused = false;
    for (int attempt = 0; attempt < 2 && !reused; ++attempt) {
      if (attempt > 0) local.frames(1, kStep);
      for (int i = 0; i < 2; ++i) {  // a parent and child free five slots
        GameObject& fresh = local.createObject("Fresh");
        Gauge& g = fresh.addComponent<Gauge>();
        reused = reused || fresh.slot() == slot || fresh.transform().slot() == slot || g.slot() == slot;
      }
    }
    ASSERT_TRUE(reused);
    local.frames(12, kStep);
    EXPECT_EQ(level, 3.f);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(local.subsystem<Tweens>().activeCount(), 0u);
    EXPECT_TRUE(kept.isComplete());
    EXPECT_EQ(keep.localPosition().x, 1.f);
    EXPECT_TRUE(loose.isComplete());
  }
}

TEST_F(TweenTest, SceneUnloadDropsTweensOfItsObjectsEvenWhenFrozen) {
  Transform* target = nullptr;
  engine.scenes().registerScene(0, "A", [&](SceneBuilder& b) { target = &b.create("G").transform(); });
  engine.scenes().registerScene(1, "B", [](SceneBuilder& b) { b.create("H"); });
  engine.scenes().load("A");
  step(1);
  ASSERT_NE(target, nullptr);
  bool fired = false;
  tw::localMoveX(*target, 1, 1).onComplete([&] { fired = true; });
  tw::sequence().append(tw::moveY(*target, 1, 1));
  engine.time().setScale(0);
  engine.scenes().load("B");
  step(1);
  EXPECT_EQ(tweens().activeCount(), 0u);
  EXPECT_FALSE(fired);
}

}  // namespace
