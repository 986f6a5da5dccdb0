/*
 * Builds the gameplay UI under one canvas. Each part has its own builder, which creates the
 * objects and writes pointers to them into the shared UiManager. The order of the calls in
 * buildGamePlayUi is the drawing order, so moving a call changes what covers what and which part
 * gets a tap. The prompt, offer, banner, picker and style tips are built complete and then set
 * inactive, so they stay hidden until something activates them. The level-end panels are wired to
 * the manager last, when both exist.
 */
#include "scenes/gameplay/gameplay_ui.hpp"

#include <string>
#include <vector>

#include "catwalk/picker/combine_ui_controller.hpp"
#include "catwalk/picker/option_controller.hpp"
#include "catwalk/ui/concept_controller.hpp"
#include "catwalk/ui/concept_ui_controller.hpp"
#include "catwalk/ui/move_text_controller.hpp"
#include "catwalk/ui/set_tutorial.hpp"
#include "catwalk/ui/time_count_down_start_game.hpp"
#include "catwalk/ui/tutorial_controller.hpp"
#include "catwalk/ui/ui_manager.hpp"
#include "core/palette.hpp"
#include "core/player_data.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_kit.hpp"
#include "levelend/level_end_screens.hpp"
#include "scenes/common/ui_effect_presets.hpp"
#include "scenes/gameplay/gameplay_art.hpp"

namespace scenes {

namespace ui = eng::uikit;

namespace {

namespace ga = gameplay_art;
using ui::anchored;
using ui::box;
using ui::image;
using ui::rounded;
using ui::text;

// "LEVEL 3" on the main menu: the level about to be played.
class LevelShowLabel : public eng::Component {
public:
  // Must be set before start runs, which uses it without a null check; buildMainMenu does so right
  // after adding the component.
  eng::Ref<eng::Text> label;
  void start() override { label->text = "LEVEL " + std::to_string(PlayerData::LevelShow()); }
};

void buildMainMenu(eng::SceneBuilder& b, eng::GameObject& canvas, UiManager& manager) {
  // A tap anywhere plays; the prompt's countdown plays by itself.
  auto& menu = ui::stretch(b, "MainMenu", canvas);
  // The first child of the menu, so the title, level and prompts lie over it. Its image is fully
  // clear: it takes taps without being seen.
  auto& tapArea = ui::stretch(b, "TapArea", menu);
  image(tapArea, eng::Color::clear());
  ui::bind(tapArea.addComponent<eng::Button>(), manager, &UiManager::startToPlay);

  // A soft backing keeps the title readable over any stage.
  auto& title = anchored(b, "Title", menu, {0.5f, 1}, {0.5f, 1}, {0, -150}, {1000, 170});
  // The backing ignores taps, so that one landing on it can reach the tap area behind.
  rounded(title, palette::kNightVeil).raycastTarget = false;
  text(ui::stretch(b, "Label", title), "<b>RUNWAY RIVALS</b>", 104, palette::kLevelTitle);
  auto& level = anchored(b, "Level", menu, {0.5f, 1}, {0.5f, 1}, {0, -330}, {420, 96});
  rounded(level, palette::kNightPill).raycastTarget = false;
  auto& levelLabel = level.addComponent<LevelShowLabel>();
  // Left empty here; LevelShowLabel writes the level number when it starts.
  levelLabel.label = &text(ui::stretch(b, "Label", level), "", 56, palette::kBadgeGold);
  levelLabel.label->bold = true;

  // Seen when the prompt is not up (after No thanks on the offer); the prompt covers it otherwise.
  auto& tapHint = anchored(b, "TapHint", menu, {0.5f, 0}, {0.5f, 0.5f}, {0, 420}, {720, 100});
  text(tapHint, "<b>TAP ANYWHERE TO START</b>", 44, palette::kBlushWhite);

  // Shown by the scene start when the player has not lost too often; it counts down by itself.
  auto& tap = anchored(b, "TapToPlay", menu, {0.5f, 0}, {0.5f, 0.5f}, {0, 420}, {760, 170});
  // Has the hint's anchor, pivot and offset, so its 760 x 170 box reaches 20 units past the 720 x
  // 100 hint on each side and 35 above and below.
  rounded(tap, palette::kPink).raycastTarget = false;
  text(ui::stretch(b, "Label", tap), "<b>TAP TO PLAY</b>", 80);
  auto& hint = anchored(b, "Hint", tap, {0.5f, 0}, {0.5f, 1}, {0, -24}, {900, 70});
  // Anchored to the prompt's bottom edge by its own top edge, so it hangs 24 units below and is
  // hidden along with the prompt.
  text(hint, "or wait, the show starts by itself", 40, palette::kBlushWhite);
  tap.addComponent<TimeCountDownStartGame>();
  addUIEffectPopIn(tap);
  tap.setActive(false);

  manager.mainMenuUi = &menu;
  manager.tapToPlay = &tap;
}

// Builds the styling-tips offer as a full-screen layer with a card in the middle. The card's boxes
// are measured from its lower-left corner, so they read from the bottom up: No thanks at 40, the
// button at 170, body 330, hint 500, star 700, and the title from 900 to 1040 of the 1080 height.
void buildSuggestionOffer(eng::SceneBuilder& b, eng::GameObject& canvas, UiManager& manager) {
  auto& offer = ui::stretch(b, "Tutorial", canvas);
  ui::blocker(b, offer, palette::kBackdropLight);
  auto& card = anchored(b, "Card", offer, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {920, 1080});
  rounded(card, palette::kCream);
  text(box(b, "Title", card, {40, 900, 840, 140}), "<b>Need styling tips?</b>", 72, palette::kNightInk);
  auto& star = image(box(b, "Star", card, {370, 700, 180, 180}), eng::Color::white(), ga::star());
  star.preserveAspect = true;
  star.raycastTarget = false;
  auto& hint = text(box(b, "Hint", card, {70, 500, 780, 180}), "", 50, palette::kPink);
  hint.italic = true;
  auto& typing = hint.gameObject().addComponent<MoveTextController>();
  typing._text = &hint;
  auto& body = text(box(b, "Body", card, {70, 330, 780, 160}),
                    "Watch a video and the best pick of every platform is marked for you.", 42, palette::kNightInk);
  body.richText = false;

  auto& controller = offer.addComponent<TutorialController>();
  controller.btnUseCollection =
      &ui::button(b, "UseCollection", card, {130, 170, 660, 140}, "SHOW ME  \xE2\x96\xB6", palette::kPink, 60);
  auto& noThanks = box(b, "NoThanks", card, {260, 40, 400, 100});
  // Clear image: the tap area is the full 400 x 100 box although just the label shows.
  image(noThanks, eng::Color::clear());
  text(ui::stretch(b, "Label", noThanks), "No thanks", 46, palette::kNote);
  controller.btnNoThank = &noThanks.addComponent<eng::Button>();
  offer.setActive(false);
  manager.tutorial = &offer;
}

void buildConceptBanner(eng::SceneBuilder& b, eng::GameObject& canvas, UiManager& manager) {
  // Authored below the top edge; the drop-in starts it at anchored (0, 0), just above the screen.
  auto& banner = anchored(b, "ConceptBanner", canvas, {0.5f, 1}, {0.5f, 0}, {0, -400}, {880, 230});
  // With the anchor on the screen's top edge and the pivot on the banner's bottom edge, an offset
  // of -400 puts the 230-high banner between 170 and 400 units below the top. At offset 0 all of
  // it is above the screen.
  rounded(banner, palette::kBannerWhite).raycastTarget = false;
  text(box(b, "Caption", banner, {0, 150, 880, 60}), "TODAY'S THEME", 38, palette::kNote).bold = true;
  auto& conceptBox = box(b, "Concept", banner, {20, 20, 840, 130});
  auto& conceptText = text(conceptBox, "", 80);
  conceptText.bold = true;
  conceptBox.addComponent<ConceptUiController>().conceptName = &conceptText;
  banner.addComponent<ConceptController>();
  banner.setActive(false);
  manager.conceptLevelUi = &banner;
}

// The suggestion-mode badge and the pointer that moves to the marked option.
SetTutorial& buildSuggestionDecoration(eng::SceneBuilder& b, eng::GameObject& canvas, UiManager& manager) {
  // Parent of both the badge and the pointer, so switching this one object shows or hides them
  // together.
  auto& tips = ui::stretch(b, "AvatarTutorial", canvas);
  // In the top-left corner, across from the coin counter: lower down it covers the rival's name.
  auto& badge = anchored(b, "Badge", tips, {0, 1}, {0, 1}, {30, -40}, {360, 96});
  rounded(badge, palette::kBadgeGold).raycastTarget = false;
  text(ui::stretch(b, "Label", badge), "<b>STYLE TIPS ON</b>", 40, palette::kNightInk);
  auto& hand = anchored(b, "Pointer", tips, {0.5f, 0}, {0.5f, 0.5f}, {0, 900}, {130, 130});
  image(hand, eng::Color::white(), ga::star()).raycastTarget = false;
  auto& pointer = hand.addComponent<SetTutorial>();
  tips.setActive(false);
  manager.avatarTutorial = &tips;
  manager.setTutorial = &pointer;
  // Returned so the caller can give it the picker's spots, which this builder does not know.
  return pointer;
}

// Carries the spots out of buildPicker, because the pointer that uses them is built later.
struct PickerParts {
  std::vector<eng::Ref<eng::GameObject>> pointerSpots;  // option order
};

PickerParts buildPicker(eng::SceneBuilder& b, eng::GameObject& canvas, UiManager& manager) {
  PickerParts parts;
  auto& panel = anchored(b, "CombiSelector", canvas, {0.5f, 0}, {0.5f, 0}, {0, 0}, {1080, 740});
  auto& picker = panel.addComponent<CombineUiController>();
  // Spans -60 to 740: flush with the panel's top, while its lower corners fall below the screen
  // edge.
  rounded(box(b, "Backdrop", panel, {0, -60, 1080, 800}), palette::kNightPanel);

  auto& track = box(b, "TimerTrack", panel, {60, 660, 960, 44});
  rounded(track, palette::kTimerTrack).raycastTarget = false;
  // Inset 6 units from the track on each side: 960 - 12 = 948 wide, 44 - 12 = 32 high.
  auto& fill = image(box(b, "TimerFill", panel, {66, 666, 948, 32}), palette::kPink, ui::whiteSprite());
  fill.type = eng::ImageType::Filled;
  fill.fillMethod = eng::FillMethod::Horizontal;
  fill.fillOrigin = 0;
  fill.raycastTarget = false;
  picker.fillTimeSprite = &fill;

  // The picker has three separate picture fields; this array lets the loop reach them by index.
  eng::Ref<eng::Image>* pictures[] = {&picker.fOptionAvatar, &picker.sOptionAvatar, &picker.tOptionAvatar};
  for (int k = 0; k < 3; ++k) {
    // Gives 30, 380 and 730. Options are 320 wide, so the gaps are 30 and the last ends at 1050,
    // 30 short of the panel's edge.
    const float x = 30.f + 350.f * float(k);
    // Reaches 14 units past the option on each side (320 + 28 = 348, 400 + 28 = 428). Created
    // before the option, it lies behind and shows as a border.
    auto& highlight = box(b, "Suggest" + std::to_string(k), panel, {x - 14, 206, 348, 428});
    auto& glow = rounded(highlight, palette::kBadgeGold);
    glow.raycastTarget = false;
    highlight.setActive(false);
    picker.imgSuggesCollection.emplace_back(&glow);

    auto& option = box(b, "Option" + std::to_string(k), panel, {x, 220, 320, 400});
    rounded(option, palette::kCream);
    auto& button = option.addComponent<eng::Button>();
    auto& controller = option.addComponent<OptionController>();
    // The same k orders the highlights, apply buttons and pointer spots, so the lists must be
    // filled in step with this index.
    controller.index = k;
    ui::bind(button, controller, &OptionController::optionSelected);
    auto& picture = image(box(b, "Picture", option, {15, 60, 290, 290}), eng::Color::white());
    picture.preserveAspect = true;
    picture.raycastTarget = false;
    *pictures[k] = &picture;
    // The suggestion pointer rests just below the picture.
    parts.pointerSpots.emplace_back(&ui::centredBox(b, "PointerSpot", option, {130, 0, 60, 60}));

    // 300 wide from x + 10, so centred under the 320-wide option; its top at 50 + 130 = 180 stays
    // clear of the highlight, which starts at 206.
    auto& apply = ui::centredBox(b, "Apply" + std::to_string(k), panel, {x + 10, 50, 300, 130});
    rounded(apply, palette::kPink);
    auto& applyButton = apply.addComponent<eng::Button>();
    text(ui::stretch(b, "Label", apply), "<b>APPLY</b>", 60);
    apply.setActive(false);
    picker.btnApplys.emplace_back(&applyButton);
  }
  panel.setActive(false);
  manager.combiSelectorUi = &panel;
  return parts;
}

void buildCoins(eng::SceneBuilder& b, eng::GameObject& canvas, UiManager& manager) {
  // Anchor and pivot are both the top-right corner, so the negative offsets move it inward,
  // mirroring the tips badge at the top left.
  auto& coins = anchored(b, "Coins", canvas, {1, 1}, {1, 1}, {-30, -40}, {320, 96});
  rounded(coins, palette::kNightPill).raycastTarget = false;
  image(box(b, "Icon", coins, {14, 10, 76, 76}), eng::Color::white(), ga::coin()).raycastTarget = false;
  manager.textCurrency = &text(box(b, "Amount", coins, {100, 0, 200, 96}), "0", 52, eng::Color::white(),
                               eng::TextAnchor::MiddleLeft);
  manager.textCurrency->bold = true;
  // Drawn over the level-end screens, it must not take their taps.
  manager.textCurrency->raycastTarget = false;
}

}  // namespace

eng::GameObject& buildGamePlayUi(eng::SceneBuilder& b) {
  auto& canvas = b.create("GamePlayUi", nullptr, true);
  canvas.addComponent<eng::Canvas>();
  ui::fitReference(canvas.addComponent<eng::CanvasScaler>());
  auto& manager = canvas.addComponent<UiManager>();

  // Back to front: later siblings draw over and take taps before earlier ones.
  buildMainMenu(b, canvas, manager);
  buildConceptBanner(b, canvas, manager);
  // The pointer draws over the picker it points into.
  PickerParts picker = buildPicker(b, canvas, manager);
  SetTutorial& pointer = buildSuggestionDecoration(b, canvas, manager);
  // Keeps option order, so pointer.item[k] is the spot of option k.
  for (auto& spot : picker.pointerSpots) pointer.item.push_back(spot);
  buildSuggestionOffer(b, canvas, manager);
  // The level-end screens, the coin counter over their dim (coins fly into it), then the fly-ins.
  levelend::LevelCompleteScreen complete = levelend::buildLevelCompletePanel(b, canvas.transform());
  // The stars pop in one after another as the screen opens: each waits at nothing for its turn.
  for (std::size_t s = 0; s < complete.stars.size(); ++s) {
    UIEffect& pop = addUIEffectPopIn(*complete.stars[s]);
    // Put in front of the preset's own steps, since a wait added at the end would not delay the
    // pop. Star 0 waits 0.15, star 1 0.30 and star 2 0.45.
    pop.effects.insert(pop.effects.begin(), Effect{eng::Ease::Linear, 0.f, 0.f, 0.15f + 0.15f * float(s)});
  }
  addUIEffectPulse(*complete.claim);
  GameOverPanel& failed = levelend::buildLevelFailedPanel(b, canvas.transform());
  buildCoins(b, canvas, manager);
  levelend::buildCurrencyFlyIn(b, canvas.transform());
  levelend::buildHeartFlyIn(b, canvas.transform());
  // Needs both panels, so it follows their builders.
  levelend::wireLevelEnd(manager, complete, failed);
  return canvas;
}

}  // namespace scenes
