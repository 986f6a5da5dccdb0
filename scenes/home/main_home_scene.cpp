/*
 * Builds a plain title screen on one canvas, with decoration, a level label and a Play button. The
 * label is created empty and gets its text when its component starts, which is also when the game
 * music gives way to the home music. Play reverses this: it pauses the home music and then asks
 * the level loader for the game.
 */
#include "scenes/home/main_home_scene.hpp"

#include <string>

#include "core/player_data.hpp"
#include "engine/engine.hpp"
#include "engine/ui/canvas.hpp"
#include "home/audio/audio_manager.hpp"
#include "home/loading/level_loader.hpp"
#include "scenes/common/ui_kit.hpp"
#include "scenes/gameplay/gameplay_art.hpp"

namespace scenes {

namespace {

// Shows the level the Play button leads to, and keeps the home music on while the screen is up.
class HomeLevelLabel : public eng::Component {
public:
  eng::Ref<eng::Text> label;
  // Needs label to be set beforehand; buildMainHome does that right after adding the component.
  void start() override {
    label->text = "LEVEL " + std::to_string(PlayerData::LevelShow());
    AudioManager::Instance()->Pause("GamePlay");
    AudioManager::Instance()->PlayMusic("Home");
  }
};

}  // namespace

void buildMainHome(eng::SceneBuilder& b) {
  auto& canvas = ui::canvas(b, "HomeUi", nullptr, 0);
  ui::image(ui::fill(b, "Background", canvas), {0.2f, 0.1f, 0.3f, 1}).raycastTarget = false;
  ui::rounded(ui::anchored(b, "Stage", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 60}, {860, 520}), {0.55f, 0.3f, 0.55f, 0.3f})
      .raycastTarget = false;
  for (int i = 0; i < 3; ++i) {
    // The stars stand at x = -260, 0 and 260. The middle one is raised to 160 and is 240 wide, its
    // neighbours sit at 40 and are 170 wide.
    auto& star = ui::anchored(b, "Star" + std::to_string(i), canvas, {0.5f, 0.5f}, {0.5f, 0.5f},
                              {-260.f + 260.f * float(i), i == 1 ? 160.f : 40.f}, {i == 1 ? 240.f : 170.f, i == 1 ? 240.f : 170.f});
    auto& picture = ui::image(star, eng::Color::white(), gameplay_art::star());
    picture.preserveAspect = true;
    picture.raycastTarget = false;
  }

  auto& title = ui::anchored(b, "Title", canvas, {0.5f, 1}, {0.5f, 1}, {0, -260}, {1000, 300});
  ui::text(title, "<b>RUNWAY\nRIVALS</b>", 130, {1, 0.86f, 0.95f, 1});
  auto& tagline = ui::anchored(b, "Tagline", canvas, {0.5f, 1}, {0.5f, 1}, {0, -580}, {1000, 90});
  ui::text(tagline, "Dress to win on the catwalk", 50, {0.92f, 0.85f, 1, 1});

  auto& level = ui::anchored(b, "Level", canvas, {0.5f, 0}, {0.5f, 0}, {0, 560}, {700, 100});
  auto& levelLabel = level.addComponent<HomeLevelLabel>();
  levelLabel.label = &ui::text(level, "", 60, {1, 0.9f, 0.6f, 1});
  levelLabel.label->bold = true;

  auto& playArea = ui::anchored(b, "PlayArea", canvas, {0.5f, 0}, {0.5f, 0}, {0, 330}, {640, 190});
  auto& play = ui::button(b, "Play", playArea, {0, 0, 640, 190}, "PLAY", {0.96f, 0.33f, 0.6f, 1}, 96);
  // Captures nothing: both managers are looked up at the moment of the tap, so they need not exist
  // while the scene is being built.
  play.onClick.add([] {
    AudioManager::Instance()->Pause("Home");
    LevelLoader::Instance()->LoadGame(false);
  });
}

}  // namespace scenes
