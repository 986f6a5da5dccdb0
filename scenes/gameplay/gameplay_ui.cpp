#include "scenes/gameplay/gameplay_ui.hpp"

#include <string>

#include "catwalk/picker/combine_ui_controller.hpp"
#include "catwalk/picker/option_controller.hpp"
#include "catwalk/ui/concept_ui_controller.hpp"
#include "catwalk/ui/set_tutorial.hpp"
#include "catwalk/ui/time_count_down_start_game.hpp"
#include "catwalk/ui/ui_manager.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/text.hpp"
#include "scenes/gameplay/gameplay_art.hpp"
#include "scenes/gameplay/ui_build.hpp"

namespace scenes {

namespace {

namespace ga = gameplay_art;

eng::Image& image(eng::GameObject& o, eng::Color color, eng::SpriteRef sprite = nullptr) {
  auto& i = o.addComponent<eng::Image>();
  i.color = color;
  i.sprite = std::move(sprite);
  return i;
}

eng::Text& text(eng::GameObject& o, std::string value, int size, eng::Color color = eng::Color::white(),
                eng::TextAnchor anchor = eng::TextAnchor::MiddleCenter) {
  auto& t = o.addComponent<eng::Text>();
  t.text = std::move(value);
  t.fontSize = size;
  t.color = color;
  t.alignment = anchor;
  t.raycastTarget = false;
  return t;
}

template <class C, class M>
void bind(eng::Button& button, C& target, M method) {
  button.onClick.add([ref = eng::Ref<C>(&target), method] { (ref.checked().*method)(); });
}

eng::GameObject& resultScreen(eng::SceneBuilder& b, eng::GameObject& canvas, const char* name, const char* title,
                              eng::Color tint) {
  auto& screen = ui::fill(b, name, canvas);
  image(screen, {0.05f, 0.03f, 0.1f, 0.6f});
  auto& card = ui::box(b, "Card", screen, {140, 760, 800, 420});
  image(card, tint);
  text(ui::box(b, "Title", card, {0, 150, 800, 200}), title, 88).bold = true;
  screen.setActive(false);
  return screen;
}

void buildPicker(eng::SceneBuilder& b, eng::GameObject& canvas, UiManager& manager, SetTutorial& pointer) {
  auto& panel = ui::box(b, "CombiSelector", canvas, {0, 0, 1080, 640});
  auto& picker = panel.addComponent<CombineUiController>();
  image(panel, {0.12f, 0.07f, 0.2f, 0.88f});

  auto& track = ui::box(b, "TimerTrack", panel, {90, 572, 900, 34});
  image(track, {0.3f, 0.22f, 0.38f, 1});
  auto& fill = image(ui::box(b, "TimerFill", panel, {90, 572, 900, 34}), {1, 0.45f, 0.7f, 1}, ga::white());
  fill.type = eng::ImageType::Filled;
  fill.fillMethod = eng::FillMethod::Horizontal;
  fill.fillOrigin = 0;
  fill.raycastTarget = false;
  picker.fillTimeSprite = &fill;

  eng::Ref<eng::Image>* pictures[] = {&picker.fOptionAvatar, &picker.sOptionAvatar, &picker.tOptionAvatar};
  for (int k = 0; k < 3; ++k) {
    const float x = 45.f + 345.f * float(k);
    auto& highlight = ui::box(b, "Suggest" + std::to_string(k), panel, {x - 14, 156, 328, 368});
    auto& glow = image(highlight, {1, 0.85f, 0.25f, 0.95f});
    glow.raycastTarget = false;
    highlight.setActive(false);
    picker.imgSuggesCollection.emplace_back(&glow);

    auto& option = ui::box(b, "Option" + std::to_string(k), panel, {x, 170, 300, 340});
    image(option, {0.97f, 0.94f, 1, 1});
    auto& button = option.addComponent<eng::Button>();
    auto& controller = option.addComponent<OptionController>();
    controller.index = k;
    bind(button, controller, &OptionController::optionSelected);
    auto& picture = image(ui::box(b, "Picture", option, {10, 30, 280, 280}), eng::Color::white());
    picture.preserveAspect = true;
    picture.raycastTarget = false;
    *pictures[k] = &picture;
    pointer.item.emplace_back(&option);

    auto& apply = ui::box(b, "Apply" + std::to_string(k), panel, {x + 20, 40, 260, 110});
    image(apply, {0.98f, 0.36f, 0.6f, 1});
    auto& applyButton = apply.addComponent<eng::Button>();
    text(ui::box(b, "Label", apply, {0, 0, 260, 110}), "APPLY", 54).bold = true;
    apply.setActive(false);
    picker.btnApplys.emplace_back(&applyButton);
  }
  panel.setActive(false);
  manager.combiSelectorUi = &panel;
}

}  // namespace

eng::GameObject& buildGamePlayUi(eng::SceneBuilder& b) {
  auto& canvas = b.create("GamePlayUi", nullptr, true);
  canvas.addComponent<eng::Canvas>();
  canvas.addComponent<eng::CanvasScaler>().matchWidthOrHeight = 0.5f;
  auto& manager = canvas.addComponent<UiManager>();

  // Main menu: a tap anywhere plays, and the countdown plays by itself.
  auto& menu = ui::fill(b, "MainMenu", canvas);
  auto& tapArea = ui::fill(b, "TapArea", menu);
  image(tapArea, {0, 0, 0, 0});
  bind(tapArea.addComponent<eng::Button>(), manager, &UiManager::startToPlay);
  auto& title = ui::box(b, "Title", menu, {0, 1460, 1080, 220});
  text(title, "<b>RUNWAY RIVALS</b>", 110, {1, 0.86f, 0.95f, 1});
  auto& tap = ui::box(b, "TapToPlay", menu, {190, 300, 700, 150});
  image(tap, {0.98f, 0.36f, 0.6f, 0.92f}).raycastTarget = false;
  text(ui::box(b, "Label", tap, {0, 0, 700, 150}), "TAP TO PLAY", 72).bold = true;
  tap.addComponent<TimeCountDownStartGame>();
  manager.mainMenuUi = &menu;
  manager.tapToPlay = &tap;

  auto& offer = ui::box(b, "Tutorial", canvas, {140, 700, 800, 500});
  image(offer, {0.2f, 0.12f, 0.3f, 0.95f});
  text(ui::box(b, "Title", offer, {0, 300, 800, 160}), "Need styling tips?", 60);
  offer.setActive(false);
  manager.tutorial = &offer;

  auto& banner = ui::box(b, "ConceptBanner", canvas, {90, 1620, 900, 200});
  image(banner, {0.1f, 0.06f, 0.16f, 0.82f});
  text(ui::box(b, "Caption", banner, {0, 130, 900, 60}), "TODAY'S THEME", 36, {0.9f, 0.85f, 1, 1});
  auto& conceptBox = ui::box(b, "Concept", banner, {0, 10, 900, 130});
  auto& conceptText = text(conceptBox, "", 84);
  conceptText.bold = true;
  conceptBox.addComponent<ConceptUiController>().conceptName = &conceptText;
  banner.setActive(false);
  manager.conceptLevelUi = &banner;

  auto& tips = ui::box(b, "AvatarTutorial", canvas, {40, 1500, 330, 90});
  image(tips, {1, 0.85f, 0.25f, 0.9f});
  text(ui::box(b, "Label", tips, {0, 0, 330, 90}), "STYLE TIPS ON", 36, {0.2f, 0.1f, 0.3f, 1});
  auto& hand = ui::box(b, "Pointer", tips, {130, -900, 90, 90});
  image(hand, {1, 1, 1, 0.9f}, ga::star()).raycastTarget = false;
  auto& pointer = hand.addComponent<SetTutorial>();
  tips.setActive(false);
  manager.avatarTutorial = &tips;
  manager.setTutorial = &pointer;

  buildPicker(b, canvas, manager, pointer);

  auto& coins = ui::box(b, "Coins", canvas, {760, 1830, 300, 70});
  image(ui::box(b, "Icon", coins, {0, 0, 70, 70}), eng::Color::white(), ga::coin()).raycastTarget = false;
  manager.textCurrency = &text(ui::box(b, "Amount", coins, {80, 0, 220, 70}), "", 48, eng::Color::white(),
                               eng::TextAnchor::MiddleLeft);

  manager.completedLevelUi = &resultScreen(b, canvas, "LevelComplete", "LEVEL COMPLETE!", {0.95f, 0.4f, 0.65f, 1});
  manager.looseLevelUi = &resultScreen(b, canvas, "LevelFailed", "LEVEL FAILED", {0.35f, 0.3f, 0.5f, 1});
  return canvas;
}

}  // namespace scenes
