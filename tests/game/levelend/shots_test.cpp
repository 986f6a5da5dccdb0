// The level-end screens drawn headless, for looking at: the complete screen with its reward and
// multiplier bar, a claim counting up, the heart panel filling and won, the failed panel and the
// no-network panel. Written to $CATWALK_SHOTS (or the test temp folder).
#include <cstdlib>
#include <filesystem>

#include "core/player_data.hpp"
#include "engine/render/renderer.hpp"
#include "engine/sdl_platform.hpp"
#include "engine/testing/test_support.hpp"
#include "engine/tween.hpp"
#include "home/ui/check_network_panel.hpp"
#include "scenes/home/home_screen.hpp"
#include "tests/game/levelend/levelend_fixtures.hpp"

namespace {

using levelend_test::LevelEndTest;

// Each test loads a level, drives the level-end flow to a chosen moment by advancing engine time,
// and saves a picture there. The pictures are not compared with anything: a shot passes when
// screenshot() returns an empty string. SetUp() makes the headless window before boot(), and
// TearDown() fails a test that logged an exception on the way.
class LevelEndShotsTest : public LevelEndTest {
protected:
  std::unique_ptr<eng::SdlPlatform> platform;

  void SetUp() override {
    platform = eng::testing::headlessWindow(engine);
    boot();
  }
  void TearDown() override { EXPECT_TRUE(noExceptions()) << exceptions(); }

  void shot(const std::string& name) { EXPECT_EQ(eng::testing::screenshot(*platform, name), ""); }
};

TEST_F(LevelEndShotsTest, LevelCompleteWithTheRewardAndTheBar) {
  PlayerData::LevelShow(4);
  loadLevel();
  setScore(19);
  scene.ui->completeLevel();
  engine.advance(3.3);
  shot("levelend_complete");
  // The pointer's tween is killed first, since a running tween could overwrite the x set by hand
  // and the claim would land somewhere else on the bar.
  eng::tw::killById("movePointUI");
  scene.complete.bar->pointUI->anchoredPosition.x = 100;
  scene.complete.bar->OnClaimCompleted();
  engine.advance(1.2);
  shot("levelend_complete_claimed");
}

TEST_F(LevelEndShotsTest, HeartPanelFillingAndWon) {
  loadLevel();
  struct Shot {
    int hearts;
    double at;
    const char* name;
  };
  // The times count from the OnNothanks() call. The level is loaded again for each row, so that a
  // filled or won panel does not carry over into the next picture.
  for (const Shot& s : {Shot{140, 1.4, "levelend_heart_flying"}, Shot{140, 3.1, "levelend_heart_filling"},
                        Shot{230, 4.7, "levelend_heart_won"}}) {
    loadLevel();
    offerBonusItem();
    scene.hearts->numberHeart = s.hearts;
    scene.ui->completeLevel();
    engine.frames(1);
    scene.complete.complete->OnNothanks(false);
    engine.advance(s.at);
    shot(s.name);
  }
}

TEST_F(LevelEndShotsTest, LevelFailed) {
  loadLevel();
  scene.ui->looseLevel();
  engine.advance(3.2);
  shot("levelend_failed");
}

TEST_F(LevelEndShotsTest, NoNetwork) {
  // A scene with nothing but a canvas and the panel, so the picture needs no level or level-end
  // flow.
  engine.scenes().registerScene(82, "NoNetwork", [](eng::SceneBuilder& b) {
    auto& canvas = b.create("HomeUi", nullptr, true);
    canvas.addComponent<eng::Canvas>();
    canvas.addComponent<eng::CanvasScaler>().matchWidthOrHeight = 0.5f;
    scenes::buildNoNetworkPanel(b, canvas).gameObject().setActive(true);
  });
  engine.scenes().load("NoNetwork");
  engine.frames(2);
  shot("levelend_no_network");
}

}  // namespace
