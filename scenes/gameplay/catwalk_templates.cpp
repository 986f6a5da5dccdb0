/*
 * Builds the catwalk scenery as object trees: a repeatable platform part, the end platform and the
 * hall floor, each hung under one root that is returned to the caller. Small helpers lay floor
 * quads, edge strips and trigger boxes, so the builders are mostly positions and sizes. The two
 * platform builders also hand references to their child objects to the controllers they add, which
 * makes creation order part of the contract. Icons and sign faces start inactive, and the particle
 * systems do not play on awake.
 */
#include "scenes/gameplay/catwalk_templates.hpp"

#include <string>

#include "catwalk/finish/finish_platform_controller.hpp"
#include "catwalk/finish/signs_controller.hpp"
#include "catwalk/finish/signs_manager.hpp"
#include "catwalk/level/cards.hpp"
#include "catwalk/platforms/platform_manager.hpp"
#include "core/palette.hpp"
#include "engine/physics.hpp"
#include "engine/render/drawables.hpp"
#include "scenes/gameplay/gameplay_art.hpp"
#include "scenes/gameplay/lazy_sprite.hpp"

namespace scenes {

namespace {

namespace ga = gameplay_art;

// The second component of size runs along z: a length of 15 centred at z -7.5 covers 0 to -15. The
// quad is returned so a caller can still change it, as the hall floor does with its sorting layer.
eng::MeshQuad& floorQuad(eng::SceneBuilder& b, const std::string& name, eng::Transform& parent, eng::Vec3 at,
                         eng::Vec2 size, eng::Color color, int order = 0) {
  auto& o = b.create(name, &parent);
  o.transform().setLocalPosition(at);
  auto& q = o.addComponent<eng::MeshQuad>();
  q.size = size;
  q.color = color;
  q.sortingOrder = order;
  return q;
}

// The runway is 3.6 wide, so its edge is at 1.8; a strip 0.14 wide at 1.95 starts at 1.88 and
// leaves a narrow gap. Half the height, 0.06, as y puts the strip's underside at 0.
void edgeLights(eng::SceneBuilder& b, eng::Transform& parent, float zCentre, float length) {
  for (float x : {-1.95f, 1.95f}) {
    auto& o = b.create(x < 0 ? "EdgeLeft" : "EdgeRight", &parent);
    o.transform().setLocalPosition({x, 0.06f, zCentre});
    auto& box = o.addComponent<eng::BoxShape>();
    box.size = {0.14f, 0.12f, length};
    box.color = palette::kRunwayEdge;
    box.sortingLayer = 1;
  }
}

eng::BoxCollider& trigger(eng::SceneBuilder& b, const std::string& name, const char* tag, eng::Transform& parent,
                          eng::Vec3 at, eng::Vec3 size) {
  auto& o = b.create(name, &parent);
  o.tag = tag;
  o.transform().setLocalPosition(at);
  auto& c = o.addComponent<eng::BoxCollider>();
  c.isTrigger = true;
  c.size = size;
  return c;
}

}  // namespace

// Built facing -z: the manager turns every part 180 degrees, so local -z runs along the walk.
eng::GameObject& platformPartTemplate(eng::SceneBuilder& b) {
  auto& root = b.create("PlatformPart");
  root.addComponent<PlatformPartController>();
  floorQuad(b, "Runway", root.transform(), {0, 0, -7.5f}, {3.6f, 15}, palette::kRunway);
  edgeLights(b, root.transform(), -7.5f, 15);

  auto& mid = b.create("MidPlatform", &root.transform());
  mid.transform().setLocalPosition({0, 0.01f, -7.5f});
  auto& controller = mid.addComponent<MidPlatformController>();
  // Raised 0.01 and given order 1 so it draws over the runway it crosses. It reaches from z -4.9
  // to -10.1 within the part.
  floorQuad(b, "Pad", mid.transform(), {}, {5.2f, 5.2f}, palette::kMidPlatform, 1);

  // Child 0 is an empty anchor, not an icon; child k + 1 is the icon of kind k.
  auto& holder = b.create("Icons", &mid.transform());
  holder.transform().setLocalPosition({0, 3.5f, 0});
  b.create("Anchor", &holder.transform());
  for (int kind = 0; kind < clothing::kindCount; ++kind) {
    auto& icon = b.create(std::string("Icon_") + std::string(clothing::kindName(kind)), &holder.transform());
    // The kind is captured by value because the picture is drawn later, when the loop variable is
    // gone.
    addLazySprite(icon, [kind] { return ga::kindIcon(kind); }).sortingOrder = 1;
    icon.setActive(false);
  }
  controller.avatarHolder = &holder.transform();

  // 7.5 - 2 = 5.5 units into the part.
  trigger(b, "StartColl", "platformStartColl", mid.transform(), {0, 1, 7.5f - kMidPlatformEntry}, {8, 2, 0.3f});
  return root;
}

// Placed at 15 N + 3.2 and turned 180 degrees: local +z points back along the catwalk.
eng::GameObject& endPlatformTemplate(eng::SceneBuilder& b) {
  auto& root = b.create("EndPlatform");
  auto& show = root.addComponent<FinishPlatformController>();

  auto& stage = b.create("Stage", &root.transform());
  // The block is 0.2 high and centred at -0.1, so its top is at y 0; along z it covers 2 to -8.
  stage.transform().setLocalPosition({0, -0.1f, -3.0f});
  auto& block = stage.addComponent<eng::BoxShape>();
  block.size = {9, 0.2f, 10};
  block.color = palette::kStage;
  block.sortingLayer = -1;  // the base: its tiled top and everything on it draw over it
  // Boards across the stage in two tones, so the floor in front of the judges reads as a stage.
  for (int k = 0; k < 16; ++k) {
    // Board 0 covers z 0 to -0.5 and board 15 ends at -8, the back edge of the block.
    floorQuad(b, "Board" + std::to_string(k), root.transform(), {0, 0.01f, -0.25f - 0.5f * float(k)}, {9, 0.5f},
              k % 2 ? palette::kBoardLight : palette::kBoardDark);
  }
  // Fills z 0 to 3.2, which closes the gap between the last part's end at 15 N and this root.
  floorQuad(b, "Runway", root.transform(), {0, -0.19f, 1.6f}, {3.6f, 3.2f}, palette::kRunway);
  edgeLights(b, root.transform(), 1.6f, 3.2f);

  // The banner ends as the last part ends; the run stops 1.8 units onto the finish.
  trigger(b, "FinishConcept", "finishConcept", root.transform(), {0, 0.8f, 3.0f}, {8, 2, 0.3f});
  // Lies at 15 N + 3.2 - 1.8 = 15 N + 1.4 along the walk, so it is reached after FinishConcept, at
  // 15 N + 0.2.
  trigger(b, "Finish", "Finish", root.transform(), {0, 0.8f, 1.8f}, {8, 2, 0.3f});

  // The NPC comes first, so characterPos holds the NPC's mark at 0 and the player's at 1.
  for (float lane : {kNpcLaneX, kPlayerLaneX}) {
    auto& mark = b.create(lane < 0 ? "NpcMark" : "PlayerMark", &root.transform());
    // The lane is negated because the half turn mirrors x: the NPC's lane -1.1 becomes local 1.1.
    mark.transform().setLocalPosition({-lane, -0.2f, 2.1f});
    show.characterPos.emplace_back(&mark.transform());
  }
  show.showpPos = show.characterPos.front();

  // Three judges' signs in front of whoever is graded; face k shows the value k.
  auto& group = b.create("Signs", &root.transform());
  // The group starts before the NPC's mark; playerPos keeps the same height and depth with x on
  // the player's side.
  group.transform().setLocalPosition({-kNpcLaneX, -0.2f, 0.9f});
  auto& signs = group.addComponent<SignsManager>();
  signs.playerPos = {-kPlayerLaneX, -0.2f, 0.9f};
  signs.playerRotate = {0, 180, 0};
  for (int s = 0; s < 3; ++s) {
    auto& sign = b.create("Sign" + std::to_string(s), &group.transform());
    // Puts the signs at -0.75, 0 and 0.75, centred on the group.
    sign.transform().setLocalPosition({0.75f * float(s - 1), 0, 0});
    sign.addComponent<SignsController>();
    for (int value = 0; value <= 10; ++value) {
      auto& face = b.create("Face" + std::to_string(value), &sign.transform());
      // Layer 3 is above the layer 2 of the models and their labels.
      addLazySprite(face, [value] { return ga::signFace(value); }).sortingLayer = 3;
      face.setActive(false);
    }
  }

  const eng::Color confetti[] = {palette::kConfettiPink, palette::kConfettiBlue, palette::kBrightGold};
  for (int i = 0; i < 3; ++i) {
    auto& o = b.create("Celebration" + std::to_string(i), &root.transform());
    // Centred over the player's mark: x is -2.3, -1.1 and 0.1.
    o.transform().setLocalPosition({-kPlayerLaneX + 1.2f * float(i - 1), 3.2f, 1.8f});
    auto& ps = o.addComponent<eng::ParticleSystem>();
    ps.playOnAwake = false;
    ps.duration = 1.2f;
    ps.startLifetime = 1.8f;
    ps.lifetimeJitter = 0.5f;
    ps.startColor = confetti[i];
    ps.startSize = 0.09f;
    ps.startSpeed = 2.2f;
    ps.gravity = 2.5f;
    ps.emissionCount = 50;
    ps.shape = eng::ParticleShape::Hemisphere;
    show.particles.emplace_back(&ps);
  }
  return root;
}

// Not turned like the platforms: the start runway covers z -14 to 0, and the walk goes on towards
// +z. The hall quad lies lower and on layer -1, so it stays behind the rest.
eng::GameObject& catwalkFloor(eng::SceneBuilder& b) {
  auto& root = b.create("CatwalkFloor");
  floorQuad(b, "Hall", root.transform(), {0, -0.02f, 40}, {60, 140}, palette::kHall, -1).sortingLayer = -1;
  floorQuad(b, "StartRunway", root.transform(), {0, 0, -7}, {3.6f, 14}, palette::kRunway);
  edgeLights(b, root.transform(), -7, 14);
  // Rows of audience seats either side of the catwalk.
  for (int side = -1; side <= 1; side += 2) {
    for (int i = 0; i < 12; ++i) {
      auto& seat = b.create("Seats", &root.transform());
      // Blocks start at z -10 and step by 9 up to 89; at 7.5 long they leave gaps of 1.5.
      seat.transform().setLocalPosition({float(side) * 5.5f, 0.35f, -10.f + 9.f * float(i)});
      auto& box = seat.addComponent<eng::BoxShape>();
      box.size = {2.2f, 0.7f, 7.5f};
      box.color = i % 2 ? palette::kSeatDark : palette::kSeatLight;
    }
  }
  return root;
}

}  // namespace scenes
