// Particle bursts: the playing window, play on activation, stop, looping bursts, frozen time.
#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "engine/particles.hpp"
#include "engine/testing/test_engine.hpp"

using namespace eng;
using eng::testing::TestEngine;

namespace {

// gtest builds the fixture anew for each test, so every test gets its own engine and clock. make()
// puts one emitter in it; the tests then step time and read the particle list.
class ParticlesTest : public ::testing::Test {
protected:
  // The fields are set while the object is inactive, so that activation, which is when play on
  // awake happens, sees these values and not the defaults. They give a burst of 8 that lives 0.5 s
  // within a 1 s cycle.
  ParticleSystem& make(bool playOnAwake = false) {
    GameObject& g = engine.createObject("Sparkles");
    g.setActive(false);  // fields first, as a scene would set them
    auto& ps = g.addComponent<ParticleSystem>();
    ps.playOnAwake = playOnAwake;
    ps.duration = 1;
    ps.startLifetime = 0.5f;
    ps.emissionCount = 8;
    ps.startSpeed = 2;
    g.setActive(true);
    return ps;
  }
  TestEngine engine;
};

TEST_F(ParticlesTest, NonLoopingPlaysForDurationPlusLifetime) {
  auto& ps = make();
  EXPECT_FALSE(ps.isPlaying());
  ps.play();
  EXPECT_TRUE(ps.isPlaying());
  EXPECT_EQ(ps.particles().size(), 8u) << "the burst opens at play";
  // At 0.45 s the burst is younger than its 0.5 s life; the next step, to 0.55 s, outlives it,
  // though the 1 s cycle is still emitting.
  engine.advance(0.45);
  EXPECT_EQ(ps.particles().size(), 8u);
  engine.advance(0.1);
  EXPECT_TRUE(ps.particles().empty()) << "each lives startLifetime";
  EXPECT_TRUE(ps.isEmitting());
  // Playing ends at duration plus lifetime, 1 + 0.5 = 1.5 s: this is just before it, and the last
  // step, to 1.55 s, just after.
  engine.advance(0.9);  // 1.45 s in
  EXPECT_TRUE(ps.isPlaying());
  EXPECT_FALSE(ps.isEmitting());
  EXPECT_FLOAT_EQ(ps.time(), 1.f) << "a finished cycle holds at its duration";
  engine.advance(0.1);
  EXPECT_FALSE(ps.isPlaying());
  EXPECT_FALSE(ps.isAlive());
}

TEST_F(ParticlesTest, PlayOnAwakePlaysWhenTheObjectBecomesActive) {
  auto& ps = make(true);
  EXPECT_TRUE(ps.isPlaying());
  EXPECT_EQ(ps.particles().size(), 8u);
  // Two seconds are past the 1.5 s end, so the system has finished by itself before the object is
  // switched off and on.
  engine.advance(2);
  EXPECT_FALSE(ps.isPlaying());
  ps.gameObject().setActive(false);
  EXPECT_FALSE(ps.isAlive());
  ps.gameObject().setActive(true);
  EXPECT_TRUE(ps.isPlaying()) << "shown again, it plays again";

  // Switched off while playing, it ends and clears at once.
  ps.gameObject().setActive(false);
  EXPECT_FALSE(ps.isPlaying());
  EXPECT_TRUE(ps.particles().empty());
}

TEST_F(ParticlesTest, LoopingBurstsEveryCycleUntilStopped) {
  auto& ps = make();
  ps.loop = true;
  ps.duration = 0.25f;
  ps.startLifetime = 1;
  ps.play();
  engine.advance(0.55);  // bursts at 0, 0.25 and 0.5
  EXPECT_EQ(ps.particles().size(), 24u);
  EXPECT_NEAR(ps.time(), 0.05f, 0.02f) << "time wraps each cycle";
  ps.stop();
  EXPECT_FALSE(ps.isPlaying());
  EXPECT_TRUE(ps.isAlive()) << "stopping lets the live ones finish";
  // Now 1.05 s in: the burst from 0 has passed its 1 s life, while those from 0.25 and 0.5 leave 2
  // x 8 = 16. The last one dies at 1.5 s, before the check at 1.65 s.
  engine.advance(0.5);
  EXPECT_EQ(ps.particles().size(), 16u) << "no new bursts; the first one has died";
  engine.advance(0.6);
  EXPECT_FALSE(ps.isAlive());

  ps.play();
  ps.stop(ParticleStop::StopEmittingAndClear);
  EXPECT_TRUE(ps.particles().empty());
}

TEST_F(ParticlesTest, TimeScaleZeroFreezesEverything) {
  auto& ps = make();
  ps.play();
  engine.advance(0.2);
  // A copy, since plain auto drops any reference; a reference could follow the live list and
  // compare it with itself.
  const auto before = ps.particles();
  const float t = ps.time();
  engine.time().setScale(0);
  engine.advance(5);
  ASSERT_EQ(ps.particles().size(), before.size());
  for (std::size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(ps.particles()[i].position, before[i].position);
    EXPECT_EQ(ps.particles()[i].age, before[i].age);
  }
  EXPECT_EQ(ps.time(), t);
  EXPECT_TRUE(ps.isPlaying());
}

TEST_F(ParticlesTest, BurstsComeFromTheEngineRandomAndMoveWithTheirVelocity) {
  auto& ps = make();
  ps.emissionCount = 1;
  ps.shapeRadius = 0.5f;
  ps.shape = ParticleShape::Hemisphere;
  ps.startColor = {1, 0, 0, 1};
  ps.endColor = Color{1, 0, 0, 0};
  ps.startSize = 0.3f;
  ps.transform().setPosition({1, 2, 3});
  // Height 1 (straight up), any angle, the outer edge of the shape.
  engine.random().script({1, 0, 1});
  ps.play();
  ASSERT_EQ(ps.particles().size(), 1u);
  Particle p = ps.particles()[0];
  EXPECT_EQ(p.position, (Vec3{1, 2.5f, 3}));
  EXPECT_EQ(p.velocity, (Vec3{0, 2, 0}));
  EXPECT_EQ(p.size, 0.3f);
  EXPECT_EQ(p.age, 0);
  // y rises from 2.5 by 2 x 0.25 to 3.0, and alpha, fading from 1 to 0 over the 0.5 s life, has
  // reached 0.5.
  engine.frames(15);  // a quarter of a second, half its life
  p = ps.particles()[0];
  EXPECT_NEAR(p.position.y, 3.0f, 1e-3f);
  EXPECT_NEAR(p.age, 0.25f, 1e-3f);
  EXPECT_NEAR(p.color.a, 0.5f, 1e-3f);

  // Unscripted draws: the same seed gives the same burst, and every particle keeps to its shape.
  auto burst = [](std::uint64_t seed) {
    eng::testing::TestConfig config;
    config.seed = seed;
    // Each call has an engine of its own, so the draws of one burst cannot shift those of the
    // next.
    TestEngine e(std::move(config));
    auto& s = e.createObject("S").addComponent<ParticleSystem>();
    s.clear();  // drop the burst it played on creation
    s.shapeRadius = 2;
    s.emissionCount = 50;
    s.play();
    return s.particles();
  };
  auto a = burst(7), b = burst(7), c = burst(8);
  ASSERT_EQ(a.size(), 50u);
  bool same = true, differs = false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    same = same && a[i].position == b[i].position && a[i].velocity == b[i].velocity;
    differs = differs || !(a[i].position == c[i].position);
    // The object stands at the origin, so a position's length is its distance from the emitter, at
    // most the shapeRadius of 2. No speed was set, so the velocity check rests on the default of
    // 1.
    EXPECT_LE(a[i].position.length(), 2.f + 1e-4f);
    EXPECT_NEAR(a[i].velocity.length(), 1.f, 1e-4f);
  }
  EXPECT_TRUE(same);
  EXPECT_TRUE(differs);
}

}  // namespace
