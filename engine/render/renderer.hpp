#pragma once
// The renderer: in the draw step it paints the frame into an SDL window and presents it.
//
// Order of one frame: the sky (a vertical gradient from RenderSettings' skybox, or the named
// sky sprite) over the camera's background colour; the world through Camera::main() (a fixed
// default view when there is none) — sprites, quads, boxes, particles and world-space canvases,
// sorted as drawables.hpp says, perspective-projected, tinted towards the fog colour with depth
// when fog is on; then every ScreenOverlay canvas by sortOrder; then immediate-mode GUI items.
//
// A scene asks for drawing only by adding components: SpriteRenderer, MeshQuad, BoxShape
// (engine/render/drawables.hpp), ParticleSystem, and the UI's Canvas with Image and Text.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/assets.hpp"
#include "engine/engine.hpp"

namespace eng {

class SdlVideo;
class SdlPlatform;
class SpriteRenderer;
class MeshQuad;
class BoxShape;

struct RenderStats {
  int worldItems = 0;  // sprites, quad, box faces, particles and world canvases drawn
  int uiItems = 0;     // overlay graphics and GUI items
  int drawCalls = 0;
  int triangles = 0;
  std::size_t textures = 0;  // sprite textures held
  std::size_t texts = 0;     // text textures held
  std::size_t textureBytes = 0;  // pixels of the sprite textures (fogged copies and silhouettes included)
  std::size_t textBytes = 0;     // pixels of the text textures
};

class Renderer final : public Subsystem {
public:
  explicit Renderer(Engine& engine);
  ~Renderer() override;

  // Draws into this window from now on. The window stays open while either holds it.
  void attach(std::shared_ptr<SdlVideo> video);
  void attach(SdlPlatform& platform);
  void detach();
  bool attached() const;

  // Whether the draw step presents what it drew (off: draw only, e.g. to read pixels back).
  void setPresentEachFrame(bool on) { presentEachFrame_ = on; }

  void run(Phase phase) override;
  // What only the old scene drew goes once the new one has drawn a frame.
  void onSceneUnload() override;
  // The whole frame into the back buffer; nothing happens when detached.
  void drawFrame();
  void present();
  // The back buffer as drawn so far (0xRRGGBBAA, top row first); empty when detached.
  std::optional<PixelImage> readPixels();
  // Draws the current state and writes it to a PNG file. On failure logs an error naming the
  // file and returns false (with the reason in `error` when given).
  bool saveScreenshot(const std::filesystem::path& file, std::string* error = nullptr);

  const RenderStats& stats() const;
  // Drops every cached texture (they are made again on use).
  void clearCaches();

  // Drawables register while active and enabled.
  void add(SpriteRenderer& s);
  void remove(SpriteRenderer& s);
  void add(MeshQuad& q);
  void remove(MeshQuad& q);
  void add(BoxShape& b);
  void remove(BoxShape& b);

private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  bool presentEachFrame_ = true;
};

inline Renderer& renderer() { return current().subsystem<Renderer>(); }

}  // namespace eng
