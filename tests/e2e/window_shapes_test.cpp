// The shipped screens in windows of other shapes, from a tall 9:21 phone to a 3:4 tablet: every
// tap target lies whole inside the window, corner elements sit in their corners, and the pictures
// are written for looking at ($CATWALK_SHOTS or the test temp folder).
#include "tests/e2e/e2e_fixture.hpp"

#include <SDL.h>

#include "engine/ui/canvas.hpp"

namespace {

struct Shape {
  const char* name;
  int width, height;
};

class ShapedWindow : public e2e::Playthrough {
protected:

  eng::Rect screenArea() const {
    const eng::Screen& s = engine->subsystem<eng::Screen>();
    return {0, 0, float(s.width()), float(s.height())};
  }
  // Every button a player could press now lies whole inside the window.
  void expectTapTargetsInside(const std::string& where) {
    const eng::Rect area = screenArea();
    int seen = 0;
    for (eng::Button* b : engine->findObjectsOfType<eng::Button>()) {
      auto* rect = dynamic_cast<eng::RectTransform*>(&b->transform());
      if (!b->isActiveAndEnabled() || !rect) continue;
      eng::Canvas* canvas = eng::findRootCanvas(b->gameObject());
      if (!canvas || canvas->renderMode != eng::RenderMode::ScreenOverlay) continue;
      const eng::Rect r = eng::screenRectOf(*rect);
      ++seen;
      EXPECT_TRUE(r.x >= area.x - 1 && r.y >= area.y - 1 && r.x + r.width <= area.width + 1 &&
                  r.y + r.height <= area.height + 1)
          << where << ": \"" << b->gameObject().name << "\" at " << r.x << "," << r.y << " size " << r.width << "x"
          << r.height << " in a " << area.width << "x" << area.height << " window";
    }
    EXPECT_GT(seen, 0) << where;
  }
  eng::Rect screenRect(eng::GameObject& o) { return eng::screenRectOf(static_cast<eng::RectTransform&>(o.transform())); }
};

class WindowShapes : public ShapedWindow, public ::testing::WithParamInterface<Shape> {
protected:
  WindowShapes() { attachWindow(GetParam().width, GetParam().height); }
  std::string tag(const std::string& screen) { return screen + "_" + GetParam().name; }
};

TEST_P(WindowShapes, HomeShopAndALevelFitTheWindow) {
  bootToHome();
  dismissOfflineNotice();
  engine->frames(2);
  shot(tag("home"));
  expectTapTargetsInside("home");
  const eng::Rect area = screenArea();
  const float k = eng::canvasScaleOf(homePlayButton().gameObject());
  UiHomeManager& home = *engine->findObjectOfType<UiHomeManager>();
  const eng::Rect settings = screenRect(home.btnSetting->gameObject());
  EXPECT_LT(settings.x, 60 * k) << "the settings button keeps to the left edge";
  EXPECT_GT(settings.y + settings.height, area.height - 180 * k) << "and to the top";
  const eng::Rect coins = screenRect(home.curentCointText->gameObject().transform().parent()->gameObject());
  EXPECT_GT(coins.x + coins.width, area.width - 60 * k) << "the coin counter keeps to the right edge";
  const eng::Rect play = screenRect(homePlayButton().gameObject());
  // Bottom edge: just above the banner's band while a banner is up.
  const float band = float(engine->subsystem<eng::Screen>().reservedBottom());
  EXPECT_GE(play.y, band - 0.5f) << "the play button stays clear of the banner";
  EXPECT_LT(play.y - band, 120 * k) << "the play button keeps to the bottom";
  EXPECT_NEAR(settings.width / k, 120, 1) << "tap targets keep their size";

  // The shop, through the home screen's button.
  ASSERT_TRUE(engine->click(*home.btnShop));
  ASSERT_TRUE(engine->runUntil([&] { return sceneStarted("MainShop"); }, 5));
  engine->frames(20);
  shot(tag("shop"));
  expectTapTargetsInside("shop");
  eng::GameObject* exit = nullptr;
  for (eng::Button* b : engine->findObjectsOfType<eng::Button>()) {
    if (b->gameObject().name == "Exit") exit = &b->gameObject();
  }
  ASSERT_NE(exit, nullptr);
  EXPECT_LT(screenRect(*exit).x, 60 * k) << "the shop's back button keeps to the left edge";
  ASSERT_TRUE(engine->click(*exit->getComponent<eng::Button>()));
  ASSERT_TRUE(engine->runUntil([&] { return sceneStarted("MainHome"); }, 5));
  engine->frames(1);

  // A level: tap to play, then the picker on the first platform.
  playFromHome();
  engine->frames(20);
  shot(tag("level_tap_to_play"));
  expectTapTargetsInside("tap to play");
  ASSERT_TRUE(engine->click(tapArea()));
  ASSERT_TRUE(engine->runUntil([&] { return pickerOpen(); }, 30));
  engine->advance(0.5);
  shot(tag("level_picker"));
  expectTapTargetsInside("picker");
  EXPECT_EQ(exceptions(), 0);
}

INSTANTIATE_TEST_SUITE_P(Portrait, WindowShapes,
                         ::testing::Values(Shape{"443x960", 443, 960}, Shape{"540x960", 540, 960},
                                           Shape{"720x960", 720, 960}, Shape{"300x900", 300, 900},
                                           Shape{"411x960", 411, 960}),
                         [](const ::testing::TestParamInfo<Shape>& p) { return std::string("w") + std::to_string(p.param.width) + "h" + std::to_string(p.param.height); });

}  // namespace

namespace {

class LandscapeWindow : public ShapedWindow {
protected:
  LandscapeWindow() { attachWindow(1280, 720); }
};

// A landscape window shows the portrait game whole between black bars: the game's screen is the
// 3:4 middle, taps land where they are drawn, and the bars stay black.
TEST_F(LandscapeWindow, ShowsThePortraitGameWholeBetweenBlackBars) {
  bootToHome();
  dismissOfflineNotice();
  engine->frames(1);
  const eng::Screen& screen = engine->subsystem<eng::Screen>();
  EXPECT_EQ(screen.width(), 540);
  EXPECT_EQ(screen.height(), 720);
  shot("home_landscape_1280x720");
  eng::renderer().attach(*platform);
  eng::renderer().drawFrame();
  auto pixels = eng::renderer().readPixels();
  eng::renderer().detach();
  ASSERT_TRUE(pixels.has_value());
  ASSERT_EQ(pixels->width, 1280);
  auto at = [&](int x, int y) { return pixels->rgba[std::size_t(y * pixels->width + x)] >> 8; };
  for (int y : {5, 360, 715}) {
    EXPECT_EQ(at(10, y), 0u) << "left bar, row " << y;
    EXPECT_EQ(at(1270, y), 0u) << "right bar, row " << y;
    EXPECT_NE(at(640, y), 0u) << "the game, row " << y;
  }
  // A click in the middle of the Play button as drawn in the window reaches it.
  const eng::Rect play = eng::screenRectOf(static_cast<eng::RectTransform&>(homePlayButton().transform()));
  SDL_Event down{}, up{};
  down.type = SDL_MOUSEBUTTONDOWN;
  down.button.button = SDL_BUTTON_LEFT;
  down.button.x = int(play.x + play.width / 2) + (1280 - 540) / 2;
  down.button.y = 720 - int(play.y + play.height / 2);
  up = down;
  up.type = SDL_MOUSEBUTTONUP;
  bool pressed = false;
  homePlayButton().onClick.add([&] { pressed = true; });
  platform->handleEvent(*engine, down);
  engine->frames(1);
  platform->handleEvent(*engine, up);
  engine->frames(1);
  EXPECT_TRUE(pressed);
}

}  // namespace
