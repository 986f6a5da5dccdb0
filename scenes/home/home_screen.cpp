/*
 * Assembles the main menu in code: world sprites with one model per catalogue skin, and a canvas
 * with upgrade cards, shop and play buttons and three hidden panels. The catalogue is checked
 * before anything is created, and a failed check ends in an error notice instead of the menu.
 * Otherwise the managers come first, then the canvas with its UiHomeManager, because both the
 * stage and the screen builders write references into that component. Buttons handed over through
 * its fields get no click handler here; the handlers bound here belong to the settings switches,
 * the Done button and the rating stars.
 */
#include "scenes/home/home_screen.hpp"

#include <string>

#include "core/palette.hpp"
#include "engine/camera.hpp"
#include "engine/particles.hpp"
#include "engine/render/drawables.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/ui_kit.hpp"
#include "home/character/character_home_manager.hpp"
#include "home/ui/check_network_panel.hpp"
#include "home/ui/get_text_link.hpp"
#include "home/ui/panel_rate_us.hpp"
#include "home/ui/setting_panel.hpp"
#include "home/ui/ui_home_manager.hpp"
#include "scenes/common/ui_effect_presets.hpp"
#include "scenes/gameplay/lazy_sprite.hpp"
#include "scenes/shop/screen_parts.hpp"
#include "scenes/shop/shop_content.hpp"
#include "scenes/shop/shop_dressing.hpp"
#include "scenes/shop/ui_art.hpp"

namespace scenes {

namespace ui = eng::uikit;

namespace {

namespace art = shop_art;
using namespace screen;

// ---- the world: the model on its stage ---------------------------------------------------

void buildStage(eng::SceneBuilder& b, const DataShopSkinScriptable& shop, UiHomeManager& screen) {
  // The sky goes into the engine's shared render settings, not onto an object of this scene, so it
  // replaces the colours that were there before.
  eng::RenderSettings& render = eng::renderSettings();
  render.skybox.top = palette::kHomeSkyTop;
  render.skybox.bottom = palette::kHomeSkyBottom;

  // Framed so the model stands between the title and the upgrade cards at every window shape:
  // the feet at 57% of the height from the top, above the cards even where the band and a 3:4
  // window push them highest (about 60%).
  auto& cam = b.create("Main Camera");
  cam.tag = "MainCamera";
  // At a distance of 8.6 a 40 degree view is 2 * 8.6 * tan(20) = 6.26 units high, so the ground at
  // y = 0 lies 0.44 / 6.26 = 7% below the centre, which gives the 57% above. Height, distance and
  // field of view have to be changed together to keep that framing.
  cam.transform().setPosition({0, 0.44f, -8.6f});
  auto& camera = cam.addComponent<eng::Camera>();
  camera.fieldOfView = 40;
  camera.backgroundColor = palette::kHomeSkyTop;

  auto& stage = b.create("Stage");
  // The camera looks from negative z, so the depths 1.0, 0.7 and 0.05 run from back to front, and
  // the last arguments -20, -10 and -5 follow the same order. A new backdrop sprite needs both
  // values to agree.
  worldSprite(b, stage, "Spotlight", art::spotlight(), {0, 0.05f, 1.0f}, {1.3f, 0.7f, 1}, palette::kHomeSpotlight, -20);
  worldSprite(b, stage, "Glow", art::softGlow(), {0, 1.35f, 0.7f}, {0.9f, 1.1f, 1}, palette::kHomeGlow, -10);
  worldSprite(b, stage, "Podium", art::podium(), {0, -0.05f, 0.05f}, {0.9f, 0.9f, 1}, eng::Color::white(), -5);

  auto& character = b.create("CharacterHome", &stage.transform());
  auto& home = character.addComponent<CharacterHomeManager>();
  auto& pose = b.create("Pose", &character.transform());
  // The sway sits on the shared parent of the skin models, so whichever model is active moves with
  // it.
  pose.addComponent<IdleSway>();
  for (const SkinItem& skin : shop.skinItems) {
    auto& model = b.create("Skin" + std::to_string(skin.id), &pose.transform());
    // The loop variable is a reference, so this points at the catalogue's own item and the lambda
    // below keeps just that pointer. The catalogue must stay alive, and its skinItems must not be
    // reallocated, for as long as the sprite may still have to be made.
    const SkinItem* look = &skin;
    addLazySprite(model, [look] { return art::skinModel(*look); });
    // The skin with id 0 is the starting picture; no equipped state is read here. The list below
    // is filled in catalogue order, so its index is the item's position in skinItems, not its id.
    model.setActive(skin.id == 0);
    home.modelSkin.emplace_back(&model);
  }

  // A burst of sparkles over the model for every upgrade.
  auto& vfx = b.create("UpdateVfx", &stage.transform());
  vfx.transform().setLocalPosition({0, 1.3f, -0.4f});
  auto& ps = vfx.addComponent<eng::ParticleSystem>();
  // Nothing is emitted until the system is played through screen.updateVfx, set at the end of this
  // function.
  ps.playOnAwake = false;
  ps.duration = 0.4f;
  ps.startLifetime = 0.9f;
  ps.lifetimeJitter = 0.4f;
  ps.startColor = palette::kSpark;
  ps.endColor = palette::kSparkFade;
  ps.startSize = 0.08f;
  ps.startSpeed = 2.2f;
  ps.gravity = 1.2f;
  ps.emissionCount = 40;
  ps.shapeRadius = 0.6f;
  screen.updateVfx = &ps;
}

// ---- the screen --------------------------------------------------------------------------

struct Upgrade {
  // Plain pointers to components on the card's objects, used as a return bundle: buildScreen
  // copies them into the screen's fields and then drops the struct.
  eng::Button* button;
  eng::Text* level;
  eng::Text* price;
  eng::Text* ads;
};

// A card with the upgrade's picture, title and level, and its buy button: the price with a coin,
// or in its place the free-for-a-video label.
Upgrade upgradeCard(eng::SceneBuilder& b, eng::GameObject& parent, const std::string& name, eng::Rect r,
                    const std::string& title, eng::SpriteRef picture) {
  auto& card = ui::box(b, name, parent, r);
  ui::rounded(card, palette::kCardWhite);
  // Heights count from the card's bottom edge, with the heading hung from the top. In a card 270
  // high the picture spans 138 to 248 and the buy button 20 to 130; below a height of 262 the two
  // would overlap.
  ui::iconIn(b, card, "Picture", {22, r.height - 132, 110, 110}, std::move(picture));
  auto& heading = ui::label(b, card, "Title", {142, r.height - 82, r.width - 156, 60}, title, 38, palette::kInk,
                            eng::TextAnchor::MiddleLeft);
  heading.bold = true;
  auto& level = ui::label(b, card, "Level", {142, r.height - 136, r.width - 156, 52}, "LEVEL 1", 34, palette::kPlum,
                          eng::TextAnchor::MiddleLeft);
  level.bold = true;

  auto& buy = ui::box(b, "Buy", card, {22, 20, r.width - 44, 110});
  ui::rounded(buy, palette::kGreen);
  auto& button = buy.addComponent<eng::Button>();
  // The price and the free label fill the same rectangle of the button, so one of them has to be
  // inactive at any time. The card starts with the price showing.
  auto& price = ui::label(b, buy, "Price", {0, 0, r.width - 44, 110}, "20", 54);
  price.bold = true;
  // The coin is a child of the price's own object, so hiding the price hides the coin too; the
  // video icon hangs on the free label in the same way. In a card 500 wide the coin spans 118 to
  // 190, left of the button's middle at 228.
  ui::iconIn(b, price.gameObject(), "Coin", {(r.width - 44) / 2 - 110, 19, 72, 72}, art::coin());
  price.alignment = eng::TextAnchor::MiddleCenter;
  auto& ads = ui::label(b, buy, "Ads", {0, 0, r.width - 44, 110}, "   FREE", 50);
  ads.bold = true;
  ui::iconIn(b, ads.gameObject(), "Video", {(r.width - 44) / 2 - 118, 25, 60, 60}, art::icon(art::Icon::Video));
  ads.gameObject().setActive(false);
  return {&button, &level, &price, &ads};
}

// Makes a full-canvas panel with a backdrop and a centred card. The card is returned for the
// contents, while the panel comes back through root, because the panel's component and its
// visibility belong there: switching off the root hides backdrop and card together.
eng::GameObject& panelCard(eng::SceneBuilder& b, eng::GameObject& canvas, const std::string& name, eng::Vec2 size,
                           eng::GameObject*& root) {
  auto& panel = ui::stretch(b, name, canvas);
  ui::blocker(b, panel, palette::kBackdrop);
  auto& card = ui::anchored(b, "Card", panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 60}, size);
  ui::rounded(card, eng::Color::white());
  root = &panel;
  return card;
}

// Fills the settings card and gives the panel component the images and sprites it needs to show a
// switch as on or off. The corner close button is handed to the screen, whereas Done is bound
// directly to the panel's Close.
SettingPanel& buildSettings(eng::SceneBuilder& b, eng::GameObject& canvas, UiHomeManager& screen) {
  eng::GameObject* root = nullptr;
  auto& card = panelCard(b, canvas, "SettingPanel", {860, 1000}, root);
  auto& panel = root->addComponent<SettingPanel>();
  ui::label(b, card, "Title", {40, 860, 780, 110}, "SETTINGS", 68, palette::kInk).bold = true;
  screen.btnExitSetting =
      &iconButton(b, card, "Close", {760, 900, 80, 80}, art::icon(art::Icon::Close), palette::kPlum);

  // One switch as data. The image member is the address of the panel's own reference field, so the
  // loop can fill it once the picture exists, and tap is the panel method run by the switch's
  // button.
  struct Row {
    const char* name;
    const char* caption;
    art::Switch which;
    eng::Ref<eng::Image>* image;
    void (SettingPanel::*tap)();
  };
  const Row rows[] = {
      {"SoundEffects", "SOUND", art::Switch::Sound, &panel.imgStateSound, &SettingPanel::ChangeStateSound},
      {"Music", "MUSIC", art::Switch::Music, &panel.imgStateMusic, &SettingPanel::ChangeStateMusic},
      {"Vibration", "VIBRATION", art::Switch::Vibrate, &panel.imgStateVibrate, &SettingPanel::ChangeStateVibrate},
  };
  // The rows start at 690, 530 and 370, each 130 high with a gap of 30. Done reaches up to 280, so
  // a fourth row at 210 would run into it.
  float y = 690;
  for (const Row& row : rows) {
    auto& line = ui::box(b, row.name, card, {50, y, 760, 130});
    ui::rounded(line, palette::kPanel).raycastTarget = false;
    ui::label(b, line, "Caption", {36, 0, 360, 130}, row.caption, 46, palette::kInk, eng::TextAnchor::MiddleLeft).bold =
        true;
    auto& state = ui::box(b, "Switch", line, {400, 10, 330, 110});
    // The on face is just the first picture; no stored setting is consulted while building.
    auto& face = ui::image(state, eng::Color::white(), art::switchFace(row.which, true));
    face.preserveAspect = true;
    *row.image = &face;
    ui::bind(state.addComponent<eng::Button>(), panel, row.tap);
    y -= 160;
  }
  panel.sprtSoundOn = art::switchFace(art::Switch::Sound, true);
  panel.sprtSoundOff = art::switchFace(art::Switch::Sound, false);
  panel.sprtMusicOn = art::switchFace(art::Switch::Music, true);
  panel.sprtMusicOff = art::switchFace(art::Switch::Music, false);
  panel.sprtVibrateOn = art::switchFace(art::Switch::Vibrate, true);
  panel.sprtVibrateOff = art::switchFace(art::Switch::Vibrate, false);

  auto& done = ui::button(b, "Done", card, {230, 150, 400, 130}, "DONE", palette::kPink, 60);
  ui::bind(done, panel, &SettingPanel::Close);

  auto& linkBox = ui::box(b, "PrivacyLink", card, {130, 40, 600, 80});
  auto& link =
      ui::text(linkBox, "<link=\"MyLinkID1\"><color=#7C54D1><b>Privacy Policy</b></color></link>", 40, palette::kInk);
  // The text itself has to receive the pointer, otherwise a tap could not be matched to the link
  // inside it.
  link.raycastTarget = true;
  linkBox.addComponent<GetTextLink>().text = &link;
  root->setActive(false);
  return panel;
}

// The component sits on the outer holder, which stays active, and the visible part is a separate
// child that starts hidden. Unlike the settings panel, the prompt is therefore shown and hidden
// through its content object, not its root.
PanelRateUs& buildRatePrompt(eng::SceneBuilder& b, eng::GameObject& canvas) {
  auto& holder = ui::stretch(b, "PanelRateUs", canvas);
  auto& rate = holder.addComponent<PanelRateUs>();
  auto& content = ui::stretch(b, "Content", holder);
  ui::blocker(b, content, palette::kBackdrop);
  auto& card = ui::anchored(b, "Card", content, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 60}, {880, 760});
  ui::rounded(card, eng::Color::white());
  ui::label(b, card, "Title", {40, 600, 800, 110}, "ENJOYING THE SHOW?", 58, palette::kInk).bold = true;
  auto& ask = ui::label(b, card, "Text", {60, 470, 760, 120}, "Tell us how you like the runway!", 42, palette::kPlum);
  ask.richText = false;
  for (int i = 0; i < 5; ++i) {
    // The slots start at 80, 228, 376, 524 and 672, so the last one ends at 804 inside the 880
    // wide card.
    auto& slot = ui::box(b, "Star" + std::to_string(i + 1), card, {80.f + float(i) * 148.f, 300, 132, 132});
    ui::image(slot, eng::Color::white(), art::rateStar(false)).preserveAspect = true;
    auto& tap = slot.addComponent<eng::Button>();
    // The count is captured by value because i is gone by the time of a tap; the first star
    // reports 1 and the last 5.
    tap.onClick.add([ref = eng::Ref<PanelRateUs>(&rate), count = i + 1] { ref->RateStar(count); });
    auto& lit = ui::stretch(b, "Lit", slot);
    // The lit picture covers the whole slot, so it must let the pointer through to the button
    // underneath. Entry i of starActive belongs to the star that reports i + 1.
    ui::image(lit, eng::Color::white(), art::rateStar(true)).raycastTarget = false;
    rate.starActive.emplace_back(&lit);
  }
  rate.btnLater = &ui::button(b, "Later", card, {60, 60, 340, 130}, "LATER", palette::kPlum, 54);
  rate.btnSubmit = &ui::button(b, "Submit", card, {480, 60, 340, 130}, "RATE", palette::kPink, 54);
  rate.content = &content;
  content.setActive(false);
  return rate;
}

void buildScreen(eng::SceneBuilder& b, UiHomeManager& screen) {
  auto& canvas = screen.gameObject();

  auto& top = ui::anchored(b, "TopBar", canvas, {0.5f, 1}, {0.5f, 1}, {0, -24}, {1080, 130});
  screen.btnSetting = &iconButton(b, top, "Settings", {30, 5, 120, 120}, art::icon(art::Icon::Gear), palette::kPlum);
  auto& battle = ui::box(b, "Battle", top, {330, 12, 420, 106});
  ui::rounded(battle, palette::kPill).raycastTarget = false;
  auto& battleText = ui::label(b, battle, "Text", {0, 0, 420, 106}, "Battle 1", 52);
  battleText.bold = true;
  screen.textBattle = &battleText;
  screen.curentCointText = &coinPill(b, top, {770, 10, 280, 110});
  // The bar spans the window: settings keep to the left corner, the battle to the middle, coins right.
  ui::spanWidth(top);
  // The pins come after the bar has been widened. Settings needs none, since its offset already
  // counts from the left corner.
  ui::pin(battle, {0.5f, 0}, {ui::kReferenceWidth, 130});
  // coinPill returns the number's text, so the step to its parent is what moves the whole pill
  // instead of the number alone.
  ui::pin(screen.curentCointText->gameObject().transform().parent()->gameObject(), {1, 0}, {ui::kReferenceWidth, 130});

  auto& title = ui::anchored(b, "Title", canvas, {0.5f, 1}, {0.5f, 1}, {0, -170}, {1000, 170});
  // The shadow is created before the title, shifted 6 right and 6 down, so that the coloured text
  // lies over it.
  ui::label(b, title, "Shadow", {6, -6, 1000, 170}, "<b>RUNWAY RIVALS</b>", 104, palette::kTitleShadow);
  ui::label(b, title, "Text", {0, 0, 1000, 170}, "<b>RUNWAY RIVALS</b>", 104, palette::kTitle);

  auto& bottom = ui::anchored(b, "Bottom", canvas, {0.5f, 0}, {0.5f, 0}, {0, 40}, {1080, 600});
  // Two cards of 500 with a gap of 20 span 30 to 1050. Shop and Play below keep the same outer
  // edges and end at a height of 260, which leaves 40 free under the cards.
  const Upgrade hearts = upgradeCard(b, bottom, "MoreHearts", {30, 300, 500, 270}, "MORE HEARTS", art::heart());
  const Upgrade coins = upgradeCard(b, bottom, "MoreCoins", {550, 300, 500, 270}, "MORE COINS", art::coin());
  screen.btnBuyMoreHeart = hearts.button;
  screen.textLevelMoreHeart = hearts.level;
  screen.textBuyMoreHeart = hearts.price;
  screen.textBuyMoreHeartAds = hearts.ads;
  screen.btnBuyMoreCurrency = coins.button;
  screen.textLevelMoreCurrency = coins.level;
  screen.textBuyMoreCurrency = coins.price;
  screen.textBuyMoreCurrencyAds = coins.ads;

  auto& shop = ui::box(b, "Shop", bottom, {30, 40, 300, 220});
  ui::rounded(shop, palette::kGold);
  screen.btnShop = &shop.addComponent<eng::Button>();
  ui::iconIn(b, shop, "Icon", {95, 84, 110, 110}, art::icon(art::Icon::Bag), palette::kInk);
  ui::label(b, shop, "Label", {0, 16, 300, 74}, "SHOP", 50, palette::kInk).bold = true;

  // Pulses about its middle: the one thing on this screen that asks to be pressed.
  auto& play = ui::centredBox(b, "Play", bottom, {350, 40, 700, 220});
  ui::rounded(play, palette::kPink);
  addUIEffectPulse(play);
  screen.btnStartGame = &play.addComponent<eng::Button>();
  ui::iconIn(b, play, "Icon", {150, 55, 110, 110}, art::icon(art::Icon::Play));
  ui::label(b, play, "Label", {250, 0, 360, 220}, "PLAY", 100).bold = true;

  // The ranking ladder is reached from the level end; this button has no use here.
  auto& ranking = iconButton(b, top, "Archivement", {30, -140, 120, 120}, art::icon(art::Icon::Trophy), palette::kPlum);
  ranking.gameObject().setActive(false);
  // The button is handed over although it is hidden, so the screen's field is set like the others.
  screen.btnArchivement = &ranking;

  // The panels start hidden, so building them here does not cover the menu.
  screen.settingPanel = &buildSettings(b, canvas, screen);
  screen.panelRateUs = &buildRatePrompt(b, canvas);
  screen.checkNetworkPanel = &buildNoNetworkPanel(b, canvas);
}

}  // namespace

// Takes any canvas and does not touch the home screen's fields, so another screen can use it too.
// The component sits on the root, which is left inactive: the caller shows the panel by activating
// that object and attaches the action for btnRefresh.
CheckNetworkPanel& buildNoNetworkPanel(eng::SceneBuilder& b, eng::GameObject& canvas) {
  eng::GameObject* root = nullptr;
  auto& card = panelCard(b, canvas, "CheckNetworkPanel", {860, 600}, root);
  auto& panel = root->addComponent<CheckNetworkPanel>();
  ui::label(b, card, "Title", {40, 440, 780, 110}, "NO CONNECTION", 62, palette::kInk).bold = true;
  auto& body = ui::label(b, card, "Text", {60, 230, 740, 190},
                         "Check your internet connection and tap Refresh to try again.", 42, palette::kPlum);
  body.richText = false;
  panel.btnRefresh = &ui::button(b, "BtnRefresh", card, {230, 60, 400, 130}, "REFRESH", palette::kPink, 60);
  root->setActive(false);
  return panel;
}

void buildHomeScreen(eng::SceneBuilder& b) {
  const ShopContent& content = shopContent();
  // A missing shop is what counts as failure here. Missing names are passed on as null, which
  // buildHomeScreenFrom accepts.
  if (!content.shop) return buildLoadError(b, "MainHome", content.error);
  buildHomeScreenFrom(b, content.shop, content.names);
}

// The shop must not be null, as it is dereferenced at once. The check runs before the first object
// is created, so a rejected catalogue leaves nothing half built beside the notice.
void buildHomeScreenFrom(eng::SceneBuilder& b, std::shared_ptr<DataShopSkinScriptable> shop,
                         std::shared_ptr<DataMapScriptable> names) {
  eng::LoadReport report = checkShopCatalogue(*shop);
  if (!report.ok()) return buildLoadError(b, "MainHome", report.text());
  // The names are moved because this is their last use; the shop is not, since the stage below
  // still reads it.
  addScreenManagers(b, shop, std::move(names));
  auto& canvas = ui::canvas(b, "HomeUi", nullptr, 0);
  auto& screen = canvas.addComponent<UiHomeManager>();
  buildStage(b, *shop, screen);
  buildScreen(b, screen);
}

}  // namespace scenes
