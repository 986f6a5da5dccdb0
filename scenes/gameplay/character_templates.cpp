/*
 * Builds the player and the NPC rival as prefabs, along with the animator controllers that drive
 * them. Each template returns a function that holds the shared game content and creates a fresh
 * object tree when it is called. Both follow the same path: a sorted doll, the skins with their
 * base pieces, then one outfit switcher per level that refers back to those base pieces, and last
 * the overhead labels and effects. The character components receive references to what was built,
 * often in lists whose index carries meaning, so the order of creation matters. Most pictures are
 * drawn lazily, while the animator controllers are built once and shared.
 */
#include "scenes/gameplay/character_templates.hpp"

#include <algorithm>
#include <set>
#include <string>
#include <string_view>

#include "catwalk/art/model.hpp"
#include "catwalk/art/shop_art.hpp"
#include "catwalk/characters/character_manager.hpp"
#include "catwalk/characters/npc_controller.hpp"
#include "catwalk/finish/emoji_controller.hpp"
#include "catwalk/outfits/character_outfit_manager.hpp"
#include "catwalk/outfits/clothing_kinds.hpp"
#include "catwalk/outfits/npc_outfit_controller.hpp"
#include "catwalk/rank/rank_ingame.hpp"
#include "catwalk/ui/hide_when_cut.hpp"
#include "catwalk/ui/look_at_camera_ui.hpp"
#include "catwalk/ui/name_plate_fit.hpp"
#include "core/game_constants.hpp"
#include "core/palette.hpp"
#include "engine/physics.hpp"
#include "engine/render/drawables.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_kit.hpp"
#include "scenes/gameplay/gameplay_art.hpp"
#include "scenes/gameplay/lazy_sprite.hpp"

namespace scenes {

namespace ui = eng::uikit;

namespace {

using eng::AnimatorParameterType;
using eng::ConditionMode;

// ---- animator controllers -------------------------------------------------------------------

struct ControllerBuilder {
  // Shared ownership lets the finished controller outlive the builder, which is thrown away once
  // the graph is complete.
  std::shared_ptr<eng::AnimatorController> c = std::make_shared<eng::AnimatorController>();
  void param(std::string name, AnimatorParameterType type, float def = 0) { c->parameters.push_back({std::move(name), type, def}); }
  // The returned reference points into the states vector, and the next call may reallocate it. Set
  // extra fields on it at once, as the Run state does with its speed parameter, and do not keep
  // it.
  eng::AnimatorState& state(std::string name, float length, bool loop) {
    eng::AnimatorState s;
    s.name = std::move(name);
    s.length = length;
    s.loop = loop;
    c->states.push_back(std::move(s));
    return c->states.back();
  }
  // Adds a transition that waits for a parameter. The threshold is fixed at 0, since the callers
  // here test only triggers and bools.
  void on(std::string from, std::string to, std::string parameter, ConditionMode mode = ConditionMode::If) {
    eng::AnimatorTransition t;
    t.from = std::move(from);
    t.to = std::move(to);
    t.conditions.push_back({std::move(parameter), mode, 0});
    t.duration = 0.1f;
    c->transitions.push_back(std::move(t));
  }
  // Adds a transition without conditions that leaves on exit time alone. It brings one-shot states
  // back without any caller having to send a second trigger.
  void after(std::string from, std::string to) {
    eng::AnimatorTransition t;
    t.from = std::move(from);
    t.to = std::move(to);
    t.hasExitTime = true;
    t.exitTime = 1;
    t.duration = 0.1f;
    c->transitions.push_back(std::move(t));
  }
};

// What both characters share: idle, the run at the speed factor "time", the finish idle, the
// graded pose, two finish poses and the cry.
ControllerBuilder commonController(const char* name) {
  ControllerBuilder b;
  b.c->name = name;
  b.c->defaultState = "Idle";
  b.param("runDefault", AnimatorParameterType::Bool);
  // Starts at 1 so that Run plays at its plain speed until something sets another factor.
  b.param("time", AnimatorParameterType::Float, 1);
  b.param("Grading", AnimatorParameterType::Trigger);
  b.param("final_idle", AnimatorParameterType::Bool);
  b.param("Cry", AnimatorParameterType::Trigger);
  b.param("PoseOne", AnimatorParameterType::Trigger);
  b.param("PoseTwo", AnimatorParameterType::Trigger);
  b.state("Idle", 1.2f, true);
  b.state("Run", 0.7f, true).speedParameter = "time";
  b.state("FinalIdle", 1.5f, true);
  b.state("Grading", 1.2f, false);
  b.state("PoseOne", 1.5f, false);
  b.state("PoseTwo", 1.5f, false);
  b.state("Cry", 1.2f, true);
  b.on("Idle", "Run", "runDefault");
  b.on("Run", "Idle", "runDefault", ConditionMode::IfNot);
  // Both Idle and Run lead to the finish, so it makes no difference whether runDefault is cleared
  // before or after final_idle is set. Neither controller has a transition from the finish states
  // back to Idle or Run.
  b.on("Idle", "FinalIdle", "final_idle");
  b.on("Run", "FinalIdle", "final_idle");
  // Grading can interrupt a pose, but has no transition to itself.
  for (const char* from : {"FinalIdle", "PoseOne", "PoseTwo"}) b.on(from, "Grading", "Grading");
  // The poses are not linked to each other: going from PoseOne to PoseTwo passes through FinalIdle
  // or Grading first.
  for (const char* from : {"FinalIdle", "Grading"}) {
    b.on(from, "PoseOne", "PoseOne");
    b.on(from, "PoseTwo", "PoseTwo");
  }
  for (const char* from : {"Grading", "PoseOne", "PoseTwo"}) b.after(from, "FinalIdle");
  // Cry loops and gets no way out here. The NPC's controller adds one, to GetKick; in the player's
  // it is a final state.
  for (const char* from : {"FinalIdle", "Grading", "PoseOne", "PoseTwo"}) b.on(from, "Cry", "Cry");
  return b;
}

// The finishers: trigger, state and the hit event the state calls at its moment of impact.
struct FinisherAnim {
  // Serves as the parameter name and as the state name, so the two cannot drift apart.
  const char* trigger;
  const char* hitEvent;
};
// The event names follow no rule that would derive them from the triggers, for example
// PunchBoxingAttack calls PlayBoxingPunchVfx, so each pair is written out.
constexpr FinisherAnim kFinisherAnims[] = {
    {"HopeAttack", "PlayHopeAttackVfx"},          {"KickAttack", "PlayKickAttackVfx"},
    {"MagicAttack", "PlayNagicAttackVfx"},        {"PunchBoxingAttack", "PlayBoxingPunchVfx"},
    {"HammerAttack", "PlayHammerAttackVfx"},      {"ShootAttack", "PlayShootBoxingVfx"},
};

}  // namespace

// The graph is built on the first call and kept in a static; later calls return the same pointer.
// It is const because every player instance shares it, so state that belongs to one character must
// live elsewhere.
std::shared_ptr<const eng::AnimatorController> playerAnimatorController() {
  static const std::shared_ptr<const eng::AnimatorController> controller = [] {
    ControllerBuilder b = commonController("PlayerCharacter");
    b.param("walkToOpponent", AnimatorParameterType::Trigger);
    // Loops because the length of the walk is not known here; only an attack trigger ends it.
    b.state("WalkToOpponent", 0.6f, true);
    b.state("Victory", 1.5f, true);
    const char* ready[] = {"FinalIdle", "Grading", "PoseOne", "PoseTwo"};
    // These are the states of a player who has arrived at the finish. A walk or an attack cannot
    // start from Idle or Run.
    for (const char* from : ready) b.on(from, "WalkToOpponent", "walkToOpponent");
    for (const FinisherAnim& f : kFinisherAnims) {
      b.param(f.trigger, AnimatorParameterType::Trigger);
      // The state is 1.0 long, so the event at 0.5 comes halfway through the attack. The event is
      // added through the returned reference before another state is pushed.
      b.state(f.trigger, 1.0f, false).events.push_back({0.5f, f.hitEvent});
      for (const char* from : ready) b.on(from, f.trigger, f.trigger);
      // Together with the line above, this lets an attack start straight from a standing state or
      // after the walk to the opponent.
      b.on("WalkToOpponent", f.trigger, f.trigger);
      // Once struck, the attack ends in a pose that takes no further attack triggers.
      b.after(f.trigger, "Victory");
    }
    return std::shared_ptr<const eng::AnimatorController>(b.c);
  }();
  return controller;
}

// Built once and shared, like the player's. NpcWin and GetKick have no outgoing transitions, so
// each is an end state for the rival.
std::shared_ptr<const eng::AnimatorController> npcAnimatorController() {
  static const std::shared_ptr<const eng::AnimatorController> controller = [] {
    ControllerBuilder b = commonController("NpcCharacter");
    b.param("NpcWin", AnimatorParameterType::Trigger);
    b.param("get_kick", AnimatorParameterType::Bool);
    b.state("NpcWin", 1.0f, true);
    b.state("GetKick", 0.8f, false);
    for (const char* from : {"FinalIdle", "Grading", "PoseOne", "PoseTwo"}) b.on(from, "NpcWin", "NpcWin");
    // A bool rather than a trigger, so it stays set: if it is raised during Grading or a pose, the
    // kick follows once the state has returned to FinalIdle.
    for (const char* from : {"Cry", "FinalIdle"}) b.on(from, "GetKick", "get_kick");
    return std::shared_ptr<const eng::AnimatorController>(b.c);
  }();
  return controller;
}

namespace {

namespace ga = gameplay_art;

// For pictures that are needed at once or are cheap to share; the sprite is passed in ready made,
// unlike in lazySprite.
eng::SpriteRenderer& sprite(eng::SceneBuilder& b, const std::string& name, eng::Transform& parent, eng::SpriteRef s,
                            int order = 0, eng::Vec3 at = {}) {
  auto& o = b.create(name, &parent);
  o.transform().setLocalPosition(at);
  auto& r = o.addComponent<eng::SpriteRenderer>();
  r.sprite = std::move(s);
  r.sortingOrder = order;
  return r;
}

// A picture drawn only once its object is first shown.
eng::SpriteRenderer& lazySprite(eng::SceneBuilder& b, const std::string& name, eng::Transform& parent,
                                std::function<eng::SpriteRef()> draw, int order) {
  // The draw function may run long after this call, so whatever it captures must be held by value
  // or by shared ownership.
  auto& o = b.create(name, &parent);
  auto& r = addLazySprite(o, std::move(draw));
  r.sortingOrder = order;
  return r;
}

// A burst that waits to be played, as playOnAwake is off. The end colour is the start colour with
// alpha 0, so the particles fade out without shifting in hue.
eng::ParticleSystem& effect(eng::SceneBuilder& b, const std::string& name, eng::Transform& parent, eng::Color color,
                            eng::Vec3 at, int count = 24) {
  auto& o = b.create(name, &parent);
  o.transform().setLocalPosition(at);
  auto& ps = o.addComponent<eng::ParticleSystem>();
  ps.playOnAwake = false;
  ps.duration = 0.6f;
  ps.startLifetime = 0.8f;
  ps.lifetimeJitter = 0.4f;
  ps.startColor = color;
  ps.endColor = eng::Color{color.r, color.g, color.b, 0};
  ps.startSize = 0.12f;
  ps.startSpeed = 1.8f;
  ps.emissionCount = count;
  ps.shapeRadius = 0.3f;
  return ps;
}

// Base pieces of all skins, grouped by slot. Entry i of each list belongs to skin i, because
// addSkins adds one piece per slot for each skin.
struct Parts {
  std::vector<eng::Ref<eng::GameObject>> tops, bottoms, hair, shoes;
};

// One body per shop skin, each with its base pieces; skin 0 shows until the character starts.
Parts addSkins(eng::SceneBuilder& b, Character& who, eng::Transform& doll, const DataShopSkinScriptable& shop) {
  Parts parts;
  for (std::size_t id = 0; id < shop.skinItems.size(); ++id) {
    // The same look the shop and home screen draw for this skin.
    const art::SkinLook look = art::skinFromCatalogue(shop.skinItems[id].look, int(id));
    const int skinId = int(id);
    // The look is copied into the function, since the local one is gone by the time the body is
    // first shown.
    auto& body = lazySprite(b, "Skin" + std::to_string(id), doll, [skinId, look] { return ga::skinBody(skinId, look); },
                            art::layer::body);
    auto& skin = body.gameObject();
    // Pieces are parented to the skin, so switching a skin off hides its base clothes and hair
    // too. The list to fill is passed in, which keeps the four slots in step with the skin ids.
    auto base = [&](const char* name, int kind, std::vector<eng::Ref<eng::GameObject>>& into) {
      auto& piece = lazySprite(b, name, skin.transform(), [skinId, kind, look] { return ga::basePiece(skinId, kind, look); },
                               art::layerOfKind(kind));
      into.emplace_back(&piece.gameObject());
    };
    base("BaseTop", clothing::tshirt, parts.tops);
    base("BaseBottom", clothing::bottom, parts.bottoms);
    base("BaseHair", clothing::hair, parts.hair);
    base("BaseShoes", clothing::shoes, parts.shoes);
    // Exactly one skin starts active. With an empty shop list there is none, and the returned
    // lists are empty as well.
    skin.setActive(id == 0);
    // Added in shop order, so the index in modelSkin is the index in the shop's skin list.
    who.modelSkin.emplace_back(&skin);
  }
  return parts;
}

// One switcher per level, in level-list order, each holding that level's items in option order.
std::vector<eng::Ref<OutfitController>> addSwitchers(eng::SceneBuilder& b, eng::Transform& doll,
                                                     const std::shared_ptr<const GamePlayContent>& shared,
                                                     const Parts& parts) {
  // A plain reference is enough while building; the draw functions below capture the shared
  // pointer instead, as they run later.
  const GamePlayContent& content = *shared;
  std::vector<eng::Ref<OutfitController>> switchers;
  auto& outfits = b.create("Outfits", &doll);
  for (std::size_t level = 0; level < content.levels.size(); ++level) {
    const Cards& cards = content.levels[level];
    auto& holder = b.create("Level" + std::to_string(level), &outfits.transform());
    auto& concepts = holder.addComponent<LevelConceptsController>();
    auto& switcher = holder.addComponent<OutfitController>();
    // Each level's switcher gets the base pieces of all skins, not just of the visible one, so it
    // can act on whichever skin is worn.
    switcher.bikinniTop = parts.tops;
    switcher.bikinniBottom = parts.bottoms;
    switcher.hair = parts.hair;
    switcher.shoes = parts.shoes;
    // The set removes repeats: if several cards of a level have the same kind, its items are built
    // once. It also sorts them, so items of kinds 2, 0, 2 are created as 0, then 2.
    const std::set<int> kinds(cards.items.begin(), cards.items.end());
    for (int kind : kinds) {
      // A pointer to the member list that holds this kind's items. It is null for a kind without
      // such a list, and that kind is skipped.
      const auto items = clothingKind(kind).items;
      if (!items) continue;
      // Applies the member pointer to this level's own controller, so levels do not share lists.
      auto* list = &(concepts.*items);
      for (int option = 0; option < clothing::optionCount; ++option) {
        const int position = int(level);
        // Holding the shared content keeps the level data alive until the picture is drawn. The
        // piece sorts one above the layer of its kind, so it covers the base piece of the same
        // slot.
        auto& item = lazySprite(b, std::string(clothing::kindName(kind)) + std::to_string(option), holder.transform(),
                                [shared, position, kind, option] {
                                  return levelPieceSprite(shared->levels[std::size_t(position)], position, kind, option);
                                },
                                art::layerOfKind(kind) + 1);
        item.gameObject().setActive(false);
        // The index in the list is the option number, so hidden items must be added too and none
        // may be left out.
        list->emplace_back(&item.gameObject());
      }
    }
    switchers.emplace_back(&switcher);
  }
  return switchers;
}

// World units per canvas unit of the labels over the models' heads.
constexpr float kLabelScale = 0.006f;

// Overhead labels draw over the catwalk's edge lights (layer 1), in depth order with the models.
void sortWithModels(eng::GameObject& o) { o.addComponent<eng::SortingGroup>().sortingLayer = 2; }

// The name over the head on a plate that fits it; the NPC's stays hidden until its roulette starts.
eng::Text& nameLabel(eng::SceneBuilder& b, Character& who, eng::Transform& root, bool npc) {
  // At the label scale, 320 by 70 canvas units make a plate of about 1.92 by 0.42 world units.
  auto& canvas = ui::worldCanvas(b, "NameLabel", root.gameObject(), {0, 2.8f, 0}, {320, 70}, kLabelScale);
  canvas.addComponent<LookAtCameraUI>();
  sortWithModels(canvas);
  auto& fit = canvas.addComponent<NamePlateFit>();
  auto& textObject = ui::stretch(b, "Name", canvas);
  // Every plate starts at the full box size and is registered with the fitter, which also gets the
  // label. A plate that is not in this list would not follow the width of the name.
  auto plate = [&](const char* name, eng::Color color) -> eng::GameObject& {
    auto& o = ui::centredBox(b, name, textObject, {0, 0, 320, 70});
    auto& image = ui::rounded(o, color);
    image.raycastTarget = false;
    fit.plates.emplace_back(&image);
    return o;
  };
  if (npc) {
    auto& rd = plate("BaseRd", palette::kRivalPlateDark);
    rd.setActive(false);
    auto& main = plate("BaseMain", palette::kRivalPlateMain);
    main.setActive(false);
    // The cast is unchecked: npc may be true only when who really is an NpcController, as it is in
    // the NPC template.
    auto& npcController = static_cast<NpcController&>(who);
    npcController.baseRd = &rd;
    npcController.baseMain = &main;
    fit.fitRouletteNames = true;
  } else {
    // White on the pale catwalk needs a dark backing to read.
    plate("Plate", palette::kNamePlate);
  }
  auto& label = ui::centredBox(b, "Text", textObject, {0, 0, 320, 70}).addComponent<eng::Text>();
  // Taken from the fitter so that the drawn text and the fitted plate work from the same size.
  label.fontSize = fit.fontSize;
  label.bold = true;
  label.raycastTarget = false;
  label.alignment = eng::TextAnchor::MiddleCenter;
  label.text = npc ? "???" : "You";
  // Only the label and its plate wait for the roulette; their holder stays on so showing them shows them.
  if (npc) label.gameObject().setActive(false);
  fit.label = &label;
  who.textName = &label;
  return label;
}

// Sits almost where the name label is and starts hidden; the character gets references to the
// canvas and both texts so it can fill and show them. The name stays empty until then, while the
// count starts at 0.
void starCounter(eng::SceneBuilder& b, Character& who, eng::Transform& root) {
  auto& canvas = ui::worldCanvas(b, "StarCounter", root.gameObject(), {0, 2.85f, 0}, {360, 90}, kLabelScale);
  canvas.addComponent<LookAtCameraUI>();
  sortWithModels(canvas);
  // The close-up on one model shows the other's box at the edge, under the coin counter.
  canvas.addComponent<HideWhenCut>();
  ui::box(b, "Back", canvas, {0, 0, 360, 90}).addComponent<eng::Image>().color = palette::kStarCounterBack;
  // Margin 8, icon 74 and margin 8 add up to 90, which is where both texts begin.
  auto& icon = ui::box(b, "Star", canvas, {8, 8, 74, 74}).addComponent<eng::Image>();
  icon.sprite = ga::star();
  icon.preserveAspect = true;
  auto& name = ui::box(b, "Name", canvas, {90, 46, 262, 40}).addComponent<eng::Text>();
  name.fontSize = 30;
  name.alignment = eng::TextAnchor::MiddleLeft;
  auto& count = ui::box(b, "Count", canvas, {90, 4, 262, 44}).addComponent<eng::Text>();
  count.fontSize = 40;
  count.bold = true;
  count.color = palette::kStarCount;
  count.alignment = eng::TextAnchor::MiddleLeft;
  count.text = "0";
  canvas.setActive(false);
  who.objShowStar = &canvas;
  who.textNameStar = &name;
  who.textStar = &count;
}

// Four columns (hair, top, bottom, shoes) of four rows; faces start clear, bars collapsed.
template <class Board>
Board& emojiRow(eng::SceneBuilder& b, eng::Transform& root) {
  // Board is a template parameter because the two characters use different emoji controllers.
  // Either one must have the eight lists named in the table below, from smile to lineCry.
  auto& row = b.create("EmojiRow", &root);
  row.transform().setLocalPosition({0, 3.4f, 0});
  sortWithModels(row);
  row.addComponent<HideWhenCut>();
  auto& board = row.addComponent<Board>();
  // Ties the look of a grade to the two board lists it fills. The pointers refer to the board just
  // created and are used only inside this function.
  struct RowArt {
    const char* name;
    int face;
    eng::Color bar;
    std::vector<eng::Ref<eng::SpriteRenderer>>* faces;
    std::vector<eng::Ref<eng::SpriteRenderer>>* bars;
  };
  RowArt rows[] = {{"Smile", 10, palette::kGradeSmile, &board.smile, &board.lineSmile},
                   {"Second", 8, palette::kGradeSecond, &board.second, &board.lineSecond},
                   {"Normal", 6, palette::kWarmGold, &board.normal, &board.lineNormal},
                   {"Cry", 2, palette::kGradeCry, &board.cry, &board.lineCry}};
  for (const RowArt& r : rows) {
    for (int column = 0; column < 4; ++column) {
      // Columns are spaced 0.36 apart and centred: -0.54, -0.18, 0.18 and 0.54. The four grades of
      // a column share the same spot, so their faces overlap, and alpha decides which one is seen.
      const float x = -0.54f + 0.36f * float(column);
      auto& face = sprite(b, std::string(r.name) + "Face" + std::to_string(column), row.transform(),
                          ga::emojiFace(r.face), 5, {x, 0, 0});
      face.color.a = 0;
      r.faces->emplace_back(&face);
      // The holder carries the full bar size, so the bar's own x scale is a fraction: 0 is
      // collapsed, 0.5 is half of the 0.28 width and 1 is full.
      auto& holder = b.create(std::string(r.name) + "BarHolder" + std::to_string(column), &row.transform());
      holder.transform().setLocalPosition({x, -0.22f, 0});
      holder.transform().setLocalScale({0.28f, 0.06f, 1});
      auto& bar = sprite(b, std::string(r.name) + "Bar" + std::to_string(column), holder.transform(), ga::white(), 4);
      bar.color = r.bar;
      bar.transform().setLocalScale({0, 1, 1});
      r.bars->emplace_back(&bar);
    }
  }
  return board;
}

eng::GameObject& characterRoot(eng::SceneBuilder& b, const char* name, std::string_view tag) {
  auto& root = b.create(name);
  root.tag = tag;
  return root;
}

// The sorting group makes skin, clothes and hair sort as one unit, so the piece layers compare
// only within this doll. Layer 2 puts it over the edge lights and under the judges' signs.
eng::Transform& dollOf(eng::SceneBuilder& b, eng::Transform& root) {
  auto& doll = b.create("Doll", &root);
  doll.addComponent<eng::SortingGroup>().sortingLayer = 2;
  return doll.transform();
}

}  // namespace

// Nothing is built until the returned function is called. It keeps the content alive through its
// captured pointer and needs the content's shop to be set, as it is dereferenced without a check.
eng::Prefab playerCharacterTemplate(std::shared_ptr<const GamePlayContent> content) {
  return [content](eng::SceneBuilder& b) -> eng::GameObject& {
    auto& root = characterRoot(b, "PlayerCharacter", CommonConstants::TAG_PLAYER);
    auto& player = root.addComponent<CharacterManager>();
    root.addComponent<eng::Animator>().controller = playerAnimatorController();
    auto& outfit = root.addComponent<CharacterOutfitManager>();
    auto& body = root.addComponent<eng::BoxCollider>();
    // Centre 1.2 and height 2.4 make the box stand on the root's origin. The NPC template adds no
    // collider of its own.
    body.center = {0, 1.2f, 0};
    body.size = {0.8f, 2.4f, 0.6f};

    eng::Transform& doll = dollOf(b, root.transform());
    // Must come before the switchers, which take the base pieces returned here.
    const Parts parts = addSkins(b, player, doll, *content->shop);
    outfit.outfitController = addSwitchers(b, doll, content, parts);

    nameLabel(b, player, root.transform(), false);
    starCounter(b, player, root.transform());
    player.emojiPoint = &emojiRow<PlayerEmojiController>(b, root.transform()).gameObject();

    auto& rank = b.create("RankBadge", &root.transform());
    rank.transform().setLocalPosition({-0.75f, 2.8f, 0});
    auto& badges = rank.addComponent<RankIngame>();
    for (int tier = 0; tier < kRankBadgeCount; ++tier) {
      auto& badge = sprite(b, "Tier" + std::to_string(tier), rank.transform(), ga::star(), 6);
      // Runs from 0 at the first tier to exactly 1 at the last. Tier 0 gets colour 0.75, 0.85, 0.3
      // at scale 0.6; tier 9 gets 1, 0.55, 0.9 at scale 1.05.
      const float t = float(tier) / float(kRankBadgeCount - 1);
      badge.color = {0.75f + 0.25f * t, 0.55f + 0.3f * (1 - t), 0.3f + 0.6f * t, 1};
      badge.transform().setLocalScale(eng::Vec3::one() * (0.6f + 0.05f * float(tier)));
      badge.gameObject().setActive(false);
      // All tiers are stacked in one place and start hidden; the list index is the tier.
      badges.rankingShows.emplace_back(&badge.gameObject());
    }
    player.rankIngame = &badges;

    // One outfit-change effect per hat, the equipped hat's plays.
    const auto& hats = content->shop->hatItems;
    // The index in changeOutfitFx equals the hat's index in the shop, so the order has to match.
    // The tint shifts with it: hat 2 of 4 has hue 0.5 and colour 1, 0.75, 0.7.
    for (std::size_t h = 0; h < hats.size(); ++h) {
      const float hue = float(h) / float(std::max<std::size_t>(hats.size(), 1));
      player.changeOutfitFx.emplace_back(&effect(b, "OutfitFx" + std::to_string(h), root.transform(),
                                                 {1, 0.5f + 0.5f * hue, 1 - 0.6f * hue, 1}, {0, 1.3f, -0.2f}));
    }
    // The finishers' hit effects and props, on the NPC's side (-x).
    const eng::Vec3 hit{-0.7f, 1.3f, 0};
    // The counts from 40 to 60 replace the default of 24, so hits look heavier than an outfit
    // change.
    player.hopeVfx = &effect(b, "HopeVfx", root.transform(), palette::kBrightGold, hit, 40);
    player.kickVfx = &effect(b, "KickVfx", root.transform(), palette::kFlameOrange, hit, 40);
    player.magicAttackVfx = &effect(b, "MagicVfx", root.transform(), palette::kMagicViolet, hit, 60);
    player.boxingPunchVfx = &effect(b, "PunchVfx", root.transform(), palette::kPunchRed, hit, 40);
    player.hamerAttackVfx = &effect(b, "HammerVfx", root.transform(), palette::kSteelWhite, hit, 50);
    player.shotBoxingVfx = &effect(b, "ShotVfx", root.transform(), palette::kShotYellow, hit, 50);
    // Makes a flat coloured shape by scaling the white sprite, hidden until its finisher needs it.
    // Order 7 puts it over the rank badge, which uses 6.
    auto prop = [&](const char* name, eng::Vec3 at, eng::Vec3 size, eng::Color color) {
      auto& p = sprite(b, name, root.transform(), ga::white(), 7, at);
      p.color = color;
      p.transform().setLocalScale(size);
      p.gameObject().setActive(false);
      return &p.gameObject();
    };
    player.boxingLeft = prop("BoxingLeft", {-0.5f, 1.35f, -0.1f}, {0.26f, 0.26f, 1}, palette::kGloveRed);
    player.boxingRight = prop("BoxingRight", {0.5f, 1.35f, -0.1f}, {0.26f, 0.26f, 1}, palette::kGloveRed);
    player.hammer = prop("Hammer", {-0.5f, 1.8f, -0.1f}, {0.22f, 0.9f, 1}, palette::kWood);
    player.gunBoxing = prop("GunBoxing", {-0.55f, 1.3f, -0.1f}, {0.5f, 0.2f, 1}, palette::kGunMetal);
    auto& gunAnimator = player.gunBoxing->addComponent<eng::Animator>();
    // Static, so all players share one controller, as with the character animators. It holds a
    // single looping state.
    static const auto gunController = [] {
      auto c = std::make_shared<eng::AnimatorController>();
      c->name = "GunBoxing";
      c->states.push_back({"Shoot", 0.5f, 1, "", true, {}});
      return std::shared_ptr<const eng::AnimatorController>(c);
    }();
    gunAnimator.controller = gunController;
    // Kept disabled so that the loop does not run from the start; it has to be enabled for the
    // shot.
    gunAnimator.setEnabled(false);
    return root;
  };
}

// Follows the player's build order but leaves out the rank badge, the collider, the finisher
// effects and the props, since the rival only receives the attack.
eng::Prefab npcCharacterTemplate(std::shared_ptr<const GamePlayContent> content) {
  return [content](eng::SceneBuilder& b) -> eng::GameObject& {
    auto& root = characterRoot(b, "NpcCharacter", "NPC");
    auto& npc = root.addComponent<NpcController>();
    root.addComponent<eng::Animator>().controller = npcAnimatorController();
    auto& outfit = root.addComponent<NpcOutfitController>();

    eng::Transform& doll = dollOf(b, root.transform());
    const Parts parts = addSkins(b, npc, doll, *content->shop);
    outfit.outfitController = addSwitchers(b, doll, content, parts);

    // Passing true is valid because npc is an NpcController; the label code casts to that type to
    // hand over the two roulette plates.
    nameLabel(b, npc, root.transform(), true);
    starCounter(b, npc, root.transform());
    npc.emojiPoint = &emojiRow<EmojiController>(b, root.transform()).gameObject();

    const eng::Color colors[] = {palette::kOutfitPink, palette::kOutfitBlue, palette::kOutfitGreen, palette::kGlowGold};
    // A fixed set of four colours, where the player has one effect per hat, so an index into this
    // list is not a hat index.
    for (int i = 0; i < 4; ++i) {
      npc.changeOutfitFx.emplace_back(
          &effect(b, "OutfitFx" + std::to_string(i), root.transform(), colors[i], {0, 1.3f, -0.2f}));
    }
    return root;
  };
}

}  // namespace scenes
