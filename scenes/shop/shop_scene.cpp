/*
 * Builds the shop screen in two halves: a world stage with the character, hat effects and emoji
 * bubble, and a canvas with the drag area, the item popup, the top bar and the name panel.
 * Behaviour lives in the components added here; this code creates their objects and fills in their
 * references. The popup, the drag component and the two preview controllers are created first,
 * then passed to the builders that fill them. Canvas children are added from back to front, so the
 * order of the build calls is also the drawing order.
 */
#include "scenes/shop/shop_scene.hpp"

#include <string>

#include "core/coin_manager.hpp"
#include "core/palette.hpp"
#include "core/player_data.hpp"
#include "engine/camera.hpp"
#include "engine/render/drawables.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/layout_group.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/ui_kit.hpp"
#include "home/shop/in_game_shop_popup.hpp"
#include "home/shop/shop_ui_manager.hpp"
#include "home/shop/skin_controller.hpp"
#include "home/ui/input_name.hpp"
#include "levelend/currency_eff_ui.hpp"
#include "levelend/level_end_screens.hpp"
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

// The grid, the tier stack and the page heights are all worked out from this size. Four columns
// fill a view exactly: 4 x 230 for cells, 3 x 20 for gaps and 2 x 20 for padding make 1020.
constexpr eng::Vec2 kCellSize{230, 270};
// Used between rows and also as top and bottom padding, which is why two rows count it three
// times: 3 x 18 + 2 x 270 = 594.
constexpr float kGridGap = 18;
// The height of a grid showing two whole rows of cells.
constexpr float kTwoRows = 3 * kGridGap + 2 * kCellSize.y;
constexpr float kHeadHeight = 2.2f;  // world units above the feet

// ---- cells ---------------------------------------------------------------------------------

// A cell template: frame and highlight, the icon, the equipped badge, the lock, the price tag
// (coins, or a video face under it) and the new-item flash.
template <class Cell>
eng::Prefab cellTemplate(const char* name) {
  // The template is a function that builds a fresh cell on each run. It captures the name as a
  // bare pointer, so callers must pass text that outlives the prefab, such as a string literal.
  // Cell must have the fields assigned at the end.
  return [name](eng::SceneBuilder& b) -> eng::GameObject& {
    const float w = kCellSize.x, h = kCellSize.y;
    auto& root = b.create(name, nullptr, true);
    rectOf(root).sizeDelta = kCellSize;
    ui::rounded(root, palette::kCellFrame);
    auto& click = root.addComponent<eng::Button>();
    auto& cell = root.addComponent<Cell>();

    auto& clicked = ui::stretch(b, "Clicked", root);
    // The decoration does not take taps, so they reach the button on the root. The same holds for
    // the other covers that turn raycastTarget off.
    ui::rounded(clicked, palette::kPink).raycastTarget = false;
    // Drawn over the pink highlight and 9 units smaller on each side, so a selected cell shows
    // pink only as a rim.
    ui::rounded(ui::box(b, "Inner", root, {9, 9, w - 18, h - 18}), eng::Color::white()).raycastTarget = false;
    auto& icon = ui::image(ui::box(b, "Icon", root, {19, 54, w - 38, w - 38}), eng::Color::white());
    icon.preserveAspect = true;
    icon.raycastTarget = false;

    // Placed 12 units in from the top and right edges: 152 + 66 = 218 of 230 across, and 192 + 66
    // = 258 of 270 up.
    auto& used = ui::box(b, "Used", root, {w - 78, h - 78, 66, 66});
    ui::rounded(used, palette::kGreen).raycastTarget = false;
    ui::iconIn(b, used, "Check", {9, 9, 48, 48}, art::icon(art::Icon::Check));

    // Added after the icon so that its veil lies over it, and before the price tag so that the tag
    // stays readable on a locked cell.
    auto& locked = ui::box(b, "Locked", root, {9, 9, w - 18, h - 18});
    ui::rounded(locked, palette::kLockVeil).raycastTarget = false;
    ui::iconIn(b, locked, "Lock", {(w - 18) / 2 - 44, (h - 18) / 2 - 34, 88, 88}, art::icon(art::Icon::Lock));

    // The tag watches an ad when tapped; a coin price covers its video face.
    auto& tag = ui::box(b, "PriceTag", root, {22, 12, w - 44, 62});
    // Unlike the other covers this face keeps taking taps, which gives the tag a button of its
    // own, separate from the cell's.
    ui::rounded(tag, palette::kPurple);
    auto& watch = tag.addComponent<eng::Button>();
    auto& video = ui::box(b, "Video", tag, {0, 0, w - 44, 62});
    ui::iconIn(b, video, "Icon", {18, 9, 44, 44}, art::icon(art::Icon::Video));
    ui::label(b, video, "Label", {62, 0, w - 44 - 70, 62}, "FREE", 34).bold = true;
    // The coin face and its amount share one object, which the cell hides for video items.
    auto& price = ui::box(b, "Price", tag, {0, 0, w - 44, 62});
    // Same box as the video face and added after it, so while this is active it hides the "FREE"
    // label underneath.
    ui::rounded(price, palette::kGold).raycastTarget = false;
    auto& priceText = ui::text(price, "0", 36, palette::kInk);
    priceText.bold = true;
    ui::iconIn(b, price, "Coin", {10, 7, 48, 48}, art::coin());
    tag.setActive(false);

    // The flash reaches past the cell on every side, 310 by 310 around 230 by 270, and is centred
    // so that UiBurst scales it about its middle.
    auto& flash = ui::centredBox(b, "NewFx", root, {-40, -20, w + 80, h + 40});
    auto& glow = ui::image(flash, palette::kGlowGold, art::softGlow());
    glow.raycastTarget = false;
    auto& fx = flash.addComponent<eng::ParticleSystem>();
    fx.playOnAwake = false;
    // This system emits no particles. It gives the cell a particle reference to hold, while the
    // visible flash comes from UiBurst on the same object.
    fx.emissionCount = 0;
    flash.addComponent<UiBurst>().glow = &glow;
    // Switched off once it is wired; UiBurst starts from onEnable, so activating the object is
    // what plays the flash, and UiBurst switches it off again.
    flash.setActive(false);

    // These references point at objects of the cell being built, so each copy drives its own
    // parts. A new part needs its field set here as well.
    cell.imgIcon = &icon;
    cell.objClicked = &clicked;
    cell.objUsed = &used;
    cell.objLocked = &locked;
    cell.objPriceTag = &tag;
    cell.textPriceTag = &priceText;
    cell.icoBuyVideo = &video;
    cell.btnClick = &click;
    cell.btnWatchAds = &watch;
    cell.particleSystemOpen = &fx;
    clicked.setActive(false);
    used.setActive(false);
    return root;
  };
}

// Plain pointers to objects made through the scene builder; this struct owns neither. The view is
// the clipped window, the content is the parent for the cells.
struct ScrollPage {
  eng::GameObject* view;
  eng::GameObject* content;
};

// A vertically scrolling grid of cells, four to a row.
ScrollPage scrollGrid(eng::SceneBuilder& b, eng::GameObject& parent, const std::string& name, eng::Rect r) {
  auto& view = ui::box(b, name, parent, r);
  ui::rounded(view, palette::kSheet);
  // Clips the cells to the view, since the content grows taller than the window as rows are added.
  view.addComponent<eng::RectMask2D>();
  auto& scroll = view.addComponent<eng::ScrollRect>();
  scroll.horizontal = false;
  auto& content = b.create("Content", &view.transform(), true);
  auto& rt = rectOf(content);
  // Anchored across the top edge with its pivot there, so extra rows extend the content downwards
  // and the first row keeps its place. The height starts at zero and comes from the size fitter
  // below.
  rt.anchorMin = {0, 1};
  rt.anchorMax = {1, 1};
  rt.pivot = {0.5f, 1};
  rt.sizeDelta = {0, 0};
  auto& grid = content.addComponent<eng::GridLayoutGroup>();
  grid.cellSize = kCellSize;
  // Two rows fill a page's grid exactly, so a second row is never cut at the bottom.
  grid.spacing = {20, kGridGap};
  grid.constraint = eng::GridLayoutGroup::Constraint::FixedColumnCount;
  grid.constraintCount = 4;
  // The vertical padding must equal the row gap, because kTwoRows counts both with the same
  // constant.
  grid.padding = {20, 20, kGridGap, kGridGap};
  grid.childAlignment = eng::TextAnchor::UpperCenter;
  content.addComponent<eng::ContentSizeFitter>().verticalFit = eng::ContentSizeFitter::Fit::PreferredSize;
  scroll.content = &rt;
  scroll.viewport = &rectOf(view);
  return {&view, &content};
}

// The flag picks only the starting face and is not stored. The controllers get both faces
// separately for switching, so the starting tab here has to match the page left visible.
eng::Button& tab(eng::SceneBuilder& b, eng::GameObject& parent, const std::string& name, eng::Rect r,
                 const std::string& caption, int size, bool on) {
  auto& o = ui::box(b, name, parent, r);
  auto& face = ui::image(o, eng::Color::white(), art::tabFace(on));
  // Sliced with a fixed border, so one drawn face serves tabs of different widths without
  // stretching its corners.
  face.type = eng::ImageType::Sliced;
  face.border = {art::kTabBorder, art::kTabBorder, art::kTabBorder, art::kTabBorder};
  auto& button = o.addComponent<eng::Button>();
  ui::text(ui::stretch(b, "Label", o), caption, size).bold = true;
  return button;
}

// ---- the world: the previews ---------------------------------------------------------------

void buildPreviews(eng::SceneBuilder& b, const DataShopSkinScriptable& shop, DragRotate& drag,
                   EffectController& effects, FinisherController& finisher) {
  // The sky belongs to the shared render settings, not to an object of this scene.
  eng::RenderSettings& render = eng::renderSettings();
  render.skybox.top = palette::kShopSkyTop;
  render.skybox.bottom = palette::kShopSkyBottom;

  // Framed so the model stands in the upper part of the screen, above the shop panel.
  auto& cam = b.create("Main Camera");
  cam.tag = "MainCamera";
  // The feet stand at height 0, so a camera placed below them lifts the model above the middle of
  // the picture. Smaller z is nearer the camera, which is why overlays below use negative z.
  cam.transform().setPosition({0, -0.55f, -11.2f});
  auto& camera = cam.addComponent<eng::Camera>();
  camera.fieldOfView = 40;
  camera.backgroundColor = palette::kShopSkyTop;

  auto& stage = b.create("Stage");
  // The backdrop is layered by sorting order, -20, -10 and -5 from back to front, and all three
  // stay under the bubble at 30.
  worldSprite(b, stage, "Spotlight", art::spotlight(), {0, 0.05f, 1.2f}, {1.5f, 0.8f, 1}, palette::kShopSpotlight, -20);
  worldSprite(b, stage, "Glow", art::softGlow(), {0, 1.3f, 0.8f}, {0.95f, 1.15f, 1}, palette::kShopGlow, -10);
  worldSprite(b, stage, "Podium", art::podium(), {0, -0.05f, 0.05f}, {1.0f, 1.0f, 1}, eng::Color::white(), -5);

  auto& turntable = b.create("Turntable", &stage.transform());
  drag.objDrag = &turntable;
  for (const SkinItem& skin : shop.skinItems) {
    auto& model = b.create("Model" + std::to_string(skin.id), &turntable.transform());
    // The lambda keeps a raw pointer into the catalogue's list. The list must not be resized or
    // freed while the sprite may still need drawing.
    const SkinItem* look = &skin;
    auto& sprite = addLazySprite(model, [look] { return art::skinModel(*look); });
    sprite.facing = eng::SpriteFacing::Flat;
    // Only the skin with id 0 is visible at first. The models are listed in catalogue order, so a
    // position in that list matches an id only if the catalogue is sorted by id from 0.
    model.setActive(skin.id == 0);
    drag.models.emplace_back(&model);
  }

  auto& hats = b.create("HatEffects", &stage.transform());
  for (const HatItem& hat : shop.hatItems) {
    // A child of the turntable, so the hat turns with the model. Its particle object below hangs
    // from the stage and stays put while the model is dragged round.
    auto& overlay = b.create("Hat" + std::to_string(hat.id), &turntable.transform());
    // A hair in front of the model, so the two flat pictures do not share one depth.
    overlay.transform().setLocalPosition({0, 0, -0.01f});
    const HatItem* look = &hat;
    addLazySprite(overlay, [look] { return art::hatOverlay(*look); }).facing = eng::SpriteFacing::Flat;
    overlay.setActive(false);

    auto& o = b.create("Effect" + std::to_string(hat.id), &hats.transform());
    o.transform().setLocalPosition({0, kHeadHeight, -0.3f});
    auto& ps = o.addComponent<eng::ParticleSystem>();
    ps.playOnAwake = false;
    ps.loop = true;
    ps.duration = 0.5f;
    ps.startLifetime = 1.4f;
    ps.lifetimeJitter = 0.5f;
    // An empty palette gives white, and a single colour serves for both start and end. The end
    // colour has zero alpha, so particles fade out as they change hue.
    const eng::Color first = hat.look.palette.empty() ? eng::Color::white() : hat.look.palette[0].toColor();
    const eng::Color second = hat.look.palette.size() > 1 ? hat.look.palette[1].toColor() : first;
    ps.startColor = first;
    ps.endColor = eng::Color{second.r, second.g, second.b, 0};
    ps.startSize = 0.09f;
    ps.startSpeed = 0.55f;
    ps.gravity = -0.15f;
    ps.emissionCount = 9;
    ps.shape = eng::ParticleShape::Hemisphere;
    ps.shapeRadius = 0.45f;
    // Sits on the effect's object and not on the overlay, because the overlay is what it switches
    // off; it has to keep running to switch it on again.
    auto& show = o.addComponent<ShowWhilePlaying>();
    show.effect = &ps;
    show.shown = &overlay;
    effects.effects.emplace_back(&ps);
  }

  // The finisher: the emoji bubble pops beside the head in the equipped emoji's pose.
  auto& bubble = b.create("EmojiFinisher", &stage.transform());
  bubble.transform().setLocalPosition({1.0f, kHeadHeight + 0.05f, -0.4f});
  auto& face = bubble.addComponent<eng::SpriteRenderer>();
  face.sortingOrder = 30;
  auto& animator = bubble.addComponent<eng::Animator>();
  animator.controller = finisherController();
  auto& pose = bubble.addComponent<FinisherBubble>();
  pose.animator = &animator;
  pose.face = &face;
  for (const EmojiItem& emoji : shop.emojiItems) {
    // FinisherBubble finds faces by position, "win1" being the first, so the emojis must be listed
    // by id from 0. The loop ends at the first id above 4, as there are five win states.
    if (emoji.id > 4) break;
    pose.faces.push_back(art::emojiFace(emoji));
  }
  finisher.animators.emplace_back(&animator);
}

// ---- the screen ------------------------------------------------------------------------------

// The coin icon of the top bar's counter, from the screen's top-right corner.
constexpr eng::Vec2 kShopCoinCounter{-268, -89};

void buildTopBar(eng::SceneBuilder& b, eng::GameObject& canvas, ShopUiManager& screen) {
  auto& bar = ui::anchored(b, "TopBar", canvas, {0.5f, 1}, {0.5f, 1}, {0, -24}, {1080, 130});
  auto& exit = iconButton(b, bar, "Exit", {30, 5, 120, 120}, art::icon(art::Icon::Back), palette::kPlum);
  auto& name = ui::box(b, "Name", bar, {176, 10, 560, 110});
  ui::rounded(name, palette::kSoftWhite).raycastTarget = false;
  // The text box ends at 28 + 420 = 448, just short of the edit button at 456.
  auto& nameText = ui::label(b, name, "Text", {28, 0, 420, 110}, "", 44, palette::kInk, eng::TextAnchor::MiddleLeft);
  nameText.bold = true;
  auto& edit = iconButton(b, name, "Edit", {456, 12, 86, 86}, art::icon(art::Icon::Pencil), palette::kPink);
  // kShopCoinCounter repeats this pill's icon centre. Across it is 760 + 10 + 42 = 812, which is
  // 268 from the right of 1080; down it is 65 inside the bar plus the bar's offset of 24, so 89.
  // Moving the pill or the bar means changing that constant too.
  auto& coins = coinPill(b, bar, {760, 10, 290, 110});
  // The bar spans the window: back and name keep to the left corner, the coins to the right.
  ui::spanWidth(bar);
  // coinPill returns the label, so the pill itself is its parent. Pinning the label alone would
  // leave the pill behind.
  ui::pin(coins.gameObject().transform().parent()->gameObject(), {1, 0}, {ui::kReferenceWidth, 130});

  screen.btnExit = &exit;
  screen.btnInputName = &edit;
  screen.textName = &nameText;
  screen.textCoin = &coins;
}

eng::GameObject& buildNamePanel(eng::SceneBuilder& b, eng::GameObject& canvas) {
  auto& panel = ui::stretch(b, "InputNamePanel", canvas);
  // Added before the card, so the backdrop covers the screen behind while the card and its
  // controls lie on top of it.
  ui::blocker(b, panel, palette::kBackdrop);
  auto& card = ui::anchored(b, "Card", panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 120}, {880, 600});
  ui::rounded(card, eng::Color::white());
  auto& title = ui::label(b, card, "Title", {40, 450, 800, 110}, "YOUR NAME", 64, palette::kInk);
  title.bold = true;
  // Narrower than the title and centred, so its lines stay clear of the close button above right.
  auto& alert = ui::label(b, card, "Alert", {110, 410, 660, 170}, "Letters, numbers and spaces only, please!", 42,
                          palette::kAlert);
  alert.bold = true;
  // The alert overlaps the title's place, so the two are meant to be shown in turn; it starts
  // hidden and InputName receives both objects.
  alert.gameObject().setActive(false);

  auto& fieldBox = ui::box(b, "Field", card, {70, 260, 740, 140});
  ui::rounded(fieldBox, palette::kSheet);
  auto& field = fieldBox.addComponent<eng::InputField>();
  field.characterLimit = 16;
  // The typed text and the hint share one rectangle, so the hint stands exactly where typing will
  // begin.
  auto& typed = ui::label(b, fieldBox, "Text", {36, 0, 668, 140}, "", 56, palette::kInk, eng::TextAnchor::MiddleLeft);
  auto& hint = ui::label(b, fieldBox, "Placeholder", {36, 0, 668, 140}, "Type a name", 56, palette::kPlaceholder,
                         eng::TextAnchor::MiddleLeft);
  hint.italic = true;
  field.textComponent = &typed;
  field.placeholderComponent = &hint;
  field.placeholder = "Type a name";

  auto& save = ui::button(b, "Save", card, {240, 60, 400, 140}, "SAVE", palette::kPink, 64);
  auto& close = iconButton(b, card, "Close", {780, 500, 80, 80}, art::icon(art::Icon::Close), palette::kPlum);

  auto& input = panel.addComponent<InputName>();
  input.btnExit = &close;
  input.btnSaveName = &save;
  input.inputName = &field;
  input.text_Title = &title.gameObject();
  input.text_Alert = &alert.gameObject();
  // Fills in the stored name once the text component and the 16-character limit are set, so the
  // field already has somewhere to show it.
  field.setText(PlayerData::Name());
  panel.setActive(false);
  return panel;
}

void buildSkinPage(eng::SceneBuilder& b, eng::GameObject& page, InGameShopPopup& popup, SkinController& tiers) {
  // The tabs sit 12 above the two rows: 594 + 12 = 606, and their top at 690 is the page height
  // used by buildPopup.
  auto& tabs = ui::box(b, "TierTabs", page, {60, kTwoRows + 12, 960, 84});
  eng::Button* buttons[3];
  eng::Transform* views[3];
  const char* names[] = {"Basic", "Star", "Premium"};
  const char* texts[] = {"BASIC", "STAR", "PREMIUM"};
  // All the arrays here run in the same order, basic, star, premium. The loop and the assignments
  // after it rely on that, so a change of order must be made in each of them.
  ItemUITemplate* templates[] = {&popup.skinItemUIBasic, &popup.skinItemUIStar, &popup.skinItemUIPremium};
  const char* cellNames[] = {"SkinCellBasic", "SkinCellStar", "SkinCellPremium"};
  auto& stack = ui::box(b, "Tiers", page, {30, 0, 1020, kTwoRows});
  for (int i = 0; i < 3; ++i) {
    // Steps of 330 put the tabs at 0, 330 and 660; the last ends at 960, the width of their box.
    // Only the first starts with the lit face.
    buttons[i] = &tab(b, tabs, names[i], {float(i) * 330.f, 0, 300, 84}, texts[i], 40, i == 0);
    // The three views lie on the same spot, one per tier, and the loop leaves them all active.
    // SkinController gets them as svBasic, svStar and svPremium.
    ScrollPage view = scrollGrid(b, stack, std::string(names[i]) + "View", {0, 0, 1020, kTwoRows});
    views[i] = &view.view->transform();
    templates[i]->prefab = cellTemplate<SkinItemUI>(cellNames[i]);
    templates[i]->parent = &view.content->transform();
  }
  tiers.btnBasic = buttons[0];
  tiers.btnStar = buttons[1];
  tiers.btnPremium = buttons[2];
  tiers.imgBtnBasic = buttons[0]->gameObject().getComponent<eng::Image>();
  tiers.imgBtnStar = buttons[1]->gameObject().getComponent<eng::Image>();
  tiers.imgBtnPremium = buttons[2]->gameObject().getComponent<eng::Image>();
  tiers.svBasic = views[0];
  tiers.svStar = views[1];
  tiers.svPremium = views[2];
  tiers.sprtBtnBasicOn = tiers.sprtBtnStarOn = tiers.sprtBtnPremiumOn = art::tabFace(true);
  tiers.sprtBtnBasicOff = tiers.sprtBtnStarOff = tiers.sprtBtnPremiumOff = art::tabFace(false);
  tiers.inGameShopPopup = &popup;
  // The popup holds one skin scroll view, and it starts with the basic tier's, matching the tab
  // that is lit. contentSkin is the box around all three tiers, not one grid.
  popup.scvSkin = tiers.svBasic->gameObject().getComponent<eng::ScrollRect>();
  popup.contentSkin = &stack.transform();
}

// Hands the skin controller back through tiersOut, because it is created in here while the drag
// component it needs is known only to the caller.
void buildPopup(eng::SceneBuilder& b, eng::GameObject& canvas, InGameShopPopup& popup, SkinController*& tiersOut) {
  auto& content = ui::anchored(b, "Content", canvas, {0.5f, 0}, {0.5f, 0}, {0, 0}, {1080, 1060});
  // Begins 80 below the content and ends level with its top, 1060, so the rounded bottom corners
  // fall outside the content box.
  ui::rounded(ui::box(b, "Panel", content, {0, -80, 1080, 1140}), palette::kPanel);
  popup.content = &content;

  // Tabs sit by position, not in a layout group: opening a page brings its tab to the front.
  popup.btnSkin = &tab(b, content, "SkinTab", {30, 930, 324, 100}, "SKINS", 46, true);
  popup.btnHat = &tab(b, content, "HatTab", {378, 930, 324, 100}, "EFFECTS", 46, false);
  popup.btnEmoji = &tab(b, content, "EmojiTab", {726, 930, 324, 100}, "EMOJIS", 46, false);
  popup.sprtBtnOnSkin = popup.sprtBtnOnEffect = popup.sprtBtnOnFinisher = art::tabFace(true);
  popup.sprtBtnOffSkin = popup.sprtBtnOffEffect = popup.sprtBtnOffFinisher = art::tabFace(false);

  // The skin page's tier tabs over two whole rows of cells; the buttons below.
  constexpr float kPageHeight = kTwoRows + 12 + 84;
  // With a height of 690 the pages run from 220 to 910, between the buttons, which end at 200, and
  // the tabs, which start at 930.
  auto& pages = ui::box(b, "Pages", content, {0, 910 - kPageHeight, 1080, kPageHeight});
  // Equal to the slide's width, so a slide shifted by this much lies fully beside its page.
  popup.offsetXInTapBtn = 1080;
  // Each page has two layers: a parent that stays in place and is switched on or off, and a slide
  // inside it that can be moved without disturbing the parent.
  auto page = [&](const char* name) -> std::pair<eng::GameObject*, eng::GameObject*> {
    auto& parent = ui::stretch(b, name, pages);
    auto& slide = ui::box(b, "Slide", parent, {0, 0, 1080, kPageHeight});
    return {&parent, &slide};
  };

  auto [skinParent, skinSlide] = page("SkinPage");
  // On the popup, not the skin page: the premium tier's lock holds while the other tabs are open.
  auto& tiers = popup.gameObject().addComponent<SkinController>();
  buildSkinPage(b, *skinSlide, popup, tiers);
  tiersOut = &tiers;
  popup.skinParent = skinParent;
  popup.rectSkin = &rectOf(*skinSlide);
  popup.skinController = &tiers;

  auto [hatParent, hatSlide] = page("HatPage");
  ScrollPage hatView = scrollGrid(b, *hatSlide, "HatView", {30, 0, 1020, kPageHeight});
  popup.hatParent = hatParent;
  popup.rectHat = &rectOf(*hatSlide);
  popup.scvHat = hatView.view->getComponent<eng::ScrollRect>();
  popup.contentHat = &hatView.content->transform();
  popup.hatItemUI.prefab = cellTemplate<HatItemUI>("HatCell");
  popup.hatItemUI.parent = &hatView.content->transform();
  // The hat and emoji pages start off, in line with their unlit tabs; the skin page stays on.
  hatParent->setActive(false);

  auto [emojiParent, emojiSlide] = page("EmojiPage");
  ScrollPage emojiView = scrollGrid(b, *emojiSlide, "EmojiView", {30, 0, 1020, kPageHeight});
  popup.emojiParent = emojiParent;
  popup.rectEmoji = &rectOf(*emojiSlide);
  popup.scvEmoji = emojiView.view->getComponent<eng::ScrollRect>();
  popup.contentEmoji = &emojiView.content->transform();
  popup.emojiItemUI.prefab = cellTemplate<EmojiItemUI>("EmojiCell");
  popup.emojiItemUI.parent = &emojiView.content->transform();
  emojiParent->setActive(false);

  // The coin buy button lies over its lock, so it can be tapped whenever it is shown.
  auto& lock = ui::box(b, "LockBtnBuy", content, {30, 30, 500, 170});
  ui::rounded(lock, palette::kLocked);
  ui::iconIn(b, lock, "Lock", {34, 43, 84, 84}, art::icon(art::Icon::Lock), palette::kFaintWhite);
  ui::label(b, lock, "Label", {120, 0, 360, 170}, "OPEN RANDOM", 44, palette::kFaintWhite).bold = true;
  lock.setActive(false);
  popup.lockBtnBuy = &lock;

  auto& buy = ui::box(b, "BtnBuyMe", content, {30, 30, 500, 170});
  ui::rounded(buy, palette::kPink);
  popup.btnBuyMe = &buy.addComponent<eng::Button>();
  ui::label(b, buy, "Label", {0, 88, 500, 70}, "OPEN RANDOM", 44).bold = true;
  ui::iconIn(b, buy, "Coin", {150, 18, 70, 70}, art::coin());
  auto& price =
      ui::label(b, buy, "Price", {230, 14, 200, 78}, "100", 58, eng::Color::white(), eng::TextAnchor::MiddleLeft);
  price.bold = true;
  popup.textCurrent = &price;

  auto& ads = ui::box(b, "BtnBuyMeADS", content, {550, 30, 240, 170});
  ui::rounded(ads, palette::kPurple);
  popup.btnBuyMeADS = &ads.addComponent<eng::Button>();
  ui::iconIn(b, ads, "Video", {80, 80, 80, 80}, art::icon(art::Icon::Video));
  ui::label(b, ads, "Label", {0, 14, 240, 70}, "RANDOM", 40).bold = true;

  // Coins for a video: the one offer that always gives something, since every item is owned
  // from the start, so it is the button that calls out, pulsing about its middle.
  auto& getAds = ui::centredBox(b, "BtnGetAds", content, {810, 30, 240, 170});
  ui::rounded(getAds, palette::kGold);
  addUIEffectPulse(getAds);
  popup.btnGetAds = &getAds.addComponent<eng::Button>();
  ui::iconIn(b, getAds, "Video", {24, 94, 60, 60}, art::icon(art::Icon::Video), palette::kInk);
  ui::iconIn(b, getAds, "Coin", {98, 88, 72, 72}, art::coin());
  ui::label(b, getAds, "Plus", {10, 14, 70, 76}, "+", 58, palette::kInk).bold = true;
  auto& bonus = ui::label(b, getAds, "Bonus", {70, 14, 160, 76}, "25", 58, palette::kInk, eng::TextAnchor::MiddleLeft);
  bonus.bold = true;
  popup.textCurrencyBonus = &bonus;
  // The coins burst from the button's coin.
  popup.posCurrencyStart = &rectOf(ui::centredBox(b, "CoinStart", getAds, {98, 88, 72, 72}));

  // The popup is the whole lower screen here; closing it would strand the player, so its close
  // button stays hidden and the way out is the top bar's back button.
  auto& close = iconButton(b, content, "Close", {980, 1040, 80, 80}, art::icon(art::Icon::Close), palette::kPlum);
  close.gameObject().setActive(false);
  popup.btnClose = &close;
}

}  // namespace

// Testing the shop alone is enough, as shopContent sets the shop and the names together or
// neither.
void buildMainShop(eng::SceneBuilder& b) {
  const ShopContent& content = shopContent();
  if (!content.shop) return buildLoadError(b, kMainShopSceneName, content.error);
  buildMainShopFrom(b, content.shop, content.names);
}

void buildMainShopFrom(eng::SceneBuilder& b, std::shared_ptr<DataShopSkinScriptable> shop,
                       std::shared_ptr<DataMapScriptable> names) {
  // Checked again because a caller may pass a catalogue that did not come through shopContent. The
  // pointer itself must not be null, since it is dereferenced here.
  eng::LoadReport report = checkShopCatalogue(*shop);
  if (!report.ok()) return buildLoadError(b, kMainShopSceneName, report.text());
  // Runs at most once: the first skin stands for the whole catalogue. If it has no icon, the icons
  // of all three lists are drawn; if it has one, the others are taken to have theirs.
  for (SkinItem& skin : shop->skinItems) {
    if (!skin.preview) drawItemIcons(*shop);
    break;
  }
  // The catalogue is shared with the data manager and still used below, so it is copied; the names
  // are not needed again and are moved.
  addScreenManagers(b, shop, std::move(names));

  auto& canvas = ui::canvas(b, "ShopUi", nullptr, 0);
  auto& screen = canvas.addComponent<ShopUiManager>();

  // Drags anywhere over the preview turn the model.
  auto& dragArea = ui::box(b, "DragArea", canvas, {0, 1060, 1080, 700});
  // An invisible image gives the area a graphic that can receive the drags.
  ui::image(dragArea, eng::Color::clear());
  auto& drag = dragArea.addComponent<DragRotate>();
  drag.rotateSpeed = 1;
  // The area spans the window and the hint keeps to its right edge, away from the model in the
  // middle however wide the window is.
  ui::spanWidth(dragArea);
  auto& hint = ui::box(b, "Hint", dragArea, {758, 24, 292, 64});
  ui::pin(hint, {1, 0}, {ui::kReferenceWidth, 700});
  ui::rounded(hint, palette::kHintPill).raycastTarget = false;
  ui::label(b, hint, "Text", {0, 0, 292, 64}, "DRAG TO TURN", 30, palette::kFaintWhite).bold = true;

  // This object carries only components. The visible part is built under the canvas and reached
  // through popup.content, so hiding the content leaves the popup's own object active.
  auto& popupObject = b.create("InGameShopPopup", &canvas.transform(), true);
  auto& popup = popupObject.addComponent<InGameShopPopup>();
  auto& effects = b.create("EffectController").addComponent<EffectController>();
  auto& finisher = b.create("FinisherController").addComponent<FinisherController>();
  popup.effectController = &effects;
  popup.finisherController = &finisher;
  // Stays null until buildPopup sets it, so the drag component can be attached only after that
  // call.
  SkinController* tiers = nullptr;
  buildPopup(b, canvas, popup, tiers);
  tiers->dragRotate = &drag;
  // Fills the lists of models, effects and animators that the components created above work with.
  buildPreviews(b, *shop, drag, effects, finisher);

  buildTopBar(b, canvas, screen);
  screen.inGameShopPopup = &popup;
  // Built after the popup and the top bar, so its backdrop covers both when it opens.
  screen.inputNamePanel = &buildNamePanel(b, canvas);
  // Over everything: the coins for an ad fly from their button to the top bar's coin counter.
  levelend::buildCurrencyFlyIn(b, canvas.transform(), kShopCoinCounter);
  // Captures nothing and looks up the effect at the moment of the call, so the popup holds no
  // reference to it.
  popup.countCoins = [](eng::Ref<eng::RectTransform> start, int amount) {
    CurrencyEffUI::Instance()->CountCoins(start.checked(), amount);
  };
}

}  // namespace scenes
