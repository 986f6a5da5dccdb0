#pragma once
// Triangles for SDL_RenderGeometry: a batch that merges draws sharing a texture, and the view
// that projects world polygons (clipped at the near plane and to a guard band) into it.
#include <SDL2/SDL.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/math.hpp"

namespace eng {

class Camera;

inline SDL_Color toSdl(Color c) {
  auto b = [](float v) { return Uint8(v <= 0 ? 0 : v >= 1 ? 255 : int(v * 255.f + 0.5f)); };
  return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

// Collects triangles until the texture or clip changes, then hands them to SDL in one call.
class Batch {
public:
  explicit Batch(SDL_Renderer* renderer) : renderer_(renderer) {}
  // Looks again at where the frame goes: on SDL's software renderer drawing to its window, with
  // no scale, target or viewport offset, opaque polygons, one-colour rectangles and textured
  // rectangles are drawn into the window's surface directly, as SDL draws them
  // (surface_fill.hpp); anywhere else everything goes through SDL.
  void beginFrame();
  void setTexture(SDL_Texture* texture);
  // Screen clip in SDL pixels (top-left origin); empty: none.
  void setClip(std::optional<SDL_Rect> clip);
  // A convex polygon as a fan.
  void polygon(const SDL_Vertex* v, int count);
  void quad(const SDL_Vertex (&v)[4]) { polygon(v, 4); }
  void flush();
  int drawCalls() const { return drawCalls_; }
  int triangles() const { return triangles_; }
  void resetCounts() { drawCalls_ = triangles_ = 0; }

private:
  bool drawDirectly(const SDL_Vertex* v, int count);
  bool copyDirectly(const SDL_Vertex* v, int count);
  bool offScreen(const SDL_Vertex* v, int count) const;

  SDL_Renderer* renderer_;
  SDL_Surface* surface_ = nullptr;  // the software renderer's window surface, when filled directly
  SDL_Rect viewport_{};
  SDL_Texture* texture_ = nullptr;
  std::optional<SDL_Rect> clip_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  int drawCalls_ = 0, triangles_ = 0;
};

// A corner of a world polygon: position, texture coordinate and colour.
struct WorldVertex {
  Vec3 position;
  Vec2 uv;
  Color color = Color::white();
};

// The camera as the renderer uses it for one frame. Mirrors Camera::worldToScreen.
struct View {
  Vec3 position;
  Quat rotation, inverse;
  float focal = 1, aspect = 1, nearClip = 0.3f, farClip = 1000;
  int width = 1, height = 1;

  static View of(const Camera& camera, int width, int height);
  // What is drawn without a camera: at (0, 1, -10) looking along +z, 60 degrees.
  static View fallback(int width, int height);

  Vec3 toView(Vec3 world) const { return inverse * (world - position); }
  // View space to SDL pixels (top-left origin); z must be positive.
  SDL_FPoint toPixel(Vec3 view) const {
    float nx = view.x * focal / (aspect * view.z), ny = view.y * focal / view.z;
    return {(nx + 1) * 0.5f * float(width), (1 - ny) * 0.5f * float(height)};
  }
  float pixelsPerUnit(float depth) const { return depth > 0 ? focal * float(height) / (2 * depth) : 0; }
  // Every corner beyond the same side of what the view sees (left, right, bottom, top, near or
  // far): nothing spanned by them can reach the screen.
  bool outside(const Vec3* world, int count) const;
  // How far past the screen's edges drawWorldPolygon keeps what it clips.
  float guardBand() const { return float(std::max(width, height)); }
  Vec3 right() const { return rotation * Vec3::right(); }
  Vec3 up() const { return rotation * Vec3::up(); }
  Vec3 forward() const { return rotation * Vec3::forward(); }
};

// Balls wholly beyond one side of a view: the near or far plane, or a side of the screen widened
// by `band` pixels. The cheap test for what a frame may skip before looking closer at it; the
// planes are worked out once for many balls.
class BallTest {
public:
  explicit BallTest(const View& view, float band = 0);
  bool outside(Vec3 worldCenter, float radius) const;
  const View& view() const { return view_; }

private:
  const View& view_;
  // Unit normals of the side planes, which pass through the eye: (±x, 0, z) and (0, ±y, z).
  float sideX_ = 0, sideXz_ = 0, sideY_ = 0, sideYz_ = 0;
};

// Fog as seen from the view: amount 0 … 1 by depth.
struct FogParams {
  bool enabled = false;
  Color color{};
  float start = 0, end = 300;
  float amount(float depth) const;
};

// How fog reaches a polygon's corners: Tint blends their colours towards the fog (untextured
// polygons); Overlay replaces them with the fog colour at the fog amount as alpha (a second pass
// over a texture's silhouette, so textured things fade into the fog too).
enum class FogMode { None, Tint, Overlay };

// Clips a convex world polygon (up to 8 corners) at the near plane and to a guard band around
// the screen, then adds it to the batch. Returns false when nothing was left to draw.
bool drawWorldPolygon(Batch& batch, const View& view, const WorldVertex* corners, int count,
                      const FogParams& fog = {}, FogMode mode = FogMode::None);
// The same with corners already in view space. Corners that share a view x (or y) and depth
// land on exactly the same pixel column (or row), so a camera-facing rectangle stays an exact
// rectangle, which SDL's software renderer draws as a fast blit instead of two triangles.
bool drawViewPolygon(Batch& batch, const View& view, const WorldVertex* viewCorners, int count,
                     const FogParams& fog = {}, FogMode mode = FogMode::None);

}  // namespace eng
