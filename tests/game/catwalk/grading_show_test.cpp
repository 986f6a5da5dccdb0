// Whole scripted levels through the grading show: per-platform points and scores of both sides,
// the judges' signs, the emoji rows, the star counters and levelStarValue, the winner (a tie goes
// to the player) and the hand-over to the level-end screens.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/player_data.hpp"
#include "tests/game/catwalk/outfit_run_scene.hpp"

using eng::testing::TestEngine;
using outfittest::RunScene;

namespace {

// Option grades of every kind: tshirt, shoes, skirt, hair, bottom, glasses, necklaces, gloves.
const std::array<std::array<ItemPoint, 3>, 8> kGrades = {{
    {THREE, SIX, NINE},   // 0 tshirt: 2 5 8
    {ONE, TEN, FIVE},     // 1 shoes: 0 9 4
    {SEVEN, EIGHT, FOUR}, // 2 skirt: 6 7 3
    {TEN, TWO, SIX},      // 3 hair: 9 1 5
    {FIVE, NINE, THREE},  // 4 bottom: 4 8 2
    {FOUR, SEVEN, TEN},   // 5 glasses: 3 6 9
    {SIX, ONE, EIGHT},    // 6 necklaces: 5 0 7
    {TWO, THREE, FOUR},   // 7 gloves: 1 2 3
}};

Cards gradedLevel(std::vector<int> kinds) {
  Cards level = runtest::makeLevel(std::move(kinds));
  for (int k = 0; k < 8; ++k) *level.points(k) = {kGrades[std::size_t(k)].begin(), kGrades[std::size_t(k)].end()};
  return level;
}

// One mid platform: the NPC's delay and option; the player's tapped option (-1: none, the apply
// step then draws `drawn`), applied after `applyAfter` s (-1: the picker times out).
struct Platform {
  int kind;
  double npcDelay;
  int npcOption;
  int tap;
  double applyAfter;
  int drawn = 0;
};

struct LevelRun {
  const char* name;
  std::vector<Platform> platforms;
  std::vector<int> signDraws;  // the draws of a (5..7) for sides whose signs are derived
  std::vector<int> playerPoints, npcPoints;
  int playerScore, npcScore;
  std::array<int, 3> playerFaces, npcFaces;  // sign faces shown
  const char* playerEmojis;
  const char* npcEmojis;
  bool playerWins;
};

class GradingShowTest : public ::testing::Test {
protected:
  void SetUp() override { PlayerData::ResetProcessValues(); }

  void play(const LevelRun& run) {
    std::vector<int> kinds;
    for (const Platform& p : run.platforms) kinds.push_back(p.kind);
    scene.build({gradedLevel(kinds)});
    // Every draw of the run, in the order they happen.
    std::vector<double> draws;
    for (const Platform& p : run.platforms) {
      const double apply = p.applyAfter < 0 ? 4.02 : p.applyAfter;
      draws.push_back(p.npcDelay);
      ASSERT_LT(p.npcDelay, apply) << "these runs let the NPC pick before the apply";
      draws.push_back(p.npcOption);
      if (p.tap < 0) draws.push_back(p.drawn);
    }
    for (int a : run.signDraws) draws.push_back(a);
    for (double d : draws) engine.random().script({d});

    for (const Platform& p : run.platforms) {
      scene.enterPlatform(p.kind);
      if (p.tap >= 0) {
        ASSERT_TRUE(scene.tapOption(p.tap));
      }
      if (p.applyAfter >= 0) {
        engine.advance(p.applyAfter);
        ASSERT_TRUE(scene.tapApply(p.tap));
      } else {
        engine.advance(4.1);
      }
      ASSERT_FALSE(scene.picker->gameObject().activeSelf());
      engine.advance(1.5);  // walking on to the next platform
    }
    scene.enterFinish();
  }

  // Faces revealed on a board, as "smile0 cry3" (row and column) in row order.
  static std::string revealed(const EmojiBoard& board) {
    const std::pair<const char*, const std::vector<eng::Ref<eng::SpriteRenderer>>*> rows[] = {
        {"smile", &board.smile}, {"second", &board.second}, {"normal", &board.normal}, {"cry", &board.cry}};
    const std::vector<eng::Ref<eng::SpriteRenderer>>* bars[] = {&board.lineSmile, &board.lineSecond,
                                                                &board.lineNormal, &board.lineCry};
    std::string out;
    for (int r = 0; r < 4; ++r) {
      for (int col = 0; col < 4; ++col) {
        const float alpha = (*rows[r].second)[std::size_t(col)]->color.a;
        const float bar = (*bars[r])[std::size_t(col)]->transform().localScale().x;
        EXPECT_TRUE((alpha == 0 && bar == 0) || (alpha == 1 && std::abs(bar - 1.1f) < 1e-5f))
            << rows[r].first << col << " alpha " << alpha << " bar " << bar;
        if (alpha == 0) continue;
        if (!out.empty()) out += " ";
        out += rows[r].first + std::to_string(col);
      }
    }
    return out;
  }

  std::array<int, 3> faces() const {
    std::array<int, 3> out{-1, -1, -1};
    for (std::size_t s = 0; s < 3; ++s) {
      const eng::Transform& sign = scene.signs->signs[s]->transform();
      for (int f = 0; f < sign.childCount(); ++f) {
        if (!sign.child(f).gameObject().activeSelf()) continue;
        EXPECT_EQ(out[s], -1) << "sign " << s << " shows two faces";
        out[s] = f;
      }
    }
    return out;
  }

  TestEngine engine;
  RunScene scene{engine};
};

const LevelRun kRuns[] = {
    {"three platforms, player wins",
     {{3, 0.4, 2, 0, 1.0}, {0, 1.0, 0, 2, 2.0}, {1, 0.1, 2, 1, 0.5}},
     {},
     {9, 8, 9}, {5, 2, 4}, 26, 11,
     {9, 8, 9}, {5, 2, 4},
     "smile0 smile1 smile3", "normal0 normal3 cry1",
     true},
    {"a tie goes to the player",
     {{4, 0.3, 1, 1, 1.0}, {2, 0.3, 2, -1, -1, 2}},
     {6, 5},
     {8, 3}, {8, 3}, 11, 11,
     {5, 4, 2}, {6, 4, 1},
     "smile2 cry1", "smile2 cry1",
     true},
    {"one point short loses; necklaces and glasses score without emojis",
     {{0, 0.5, 0, 0, 1.0}, {6, 1.2, 1, -1, -1, 0}, {5, 0.2, 2, 0, 0.8}},
     {},
     {2, 5, 3}, {2, 0, 9}, 10, 11,
     {2, 5, 3}, {2, 0, 9},
     "cry1", "cry1",
     false},
    {"four items: ten off once, a negative score",
     {{3, 0.2, 0, 1, 0.6}, {1, 0.2, 1, 0, 0.6}, {7, 0.2, 2, 0, 0.6}, {0, 0.2, 2, 0, 0.6}},
     {6, 5},
     {1, 0, 1, 2}, {9, 9, 3, 8}, -6, 19,
     {0, 0, 0}, {6, 8, 5},
     "cry0 cry1 cry3", "smile0 smile1 smile3",
     false},
    {"five items: signs top out at the last face",
     {{3, 0.3, 0, 0, 1.0}, {1, 0.3, 0, 1, 1.0}, {0, 0.3, 0, 2, 1.0}, {4, 0.3, 0, 1, 1.0}, {5, 0.3, 0, 2, 1.0}},
     {5, 7},
     {9, 9, 8, 8, 9}, {9, 0, 2, 4, 3}, 33, 8,
     {9, 9, 9}, {5, 3, 0},
     "smile0 smile1 smile2 smile3", "smile0 normal2 cry1 cry3",
     true},
};

TEST_F(GradingShowTest, ScriptedLevels) {
  for (const LevelRun& run : kRuns) {
    SCOPED_TRACE(run.name);
    engine.logs().clear();
    play(run);
    ASSERT_FALSE(HasFatalFailure());
    const auto& player = *scene.playerOutfit;
    const auto& npc = *scene.npcOutfit;
    EXPECT_EQ(player.numberScore, run.playerPoints);
    EXPECT_EQ(npc.numberScore, run.npcPoints);
    EXPECT_EQ(player.getScorevalue(), run.playerScore);
    EXPECT_EQ(npc.getOutfitScore(), run.npcScore);
    // Hearts rise by each applied item's points; grades over 6 earn a praise effect.
    int total = 0, praised = 0;
    for (int p : run.playerPoints) total += p, praised += p > 6;
    EXPECT_EQ(HeartController::Instance()->numberHeart, total);
    int praiseLines = 0;
    for (const auto& line : engine.logs().lines()) praiseLines += line.text.find("no praise effect") != std::string::npos;
    EXPECT_EQ(praiseLines, praised);

    // The NPC's turn: its board now, its signs from 1 s, its stars from 1.5 s.
    engine.advance(1.8);
    EXPECT_EQ(revealed(*scene.npcModel.board), run.npcEmojis);
    EXPECT_EQ(faces(), run.npcFaces);
    engine.advance(1.2);
    for (auto& sign : scene.signs->signs) EXPECT_NEAR(sign->transform().position().y, 1.3f, 1e-4);
    EXPECT_EQ(scene.npc->textStar->text, std::to_string(run.npcScore));
    EXPECT_TRUE(scene.npc->objShowStar->activeSelf());

    // The player's turn from 5 s.
    engine.advance(2.1);
    EXPECT_EQ(scene.signs->transform().localPosition(), (eng::Vec3{1, 0, 0}));
    engine.advance(1.8);
    EXPECT_EQ(revealed(*scene.playerModel.board), run.playerEmojis);
    EXPECT_EQ(faces(), run.playerFaces);
    engine.advance(1.3);
    EXPECT_EQ(scene.player->textStar->text, std::to_string(run.playerScore));
    EXPECT_EQ(PlayerData::levelStarValue, run.playerScore);
    EXPECT_FALSE(scene.ui->completedLevelUi->activeSelf());
    EXPECT_FALSE(scene.ui->looseLevelUi->activeSelf());

    // The decision at 10 s.
    engine.advance(1.9);
    EXPECT_FALSE(scene.signs->gameObject().activeSelf());
    EXPECT_FALSE(scene.player->emojiPoint->activeSelf());
    EXPECT_FALSE(scene.npc->emojiPoint->activeSelf());
    EXPECT_FALSE(scene.player->objShowStar->activeSelf());
    EXPECT_FALSE(scene.npc->objShowStar->activeSelf());
    EXPECT_EQ(scene.player->kickNpc, run.playerWins);
    EXPECT_EQ(scene.played("Lose"), !run.playerWins);
    engine.advance(3.1);
    EXPECT_EQ(scene.played("Greet"), run.playerWins);
    EXPECT_EQ(scene.ui->completedLevelUi->activeSelf(), run.playerWins);
    EXPECT_EQ(scene.ui->looseLevelUi->activeSelf(), !run.playerWins);
    EXPECT_EQ(engine.random().scriptedLeft(), 0u);
    int turnLines = 0;
    for (const auto& line : engine.logs().lines()) turnLines += line.text.rfind("Current Character is : ", 0) == 0;
    EXPECT_EQ(turnLines, 1);
    EXPECT_TRUE(engine.logs().contains("Current Character is : 1"));
  }
}

TEST_F(GradingShowTest, TheShowKeepsItsTimeline) {
  play(kRuns[1]);
  ASSERT_FALSE(HasFatalFailure());
  const CamController& cams = *CamController::instance;
  EXPECT_EQ(cams.selectCount, 1);
  engine.advance(0.95);
  EXPECT_EQ(faces(), (std::array<int, 3>{0, 0, 0}));  // nothing raised before 1 s
  engine.advance(0.1);
  EXPECT_EQ(faces(), (std::array<int, 3>{6, 0, 0}));
  engine.advance(0.2);
  EXPECT_EQ(faces(), (std::array<int, 3>{6, 4, 0}));
  engine.advance(0.2);
  EXPECT_EQ(faces(), (std::array<int, 3>{6, 4, 1}));
  engine.advance(3.6);  // 5 s: the signs drop to the group and the player's turn begins
  EXPECT_EQ(cams.selectCount, 2);
  for (auto& sign : scene.signs->signs) EXPECT_EQ(sign->transform().localPosition().y, 0.f);
  EXPECT_NEAR(scene.signs->transform().eulerAngles().y, 20.f, 1e-3);
  engine.advance(4.9);
  EXPECT_FALSE(scene.ui->completedLevelUi->activeSelf());
  engine.advance(0.1);  // 10 s
  EXPECT_TRUE(scene.player->kickNpc);
  engine.advance(0.9);
  EXPECT_FALSE(scene.played("Greet"));
  engine.advance(0.1);  // 11 s
  EXPECT_TRUE(scene.played("Greet"));
  EXPECT_TRUE(scene.celebration->isPlaying());
  engine.advance(1.9);
  EXPECT_FALSE(scene.ui->completedLevelUi->activeSelf());
  engine.advance(0.1);  // 13 s
  EXPECT_TRUE(scene.ui->completedLevelUi->activeSelf());
}

}  // namespace
