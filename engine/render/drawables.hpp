#pragma once
// What the world is drawn from: sprites, flat quads and boxes. Each registers with the Renderer
// while it is active and enabled.
//
// Order: by sortingLayer (lower first), then back to front by camera depth, then by sortingOrder
// (lower first), then creation order. Renderers under a SortingGroup are placed as one at the
// group's depth and layer, in their sortingOrder inside it: a paper-doll character keeps its
// layering however the camera looks at it. World canvases under a SortingGroup are placed the
// same way (their Canvas::sortOrder is their order inside it); others sort on layer 0. Put floors
// on a lower sortingLayer than what stands on them.
#include "engine/assets.hpp"
#include "engine/engine.hpp"

namespace eng {

class SortingGroup final : public Component {
public:
  int sortingLayer = 0;
  int sortingOrder = 0;  // among other groups and renderers at the same depth
};

enum class SpriteFacing {
  Billboard,  // turned to face the camera, upright in its picture
  Flat,       // in the object's own x-y plane, turning with it
};

class SpriteRenderer final : public Component {
public:
  SpriteRef sprite;
  Color color = Color::white();  // multiplies the sprite; alpha fades it
  int sortingLayer = 0;
  int sortingOrder = 0;
  SpriteFacing facing = SpriteFacing::Billboard;
  bool flipX = false, flipY = false;

  // World units: the sprite's pixels over its pixelsPerUnit, times the lossy scale's x and y.
  Vec2 size() const;
  void onEnable() override;
  void onDisable() override;
};

enum class QuadFacing {
  Up,       // in the object's x-z plane, seen from above: floors, platforms, the catwalk
  Forward,  // in the object's x-y plane: walls, backdrops
};

// A rectangle of colour (optionally textured), centred on its object.
class MeshQuad final : public Component {
public:
  Color color = Color::white();
  Vec2 size{1, 1};  // local units along the plane's two axes (x, then z or y)
  QuadFacing facing = QuadFacing::Up;
  SpriteRef texture;  // stretched over the quad; none: plain colour
  int sortingLayer = 0;
  int sortingOrder = 0;

  void onEnable() override;
  void onDisable() override;
};

// A solid box; its faces are shaded by their direction so it reads as 3D.
class BoxShape final : public Component {
public:
  Color color = Color::white();
  Vec3 size{1, 1, 1};
  Vec3 center{};  // local offset
  bool shaded = true;
  int sortingLayer = 0;
  int sortingOrder = 0;

  void onEnable() override;
  void onDisable() override;
};

}  // namespace eng
