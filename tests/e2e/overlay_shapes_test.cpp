// What lies over the game, and the screens around the model, at every window shape, from build
// scene 0 with the house ads the game ships with: the rewarded and interstitial ads, the refusal
// message, the banner and its band through window resizes, the shop's name entry and name pill,
// the home model above its upgrade cards, the shop grid's rows and the drag hint. Parts that must
// not overlap are compared as drawn (a text by its laid-out lines), and the pictures are written
// for looking at ($CATWALK_SHOTS or the test temp folder).
#include "tests/e2e/e2e_fixture.hpp"

#include <SDL.h>

#include "engine/camera.hpp"
#include "engine/render/drawables.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/text.hpp"
#include "home/shop/in_game_shop_popup.hpp"
#include "home/shop/shop_ui_manager.hpp"
#include "home/shop/skin_controller.hpp"
#include "services/ads/ad_switches.hpp"
#include "services/ads/tev_ad_bridge.hpp"

namespace {

using corvane::tev::TevAdBridge;
using eng::Rect;

struct Shape {
  const char* name;
  int width, height;
};

const Shape kShapes[] = {{"443x960", 443, 960}, {"540x960", 540, 960}, {"720x960", 720, 960}, {"1280x720", 1280, 720}};

// A part as drawn: a text by the lines it laid out, anything else by its rectangle.
struct Part {
  std::string name;
  Rect r;
};

constexpr float kSlack = 0.5f;  // pixels

Rect unite(Rect a, Rect b) {
  const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const float x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
  return {x0, y0, x1 - x0, y1 - y0};
}
bool apart(Rect a, Rect b) {
  return a.x + a.width <= b.x + kSlack || b.x + b.width <= a.x + kSlack || a.y + a.height <= b.y + kSlack ||
         b.y + b.height <= a.y + kSlack;
}
bool inside(Rect in, Rect out) {
  return in.x >= out.x - kSlack && in.y >= out.y - kSlack && in.x + in.width <= out.x + out.width + kSlack &&
         in.y + in.height <= out.y + out.height + kSlack;
}
std::string spot(Rect r) {
  return std::to_string(int(r.x)) + "," + std::to_string(int(r.y)) + " " + std::to_string(int(r.width)) + "x" +
         std::to_string(int(r.height));
}

class OverlayShapes : public e2e::Playthrough, public ::testing::WithParamInterface<Shape> {
protected:
  OverlayShapes() : Playthrough(1234, e2e::AdsSdk::HouseAds) { attachWindow(GetParam().width, GetParam().height); }
  std::string tag(const std::string& screen) { return screen + "_" + GetParam().name; }
  sdk::ads::HouseAdOverlay& overlay() { return static_cast<sdk::ads::HouseAdOverlay&>(houseAds->presenter()); }

  static Rect rectOf(eng::GameObject& o) {
    return eng::screenRectOf(static_cast<eng::RectTransform&>(o.transform()));
  }
  // The lines a text laid out, in screen pixels; its rectangle when it is empty.
  static Rect inkOf(eng::Text& t) {
    const eng::TextLayout& laid = t.layout();
    if (laid.runs.empty()) return rectOf(t.gameObject());
    Rect r = laid.runs.front().box;
    for (const eng::PlacedRun& run : laid.runs) r = unite(r, run.box);
    return r;
  }
  static Part part(const std::string& name, eng::GameObject& o) {
    if (auto* t = o.getComponent<eng::Text>()) return {name, inkOf(*t)};
    return {name, rectOf(o)};
  }
  eng::GameObject& under(eng::GameObject& root, std::string_view path) {
    eng::GameObject* at = &root;
    std::size_t from = 0;
    while (from <= path.size()) {
      const std::size_t to = std::min(path.find('/', from), path.size());
      eng::GameObject* next = nullptr;
      for (eng::Transform* c : at->transform().children()) {
        if (c->gameObject().name == path.substr(from, to - from)) next = &c->gameObject();
      }
      if (!next) throw std::logic_error("no " + std::string(path) + " under " + root.name);
      at = next;
      from = to + 1;
    }
    return *at;
  }
  Rect screenArea() const {
    const eng::Screen& s = engine->subsystem<eng::Screen>();
    return {0, 0, float(s.width()), float(s.height())};
  }
  // Every part whole on screen, and no two of them overlapping.
  void expectLaidOutApart(const std::string& where, const std::vector<Part>& parts) {
    for (std::size_t i = 0; i < parts.size(); ++i) {
      EXPECT_TRUE(inside(parts[i].r, screenArea())) << where << ": " << parts[i].name << " at " << spot(parts[i].r);
      for (std::size_t j = i + 1; j < parts.size(); ++j) {
        EXPECT_TRUE(apart(parts[i].r, parts[j].r)) << where << ": " << parts[i].name << " (" << spot(parts[i].r)
                                                   << ") overlaps " << parts[j].name << " (" << spot(parts[j].r) << ")";
      }
    }
  }
  // A label whose text fits its rectangle; `lines` of them when given.
  void expectFits(const std::string& where, eng::Text& t, std::size_t lines = 0) {
    const eng::TextLayout& laid = t.layout();
    EXPECT_TRUE(inside(inkOf(t), rectOf(t.gameObject())))
        << where << ": \"" << t.text << "\" (" << spot(inkOf(t)) << ") runs out of " << spot(rectOf(t.gameObject()));
    if (lines) {
      EXPECT_EQ(laid.lines.size(), lines) << where << ": \"" << t.text << "\"";
    }
  }

  // The house ad panel's parts as drawn now.
  std::vector<Part> adParts() {
    eng::GameObject& panel = *overlay().fullScreenPanel();
    std::vector<Part> parts{part("card", under(panel, "Card")), part("subline", under(panel, "Subline/Text")),
                            part("learn more", overlay().learnMoreButton()->gameObject())};
    if (!overlay().countdownText()->text.empty()) parts.push_back(part("countdown", under(panel, "Countdown/Text")));
    if (overlay().closeButton()->gameObject().activeSelf()) {
      parts.push_back(part("close", overlay().closeButton()->gameObject()));
    }
    return parts;
  }
  void expectAdLaidOut(const std::string& where) {
    eng::GameObject& panel = *overlay().fullScreenPanel();
    expectLaidOutApart(where, adParts());
    EXPECT_TRUE(inside(part("", under(panel, "Card/Headline")).r, rectOf(under(panel, "Card")))) << where;
    expectFits(where + " subline", *under(panel, "Subline/Text").getComponent<eng::Text>(), 1);
    expectFits(where + " learn more", *under(overlay().learnMoreButton()->gameObject(), "Label").getComponent<eng::Text>(), 1);
  }
  void expectRefusalLaidOut(const std::string& where) {
    eng::GameObject& card = under(*TevAdBridge::instance->displaymessage, "Card");
    eng::Text& title = *under(card, "Title").getComponent<eng::Text>();
    eng::Text& body = *under(card, "Text").getComponent<eng::Text>();
    expectLaidOutApart(where, {part("title", title.gameObject()), part("body", body.gameObject()),
                               part("ok", under(card, "Ok"))});
    expectFits(where + " title", title, 1);
    expectFits(where + " body", body);
    for (auto* o : {&title.gameObject(), &body.gameObject(), &under(card, "Ok")}) {
      EXPECT_TRUE(inside(part("", *o).r, rectOf(card))) << where << ": " << o->name << " leaves the card";
    }
  }
};

// Rewarded from the home screen's free upgrade, closed early into the refusal message; then the
// interstitial after No thanks on a lost level: every part on screen and none over another.
TEST_P(OverlayShapes, TheFullScreenAdsAndTheRefusalLayOutApart) {
  bootToHome();
  dismissOfflineNotice();
  auto& home = *engine->findObjectOfType<UiHomeManager>();
  ASSERT_TRUE(engine->click(*home.btnBuyMoreHeart));
  ASSERT_TRUE(engine->runUntil([&] { return overlay().fullScreenPanel() != nullptr; }, 1));
  engine->frames(2);
  shot(tag("house_rewarded"));
  expectAdLaidOut("rewarded");
  ASSERT_TRUE(engine->click(*overlay().closeButton()));
  ASSERT_TRUE(engine->runUntil([&] { return TevAdBridge::instance->displaymessage->activeSelf(); }, 1));
  engine->frames(2);
  shot(tag("no_reward_message"));
  expectRefusalLaidOut("refusal");
  ASSERT_TRUE(engine->click(button(*TevAdBridge::instance->displaymessage, "Ok")));

  PlayerData::LevelShow(3);  // interstitials from here on
  PlayerData::NumberLose(0);
  playFromHome();
  ASSERT_TRUE(engine->click(tapArea()));
  playPlatforms(e2e::Pick::Worst, e2e::Pick::Best);
  ASSERT_TRUE(toResult());
  eng::GameObject* noThanks = findChild(*ui().looseLevelUi, "BtnNoThanks");
  ASSERT_TRUE(engine->runUntil([&] { return noThanks->activeInHierarchy(); }, 3.5));
  ASSERT_TRUE(engine->click(*noThanks->getComponent<eng::Button>()));
  ASSERT_TRUE(engine->runUntil([&] { return overlay().fullScreenPanel() != nullptr; }, 3));
  engine->frames(2);
  EXPECT_EQ(overlay().countdownText()->text, "Skip in 2");
  expectAdLaidOut("interstitial counting down");
  engine->advance(2.1);
  ASSERT_TRUE(overlay().closeButton()->gameObject().activeSelf());
  shot(tag("house_interstitial"));
  expectAdLaidOut("interstitial");
  EXPECT_EQ(exceptions(), 0);
}

// The home model stands above the upgrade cards; in the shop every basic skin shows whole in the
// grid, the drag hint keeps off the model, the name entry's alert keeps clear of its close button
// and the longest name sits on one line of its pill.
TEST_P(OverlayShapes, TheModelsTheShopGridAndTheNameFitTheWindow) {
  bootToHome();
  dismissOfflineNotice();
  engine->frames(2);
  auto& home = *engine->findObjectOfType<UiHomeManager>();
  const eng::Screen& screen = engine->subsystem<eng::Screen>();
  // The visible model sprite named `prefix`<id>, as the main camera draws it.
  auto modelOnScreen = [&](std::string_view prefix) -> std::optional<Rect> {
    for (eng::SpriteRenderer* s : engine->findObjectsOfType<eng::SpriteRenderer>()) {
      if (!s->gameObject().activeInHierarchy() || !s->gameObject().name.starts_with(prefix) || !s->sprite) continue;
      const eng::Vec3 at = s->transform().position();
      const eng::Vec2 size = s->size(), pivot = s->sprite->pivot;
      const auto* camera = eng::Camera::main();
      auto low = camera->worldToScreen({at.x - size.x * pivot.x, at.y - size.y * pivot.y, at.z}, screen.width(), screen.height());
      auto high = camera->worldToScreen({at.x + size.x * (1 - pivot.x), at.y + size.y * (1 - pivot.y), at.z},
                                        screen.width(), screen.height());
      if (!low || !high) return std::nullopt;
      return Rect{low->x, low->y, high->x - low->x, high->y - low->y};
    }
    return std::nullopt;
  };
  shot(tag("home_model"));
  const auto model = modelOnScreen("Skin");
  ASSERT_TRUE(model) << "no model on the home screen";
  for (const char* card : {"MoreHearts", "MoreCoins"}) {
    const Rect r = rectOf(*findChild(home.gameObject(), card));
    // The sprite's lowest point is the soles (its pivot), so the feet show whole above the card.
    EXPECT_GE(model->y, r.y + r.height) << card << " covers the model's feet: model " << spot(*model) << ", card " << spot(r);
  }
  EXPECT_TRUE(inside(*model, screenArea())) << "the model leaves the window: " << spot(*model);

  ASSERT_TRUE(engine->click(*home.btnShop));
  ASSERT_TRUE(engine->runUntil([&] { return sceneStarted("MainShop") && InGameShopPopup::Instance(); }, 5));
  engine->advance(1);
  shot(tag("shop_skins"));
  InGameShopPopup& popup = *InGameShopPopup::Instance();
  eng::GameObject& basic = popup.skinController->svBasic->gameObject();
  int cells = 0;
  for (eng::Transform* c : under(basic, "Content").transform().children()) {
    if (!c->gameObject().activeSelf()) continue;
    ++cells;
    EXPECT_TRUE(inside(rectOf(c->gameObject()), rectOf(basic)))
        << "basic skin cell " << cells << " is cut: " << spot(rectOf(c->gameObject())) << " in " << spot(rectOf(basic));
  }
  EXPECT_EQ(cells, 5) << "the basic tier's skins";
  const auto shopModel = modelOnScreen("Model");
  ASSERT_TRUE(shopModel) << "no model in the shop";
  eng::GameObject* hint = nullptr;
  for (eng::Text* t : engine->findObjectsOfType<eng::Text>()) {
    if (t->text == "DRAG TO TURN") hint = &t->gameObject();
  }
  ASSERT_NE(hint, nullptr);
  expectFits("drag hint", *hint->getComponent<eng::Text>(), 1);
  EXPECT_TRUE(apart(rectOf(hint->transform().parent()->gameObject()), *shopModel))
      << "the drag hint (" << spot(rectOf(*hint)) << ") lies over the model (" << spot(*shopModel) << ")";
  EXPECT_TRUE(inside(rectOf(hint->transform().parent()->gameObject()), screenArea()));

  // A name with a full stop: the alert takes the title's place, clear of the close button.
  auto& shopScreen = *engine->findObjectOfType<ShopUiManager>();
  ASSERT_TRUE(engine->click(*shopScreen.btnInputName));
  eng::GameObject& namePanel = *shopScreen.inputNamePanel;
  ASSERT_TRUE(namePanel.activeSelf());
  eng::InputField& field = *findChild(namePanel, "Field")->getComponent<eng::InputField>();
  ASSERT_TRUE(engine->endEdit(field, "Miss. Runway"));
  ASSERT_TRUE(findChild(namePanel, "Alert")->activeSelf());
  engine->frames(1);
  shot(tag("name_alert"));
  eng::GameObject& card = under(namePanel, "Card");
  expectLaidOutApart("name alert", {part("alert", under(card, "Alert")), part("close", under(card, "Close")),
                                    part("field", under(card, "Field")), part("save", under(card, "Save"))});
  expectFits("name alert", *under(card, "Alert").getComponent<eng::Text>());

  // The widest name the field takes: on one line of the pill, clear of its edit button.
  const std::string longest(16, 'W');
  ASSERT_TRUE(engine->endEdit(field, longest));
  EXPECT_FALSE(namePanel.activeSelf());
  EXPECT_EQ(PlayerData::Name(), longest);
  engine->frames(2);
  shot(tag("shop_long_name"));
  eng::Text& pill = *shopScreen.textName;
  EXPECT_EQ(pill.text, longest);
  expectFits("name pill", pill, 1);
  EXPECT_TRUE(apart(inkOf(pill), rectOf(shopScreen.btnInputName->gameObject())));
  EXPECT_GE(pill.fontSize, 20) << "still readable";
  EXPECT_EQ(exceptions(), 0);
}

// The banner and the band above which the screens lay out follow a window resize at once: the
// band in the step the resize is heard, the new banner by the next frame, and nothing moves at the
// next refresh.
TEST_P(OverlayShapes, TheBannerAndItsBandFollowAResizeAtOnce) {
  bootToHome();
  dismissOfflineNotice();
  const eng::Screen& screen = engine->subsystem<eng::Screen>();
  auto wanted = [&] {
    return sdk::ads::AdSize::anchoredAdaptiveFullWidth(screen.width(), screen.height(), screen.orientation()).height;
  };
  ASSERT_EQ(screen.reservedBottom(), wanted());
  // To the next shape of the table, so every shape is left once and reached once.
  std::size_t from = 0;
  while (std::string_view(kShapes[from].name) != GetParam().name) ++from;
  const Shape& to = kShapes[(from + 1) % std::size(kShapes)];
  SDL_SetWindowSize(platform->video()->window(), to.width, to.height);
  SDL_Event resize{};
  resize.type = SDL_WINDOWEVENT;
  resize.window.windowID = SDL_GetWindowID(platform->video()->window());
  resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  platform->handleEvent(*engine, resize);
  const int band = wanted();
  EXPECT_EQ(screen.reservedBottom(), band) << "the band follows in the same step";
  engine->frames(1);
  ASSERT_EQ(houseAds->shownBanners().size(), 1u);
  eng::Button& banner = *overlay().bannerButton(houseAds->shownBanners().front());
  const Rect strip = rectOf(banner.gameObject());
  const std::string bannerName = banner.gameObject().name;  // the refresh replaces the banner
  EXPECT_NEAR(strip.x, 0, 1);
  EXPECT_NEAR(strip.y, 0, 1);
  EXPECT_NEAR(strip.width, float(screen.width()), 1) << "the banner spans the resized window";
  EXPECT_NEAR(strip.height, float(band), 1);
  engine->frames(1);
  shot("home_resized_from_" + std::string(GetParam().name) + "_to_" + to.name);
  auto homeLayout = [&] {
    std::vector<Rect> rects;
    for (eng::Button* b : engine->findObjectsOfType<eng::Button>()) {
      // The banner itself, old or refreshed, is the one thing in the band.
      if (!b->gameObject().activeInHierarchy() || b->gameObject().name == bannerName) continue;
      const Rect r = rectOf(b->gameObject());
      EXPECT_GE(r.y, float(band) - kSlack) << b->gameObject().name << " is under the banner";
      // By its middle, which a pulse leaves in place.
      rects.push_back({std::round(r.x + r.width / 2), std::round(r.y + r.height / 2), 0, 0});
    }
    return rects;
  };
  const std::vector<Rect> before = homeLayout();
  engine->advance(21);  // past the banner's refresh
  EXPECT_EQ(screen.reservedBottom(), band) << "the refresh keeps the band";
  const std::vector<Rect> after = homeLayout();
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t i = 0; i < after.size(); ++i) EXPECT_EQ(spot(after[i]), spot(before[i])) << "nothing moves at the refresh";
  EXPECT_EQ(exceptions(), 0);
}

INSTANTIATE_TEST_SUITE_P(Shapes, OverlayShapes, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<Shape>& p) {
                           return std::string("w") + std::to_string(p.param.width) + "h" + std::to_string(p.param.height);
                         });

// One message for every refusal of a rewarded video, and its words hold for each: no video
// loaded, the video closed before its end, and rewarded videos switched off.
struct Refusal {
  const char* cause;
  bool loadsFail;  // every rewarded load before the tap fails
  void (*beforeTap)(sdk::testing::Fakes&);
};

const Refusal kRefusals[] = {
    {"NoVideoLoaded", true, nullptr},
    {"ClosedBeforeTheEnd", false,
     [](sdk::testing::Fakes& f) { f.ads.queueShow(sdk::ads::Format::Rewarded, sdk::testing::show::kCloseWithoutReward); }},
    {"SwitchedOff", false, [](sdk::testing::Fakes&) { corvane::tev::AdSwitches::rewardedSwitch = 0; }},
};

class RefusalMessage : public e2e::Playthrough, public ::testing::WithParamInterface<Refusal> {};

TEST_P(RefusalMessage, HasOneWordingTrueForEveryCause) {
  if (GetParam().loadsFail) {
    // Five failures in a row hold the next load back for 20 s.
    for (int i = 0; i < 5; ++i) fakes->ads.queueLoad(sdk::ads::Format::Rewarded, sdk::testing::LoadOutcome::Error);
    engine->scenes().load(0);
    ASSERT_TRUE(pumpUntil([&] { return adManager() && adManager()->rewardedRetryPaused; }));
    ASSERT_TRUE(engine->runUntil([&] { return sceneStarted("MainHome"); }, 5));
  } else {
    bootToHome();
  }
  dismissOfflineNotice();
  if (GetParam().beforeTap) GetParam().beforeTap(*fakes);
  auto& home = *engine->findObjectOfType<UiHomeManager>();
  const int level = PlayerData::LevelCurrnecyBonus();
  ASSERT_TRUE(engine->click(*home.btnBuyMoreCurrency));
  ASSERT_TRUE(engine->runUntil([&] { return TevAdBridge::instance->displaymessage->activeSelf(); }, 1));
  eng::GameObject& card = *findChild(*TevAdBridge::instance->displaymessage, "Card");
  EXPECT_EQ(findChild(card, "Title")->getComponent<eng::Text>()->text, "<b>No reward</b>");
  EXPECT_EQ(findChild(card, "Text")->getComponent<eng::Text>()->text,
            "The video was not watched to the end, or none is available right now.");
  EXPECT_EQ(PlayerData::LevelCurrnecyBonus(), level) << "nothing given";
  EXPECT_EQ(exceptions(), 0);
}

INSTANTIATE_TEST_SUITE_P(Causes, RefusalMessage, ::testing::ValuesIn(kRefusals),
                         [](const ::testing::TestParamInfo<Refusal>& p) { return std::string(p.param.cause); });

}  // namespace
