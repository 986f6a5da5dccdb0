// The character base: the shared walking switch, skins, the name fade and the star count-up.
#include <gtest/gtest.h>

#include "catwalk/characters/character.hpp"
#include "catwalk/ui/compact_number.hpp"
#include "tests/game/catwalk/run_fixtures.hpp"

using eng::testing::TestEngine;

namespace {

// Smallest concrete character: it moves on each update and records the star value handed over at
// the end of a count. The frame number is kept as well, so tests can check the timing and not just
// the value.
struct Walker : Character {
  std::vector<std::pair<int, std::int64_t>> stored;  // value, frame
  void update() override { move(); }
  void SetValueStar(int value) override { stored.emplace_back(value, eng::current().time().frame()); }
};

// Two walkers in one scene let a test tell state shared by all characters from state of a single
// one. The star text is a child of the star object, so it is hidden and shown with it.
class CharacterTest : public ::testing::Test {
protected:
  void SetUp() override {
    runtest::loadScene(engine, [this](eng::SceneBuilder& b) {
      for (int i = 0; i < 2; ++i) {
        auto& root = b.create("Walker" + std::to_string(i));
        root.transform().setPosition({float(i), 0, 0});
        auto& w = root.addComponent<Walker>();
        auto& label = b.create("Name", &root.transform()).addComponent<eng::Text>();
        auto& star = b.create("Star", &root.transform());
        star.setActive(false);
        w.textName = &label;
        w.textStar = &b.create("StarText", &star.transform()).addComponent<eng::Text>();
        w.objShowStar = &star;
        for (int s = 0; s < 4; ++s) w.modelSkin.emplace_back(&b.create("Skin" + std::to_string(s), &root.transform()));
        walkers[i] = &w;
      }
    });
  }
  TestEngine engine;
  Walker* walkers[2]{};
};

// Frames last 1/60 s, so 60 of them at speed 1 cover 1 unit. Raising only the second speed to 3
// takes that walker from 1 to 4 while the first goes from 1 to 2.
TEST_F(CharacterTest, OneSwitchMovesEveryCharacterAtItsOwnSpeed) {
  walkers[0]->movementSpeed = 1;
  walkers[1]->movementSpeed = 1;
  Character::startWalking();
  engine.frames(60);
  for (Walker* w : walkers) EXPECT_NEAR(w->transform().position().z, 1.0f, 1e-3);
  walkers[1]->movementSpeed = 3;
  engine.frames(60);
  EXPECT_NEAR(walkers[0]->transform().position().z, 2.0f, 1e-3);
  EXPECT_NEAR(walkers[1]->transform().position().z, 4.0f, 1e-3);
  Character::stopWalking();
  // Positions are compared exactly after the stop, since even a tiny step would mean that movement
  // goes on.
  const float z0 = walkers[0]->transform().position().z, z1 = walkers[1]->transform().position().z;
  engine.frames(10);
  EXPECT_EQ(walkers[0]->transform().position().z, z0);
  EXPECT_EQ(walkers[1]->transform().position().z, z1);
}

TEST_F(CharacterTest, ChangeSkinShowsExactlyOne) {
  // The skins are all created active, so the call has to switch three of them off as well as keep
  // the chosen one on.
  walkers[0]->ChangeSkin(2);
  for (int s = 0; s < 4; ++s) EXPECT_EQ(walkers[0]->modelSkin[std::size_t(s)]->activeSelf(), s == 2) << s;
  // An equipped id past the list shows skin 0 and says which index was missing.
  walkers[0]->ChangeSkin(9);
  for (int s = 0; s < 4; ++s) EXPECT_EQ(walkers[0]->modelSkin[std::size_t(s)]->activeSelf(), s == 0) << s;
  EXPECT_TRUE(engine.logs().containsPart("modelSkin has no index 9"));
}

TEST_F(CharacterTest, NameFadesOutFromOneToOneAndAHalfSeconds) {
  Walker& w = *walkers[0];
  w.FadeName();
  // Samples fall at about 0.95, 1.25 and 1.6 seconds: just before the fade, in its middle and
  // after its end. The margins keep frame rounding from deciding the result.
  engine.advance(0.95);
  EXPECT_EQ(w.textName->alpha(), 1.f);
  engine.advance(0.3);
  EXPECT_GT(w.textName->alpha(), 0.f);
  EXPECT_LT(w.textName->alpha(), 1.f);
  engine.advance(0.35);
  EXPECT_EQ(w.textName->alpha(), 0.f);
}

TEST_F(CharacterTest, StarCountUpWaitsThenCountsWholeNumbersAndStoresAFrameLater) {
  Walker& w = *walkers[0];
  // Emptied so that the first non-empty text seen in the loop marks the start of the count.
  w.textStar->text = "";
  const std::int64_t called = engine.time().frame();
  w.ShowCoutStar(17);
  EXPECT_TRUE(engine.logs().contains("Number Star 17"));
  EXPECT_TRUE(w.objShowStar->activeSelf());
  std::vector<std::string> shown;
  std::int64_t firstShownFrame = -1;
  // The limit ends the loop if the value is never stored; the expected run takes 90 + 72 = 162
  // frames, well below 400.
  while (w.stored.empty() && engine.time().frame() < called + 400) {
    engine.frames(1);
    // Keeps a text only when it differs from the previous one, since the same whole number can
    // stay up for several frames.
    if (!w.textStar->text.empty() && (shown.empty() || shown.back() != w.textStar->text)) {
      if (shown.empty()) firstShownFrame = engine.time().frame();
      shown.push_back(w.textStar->text);
    }
  }
  ASSERT_EQ(w.stored.size(), 1u);
  EXPECT_EQ(w.stored[0].first, 17);
  // 1.5 s of waiting (90 frames), then 72 frames of 1/60 s cover the 1.2 s count.
  EXPECT_EQ(firstShownFrame, called + 90);
  EXPECT_EQ(w.stored[0].second, firstShownFrame + 72);
  EXPECT_EQ(shown.front(), "0");
  EXPECT_EQ(shown.back(), "17");
  EXPECT_EQ(w.textStar->text, "17");
  int last = -1;
  // Converting to int and back must give the same text, which rules out decimals and padding.
  // Values must rise strictly; starting from -1 lets the first "0" pass.
  for (const std::string& s : shown) {
    const int v = std::stoi(s);
    EXPECT_EQ(s, std::to_string(v));
    EXPECT_GT(v, last);
    last = v;
  }
  EXPECT_EQ(w.shownStarValue, 17.f);
}

TEST_F(CharacterTest, StarCountOfZeroShowsZeroAndStoresIt) {
  Walker& w = *walkers[1];
  w.ShowCoutStar(0);
  // Longer than the 1.5 s wait plus the 1.2 s count, so the run has finished by then even though
  // the number never changes.
  engine.advance(3.0);
  ASSERT_EQ(w.stored.size(), 1u);
  EXPECT_EQ(w.stored[0].first, 0);
  EXPECT_EQ(w.textStar->text, "0");
  w.HideCountStar();
  EXPECT_FALSE(w.objShowStar->activeSelf());
}

TEST_F(CharacterTest, StarCountStopsWithItsCharacter) {
  Walker& w = *walkers[0];
  w.ShowCoutStar(5);
  // 1.8 s lies inside the count, which runs from 1.5 to 2.7 s, so the routine is active and
  // nothing has been stored yet.
  engine.advance(1.8);
  // The walker's memory goes with it, so its count-up is watched through the engine.
  eng::Ref<Walker> ref(w);
  // Taken before the destroy as a baseline. The later check asks only for fewer routines, so it
  // does not depend on how many others the engine runs.
  std::size_t routines = engine.routineCount();
  EXPECT_TRUE(w.stored.empty());
  engine.destroy(w.gameObject());
  engine.advance(2.0);
  EXPECT_FALSE(ref.alive());
  EXPECT_LT(engine.routineCount(), routines);
}

}  // namespace
