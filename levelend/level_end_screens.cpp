/*
 * Assembles the level-end screens in code: each builder creates the objects, adds the panel
 * component and stores in it the labels, buttons and rects it will drive. The panels' behaviour
 * lives in those components; here only the layout and the links between them are set. Objects
 * built later draw over earlier ones, so the order of the calls is part of the layout. The screens
 * are returned hidden, and wireLevelEnd then hands them to the UiManager, which needs both the
 * complete and the failed screen built first.
 */
#include "levelend/level_end_screens.hpp"

#include <cmath>
#include <string>

#include "catwalk/ui/ui_manager.hpp"
#include "core/palette.hpp"
#include "engine/engine.hpp"
#include "engine/rect_of.hpp"
#include "engine/ui/ui_kit.hpp"
#include "levelend/currency_eff_ui.hpp"
#include "levelend/end_panel.hpp"
#include "levelend/game_complete_panel.hpp"
#include "levelend/game_over_panel.hpp"
#include "levelend/get_ads.hpp"
#include "levelend/heart_panel.hpp"
#include "levelend/levelend_art.hpp"

namespace levelend {

namespace {

namespace ui = eng::uikit;
namespace la = levelend_art;

using eng::rectOf;

// A title ribbon with a label.
void ribbon(eng::SceneBuilder& b, eng::GameObject& parent, eng::Vec2 at, eng::Vec2 size, eng::Color color,
            const std::string& text) {
  auto& r = ui::centred(b, "Title", parent, at, size);
  la::panel(r, color);
  ui::text(ui::stretch(b, "Text", r), text, 84).bold = true;
}

// A button face with a play badge at its left, for the ad buttons.
eng::Button& adButton(eng::SceneBuilder& b, const std::string& name, eng::GameObject& parent, eng::Vec2 at,
                      const std::string& text) {
  eng::Button& button = la::button(b, name, parent, at, {560, 150}, palette::kEndGreen, text, 62);
  // The badge covers x -248 to -152 of a face that runs from -280 to 280. Callers start their text
  // with spaces to shift the word clear of it.
  ui::picture(ui::centred(b, "Play", button.gameObject(), {-200, 0}, {96, 96}), eng::Color::white(), la::play());
  return button;
}

eng::Button& noThanks(eng::SceneBuilder& b, eng::GameObject& parent, eng::Vec2 at) {
  eng::Button& button = la::button(b, "BtnNoThanks", parent, at, {420, 110}, palette::kEndMuted, "No, thanks", 46);
  // Built inactive, so the panel that receives the button has to turn it on before the player can
  // decline.
  button.gameObject().setActive(false);
  return button;
}

// Ease curves of the pointer: out of the middle it slows towards the end, back it speeds up.
eng::AnimationCurve fastToSlow() { return eng::AnimationCurve{{0, 0, 0, 2}, {1, 1, 0, 0}}; }
// With a key read as time, value, slope in and slope out, the two curves mirror each other:
// halfway through, fastToSlow has covered 0.75 of the way and slowToFast 0.25.
eng::AnimationCurve slowToFast() { return eng::AnimationCurve{{0, 0, 0, 0}, {1, 1, 2, 0}}; }

GetAds& multiplierBar(eng::SceneBuilder& b, eng::GameObject& card, eng::Vec2 at) {
  constexpr float kWidth = 780, kHeight = 96;
  auto& bar = ui::centred(b, "MultiplierBar", card, at, {kWidth, kHeight});
  la::panel(bar, palette::kMultiplierBar);
  // GetAds sits on the bar object itself and gets the bar's own rect along with the zones, the
  // pointer and its three stops.
  auto& ads = bar.addComponent<GetAds>();
  ads.rtfCurrency = &rectOf(bar);
  // Zones start centred and with no width. They overlap, so they are created from the outermost,
  // x3, to the innermost, x5; in another order a wide zone would cover the narrower ones. What no
  // zone covers is the bar itself, marked x2.
  auto zone = [&](const char* name, eng::Color color) -> eng::RectTransform& {
    auto& z = ui::centred(b, name, bar, {0, 0}, {0, kHeight});
    ui::image(z, color, ui::whiteSprite()).raycastTarget = false;
    return rectOf(z);
  };
  ads.rtfSkin = &zone("ZoneX3", palette::kZoneX3);
  ads.rtfWP = &zone("ZoneX4", palette::kZoneX4);
  ads.rtfRuby = &zone("ZoneX5", palette::kZoneX5);
  // Zone labels where the default shares put the zones' middles.
  const struct {
    float x;
    const char* text;
  } marks[] = {{-312, "x2"}, {-175, "x3"}, {-78, "x4"}, {0, "x5"}, {78, "x4"}, {175, "x3"}, {312, "x2"}};
  // The marks are fixed numbers and do not follow the zones. They fit zones 78, 234 and 468 wide
  // on the 780 bar: x4 then shows from 39 to 117, with its middle at 78, and x2 from 234 to 390,
  // with its middle at 312. Other zone widths need other marks.
  for (const auto& m : marks) {
    ui::text(ui::centred(b, std::string("Mark") + m.text, bar, {m.x, 0}, {90, kHeight}), m.text, 40).bold = true;
  }
  // The stops are bare rects that draw nothing. The outer two lie 24 inside the bar's ends, at x
  // -366 and 366, so the pointer's line stays on the bar at both extremes.
  ads.pointLeft = &rectOf(ui::centred(b, "PointLeft", bar, {-kWidth / 2 + 24, 0}, {4, 4}));
  ads.pointMiddle = &rectOf(ui::centred(b, "PointMiddle", bar, {0, 0}, {4, 4}));
  ads.pointRight = &rectOf(ui::centred(b, "PointRight", bar, {kWidth / 2 - 24, 0}, {4, 4}));
  auto& pointer = ui::centred(b, "Pointer", bar, {0, 0}, {14, kHeight + 40});
  ui::image(pointer, palette::kEndInk, ui::whiteSprite()).raycastTarget = false;
  // The tip is a child of the pointer, so it travels along when only pointUI is moved.
  ui::picture(ui::centred(b, "Tip", pointer, {0, kHeight / 2 + 46}, {70, 70}), eng::Color::white(), la::pointer());
  ads.pointUI = &rectOf(pointer);
  ads.curveFastToSlow = fastToSlow();
  ads.curveSlowToFast = slowToFast();
  return ads;
}

}  // namespace

LevelCompleteScreen buildLevelCompletePanel(eng::SceneBuilder& b, eng::Transform& canvas) {
  LevelCompleteScreen screen;
  auto& root = ui::stretch(b, "LevelComplete", canvas.gameObject());
  ui::blocker(b, root, palette::kEndDim);
  auto& complete = root.addComponent<GameCompletePanel>();
  auto& reward = root.addComponent<EndPanel>();
  // Both components share the root object, and the reward panel is linked to the completion panel
  // here.
  reward.gameComplete = &complete;

  // The header sits low enough that the side stars keep under the coin counter at 9:16.
  auto& shine = ui::centred(b, "Shine", root, {0, 610}, {1000, 560});
  ui::image(shine, palette::kShine, la::glow()).raycastTarget = false;
  ribbon(b, root, {0, 590}, {900, 170}, palette::kEndPink, "LEVEL COMPLETE!");
  const struct {
    eng::Vec2 at;
    float size;
  } stars[] = {{{-230, 730}, 150}, {{0, 790}, 190}, {{230, 730}, 150}};
  int s = 0;
  for (const auto& st : stars) {
    auto& star = ui::centred(b, "Star" + std::to_string(s), root, st.at, {st.size, st.size});
    ui::picture(star, eng::Color::white(), la::star());
    // Collected in the order of the table, which is what makes screen.stars run from left to
    // right; reordering the table changes the order the scene sees.
    screen.stars.push_back(&star);
    ++s;
  }

  const eng::Vec2 cardAt{0, 20};
  auto& card = ui::centred(b, "Card", root, cardAt, {900, 940});
  la::panel(card, palette::kCream);
  ui::text(ui::centred(b, "Caption", card, {0, 380}, {800, 80}), "YOUR REWARD", 50, palette::kEndInk).bold = true;
  const eng::Vec2 coinAt{-150, 250};
  ui::picture(ui::centred(b, "Coin", card, coinAt, {150, 150}), eng::Color::white(), la::coin());
  // This label and the smaller one in the pill below both start at 0 and are handed to EndPanel,
  // which owns their text from then on.
  reward.textCurrency = &ui::text(ui::centred(b, "Amount", card, {90, 250}, {320, 160}), "0", 120, palette::kEndInk,
                                  eng::TextAnchor::MiddleLeft);
  reward.textCurrency->bold = true;
  auto& pill = ui::centred(b, "Collected", card, {0, 105}, {470, 84});
  la::panel(pill, palette::kEndPill);
  ui::text(ui::centred(b, "Caption", pill, {-70, 0}, {300, 84}), "Collected", 40, palette::kEndInk);
  ui::picture(ui::centred(b, "Coin", pill, {105, 0}, {58, 58}), eng::Color::white(), la::coin());
  reward.textCurrencyIngame = &ui::text(ui::centred(b, "Base", pill, {180, 0}, {100, 84}), "0", 44, palette::kEndInk,
                                        eng::TextAnchor::MiddleLeft);
  reward.textCurrencyIngame->bold = true;
  // The fly-in starts from the coin, measured like the fly-in layer: from the screen centre.
  reward.rectStartCurrency = &rectOf(ui::centred(b, "CoinStart", root, cardAt + coinAt, {10, 10}));

  GetAds& bar = multiplierBar(b, card, {0, -80});
  // The bar knows nothing of EndPanel; it raises two events with a RewardType, and each is passed
  // on to its own method. The handlers outlive this call, so each holds its own Ref.
  bar.eventShowXCoin.add([ref = eng::Ref<EndPanel>(&reward)](RewardType t) { ref->ChangeTextCurrency(t); });
  bar.eventXCoin.add([ref = eng::Ref<EndPanel>(&reward)](RewardType t) { ref->SetXCurrency(t); });
  eng::Button& claim = adButton(b, "BtnTapStop", card, {0, -280}, "    CLAIM");
  screen.claim = &claim.gameObject();
  // The claim button stops the pointer, and the same object is given to the bar as btnTapStop, so
  // the bar can reach the button that drives it.
  ui::bind(claim, bar, &GetAds::StopPointUI);
  bar.btnTapStop = &claim.gameObject();
  bar.textNotify = &ui::centred(b, "Notify", card, {0, -400}, {820, 70});
  ui::text(*bar.textNotify, "Watch an ad to multiply your coins!", 38, palette::kEndNote);

  complete.btnNothanks = &noThanks(b, root, {0, -600});

  screen.root = &root;
  screen.complete = &complete;
  screen.reward = &reward;
  screen.bar = &bar;
  // Built last so that it covers the whole screen. As a child of root it can be seen only while
  // the level-complete screen itself is active, whatever its own state.
  screen.heartPanel = &buildHeartPanel(b, root.transform());
  root.setActive(false);
  return screen;
}

HeartPanel& buildHeartPanel(eng::SceneBuilder& b, eng::Transform& parent) {
  auto& root = ui::stretch(b, "HeartPanel", parent.gameObject());
  ui::blocker(b, root, palette::kEndDimDeep);
  auto& heart = root.addComponent<HeartPanel>();
  auto& card = ui::centred(b, "Card", root, {0, 0}, {900, 1260});
  la::panel(card, palette::kCream);
  ui::text(ui::centred(b, "Title", card, {0, 530}, {820, 100}), "BONUS OUTFIT", 72, palette::kEndPink).bold = true;

  // The picture and its glow hang from the root, not the card, because the hearts' target is
  // measured from the screen centre too.
  const eng::Vec2 picture = kHeartPictureCentre;
  auto& glowObject = ui::centred(b, "RoundEff", root, picture, {700, 700});
  ui::image(glowObject, palette::kEndGold, la::glow()).raycastTarget = false;
  heart.rectRoundEff = &rectOf(glowObject);
  auto& fade = ui::picture(ui::centred(b, "ImgFade", root, picture, {470, 640}), palette::kHeartFade);
  heart.imgFade = &fade;
  // Lies exactly over ImgFade, with the same centre and size, and starts with a fill of 0. As the
  // fill grows, the full picture covers the faded one; if the two rects differed, the edges would
  // not match.
  auto& fill = ui::picture(ui::centred(b, "ImgCharacter", root, picture, {470, 640}), eng::Color::white());
  fill.type = eng::ImageType::Filled;
  fill.fillMethod = eng::FillMethod::Vertical;
  fill.fillOrigin = 0;
  fill.setFillAmount(0);
  heart.imgCharacter = &fill;

  const eng::Vec2 iconAt{-80, -250};
  auto& counter = ui::centred(b, "HeartIcon", root, {0, -250}, {400, 120});
  ui::picture(ui::centred(b, "Heart", counter, {iconAt.x, 0}, {120, 120}), eng::Color::white(), la::heart());
  heart.textHeart = &ui::text(ui::centred(b, "Count", counter, {110, 0}, {240, 120}), "0", 86, palette::kEndInk,
                              eng::TextAnchor::MiddleLeft);
  heart.textHeart->bold = true;
  heart.heartIcon = &counter;
  // The heart sits at x -80 inside a counter centred at {0, -250}, which is iconAt seen from the
  // root. The counter's height is written out separately, so it must change together with
  // iconAt.y.
  heart.posStartHeart = &rectOf(ui::centred(b, "HeartStart", root, iconAt, {10, 10}));

  auto& more = ui::centred(b, "NotifyGetMoreHeart", root, {0, -375}, {820, 90});
  ui::text(more, "Collect more hearts to unlock it!", 46, palette::kEndInk);
  more.setActive(false);
  heart.notifyGetMoreHeart = &more;
  // Shares its spot with NotifyGetMoreHeart, so the two would overlap if both were shown; both
  // start hidden.
  auto& won = ui::centred(b, "NotifyGetItem", root, {0, -375}, {820, 90});
  ui::text(won, "NEW OUTFIT UNLOCKED!", 58, palette::kEndPink).bold = true;
  ui::text(ui::centred(b, "Wardrobe", won, {0, -58}, {820, 60}), "It is waiting in your wardrobe", 38,
           palette::kEndNote);
  // Where the picture shrank away: the hearts' reward bursts out.
  const eng::Vec2 burstAt = picture - eng::Vec2{0, -375};
  // burstAt is relative to the notice, which itself stands at y -375: 170 + 375 gives 545, and 545
  // - 375 lands back on the picture's centre at 170. Moving the notice means changing the offset
  // as well.
  auto& burstGlow = ui::image(ui::centred(b, "BurstGlow", won, burstAt, {640, 640}), palette::kBurstGlow, la::glow());
  burstGlow.raycastTarget = false;
  ui::picture(ui::centred(b, "BurstHeart", won, burstAt, {300, 300}), eng::Color::white(), la::heart());
  const struct {
    eng::Vec2 at;
    float size;
  } sparkles[] = {{{-210, 150}, 110}, {{220, 120}, 90}, {{-180, -170}, 80}, {{200, -150}, 120}, {{0, 250}, 70}};
  int n = 0;
  for (const auto& sp : sparkles) {
    ui::picture(ui::centred(b, "Sparkle" + std::to_string(n++), won, burstAt + sp.at, {sp.size, sp.size}),
                eng::Color::white(), la::star());
  }
  won.setActive(false);
  heart.notifyGetItem = &won;

  eng::Button& ok = la::button(b, "BtnOk", root, {0, -545}, {400, 120}, palette::kEndPink, "OK", 64);
  ok.gameObject().setActive(false);
  heart.btnOk = &ok;
  root.setActive(false);
  return heart;
}

GameOverPanel& buildLevelFailedPanel(eng::SceneBuilder& b, eng::Transform& canvas) {
  auto& root = ui::stretch(b, "LevelFailed", canvas.gameObject());
  ui::blocker(b, root, palette::kEndDim);
  auto& panelComponent = root.addComponent<GameOverPanel>();
  auto& card = ui::centred(b, "Card", root, {0, 40}, {860, 880});
  la::panel(card, palette::kCream);
  // Created after the card because it overlaps it: the card's top edge is at y 480 and the ribbon
  // reaches from 435 to 605.
  ribbon(b, root, {0, 520}, {860, 170}, palette::kFailedRibbon, "LEVEL FAILED");
  ui::picture(ui::centred(b, "Face", card, {0, 170}, {300, 300}), eng::Color::white(), la::face(2));
  ui::text(ui::centred(b, "Message", card, {0, -50}, {780, 90}), "Your rival stole the show!", 48, palette::kEndInk);
  ui::text(ui::centred(b, "Hint", card, {0, -120}, {780, 70}), "Watch an ad to walk this runway again.", 36,
           palette::kEndNote);
  panelComponent.btnReplay = &adButton(b, "BtnReplay", card, {0, -290}, "    REPLAY");
  panelComponent.btnNoThank = &noThanks(b, root, {0, -560});
  // Hidden only after all is linked. The component sits on this same object, so its gameObject()
  // is the whole screen, which wireLevelEnd relies on.
  root.setActive(false);
  return panelComponent;
}

namespace {

// Pieces scattered around the pile, at scale 0 until they fly.
// The pieces are anchored to `anchor` of the screen, so `target` is measured from there and stays
// on its counter whatever the window's shape.
template <class Effect>
Effect& flyIn(eng::SceneBuilder& b, eng::GameObject& canvas, const char* name, eng::SpriteRef sprite, int count,
              float size, eng::Vec2 target, eng::Vec2 anchor) {
  auto& layer = ui::stretch(b, name, canvas);
  auto& effect = layer.addComponent<Effect>();
  auto& pile = ui::centred(b, "Pile", layer, {0, 0}, {10, 10});
  // Equal minimum and maximum anchors pin the pile to one point of the layer instead of stretching
  // it; {1, 1} is the top-right corner and {0.5, 0.5} the centre.
  rectOf(pile).anchorMin = rectOf(pile).anchorMax = anchor;
  effect.pileOfCoins = &pile;
  effect.rectPos = target;
  for (int i = 0; i < count; ++i) {
    const float angle = 2.39996f * float(i);  // golden-angle spiral: evenly spread, no pattern
    // Each piece lies 9 units further out than the one before: piece 0 at radius 18, piece 1 at
    // 27, and with ten pieces the last at 99.
    const float radius = 18.f + 9.f * float(i);
    auto& piece = ui::centred(b, "Piece" + std::to_string(i), pile,
                              {radius * std::cos(angle), radius * std::sin(angle)}, {size, size});
    rectOf(piece).anchorMin = rectOf(piece).anchorMax = anchor;
    ui::picture(piece, eng::Color::white(), sprite);
    piece.transform().setLocalScale(eng::Vec3::zero());
    // Tilts stay between -30 and 29 degrees and are the same on each build: pieces 0, 1 and 2 get
    // -30, 7 and -16.
    piece.transform().setLocalEulerAngles({0, 0, float((i * 37) % 60) - 30.f});
    effect.coins.emplace_back(&piece);
  }
  // Only the pile is hidden; the layer that carries the effect component stays active.
  pile.setActive(false);
  return effect;
}

}  // namespace

CurrencyEffUI& buildCurrencyFlyIn(eng::SceneBuilder& b, eng::Transform& canvas, eng::Vec2 target) {
  // The anchor must match the point the target is measured from. A coin target taken from the
  // corner but anchored to the centre would miss the counter.
  return flyIn<CurrencyEffUI>(b, canvas.gameObject(), "CurrencyFlyIn", la::coin(), 10, 84, target, {1, 1});
}

HeartEffUI& buildHeartFlyIn(eng::SceneBuilder& b, eng::Transform& canvas, eng::Vec2 target) {
  // Centre anchor, because kHeartPictureCentre is an offset from the screen centre.
  return flyIn<HeartEffUI>(b, canvas.gameObject(), "HeartFlyIn", la::heart(), 8, 96, target, {0.5f, 0.5f});
}

void wireLevelEnd(UiManager& manager, const LevelCompleteScreen& complete, GameOverPanel& failed) {
  manager.completedLevelUi = complete.root;
  manager.looseLevelUi = &failed.gameObject();
  // The handler keeps its own Ref to the panel, so the LevelCompleteScreen passed in need not
  // outlive this call.
  manager.heartPanelShow = [panel = eng::Ref<HeartPanel>(complete.heartPanel)] { panel->Show(); };
  // The instance is looked up on each call, not while wiring, so the coin fly-in may be built
  // after this function but must exist before the first count.
  manager.countCoins = [](eng::RectTransform& target, int amount) { CurrencyEffUI::Instance()->CountCoins(target, amount); };
}

}  // namespace levelend
