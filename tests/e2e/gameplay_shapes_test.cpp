// A played level at every window shape, read frame by frame: the name plates go with their labels,
// a long player name stays on one line on screen, praise words lie whole on screen, the finish
// blends go round the models, the suggestion badge keeps off the rival's name, the grading show's
// star boxes and emoji rows are never cut or under the coin counter, and the coin counter draws
// over the level-end screens' dim, clear of the stars. The moments are written as pictures.
#include "tests/e2e/e2e_fixture.hpp"

#include <cmath>
#include <optional>

#include "catwalk/characters/npc_controller.hpp"
#include "catwalk/stage/cam_controller.hpp"
#include "catwalk/ui/hide_when_cut.hpp"
#include "catwalk/ui/keep_in_view.hpp"
#include "catwalk/ui/name_plate_fit.hpp"
#include "core/global_config.hpp"
#include "engine/camera.hpp"
#include "engine/ui/canvas.hpp"

namespace {

struct Shape {
  const char* name;
  int width, height;
};

// Closer than this to a model's middle, the model fills the picture.
constexpr float kNearestCamera = 2.0f;

class GameplayShapes : public e2e::Playthrough, public ::testing::WithParamInterface<Shape> {
protected:
  GameplayShapes() { attachWindow(GetParam().width, GetParam().height); }
  std::string tag(const std::string& screen) { return "gameplay_" + screen + "_" + GetParam().name; }

  eng::Rect screenArea() const {
    const eng::Screen& s = engine->subsystem<eng::Screen>();
    return {0, 0, float(s.width()), float(s.height())};
  }
  static bool inside(eng::Rect r, eng::Rect area) {
    return r.x >= area.x - 1 && r.y >= area.y - 1 && r.x + r.width <= area.x + area.width + 1 &&
           r.y + r.height <= area.y + area.height + 1;
  }
  static std::string text(eng::Rect r) {
    return std::to_string(int(r.x)) + "," + std::to_string(int(r.y)) + " " + std::to_string(int(r.width)) + "x" +
           std::to_string(int(r.height));
  }
  // A world rectangle (canvas units of its root canvas) as the main camera shows it.
  static std::optional<eng::Rect> onScreen(const eng::RectTransform& rect, eng::Rect screen) {
    eng::Canvas* canvas = eng::findRootCanvas(rect.gameObject());
    eng::Camera* camera = eng::Camera::main();
    if (!canvas || !camera) return std::nullopt;
    const eng::Rect r = rect.rootRect();
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (eng::Vec2 c : {eng::Vec2{r.x, r.y}, eng::Vec2{r.x + r.width, r.y}, eng::Vec2{r.x, r.y + r.height},
                        eng::Vec2{r.x + r.width, r.y + r.height}}) {
      auto p = camera->worldToScreen(canvas->canvasToWorld(c), int(screen.width), int(screen.height));
      if (!p) return std::nullopt;
      x0 = std::min(x0, p->x);
      y0 = std::min(y0, p->y);
      x1 = std::max(x1, p->x);
      y1 = std::max(y1, p->y);
    }
    return eng::Rect{x0, y0, x1 - x0, y1 - y0};
  }

  // What every frame of the level must hold.
  void checkFrame() {
    ++checkedFrames;
    const eng::Rect area = screenArea();
    for (NamePlateFit* fit : engine->findObjectsOfType<NamePlateFit>()) {
      const bool labelShown = fit->label->isActiveAndEnabled() && fit->label->alpha() > 0;
      for (auto& plate : fit->plates) {
        if (plate->isActiveAndEnabled() && plate->alpha() > 0 && !labelShown) {
          ++platesWithoutLabel;
          ADD_FAILURE() << "\"" << plate->gameObject().name << "\" shows without its label at " << engine->time().now();
        }
      }
    }
    for (KeepInView* word : engine->findObjectsOfType<KeepInView>()) {
      if (!word->isActiveAndEnabled()) continue;
      // Placed in the late step; drawn where the camera stands at the draw.
      const auto r = textScreenRect(*word->label);
      ASSERT_TRUE(r.has_value());
      ++wordsSeen;
      EXPECT_TRUE(inside(*r, area)) << "\"" << word->label->text << "\" at " << text(*r) << " on " << text(area);
    }
    eng::Camera* camera = eng::Camera::main();
    auto* brain = camera->gameObject().getComponent<eng::CameraBrain>();
    if (brain->isBlending()) {
      ++blendFrames;
      for (eng::Transform* model : {&CharacterManager::instance->transform(), &NpcController::instance->transform()}) {
        const eng::Vec3 middle = model->position() + eng::Vec3{0, kModelCentreHeight, 0};
        const float d = (camera->transform().position() - middle).length();
        nearestBlend = std::min(nearestBlend, d);
        if (d < kNearestCamera) {
          ADD_FAILURE() << "the blend passes " << d << " from " << model->gameObject().name << " at "
                        << engine->time().now();
        }
      }
    }
  }
  eng::Rect coinCounter() {
    return eng::screenRectOf(static_cast<eng::RectTransform&>(*ui().textCurrency->transform().parent()));
  }
  // Through the grading show: whatever of a star box or an emoji row is drawn lies whole on
  // screen and clear of the coin counter, as the camera stands at the draw.
  void checkGradingRows() {
    const eng::Rect area = screenArea(), coins = coinCounter();
    for (HideWhenCut* row : engine->findObjectsOfType<HideWhenCut>()) {
      if (!row->isActiveAndEnabled()) continue;
      std::optional<eng::Rect> r;
      if (auto* canvas = row->gameObject().getComponent<eng::Canvas>()) {
        if (!canvas->isActiveAndEnabled()) continue;
        r = onScreen(canvas->rectTransform(), area);
      } else {
        // The faces and bars that show, each as a billboard of its size.
        eng::Camera* camera = eng::Camera::main();
        float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
        for (eng::SpriteRenderer* s : row->gameObject().getComponentsInChildren<eng::SpriteRenderer>()) {
          if (!s->isActiveAndEnabled() || s->color.a <= 0) continue;
          auto p = camera->worldToScreen(s->transform().position(), int(area.width), int(area.height));
          ASSERT_TRUE(p.has_value());
          const eng::Vec2 half = s->size() * (0.5f * camera->pixelsPerUnit(p->z, int(area.height)));
          x0 = std::min(x0, p->x - half.x);
          y0 = std::min(y0, p->y - half.y);
          x1 = std::max(x1, p->x + half.x);
          y1 = std::max(y1, p->y + half.y);
        }
        if (x1 <= x0) continue;
        r = eng::Rect{x0, y0, x1 - x0, y1 - y0};
      }
      ASSERT_TRUE(r.has_value());
      const bool npc = row->gameObject().getComponentInParent<NpcController>() != nullptr;
      ++(npc ? rivalRowFrames : playerRowFrames);
      const std::string what = std::string(npc ? "the rival's " : "the player's ") + row->gameObject().name;
      EXPECT_TRUE(inside(*r, area)) << what << " cut at " << text(*r) << " on " << text(area) << " at "
                                    << engine->time().now();
      EXPECT_FALSE(eng::intersect(*r, coins).has_value())
          << what << " at " << text(*r) << " under the coin counter " << text(coins) << " at " << engine->time().now();
    }
  }
  void checkStarsClearOfCoins() {
    const eng::Rect coins = coinCounter();
    for (int i = 0; i < 3; ++i) {
      eng::GameObject* star = findChild(*ui().completedLevelUi, "Star" + std::to_string(i));
      ASSERT_NE(star, nullptr);
      const eng::Rect r = eng::screenRectOf(static_cast<eng::RectTransform&>(star->transform()));
      EXPECT_FALSE(eng::intersect(r, coins).has_value())
          << star->name << " at " << text(r) << " under the coin counter " << text(coins);
    }
  }
  bool runChecking(const std::function<bool()>& done, double seconds) {
    return engine->runUntil([&] {
      checkFrame();
      return done();
    }, seconds);
  }

  int checkedFrames = 0, platesWithoutLabel = 0, wordsSeen = 0, blendFrames = 0;
  int rivalRowFrames = 0, playerRowFrames = 0;
  float nearestBlend = INFINITY;
};

TEST_P(GameplayShapes, ALevelInSuggestionModeWithALongNameStaysCleanOnScreen) {
  bootToHome();
  PlayerData::Name("Alexandrina Wolf");  // 16 characters, the longest a name may be
  ASSERT_EQ(PlayerData::Name().size(), 16u);
  PlayerData::NumberLose(2);  // the suggestion offer, so the badge is up during the roulette
  playFromHome();
  ASSERT_TRUE(ui().tutorial->activeSelf());
  fakes->ads.queueShow(sdk::ads::Format::Rewarded, sdk::testing::show::kRewardThenClose);
  ASSERT_TRUE(engine->click(button(*ui().tutorial, "UseCollection")));
  ASSERT_TRUE(runChecking([&] { return playing(); }, 2));
  ASSERT_TRUE(ui().avatarTutorial->activeSelf());

  // The roulette: the badge keeps off the rival's plate, which holds every name of the list.
  NpcController& npc = NpcController::instance.checked();
  ASSERT_TRUE(runChecking([&] { return npc.isNameShown; }, 20));
  ASSERT_TRUE(runChecking([&] { return npc.textName->text != "???"; }, 1));
  engine->frames(2);
  const eng::Rect area = screenArea();
  const eng::Rect badge = eng::screenRectOf(static_cast<eng::RectTransform&>(findChild(*ui().avatarTutorial, "Badge")->transform()));
  const auto plate = onScreen(*npc.baseRd->getComponent<eng::Image>()->rectTransform(), area);
  ASSERT_TRUE(plate.has_value());
  EXPECT_FALSE(eng::intersect(badge, *plate).has_value()) << "badge " << text(badge) << ", plate " << text(*plate);
  auto* npcFit = npc.textName->gameObject().transform().parent()->parent()->gameObject().getComponent<NamePlateFit>();
  ASSERT_NE(npcFit, nullptr);
  const float plateWidth = npc.baseRd->getComponent<eng::Image>()->rectTransform()->rect().width;
  for (const std::string& name : GlobalConfig::Instance()->nameArr) {
    npc.textName->text = name;
    EXPECT_LE(npc.textName->preferredSize().x, plateWidth) << name << " runs off the plate";
  }
  shot(tag("roulette"));

  // The player's long name: one line on its plate, the plate whole on screen.
  CharacterManager& player = CharacterManager::instance.checked();
  const eng::Text& name = *player.textName;
  EXPECT_EQ(name.text, "Alexandrina Wolf");
  EXPECT_LE(name.preferredSize().x, name.rectTransform()->rect().width) << "wraps";
  const auto playerPlate = onScreen(*findChild(player.gameObject(), "Plate")->getComponent<eng::Image>()->rectTransform(), area);
  ASSERT_TRUE(playerPlate.has_value());
  EXPECT_TRUE(inside(*playerPlate, area)) << "the name's plate at " << text(*playerPlate);

  // The run: praise words on screen, plates gone with the labels.
  ASSERT_TRUE(runChecking([&] { return pickerOpen(); }, 30));
  playPlatforms(e2e::Pick::Best, e2e::Pick::Worst, [&](std::size_t p) {
    if (p == 0) shot(tag("picker"));
  });
  EXPECT_EQ(npc.textName->alpha(), 0.f);
  EXPECT_EQ(player.textName->alpha(), 0.f);
  for (auto& p : npcFit->plates) EXPECT_EQ(p->alpha(), 0.f) << p->gameObject().name << " stays after the fade";

  // The finish: every blend frame keeps away from the models.
  bool shotPraise = false, shotBlend = false, shotGrading = false, shotRivalGrading = false;
  ASSERT_TRUE(runChecking([&] {
    if (CamController::instance->selectCount >= 1) checkGradingRows();
    if (!shotPraise && wordsSeen > 0) {
      shot(tag("praise"));
      shotPraise = true;
    }
    auto* brain = eng::Camera::main()->gameObject().getComponent<eng::CameraBrain>();
    if (!shotBlend && brain->isBlending() && brain->blendProgress() > 0.4f) {
      shot(tag("finish_blend"));
      shotBlend = true;
    }
    if (!shotRivalGrading && CamController::instance->selectCount == 1 && !brain->isBlending() &&
        npc.objShowStar->activeSelf()) {
      shot(tag("grading_rival"));
      shotRivalGrading = true;
    }
    if (!shotGrading && CamController::instance->selectCount == 2 && !brain->isBlending() && player.objShowStar->activeSelf()) {
      shot(tag("grading"));
      shotGrading = true;
    }
    return ui().completedLevelUi->activeSelf() || ui().looseLevelUi->activeSelf();
  }, 40));
  EXPECT_GT(blendFrames, 30) << "the finish blends were seen";
  EXPECT_GE(nearestBlend, kNearestCamera);
  EXPECT_EQ(platesWithoutLabel, 0);
  EXPECT_TRUE(shotRivalGrading && shotGrading) << "both turns of the grading show were seen";
  EXPECT_GT(rivalRowFrames, 30) << "the rival's rows were checked";
  EXPECT_GT(playerRowFrames, 30) << "the player's rows were checked";
  ASSERT_TRUE(ui().completedLevelUi->activeSelf());

  // The level-end screens dim the scene; the coin counter draws over them.
  eng::GameObject* coins = ui().textCurrency->gameObject().transform().parent() ? &ui().textCurrency->gameObject().transform().parent()->gameObject() : nullptr;
  ASSERT_NE(coins, nullptr);
  EXPECT_GT(coins->transform().siblingIndex(), ui().completedLevelUi->transform().siblingIndex());
  EXPECT_GT(coins->transform().siblingIndex(), ui().looseLevelUi->transform().siblingIndex());
  for (int frame = 0; frame < 90; ++frame) {
    engine->frames(1);
    checkStarsClearOfCoins();
  }
  shot(tag("complete"));
  EXPECT_EQ(exceptions(), 0);
}

INSTANTIATE_TEST_SUITE_P(Shapes, GameplayShapes,
                         ::testing::Values(Shape{"443x960", 443, 960}, Shape{"540x960", 540, 960},
                                           Shape{"720x960", 720, 960}, Shape{"1280x720", 1280, 720}),
                         [](const ::testing::TestParamInfo<Shape>& p) {
                           return std::string("w") + std::to_string(p.param.width) + "h" + std::to_string(p.param.height);
                         });

}  // namespace
