/*
 * Builds the ranking scene: a ladder of blocks held by rivals, the player who climbs it, and an
 * overlay with a tier bar, a badge and a congratulation box. The shop catalogue, names and sounds
 * are loaded once per engine and cached, and a failed load ends in an error notice. The world is
 * built first and hands back the BlockManager and the camera, which the overlay then needs.
 * Blocks, rivals, rank icon and player are not created here but given to the BlockManager as
 * templates, functions that build a fresh object on every call.
 */
#include "scenes/ladder/ladder_scene.hpp"

#include <string>

#include "catwalk/art/model.hpp"
#include "catwalk/art/shop_art.hpp"
#include "catwalk/ui/look_at_camera_ui.hpp"
#include "core/data_manager.hpp"
#include "core/game_constants.hpp"
#include "core/global_config.hpp"
#include "core/palette.hpp"
#include "core/remote_config.hpp"
#include "engine/animator.hpp"
#include "engine/assets.hpp"
#include "engine/camera.hpp"
#include "engine/particles.hpp"
#include "engine/physics.hpp"
#include "engine/render/drawables.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/ui_kit.hpp"
#include "home/audio/sound_list.hpp"
#include "levelend/ladder/archivement_manager.hpp"
#include "levelend/ladder/block_controller.hpp"
#include "levelend/ladder/block_manager.hpp"
#include "levelend/ladder/player_rank_controller.hpp"
#include "levelend/ladder/ui_controller.hpp"
#include "levelend/levelend_art.hpp"
#include "scenes/common/load_error.hpp"
#include "scenes/ladder/ladder_stride.hpp"

namespace scenes {

namespace ui = eng::uikit;

namespace {

namespace la = levelend_art;

// Indexed by tier, in step with the medal pictures. If kLadderTierCount grows, a name has to be
// added here: an entry left out would be a null pointer, and buildOverlay appends these to
// strings.
const char* const kTierNames[kLadderTierCount] = {"Bronze", "Silver", "Gold", "Platinum", "Diamond"};

// The outcome of one load, good or bad, together with the serial of the engine it was made for. A
// null content after a load means failure, with the reason in error.
struct ContentCache {
  std::uint64_t engineSerial = 0;
  std::shared_ptr<const LadderContent> content;
  std::string error;
};
ContentCache& cache() {
  static ContentCache c;
  // Registers the reset a single time, on the first call; the comma expression is there just to
  // give the static a value. The reset empties the cache in place, so references returned earlier
  // stay valid.
  static const bool once = (eng::registerStaticReset([] { c = {}; }), true);
  (void)once;
  return c;
}

// Draws a model once and afterwards returns the stored sprite. On a hit the look is ignored, so
// the name alone must identify it: two looks under one name would share the first picture.
eng::SpriteRef modelSprite(const std::string& name, const art::SkinLook& look) {
  eng::Assets& assets = eng::assets();
  if (assets.hasSprite(name)) return assets.sprite(name);
  return assets.addSprite(name, art::dressedModel(look, {}), art::kModelPivot, art::kModelPixelsPerUnit);
}

// Makes a burst that waits to be played. Its colour fades to the clear white end colour over a
// particle's life, so the pieces vanish softly.
eng::ParticleSystem& confetti(eng::SceneBuilder& b, const std::string& name, eng::Transform& parent, eng::Vec3 at,
                              eng::Color color) {
  auto& o = b.create(name, &parent);
  o.transform().setLocalPosition(at);
  auto& ps = o.addComponent<eng::ParticleSystem>();
  ps.playOnAwake = false;
  ps.duration = 1.2f;
  ps.startLifetime = 1.6f;
  ps.lifetimeJitter = 0.4f;
  ps.startColor = color;
  ps.endColor = palette::kClearWhite;
  ps.startSize = 0.14f;
  ps.startSpeed = 3.2f;
  ps.gravity = 2.5f;
  ps.emissionCount = 60;
  ps.shape = eng::ParticleShape::Hemisphere;
  ps.shapeRadius = 0.4f;
  return ps;
}

// ---- object templates ------------------------------------------------------------------------

eng::Prefab blockTemplate(bool red) {
  // The colour choice is captured by value because the returned function runs long after
  // blockTemplate has ended.
  return [red](eng::SceneBuilder& b) -> eng::GameObject& {
    auto& root = b.create(red ? "BlockRed" : "Block");
    auto& block = root.addComponent<BlockController>();
    auto& slab = root.addComponent<eng::BoxShape>();
    // The slab is 0.08 shorter than the block's depth while the collider below has the full depth,
    // so blocks set end to end show a narrow seam. With a height of 0.3 centred at -0.15, the top
    // surface lies at y = 0, level with the block's origin.
    slab.size = {2.8f, 0.3f, kLadderBlockDepth - 0.08f};
    slab.center = {0, -0.15f, 0};
    slab.color = red ? palette::kRedBlock : palette::kBlock;
    slab.sortingLayer = -1;
    // Only its bounds are read: they give the block depth.
    auto& collider = root.addComponent<eng::BoxCollider>();
    collider.size = {2.8f, 0.3f, kLadderBlockDepth};
    collider.center = {0, -0.15f, 0};
    collider.setEnabled(false);
    block.collider = &collider;

    // The plate fills the sign, so it is drawn by the sign's own object.
    auto& sign = ui::worldCanvas(b, "Sign", root, {0.95f, 0.42f, -0.75f}, {220, 150}, 0.0045f);
    la::panel(sign, red ? palette::kRedSign : palette::kSoftWhite);
    block.rankCount = &ui::text(ui::box(b, "Rank", sign, {0, 60, 220, 90}), "", 64, palette::kEndInk);
    block.rankCount->bold = true;
    block.textName = &ui::text(ui::box(b, "Name", sign, {0, 10, 220, 55}), "", 30, palette::kEndInk);
    // Tiers are reached only on red blocks, so only they carry the tier shot and its confetti.
    if (!red) return root;

    // The tier camera aims at this point, 1.5 above the block, so that it frames whoever stands
    // there and not the slab.
    auto& focus = b.create("TierFocus", &root.transform());
    focus.transform().setLocalPosition({0, 1.5f, 0});
    auto& shot = b.create("TierCamera", &root.transform());
    auto& cam = shot.addComponent<eng::VirtualCamera>();
    cam.follow = &root.transform();
    cam.lookAt = &focus.transform();
    cam.followOffset = {4.6f, 3.4f, -4.4f};
    cam.priority = 30;
    // While this object is inactive its camera cannot take over the view, whatever its priority.
    // Switching on the object held in cameraShow starts the tier shot.
    shot.setActive(false);
    block.cameraShow = &shot;
    block.effectShow.emplace_back(&confetti(b, "ConfettiL", root.transform(), {-1.1f, 0.4f, 0}, palette::kSpark));
    block.effectShow.emplace_back(&confetti(b, "ConfettiR", root.transform(), {1.1f, 0.4f, 0}, palette::kConfettiRose));
    return root;
  };
}

// The points label over a character's head: one object carries the pill and the number, so
// hiding the label hides it whole.
eng::Text& pointsLabel(eng::SceneBuilder& b, eng::Transform& parent, float height, bool player) {
  // The player's label uses the larger scale: 280 units become about 1.34 world units, against
  // 1.18 for a rival.
  auto& canvas =
      ui::worldCanvas(b, "Points", parent.gameObject(), {0, height, 0}, {280, 84}, player ? 0.0048f : 0.0042f);
  auto& value = ui::stretch(b, "Value", canvas);
  la::panel(value, player ? palette::kWarmGold : palette::kPointsDark);
  auto& number = ui::text(value, "0", 52, player ? palette::kEndInk : eng::Color::white());
  number.bold = true;
  ui::picture(ui::box(b, "Star", value, {14, 10, 64, 64}), eng::Color::white(), la::star());
  // The returned text sits on the Value object, one step below the canvas. playerTemplate climbs
  // exactly that one step to make the canvas face the camera, so another object in between would
  // break it.
  return number;
}

// The look picks a skin and wraps round when there are fewer skins than looks: with four skins,
// look 5 uses skin 1. The look must not be negative and the skin list must not be empty. Instances
// with the same look share one sprite through modelSprite.
eng::Prefab npcTemplate(int look) {
  return [look](eng::SceneBuilder& b) -> eng::GameObject& {
    auto& root = b.create("Npc" + std::to_string(look));
    auto& view = root.addComponent<ShowPointController>();
    const auto& skins = art::defaultSkins();
    auto& body = root.addComponent<eng::SpriteRenderer>();
    body.sprite = modelSprite("ladder/npc/" + std::to_string(look), skins[std::size_t(look) % skins.size()]);
    view.txt_Point = &pointsLabel(b, root.transform(), 2.8f, false);
    return root;
  };
}

// The medal is a child, so its height of 1.3 and its scale of 1.6 hold wherever the root is
// placed.
eng::Prefab rankIconTemplate() {
  return [](eng::SceneBuilder& b) -> eng::GameObject& {
    auto& root = b.create("RankIcon");
    auto& icon = b.create("Medal", &root.transform());
    icon.transform().setLocalPosition({0, 1.3f, 0});
    auto& r = icon.addComponent<eng::SpriteRenderer>();
    r.sprite = la::medal(2);
    icon.transform().setLocalScale({1.6f, 1.6f, 1.6f});
    return root;
  };
}

// Built on the first call and then shared as a constant by every player made from the template.
// The states carry a name and a length but no motion; LadderStride is given the animator and the
// picture to move.
std::shared_ptr<const eng::AnimatorController> playerController() {
  static const std::shared_ptr<const eng::AnimatorController> controller = [] {
    auto c = std::make_shared<eng::AnimatorController>();
    c->name = "LadderPlayer";
    c->parameters = {{"walk", eng::AnimatorParameterType::Bool, 0}, {"win", eng::AnimatorParameterType::Bool, 0}};
    for (const char* state : {"Idle", "Walk", "Win"}) {
      eng::AnimatorState s;
      s.name = state;
      s.length = 1;
      s.loop = true;
      c->states.push_back(s);
    }
    c->defaultState = "Idle";
    // Adds one transition with a single condition on a bool parameter: If needs it true, IfNot
    // needs it false. The trailing 0 is a threshold, which a bool does not need.
    auto when = [&](const char* from, const char* to, const char* parameter, eng::ConditionMode mode) {
      eng::AnimatorTransition t;
      t.from = from;
      t.to = to;
      t.conditions.push_back({parameter, mode, 0});
      c->transitions.push_back(t);
    };
    // The walk flag switches between Idle and Walk, and win leads to Win from either. No
    // transition leaves Win, so the player stays there once it is reached.
    when("Idle", "Walk", "walk", eng::ConditionMode::If);
    when("Walk", "Idle", "walk", eng::ConditionMode::IfNot);
    when("Idle", "Win", "win", eng::ConditionMode::If);
    when("Walk", "Win", "win", eng::ConditionMode::If);
    return std::shared_ptr<const eng::AnimatorController>(c);
  }();
  return controller;
}

// The function keeps its own share of the content, so the catalogue lives as long as the template
// does. The equipped skin is looked up when a player is created, not when the template is made.
eng::Prefab playerTemplate(std::shared_ptr<const LadderContent> content) {
  return [content](eng::SceneBuilder& b) -> eng::GameObject& {
    auto& root = b.create("Player");
    root.tag = CommonConstants::TAG_PLAYER;
    auto& animator = root.addComponent<eng::Animator>();
    animator.controller = playerController();
    auto& view = root.addComponent<ShowPointController>();
    view.isPlayer = true;

    // With no skin equipped, the default look is drawn under id 0.
    art::SkinLook look;
    int id = 0;
    if (IItem* worn = content->shop->EquippedItem(ItemCategory::SKIN)) {
      id = worn->id;
      look = art::skinFromCatalogue(worn->look, id);
    }
    // The picture sits on a child, so it can be moved on its own while the labels and the ring
    // stay with the root.
    auto& doll = b.create("Doll", &root.transform());
    doll.addComponent<eng::SpriteRenderer>().sprite = modelSprite("ladder/player/" + std::to_string(id), look);
    auto& stride = root.addComponent<LadderStride>();
    stride.animator = &animator;
    stride.doll = &doll.transform();

    // The player turns as it walks; its labels keep facing the camera.
    auto& plate = ui::worldCanvas(b, "NamePlate", root, {0, 2.8f, 0}, {320, 80}, 0.0042f);
    plate.addComponent<LookAtCameraUI>();
    la::panel(ui::stretch(b, "Back", plate), palette::kEndPink);
    view.textName = &ui::text(ui::stretch(b, "Name", plate), "", 46);
    view.textName->bold = true;
    view.txt_Point = &pointsLabel(b, root.transform(), 3.2f, true);
    view.txt_Point->transform().parent()->gameObject().addComponent<LookAtCameraUI>();  // the label's canvas
    // A glow under the feet tells the player from the rivals.
    auto& ring = b.create("Ring", &root.transform());
    // Lifted slightly above the block's surface at y = 0, so the two do not lie in the same plane
    // and flicker.
    ring.transform().setLocalPosition({0, 0.03f, 0});
    auto& disc = ring.addComponent<eng::MeshQuad>();
    disc.texture = la::glow();
    disc.color = palette::kPlayerRing;
    disc.size = {1.8f, 1.8f};
    disc.sortingLayer = -1;  // with the floor, under the feet
    disc.sortingOrder = 1;
    return root;
  };
}

// ---- the scene -------------------------------------------------------------------------------

void buildWorld(eng::SceneBuilder& b, const std::shared_ptr<const LadderContent>& content, BlockManager*& ladderOut,
                eng::Transform*& cameraOut) {
  eng::RenderSettings& render = eng::renderSettings();
  render.skybox.top = palette::kLadderSkyTop;
  render.skybox.bottom = palette::kLadderSkyBottom;
  render.fogEnabled = true;
  render.fogColor = palette::kLadderFog;
  // Fog is complete at 48, well inside the far plane of 80 set below, so distant blocks fade out
  // before they could be cut off.
  render.fogStart = 18;
  render.fogEnd = 48;

  auto& main = b.create("Main Camera");
  main.tag = "MainCamera";
  auto& camera = main.addComponent<eng::Camera>();
  camera.fieldOfView = 55;
  camera.farClipPlane = 80;
  auto& brain = main.addComponent<eng::CameraBrain>();
  brain.defaultBlendTime = 0.6f;
  cameraOut = &main.transform();

  auto& followObject = b.create("CamFollowPlayer");
  followObject.transform().setEulerAngles({17, -26, 0});
  auto& follow = followObject.addComponent<eng::VirtualCamera>();
  // No target is set, because the player exists only as a template at this point. The BlockManager
  // receives the camera through followCamera.
  follow.followOffset = {3.0f, 3.3f, -4.8f};

  auto& ladder = b.create("BlockManager");
  auto& blocks = ladder.addComponent<BlockManager>();
  blocks._countBlockNext = 100;
  blocks._speedMove = 8;
  blocks._timeDelayMove = 3;
  blocks._timeRotate = 0.3f;
  blocks._offsetRotateStart = {1.7f, 0, 0.2f};
  blocks._offsetRotateEnd = {1.7f, 0, -1.2f};
  blocks.cameraBlender = &brain;
  blocks.followCamera = &follow;
  blocks.blockPfb = blockTemplate(false);
  blocks.blockRedPfb = blockTemplate(true);
  blocks.IconRank = {rankIconTemplate()};
  // Each look gets its own template; npcTemplate deals with a skin list shorter than six.
  for (int look = 0; look < 6; ++look) blocks.npcPfbs.push_back(npcTemplate(look));
  blocks.playerPfbs = playerTemplate(content);
  ladderOut = &blocks;
}

// Builds the interface over the world and connects it: the flow and the overlay components share
// the canvas, and both refer to the BlockManager, which must therefore exist already.
void buildOverlay(eng::SceneBuilder& b, BlockManager& blocks, eng::Transform& camera) {
  auto& canvas = b.create("RankingUi", nullptr, true);
  canvas.addComponent<eng::Canvas>();
  ui::fitReference(canvas.addComponent<eng::CanvasScaler>());
  auto& flow = canvas.addComponent<ArchivementManager>();
  auto& overlay = canvas.addComponent<UIController>();
  flow.blockManager = &blocks;
  flow.uIController = &overlay;
  overlay.blockManager = &blocks;

  auto& top = ui::box(b, "Top", canvas, {0, 1560, 1080, 360});
  ui::picture(ui::stretch(b, "Shade", top), palette::kLadderShade);
  ui::text(ui::box(b, "Title", top, {0, 230, 1080, 110}), "RANKING", 76).bold = true;
  constexpr float kBarX = 110, kBarW = 860, kBarY = 120, kBarH = 56;
  la::panel(ui::box(b, "BarBack", top, {kBarX - 8, kBarY - 8, kBarW + 16, kBarH + 16}), palette::kRankBarBack);
  auto& fill =
      ui::picture(ui::box(b, "BarFill", top, {kBarX, kBarY, kBarW, kBarH}), palette::kEndPink, ui::whiteSprite());
  // The bar is cropped by its fill amount, so the plain sprite has to stretch over the whole box
  // instead of keeping its proportions. It fills from the left, starting at nothing.
  fill.preserveAspect = false;
  fill.type = eng::ImageType::Filled;
  fill.fillMethod = eng::FillMethod::Horizontal;
  fill.fillOrigin = 0;
  fill.setFillAmount(0);
  overlay.imagefill = &fill;
  for (int tier = 0; tier < kLadderTierCount; ++tier) {
    // Centres each medal on the point of the bar where its tier is complete. With five tiers the
    // first box starts at 110 + 172 - 50 = 232, so its middle is at 282, one fifth along, and the
    // last middle is at 970, the bar's right end.
    const float x = kBarX + kBarW * float(tier + 1) / float(kLadderTierCount) - 50;
    auto& off = ui::picture(ui::box(b, "IconOff" + std::to_string(tier), top, {x, kBarY - 22, 100, 100}),
                            palette::kMedalOff, la::medal(tier));
    auto& on = ui::picture(ui::box(b, "IconOn" + std::to_string(tier), top, {x, kBarY - 22, 100, 100}),
                           eng::Color::white(), la::medal(tier));
    // The bright medal lies exactly over the dimmed one and stays hidden until its tier is
    // reached. The three lists below are all indexed by tier and must keep the same length.
    on.gameObject().setActive(false);
    overlay.iconOff.emplace_back(&off);
    overlay.iconOn.emplace_back(&on);
    overlay.stringCongrulations.push_back(std::string("You reached the ") + kTierNames[tier] + " rank!");
  }
  ui::text(ui::box(b, "Hint", top, {0, 20, 1080, 60}), "Win levels to climb past your rivals", 36,
           palette::kLadderHint);

  // The rank badge: one medal per tier, the stored one shown.
  auto& badge = ui::box(b, "RankBadge", top, {20, 200, 150, 150});
  auto& rank = badge.addComponent<PlayerRankController>();
  for (int tier = 0; tier < kLadderTierCount; ++tier) {
    auto& medal = ui::picture(ui::box(b, "Rank" + std::to_string(tier), badge, {0, 0, 150, 150}), eng::Color::white(),
                              la::medal(tier));
    // The medals lie on top of each other and start hidden, so PlayerRankController has to switch
    // on the one to show; its index in rankingShows is the tier.
    medal.gameObject().setActive(false);
    rank.rankingShows.emplace_back(&medal.gameObject());
  }
  // Particles live in the world, not on the canvas, so the burst is parented to the camera and
  // placed 4 units in front of it. It then keeps its place in the view while the camera moves.
  auto& sparkle = b.create("RankVfx", &camera);
  sparkle.transform().setLocalPosition({0, 0.4f, 4});
  auto& vfx = sparkle.addComponent<eng::ParticleSystem>();
  vfx.playOnAwake = false;
  vfx.duration = 0.6f;
  vfx.startLifetime = 1.1f;
  vfx.lifetimeJitter = 0.5f;
  vfx.startColor = palette::kRankSpark;
  vfx.endColor = palette::kClearWhite;
  vfx.startSize = 0.06f;
  vfx.startSpeed = 1.6f;
  vfx.emissionCount = 48;
  rank.vfx = &vfx;

  // The box ends at 1270 + 270 = 1540, which leaves 20 free below the top strip.
  auto& congrats = ui::box(b, "Congrulation", canvas, {90, 1270, 900, 270});
  la::panel(congrats, palette::kCongratulations);
  ui::text(ui::box(b, "Head", congrats, {0, 150, 900, 110}), "CONGRATULATIONS!", 70, palette::kEndInk).bold = true;
  overlay.textCongrulation = &ui::text(ui::box(b, "Text", congrats, {0, 30, 900, 120}), "", 52, palette::kEndInk);
  congrats.setActive(false);
  overlay.congrulation = &congrats;

  eng::Button& battle =
      la::button(b, "BtnNewBattle", canvas, {0, -760}, {600, 160}, palette::kEndPink, "NEW BATTLE", 64);
  // Hidden at first and without a click handler here; the flow component gets the button through
  // btnNewBattle.
  battle.gameObject().setActive(false);
  flow.btnNewBattle = &battle;
}

}  // namespace

// Both catalogues are tried even if the first fails, so the report can name the problems of both.
// Missing sounds are kept out of it and merely logged, because the scene can run silent.
eng::LoadReport loadLadderContent(LadderContent& out) {
  eng::LoadReport report;
  out.shop = DataShopSkinScriptable::LoadFromAssets(report);
  out.names = DataMapScriptable::LoadFromAssets(report);
  eng::LoadReport sounds = loadSoundList(kSoundsManifest, out.sounds);
  if (!sounds.ok()) eng::log().warning("AchievementRanking plays no sounds: " + sounds.text());
  return report;
}

// Loads at most once for an engine: a new serial replaces the cached result, an equal one reuses
// it. A failure is cached as well, so entering the scene again shows the same error without
// reading the files a second time.
void buildAchievementRanking(eng::SceneBuilder& b) {
  ContentCache& c = cache();
  if (c.engineSerial != b.engine().serial()) {
    auto content = std::make_shared<LadderContent>();
    eng::LoadReport report = loadLadderContent(*content);
    c.engineSerial = b.engine().serial();
    c.content = report.ok() ? content : nullptr;
    c.error = report.ok() ? "" : report.text();
  }
  if (!c.content) return buildLoadError(b, "AchievementRanking", c.error);
  buildAchievementRankingFrom(b, c.content);
}

void buildAchievementRankingFrom(eng::SceneBuilder& b, std::shared_ptr<const LadderContent> content) {
  // Callers may pass their own content, so it is checked again here, before any object is created.
  // Sounds are not required.
  if (!content || !content->shop || !content->names) return buildLoadError(b, "AchievementRanking", "the shop catalogue and the names are needed");

  auto& config = b.create("GameConfig");
  auto& data = config.addComponent<DataManager>();
  data.dataShopSkinScriptable = content->shop;
  data.dataMapScriptable = content->names;
  config.addComponent<GlobalConfig>();
  // Kept for its limitArchivement, which sets the number of rivals further down.
  auto& tuning = b.create("RemoteConfig").addComponent<RemoteConfig>();
  b.create("AudioManager").addComponent<AudioManager>().sounds = content->sounds;

  // Both pointers are filled in by buildWorld, so that call has to come before the points and the
  // overlay.
  BlockManager* blocks = nullptr;
  eng::Transform* camera = nullptr;
  buildWorld(b, content, blocks, camera);
  // The NPCs' points: block i is held by an NPC with i points, one block per point.
  blocks->PointNPC.resize(std::size_t(std::max(tuning.limitArchivement, 0)));
  for (std::size_t i = 0; i < blocks->PointNPC.size(); ++i) blocks->PointNPC[i] = int(i);
  buildOverlay(b, *blocks, *camera);
}

}  // namespace scenes
