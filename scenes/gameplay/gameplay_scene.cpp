/*
 * Turns gameplay content into a scene. buildGamePlay takes the content from a per-engine cache,
 * trims unused model art, draws the coming level's option pictures and hands over to
 * buildGamePlayFrom. That function checks the content itself, since it can also be called
 * directly, and then creates the data holders, cameras, platforms, spawn points, heart counter and
 * UI, linking components by writing pointers into their fields. Content that fails to load or to
 * pass the check ends in buildLoadError instead.
 */
#include "scenes/gameplay/gameplay_scene.hpp"

#include <string>

#include "catwalk/hearts/heart_controller.hpp"
#include "catwalk/level/game_manager.hpp"
#include "catwalk/level/level_manager.hpp"
#include "catwalk/platforms/platform_manager.hpp"
#include "catwalk/platforms/players_controller.hpp"
#include "catwalk/stage/cam_controller.hpp"
#include "catwalk/stage/effect_manager_controller.hpp"
#include "catwalk/stage/stage_environments.hpp"
#include "catwalk/ui/keep_in_view.hpp"
#include "catwalk/ui/look_at_camera_ui.hpp"
#include "core/coin_manager.hpp"
#include "core/data_manager.hpp"
#include "core/global_config.hpp"
#include "core/palette.hpp"
#include "core/remote_config.hpp"
#include "engine/camera.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_kit.hpp"
#include "home/audio/audio_manager.hpp"
#include "scenes/common/load_error.hpp"
#include "scenes/gameplay/catwalk_templates.hpp"
#include "scenes/gameplay/character_templates.hpp"
#include "scenes/gameplay/gameplay_art.hpp"
#include "scenes/gameplay/gameplay_ui.hpp"

namespace scenes {

namespace ui = eng::uikit;

namespace {

namespace ga = gameplay_art;

// Loaded once per engine: the levels' pictures and the clips live in that engine's assets.
struct ContentCache {
  // Serial of the engine the content was loaded under; a different serial makes buildGamePlay load
  // again.
  std::uint64_t engineSerial = 0;
  std::shared_ptr<GamePlayContent> content;
  // Kept so that a failed load can be reported again without reading the files a second time.
  std::string error;
};
ContentCache& cache() {
  static ContentCache c;
  // The comma expression lets a static initialiser do the registering, so it happens once however
  // often cache is called. The callback drops the content and puts the serial back to 0.
  static const bool once = (eng::registerStaticReset([] { c = {}; }), true);
  (void)once;
  return c;
}

// The live flag sets whether the camera's object starts active; buildCameras passes true for
// CamFollowPlayer alone.
eng::VirtualCamera& virtualCamera(eng::SceneBuilder& b, const char* name, eng::Vec3 offset, eng::Vec3 euler, bool live) {
  auto& o = b.create(name);
  o.transform().setEulerAngles(euler);
  auto& cam = o.addComponent<eng::VirtualCamera>();
  cam.followOffset = offset;
  o.setActive(live);
  return cam;
}

void buildCameras(eng::SceneBuilder& b) {
  auto& main = b.create("Main Camera");
  main.tag = "MainCamera";
  main.transform().setPosition({0, 4.4f, -17});
  main.transform().setEulerAngles({28, 0, 0});
  auto& camera = main.addComponent<eng::Camera>();
  camera.fieldOfView = 60;
  camera.backgroundColor = palette::kLevelBackground;
  main.addComponent<eng::CameraBrain>().defaultBlendTime = 0.8f;

  auto& cams = b.create("CamController").addComponent<CamController>();
  // The offset matches the starting view: the player spawn (kPlayerLaneX, 0, -10) plus
  // (-kPlayerLaneX, 4.4, -7) gives (0, 4.4, -17), which is where Main Camera is placed. Change one
  // of the three and the others need to follow.
  cams.cameraFollowPlayer = &virtualCamera(b, "CamFollowPlayer", {-kPlayerLaneX, 4.4f, -7}, {28, 0, 0}, true);
  cams.cameraEndEnemy = &virtualCamera(b, "CamEndEnemy", {0, 1.9f, 7.5f}, {}, false);
  cams.cameraEndPlayer = &virtualCamera(b, "CamEndPlayer", {0, 1.9f, 7.5f}, {}, false);
  cams.cameraBack = &virtualCamera(b, "CamBack", {0, 2.6f, 5.0f}, {12, 180, 0}, false);
  cams.cameraBackWin = &virtualCamera(b, "CamBackWin", {0.6f, 2.4f, 4.4f}, {12, 188, 0}, false);

  // Praise words pop up in front of the view, two effects to a word.
  auto& effects = b.create("EffectManager").addComponent<EffectManagerController>();
  static const char* kWords[] = {"Amazing!", "Awesome!", "Cool!", "Great!", "Like!", "Nice!", "Wow!",
                                 "Pretty!", "Fancy!", "Glamorous!", "Stunning!", "Awesome!", "Fabulous!"};
  // 13 words times two effects. i / 2 picks the word and i % 2 the side and colour: effects 4 and
  // 5 both say "Cool!", at x -0.6 and +0.6. A new word needs the bound raised by two, or it is
  // never used.
  for (int i = 0; i < 26; ++i) {
    // A child of the main camera, so its local position stays 4.5 units ahead of the view as the
    // camera moves.
    auto& o = b.create("Praise" + std::to_string(i), &main.transform());
    o.transform().setLocalPosition({0.6f * float(i % 2 ? 1 : -1), 0.9f, 4.5f});
    auto& ps = o.addComponent<eng::ParticleSystem>();
    ps.playOnAwake = false;
    ps.duration = 1.0f;
    ps.startLifetime = 0.9f;
    ps.startColor = i % 2 ? palette::kSpark : palette::kSparkPink;
    ps.endColor = palette::kClearWhite;
    ps.startSize = 0.07f;
    ps.startSpeed = 1.4f;
    ps.emissionCount = 36;
    auto& word = ui::worldCanvas(b, "Word", o, {0, 0, 0}, {420, 110}, 0.005f);
    word.addComponent<LookAtCameraUI>();
    auto& label = ui::stretch(b, "Text", word).addComponent<eng::Text>();
    label.text = std::string("<b>") + kWords[i / 2] + "</b>";
    label.fontSize = 72;
    label.color = palette::kPraise;
    label.alignment = eng::TextAnchor::MiddleCenter;
    label.wrap = false;
    label.raycastTarget = false;
    word.addComponent<KeepInView>().label = &label;
    // Appended in loop order, so a word's two effects sit next to each other in the list, at 2 *
    // word and 2 * word + 1.
    effects.deActiveEffDowns.emplace_back(&o.addComponent<DeActiveEffDown>());
    o.setActive(false);
  }
}

// The controller sits on the outer object and the label on a child, so the visual can be moved or
// hidden apart from the controller. The child starts 50 units off to the side.
void buildHeartCounter(eng::SceneBuilder& b) {
  auto& counter = b.create("HeartCounter");
  auto& hearts = counter.addComponent<HeartController>();
  hearts.offset = {-1.9f, -1.6f, 0};
  auto& visual = b.create("HeartVisual", &counter.transform());
  visual.transform().setLocalPosition({50, 0, 0});
  auto& canvas = ui::worldCanvas(b, "Label", visual, {0, 0, 0}, {200, 80}, 0.007f);
  canvas.addComponent<LookAtCameraUI>();
  auto& icon = ui::box(b, "Heart", canvas, {0, 5, 70, 70}).addComponent<eng::Image>();
  icon.sprite = ga::heart();
  auto& count = ui::box(b, "Count", canvas, {80, 0, 120, 80}).addComponent<eng::Text>();
  count.text = "0";
  count.fontSize = 48;
  count.bold = true;
  count.alignment = eng::TextAnchor::MiddleLeft;
  hearts.heartObj = &visual;
  hearts.textHeart = &count;
}

}  // namespace

void buildGamePlay(eng::SceneBuilder& b) {
  ContentCache& c = cache();
  if (c.engineSerial != b.engine().serial()) {
    auto content = std::make_shared<GamePlayContent>();
    eng::LoadReport report = loadGamePlayContent(*content);
    // Recorded after a failed load too, so later builds in the same engine go straight to the
    // stored error.
    c.engineSerial = b.engine().serial();
    c.content = report.ok() ? content : nullptr;
    c.error = report.ok() ? "" : report.text();
  }
  if (!c.content) return buildLoadError(b, "GamePlay", c.error);
  // The last level's models are gone with its scene; their art stays for the next only within a
  // budget, so a session of many rivals does not keep every skin ever drawn.
  eng::assets().releaseUnused(gameplay_art::kModelArtPrefix, gameplay_art::kModelArtBudget);
  // Runs on each build, not just after a load, because the stored level index can change while the
  // content stays cached. It needs the content writable; from the next call on it is const.
  ensureLevelPictures(*c.content);
  buildGamePlayFrom(b, c.content);
}

void buildGamePlayFrom(eng::SceneBuilder& b, std::shared_ptr<const GamePlayContent> content) {
  eng::LoadReport report = checkGamePlayContent(*content);
  if (!report.ok()) return buildLoadError(b, "GamePlay", report.text());

  // Set after the check has passed, so rejected content leaves these shared render settings as
  // they were.
  eng::RenderSettings& render = eng::renderSettings();
  render.skybox.top = palette::kLevelSkyTop;
  render.skybox.bottom = palette::kLevelSkyBottom;
  render.fogEnabled = true;
  render.fogColor = palette::kLevelFog;
  render.fogStart = 25;
  render.fogEnd = 90;

  // The tuning record and the wallet; a copy already loaded (persistent) keeps its place.
  b.create("RemoteConfig").addComponent<RemoteConfig>();
  b.create("CoinManager").addComponent<CoinManager>();

  auto& config = b.create("GameConfig");
  auto& data = config.addComponent<DataManager>();
  data.dataShopSkinScriptable = content->shop;
  data.dataMapScriptable = content->names;
  config.addComponent<GlobalConfig>();
  if (content->environments) buildStageEnvironments(b, data, content->environments);

  // The bootstrap's persistent player takes over when it is loaded; this one serves the scene alone.
  auto& audio = b.create("AudioManager").addComponent<AudioManager>();
  audio.sounds = content->sounds;

  auto& level = b.create("LevelManager").addComponent<LevelManager>();
  level.levelsData = content->levels;
  b.create("GameManager").addComponent<GameManager>();

  buildCameras(b);
  catwalkFloor(b);

  auto& platforms = b.create("PlatformManager").addComponent<PlatformManager>();
  platforms.platformPartObj = platformPartTemplate;
  platforms.endPlatformObj = endPlatformTemplate;

  auto& spawns = b.create("Spawns");
  // Makes a marker under Spawns at a world position and returns its transform, which is what
  // PlayersController stores.
  auto node = [&](const char* name, eng::Vec3 at) -> eng::Transform& {
    auto& o = b.create(name, &spawns.transform());
    o.transform().setPosition(at);
    return o.transform();
  };
  auto& players = b.create("PlayersController").addComponent<PlayersController>();
  players.mainCharacterObject = playerCharacterTemplate(content);
  players.aiCharacterObject = npcCharacterTemplate(content);
  players.mainCharacterPos = &node("PlayerSpawn", {kPlayerLaneX, 0, -10});
  players.aiCharacterPos = &node("NpcSpawn", {kNpcLaneX, 0, -3});
  // Same lane as the spawn and 8.5 units further on, from z -10 to -1.5. The NPC spawns at z -3, 7
  // units ahead of the player's spawn.
  players.playerMainStartPos = &node("PlayerStart", {kPlayerLaneX, 0, -1.5f});

  buildHeartCounter(b);
  buildGamePlayUi(b);
}

}  // namespace scenes
