#pragma once
// Inside the renderer: shared by the world pass (renderer.cpp) and the UI pass (ui_draw.cpp).
#include <SDL2/SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/drawables.hpp"
#include "engine/render/geometry.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/texture_cache.hpp"

namespace eng {

class Canvas;
class ParticleSystem;
struct DrawItem;

// A corner of a UI polygon in the space of the canvas being drawn (screen pixels, y up, for
// overlay canvases; root canvas units for world ones).
struct UiVertex {
  Vec2 position;
  Vec2 uv;
  Color color;
};

// Where UI polygons go: straight to the screen, or through a world canvas's plane and the camera.
class UiSink {
public:
  virtual ~UiSink() = default;
  virtual void polygon(SDL_Texture* texture, const UiVertex* v, int count) = 0;
  virtual void clip(const std::optional<Rect>& /*area*/) {}
  // Where pieces that share an edge meet: whole pixels on screen, so no seam shows between them.
  virtual float snap(float coordinate) const { return coordinate; }
  // True when nothing inside the rectangle can reach the screen (only world canvases know).
  virtual bool outOfView(const Rect& /*area*/) const { return false; }
};

struct WorldItem {
  enum class Kind { Sprite, Quad, Box, Particle, Canvas } kind;
  int layer = 0;
  float depth = 0;
  int order = 0, innerOrder = 0;
  std::uint64_t seq = 0;
  const void* object = nullptr;
  int index = 0;  // particle index
};

struct Renderer::Impl {
  explicit Impl(Engine& e) : engine(e) {}
  ~Impl() { release(); }

  Engine& engine;
  std::shared_ptr<SdlVideo> video;
  SDL_Renderer* sdl = nullptr;
  std::unique_ptr<TextureCache> textures;
  std::unique_ptr<TextCache> texts;
  std::unique_ptr<Batch> batch;
  SDL_Texture* particleDot = nullptr;  // soft round particle

  // Drawn in sorted order, so the lists' own order only has to be stable.
  JoinOrderList<SpriteRenderer> sprites;
  JoinOrderList<MeshQuad> quads;
  JoinOrderList<BoxShape> boxes;

  RenderStats stats;
  int width = 0, height = 0;
  View view;
  FogParams fog;
  Color background = Color::black();
  std::vector<WorldItem> items;
  std::vector<Canvas*> overlayCanvases;  // found in the same walk as the world's, drawn after them

  std::string skyName;  // the sky sprite last looked up, so a missing one is reported once
  SpriteRef skySprite;

  void release();
  void beginFrame();
  void drawSky();
  void collectWorld();
  void drawWorld();
  void drawSprite(const SpriteRenderer& s);
  void drawQuad(const MeshQuad& q);
  void drawBox(const BoxShape& b);
  void drawParticle(const ParticleSystem& system, int index);
  // Corners in world space, or in view space when viewSpace is set.
  void texturedPolygon(const SpriteRef& sprite, const WorldVertex* corners, int count, bool viewSpace);
  SDL_Texture* dotTexture();

  // UI (ui_draw.cpp)
  void drawWorldCanvas(Canvas& canvas);
  void drawOverlays();
  void drawGui();
  void drawUiItem(const DrawItem& item, UiSink& sink, bool overlay, float textScale);
};

}  // namespace eng
