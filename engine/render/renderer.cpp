/*
 * Draws a frame through SDL: the sky, then the world, then overlay canvases and GUI. Drawables
 * register in lists; collectWorld turns those that may be visible, along with particles and world
 * canvases, into sorted items, and drawWorld sends each to its draw method, which projects corners
 * through the frame's View into a shared Batch. Nothing is drawn until a video with an SDL
 * renderer is attached. beginFrame must run before the other steps, as they read the view, fog and
 * size it sets.
 */
#include "engine/render/renderer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/camera.hpp"
#include "engine/particles.hpp"
#include "engine/render/png.hpp"
#include "engine/render/renderer_impl.hpp"
#include "engine/sdl_platform.hpp"
#include "engine/ui/ui_system.hpp"

namespace eng {

namespace {

// The background a Camera starts with, for frames drawn without one.
constexpr Color kNoCameraBackground{0.192f, 0.302f, 0.475f, 1};

Color shade(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// Subdivisions along an edge so that affine texturing and per-corner fog stay close to true
// perspective: more when the far end is much deeper than the near one.
int splitsFor(float depthA, float depthB, float nearClip) {
  // Depths 2 and 8 give log2(4) * 4 = 8 splits; a ratio up to 1.15 gives 1, and 16 is the cap.
  // Raising the nearer depth to nearClip keeps the ratio meaningful for corners at or behind the
  // eye.
  float lo = std::max(std::min(depthA, depthB), nearClip), hi = std::max(depthA, depthB);
  // Written as a negation so that a NaN in lo or hi also ends here, before the cast to int.
  if (!(hi > lo * 1.15f)) return 1;
  return std::clamp(int(std::ceil(std::log2(hi / lo) * 4.f)), 1, 16);
}

}  // namespace

// ---- lifetime -----------------------------------------------------------------------------

Renderer::Renderer(Engine& engine) : impl_(std::make_unique<Impl>(engine)) {}
// Defined where Impl is a complete type, which unique_ptr needs to delete it.
Renderer::~Renderer() = default;

// Every step copes with null, so this may run on a renderer that is not attached. The drawable
// lists are left alone: what is registered stays registered and is drawn again after the next
// attach.
void Renderer::Impl::release() {
  // Textures belong to the SDL renderer, so they go before it can.
  batch.reset();
  textures.reset();
  texts.reset();
  if (particleDot) SDL_DestroyTexture(particleDot);
  particleDot = nullptr;
  skySprite.reset();
  // Forgetting the name makes drawSky look its picture up again after another attach.
  skyName.clear();
  sdl = nullptr;
  video.reset();
}

// Whatever an earlier video left is let go first, so passing null, or a video without a renderer,
// ends up detached.
void Renderer::attach(std::shared_ptr<SdlVideo> video) {
  impl_->release();
  if (!video || !video->renderer()) return;
  impl_->video = std::move(video);
  impl_->sdl = impl_->video->renderer();
  impl_->textures = std::make_unique<TextureCache>(impl_->sdl);
  impl_->texts = std::make_unique<TextCache>(impl_->sdl);
  impl_->batch = std::make_unique<Batch>(impl_->sdl);
}

void Renderer::attach(SdlPlatform& platform) { attach(platform.video()); }
void Renderer::detach() { impl_->release(); }
bool Renderer::attached() const { return impl_->sdl != nullptr; }
const RenderStats& Renderer::stats() const { return impl_->stats; }

void Renderer::clearCaches() {
  if (impl_->textures) impl_->textures->clear();
  if (impl_->texts) impl_->texts->clear();
}

void Renderer::onSceneUnload() {
  if (impl_->textures) impl_->textures->sceneChanged();
  if (impl_->texts) impl_->texts->sceneChanged();
}

void Renderer::add(SpriteRenderer& s) { impl_->sprites.add(s); }
void Renderer::remove(SpriteRenderer& s) { impl_->sprites.remove(s); }
void Renderer::add(MeshQuad& q) { impl_->quads.add(q); }
void Renderer::remove(MeshQuad& q) { impl_->quads.remove(q); }
void Renderer::add(BoxShape& b) { impl_->boxes.add(b); }
void Renderer::remove(BoxShape& b) { impl_->boxes.remove(b); }

// ---- the frame ----------------------------------------------------------------------------

void Renderer::run(Phase phase) {
  if (phase != Phase::Draw || !attached()) return;
  drawFrame();
  if (presentEachFrame_) present();
}

void Renderer::present() {
  if (impl_->sdl) SDL_RenderPresent(impl_->sdl);
}

void Renderer::drawFrame() {
  Impl& m = *impl_;
  if (!m.sdl) return;
  EngineScope scope(m.engine);
  m.beginFrame();
  m.drawSky();
  m.collectWorld();
  m.drawWorld();
  m.drawOverlays();
  m.drawGui();
  // Triangles still held by the batch count as a draw call only once flushed, so this comes before
  // the stats are read.
  m.batch->flush();
  // The clip is SDL state that would otherwise outlast the frame.
  m.batch->setClip(std::nullopt);
  m.stats.drawCalls = m.batch->drawCalls();
  m.stats.triangles = m.batch->triangles();
  m.textures->endFrame();
  m.texts->endFrame();
  m.stats.textures = m.textures->size();
  m.stats.texts = m.texts->size();
  m.stats.textureBytes = m.textures->bytes();
  m.stats.textBytes = m.texts->bytes();
}

std::optional<PixelImage> Renderer::readPixels() {
  Impl& m = *impl_;
  if (!m.sdl) return std::nullopt;
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(m.sdl, &w, &h) != 0 || w <= 0 || h <= 0) return std::nullopt;
  PixelImage img;
  img.width = w;
  img.height = h;
  img.rgba.resize(std::size_t(w) * std::size_t(h));
  // The whole window, bars included.
  SDL_Rect viewport{};
  SDL_RenderGetViewport(m.sdl, &viewport);
  // Given no rectangle, SDL reads the current viewport, which beginFrame narrows to the game area
  // in a letterboxed window. Resetting it makes the read fill all w by h pixels; the old viewport
  // is put back even when the read fails.
  SDL_RenderSetViewport(m.sdl, nullptr);
  const int read = SDL_RenderReadPixels(m.sdl, nullptr, SDL_PIXELFORMAT_RGBA8888, img.rgba.data(), w * 4);
  SDL_RenderSetViewport(m.sdl, &viewport);
  if (read != 0) {
    log().error(std::string("renderer: cannot read the frame back: ") + SDL_GetError());
    return std::nullopt;
  }
  // The frame is opaque whatever the window surface keeps in its alpha byte.
  for (auto& p : img.rgba) p |= 0xFFu;
  return img;
}

bool Renderer::saveScreenshot(const std::filesystem::path& file, std::string* error) {
  std::string why;
  bool ok = false;
  if (!attached()) {
    why = "cannot write the screenshot " + file.string() + ": no window to read from";
  } else {
    // Draws afresh, because SDL does not promise the back buffer's contents after a present. This
    // frame is not presented here.
    drawFrame();
    auto img = readPixels();
    if (!img) {
      why = "cannot write the screenshot " + file.string() + ": the frame could not be read back";
    } else {
      ok = savePng(file, *img, why);
      if (!ok) why = "screenshot: " + why;
    }
  }
  // A failure is logged even when the caller passes no error string; on success that string is
  // left untouched.
  if (!ok) {
    log().error("renderer: " + why);
    if (error) *error = why;
  }
  return ok;
}

void Renderer::Impl::beginFrame() {
  stats = {};
  batch->resetCounts();
  batch->setTexture(nullptr);
  batch->setClip(std::nullopt);
  // The bars beside a letterboxed game are black; everything else draws inside its area.
  SDL_RenderSetViewport(sdl, nullptr);
  const SdlVideo::Area game = video->gameArea();
  SDL_Rect area{game.x, game.y, game.w, game.h};
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(sdl, &outW, &outH);
  // A 1280 x 720 game in a 1280 x 800 output leaves 80 rows of bars. The clear paints the whole
  // output, and the narrowed viewport then makes later coordinates start at the game's own corner.
  if (area.w < outW || area.h < outH) {
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
    SDL_RenderClear(sdl);
    SDL_RenderSetViewport(sdl, &area);
  }
  width = std::max(1, area.w);
  height = std::max(1, area.h);
  if (Camera* cam = Camera::main()) {
    view = View::of(*cam, width, height);
    background = cam->backgroundColor;
  } else {
    view = View::fallback(width, height);
    background = kNoCameraBackground;
  }
  if (auto* rs = engine.findSubsystem<RenderSettings>()) {
    fog = {rs->fogEnabled, rs->fogColor, rs->fogStart, rs->fogEnd};
  } else {
    fog = {};
  }
  SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
  // Comes after the viewport is set, because the batch reads it to decide whether it can draw into
  // the window's surface directly.
  batch->beginFrame();
}

// ---- sky ----------------------------------------------------------------------------------

void Renderer::Impl::drawSky() {
  Skybox sky;
  if (auto* rs = engine.findSubsystem<RenderSettings>()) sky = rs->skybox;
  SDL_Texture* picture = nullptr;
  if (!sky.material.empty()) {
    // The name is remembered even when no sprite is found, so a missing picture is not looked up
    // every frame; the gradient is drawn in its place.
    if (sky.material != skyName) {
      skyName = sky.material;
      skySprite = engine.subsystem<Assets>().sprite(sky.material);  // logs once when missing
    }
    picture = skySprite ? textures->texture(skySprite) : nullptr;
  }
  const bool opaqueRows = sky.top.a >= 1 && sky.bottom.a >= 1;
  // An opaque gradient covers the whole area, so the background under it would never show.
  if (picture || !opaqueRows) {
    SDL_Color bg = toSdl(background);
    SDL_SetRenderDrawColor(sdl, bg.r, bg.g, bg.b, 255);
    SDL_Rect all{0, 0, width, height};  // the game area (a clear would also paint the bars)
    // Opaque: blending would give the same pixels, at several times the cost in software.
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(sdl, &all);
    // Blending is put back because the batch reads the renderer's draw blend mode for its
    // untextured polygons.
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
  }

  if (picture) {
    // As a quad, so the batch may copy it itself; SDL takes it as the same whole-area copy.
    const SDL_Color white{255, 255, 255, 255};
    const float w = float(width), h = float(height);
    const SDL_Vertex v[4] = {{{0, 0}, white, {0, 0}}, {{w, 0}, white, {1, 0}}, {{w, h}, white, {1, 1}}, {{0, h}, white, {0, 1}}};
    batch->setTexture(picture);
    batch->quad(v);
    batch->setTexture(nullptr);
    return;
  }
  // Rows of one colour each; runs of equal 8-bit colour are merged into one fill.
  SDL_SetRenderDrawBlendMode(sdl, opaqueRows ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  int start = 0;
  SDL_Color run = toSdl(sky.top);
  auto fill = [&](int y0, int y1, SDL_Color c) {
    SDL_SetRenderDrawColor(sdl, c.r, c.g, c.b, c.a);
    SDL_Rect r{0, y0, width, y1 - y0};
    SDL_RenderFillRect(sdl, &r);
  };
  // Starts at row 1, as run already holds row 0. The extra step at y == height has no colour of
  // its own and only closes the last run. Row y mixes at y / (height - 1), so the last row is
  // exactly the bottom colour; with 5 rows, row 2 is the even mix.
  for (int y = 1; y <= height; ++y) {
    SDL_Color c = y < height ? toSdl(lerp(sky.top, sky.bottom, float(y) / float(std::max(1, height - 1)))) : SDL_Color{};
    if (y == height || c.r != run.r || c.g != run.g || c.b != run.b || c.a != run.a) {
      fill(start, y, run);
      start = y;
      run = c;
    }
  }
  SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
}

// ---- world --------------------------------------------------------------------------------

void Renderer::Impl::collectWorld() {
  // Items hold plain pointers to components, so they must be drawn before any of those components
  // is destroyed.
  items.clear();
  // What lies wholly past the near or far plane or the clipper's guard band would draw nothing:
  // it is left out before its sorting group is looked for or it is sorted, so a long ladder's
  // far blocks cost a ball test each.
  const BallTest farOff(view, view.guardBand());
  // Gives an item its depth and adds it. Under an active sorting group, layer, order and depth
  // come from the group and the item's own order moves to innerOrder: a sprite of order 3 in a
  // group of layer 1, order 0 becomes layer 1, order 0, innerOrder 3. Members of a group thus tie
  // on the first three sort keys and stay together at one depth. An inactive group counts as none.
  auto place = [&](WorldItem item, const GameObject& g, Vec3 worldCenter) {
    if (const SortingGroup* group = g.getComponentInParent<SortingGroup>(); group && group->isActiveAndEnabled()) {
      item.innerOrder = item.order;
      item.layer = group->sortingLayer;
      item.order = group->sortingOrder;
      item.depth = view.toView(group->transform().position()).z;
    } else {
      item.depth = view.toView(worldCenter).z;
    }
    // A NaN depth would break the consistent ordering that std::sort requires.
    if (!std::isfinite(item.depth)) return;
    items.push_back(item);
  };
  auto absScale = [](const Transform& t) {
    const Vec3 s = t.lossyScale();
    return Vec3{std::abs(s.x), std::abs(s.y), std::abs(s.z)};
  };
  for (auto& ref : sprites.entries()) {
    const SpriteRenderer* s = ref.get();
    if (!s || !s->isActiveAndEnabled() || !s->sprite || !s->sprite->image) continue;
    const Transform& t = s->transform();
    const Vec3 p = t.position();
    // Its corners lie within the picture's size from the pivot, however it turns or faces.
    const Sprite& sp = *s->sprite;
    if (sp.pixelsPerUnit > 0) {
      const Vec3 k = absScale(t);
      const float w = float(sp.width()) / sp.pixelsPerUnit * k.x, h = float(sp.height()) / sp.pixelsPerUnit * k.y;
      // The pivot is a fraction of the picture, so the farther edge sets the reach. A 2 x 3 sprite
      // with pivot (0.5, 0) gives dx = 1, dy = 3 and a radius of about 3.16.
      const float dx = std::max(std::abs(sp.pivot.x), std::abs(1 - sp.pivot.x)) * w;
      const float dy = std::max(std::abs(sp.pivot.y), std::abs(1 - sp.pivot.y)) * h;
      if (farOff.outside(p, std::sqrt(dx * dx + dy * dy))) continue;
    }
    place({WorldItem::Kind::Sprite, s->sortingLayer, 0, s->sortingOrder, 0, s->creationOrder(), s, 0},
          s->gameObject(), p);
  }
  for (auto& ref : quads.entries()) {
    const MeshQuad* q = ref.get();
    if (!q || !q->isActiveAndEnabled()) continue;
    const Transform& t = q->transform();
    const Vec3 p = t.position();
    const float hx = std::abs(q->size.x) / 2, hy = std::abs(q->size.y) / 2;
    // Half extents lie on the same axes drawQuad uses. Half the diagonal reaches the corners
    // however the quad is turned: 6 x 8 at scale 1 gives a radius of 5.
    const Vec3 half = scale(absScale(t), q->facing == QuadFacing::Up ? Vec3{hx, 0, hy} : Vec3{hx, hy, 0});
    if (farOff.outside(p, half.length())) continue;
    place({WorldItem::Kind::Quad, q->sortingLayer, 0, q->sortingOrder, 0, q->creationOrder(), q, 0}, q->gameObject(),
          p);
  }
  for (auto& ref : boxes.entries()) {
    const BoxShape* b = ref.get();
    if (!b || !b->isActiveAndEnabled()) continue;
    const Transform& t = b->transform();
    // The ball sits on the box's offset centre rather than the object's position, and the same
    // point gives the sorting depth.
    const Vec3 c = t.transformPoint(b->center);
    const Vec3 half = scale(absScale(t), Vec3{std::abs(b->size.x), std::abs(b->size.y), std::abs(b->size.z)} * 0.5f);
    if (farOff.outside(c, half.length())) continue;
    place({WorldItem::Kind::Box, b->sortingLayer, 0, b->sortingOrder, 0, b->creationOrder(), b, 0}, b->gameObject(), c);
  }
  if (auto* effects = engine.findSubsystem<Particles>()) {
    for (const Ref<ParticleSystem>& ref : effects->systems()) {
      const ParticleSystem* ps = ref.get();
      if (!ps || !ps->isActiveAndEnabled()) continue;
      const auto& list = ps->particles();
      for (std::size_t i = 0; i < list.size(); ++i) {
        float d = view.toView(list[i].position).z;
        // Particles are tested by the depth of their centre alone. The negated comparison also
        // drops a NaN depth before it can reach the sort.
        if (!(d > view.nearClip) || d > view.farClip) continue;
        items.push_back({WorldItem::Kind::Particle, 0, d, 0, 0, ps->creationOrder(), ps, int(i)});
      }
    }
  }
  overlayCanvases.clear();
  if (auto* u = engine.findSubsystem<UiSystem>()) {
    UiSystem::SortingRoots roots = u->sortingRoots(&view);
    overlayCanvases = std::move(roots.overlay);
    // A world canvas under a sorting group sorts with the group, as sprites do.
    for (Canvas* c : roots.world) {
      // Layer 0 and the canvas's own sortOrder are starting values, which place replaces under an
      // active group. Canvases get no ball test.
      place({WorldItem::Kind::Canvas, 0, 0, c->sortOrder, 0, c->creationOrder(), c, 0}, c->gameObject(),
            c->transform().position());
    }
  }
  // std::sort is not stable, so the last keys settle ties that could otherwise change from frame
  // to frame and flicker. Particles of one system share a seq, and index tells them apart.
  std::sort(items.begin(), items.end(), [](const WorldItem& a, const WorldItem& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.depth != b.depth) return a.depth > b.depth;  // far first
    if (a.order != b.order) return a.order < b.order;
    if (a.innerOrder != b.innerOrder) return a.innerOrder < b.innerOrder;
    if (a.seq != b.seq) return a.seq < b.seq;
    return a.index < b.index;
  });
}

void Renderer::Impl::drawWorld() {
  for (const WorldItem& item : items) {
    switch (item.kind) {
      case WorldItem::Kind::Sprite: drawSprite(*static_cast<const SpriteRenderer*>(item.object)); break;
      case WorldItem::Kind::Quad: drawQuad(*static_cast<const MeshQuad*>(item.object)); break;
      case WorldItem::Kind::Box: drawBox(*static_cast<const BoxShape*>(item.object)); break;
      case WorldItem::Kind::Particle: drawParticle(*static_cast<const ParticleSystem*>(item.object), item.index); break;
      case WorldItem::Kind::Canvas:
        // Items keep their objects as const, but the canvas was collected through a non-const
        // pointer, so the cast only restores what it was.
        drawWorldCanvas(*const_cast<Canvas*>(static_cast<const Canvas*>(item.object)));
        break;
    }
  }
}

// Draws a sprite polygon with fog in one of three ways: plain where fog is negligible, once with a
// pre-fogged texture where it is even across the corners, or plain with the fogged silhouette on
// top. With viewSpace set, the corners are already relative to the camera and their z is the
// depth.
void Renderer::Impl::texturedPolygon(const SpriteRef& sprite, const WorldVertex* corners, int count, bool viewSpace) {
  SDL_Texture* t = textures->texture(sprite);
  if (!t) return;
  auto draw = [&](const FogParams& f, FogMode mode) {
    return viewSpace ? drawViewPolygon(*batch, view, corners, count, f, mode)
                     : drawWorldPolygon(*batch, view, corners, count, f, mode);
  };
  // Without fog, hi stays 0 and both fog branches are passed over.
  float lo = 1, hi = 0;
  if (fog.enabled) {
    for (int i = 0; i < count; ++i) {
      float f = fog.amount(viewSpace ? corners[i].position.z : view.toView(corners[i].position).z);
      lo = std::min(lo, f);
      hi = std::max(hi, f);
    }
  }
  constexpr float kLevels = float(TextureCache::kFogLevels);
  const Color c = corners[0].color;
  // A tint would multiply the fog colour already in the texture, so tinted sprites take the
  // two-pass way. Only the first corner's colour is tested: callers must give all corners the same
  // one. Alpha may differ from 1, as it fades sprite and fog alike. If no fogged copy can be had,
  // the two passes below still run.
  if (hi > 0.5f / kLevels && hi - lo < 1.f / kLevels && c.r >= 1 && c.g >= 1 && c.b >= 1) {
    // Untinted and evenly fogged (every billboard): one blit of a pre-fogged copy.
    int level = int(std::lround((lo + hi) * 0.5f * kLevels));
    if (SDL_Texture* f = textures->fogged(sprite, fog.color, level)) {
      batch->setTexture(f);
      if (draw({}, FogMode::None)) ++stats.worldItems;
      return;
    }
  }
  batch->setTexture(t);
  if (draw({}, FogMode::None)) ++stats.worldItems;
  // At 0.002 the overlay's alpha is about half an 8-bit step (0.002 * 255 = 0.51), too little to
  // be worth a second pass.
  if (hi <= 0.002f) return;
  // Fog laid over the sprite's own shape, so its transparent parts stay clear.
  if (SDL_Texture* s = textures->silhouette(sprite)) {
    batch->setTexture(s);
    draw(fog, FogMode::Overlay);
  }
}

void Renderer::Impl::drawSprite(const SpriteRenderer& s) {
  const Sprite& sp = *s.sprite;
  if (sp.pixelsPerUnit <= 0 || sp.width() <= 0 || sp.height() <= 0 || s.color.a <= 0) return;
  const Transform& t = s.transform();
  Vec3 scale = t.lossyScale();
  float w = float(sp.width()) / sp.pixelsPerUnit * std::abs(scale.x);
  float h = float(sp.height()) / sp.pixelsPerUnit * std::abs(scale.y);
  if (w <= 0 || h <= 0) return;
  // The size uses the absolute scale, so mirroring has to happen in the texture coordinates. A
  // negative scale x and flipX cancel each other out.
  bool fx = s.flipX != (scale.x < 0), fy = s.flipY != (scale.y < 0);
  // Offsets from the object's position: a 2 x 3 sprite with pivot (0.5, 0) spans x from -1 to 1
  // and y from 0 to 3, so it stands on its position.
  float x0 = -sp.pivot.x * w, x1 = (1 - sp.pivot.x) * w;
  float y0 = -sp.pivot.y * h, y1 = (1 - sp.pivot.y) * h;
  // Texture v runs down while y runs up, which is why the y1 corners take v0.
  float u0 = fx ? 1.f : 0.f, u1 = 1 - u0, v0 = fy ? 1.f : 0.f, v1 = 1 - v0;
  Vec3 p = t.position();
  if (s.facing == SpriteFacing::Billboard) {
    // Built in view space, so the picture is an exact upright rectangle on screen.
    Vec3 c = view.toView(p);
    WorldVertex v[4] = {
        {{c.x + x0, c.y + y1, c.z}, {u0, v0}, s.color},
        {{c.x + x1, c.y + y1, c.z}, {u1, v0}, s.color},
        {{c.x + x1, c.y + y0, c.z}, {u1, v1}, s.color},
        {{c.x + x0, c.y + y0, c.z}, {u0, v1}, s.color},
    };
    texturedPolygon(s.sprite, v, 4, true);
    return;
  }
  Quat r = t.rotation();
  // The axes come from the rotation alone because w and h already carry the scale; transformPoint
  // would apply it twice.
  Vec3 right = r * Vec3::right(), up = r * Vec3::up();
  WorldVertex c[4] = {
      {p + right * x0 + up * y1, {u0, v0}, s.color},
      {p + right * x1 + up * y1, {u1, v0}, s.color},
      {p + right * x1 + up * y0, {u1, v1}, s.color},
      {p + right * x0 + up * y0, {u0, v1}, s.color},
  };
  texturedPolygon(s.sprite, c, 4, false);
}

// A plain quad without fog is one polygon, as a single flat colour shows no perspective error.
// Texture or fog makes it a grid of nu by nv cells.
void Renderer::Impl::drawQuad(const MeshQuad& q) {
  if (q.color.a <= 0 || q.size.x <= 0 || q.size.y <= 0) return;
  const Transform& t = q.transform();
  float hx = q.size.x / 2, hy = q.size.y / 2;
  auto local = [&](float a, float b) {
    return q.facing == QuadFacing::Up ? Vec3{a, 0, b} : Vec3{a, b, 0};
  };
  // Top-left, top-right, bottom-right, bottom-left as the texture sees them.
  Vec3 corner[4] = {t.transformPoint(local(-hx, hy)), t.transformPoint(local(hx, hy)),
                    t.transformPoint(local(hx, -hy)), t.transformPoint(local(-hx, -hy))};
  SDL_Texture* tex = q.texture ? textures->texture(q.texture) : nullptr;
  if (!tex && !fog.enabled) {
    batch->setTexture(nullptr);
    WorldVertex c[4] = {{corner[0], {0, 0}, q.color}, {corner[1], {1, 0}, q.color},
                        {corner[2], {1, 1}, q.color}, {corner[3], {0, 1}, q.color}};
    if (drawWorldPolygon(*batch, view, c, 4)) ++stats.worldItems;
    return;
  }
  float d[4];
  for (int i = 0; i < 4; ++i) d[i] = view.toView(corner[i]).z;
  // Each direction takes the larger need of its two opposite edges. Corner depths 2, 8, 8, 2 give
  // nu = 8, as both u edges run from 2 to 8, and nv = 1, as both v edges keep their depth.
  int nu = std::max(splitsFor(d[0], d[1], view.nearClip), splitsFor(d[3], d[2], view.nearClip));
  int nv = std::max(splitsFor(d[0], d[3], view.nearClip), splitsFor(d[1], d[2], view.nearClip));
  auto at = [&](float u, float v) {
    return lerp(lerp(corner[0], corner[1], u), lerp(corner[3], corner[2], u), v);
  };
  bool drew = false;
  for (int j = 0; j < nv; ++j) {
    for (int i = 0; i < nu; ++i) {
      // Neighbouring cells work out their common edge from the same fraction, so they meet without
      // cracks.
      float ua = float(i) / float(nu), ub = float(i + 1) / float(nu);
      float va = float(j) / float(nv), vb = float(j + 1) / float(nv);
      WorldVertex c[4] = {{at(ua, va), {ua, va}, q.color}, {at(ub, va), {ub, va}, q.color},
                          {at(ub, vb), {ub, vb}, q.color}, {at(ua, vb), {ua, vb}, q.color}};
      if (tex) {
        batch->setTexture(tex);
        // The call stands left of || so that it still runs for every cell once drew is true.
        drew = drawWorldPolygon(*batch, view, c, 4) || drew;
        if (fog.enabled) {
          if (SDL_Texture* sil = textures->silhouette(q.texture)) {
            batch->setTexture(sil);
            drawWorldPolygon(*batch, view, c, 4, fog, FogMode::Overlay);
          }
        }
      } else {
        batch->setTexture(nullptr);
        drew = drawWorldPolygon(*batch, view, c, 4, fog, FogMode::Tint) || drew;
      }
    }
  }
  if (drew) ++stats.worldItems;
}

void Renderer::Impl::drawBox(const BoxShape& b) {
  if (b.color.a <= 0) return;
  const Transform& t = b.transform();
  Vec3 h = b.size * 0.5f;
  Vec3 k[8];
  for (int i = 0; i < 8; ++i) {
    // The bits of i pick the signs of x, y and z: corner 5 (binary 101) is +x, -y, +z. The indices
    // in the faces table depend on this numbering.
    Vec3 l{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z};
    k[i] = t.transformPoint(b.center + l);
  }
  // Every face is made of these corners: all past the far plane, none can be drawn.
  bool beyond = true;
  for (int i = 0; i < 8 && beyond; ++i) beyond = view.toView(k[i]).z > view.farClip;
  if (beyond) return;
  struct Face {
    int a, b, c, d;
    Vec3 normal;
    float light;
  };
  // Corners go round each face; the light makes tops bright and sides darker.
  static constexpr Face faces[6] = {
      {2, 3, 7, 6, {0, 1, 0}, 1.f},     {0, 4, 5, 1, {0, -1, 0}, 0.5f},  {1, 5, 7, 3, {1, 0, 0}, 0.72f},
      {0, 2, 6, 4, {-1, 0, 0}, 0.72f},  {4, 6, 7, 5, {0, 0, 1}, 0.86f},  {0, 1, 3, 2, {0, 0, -1}, 0.86f},
  };
  Quat rot = t.rotation();
  batch->setTexture(nullptr);
  for (const Face& f : faces) {
    Vec3 centre = (k[f.a] + k[f.b] + k[f.c] + k[f.d]) * 0.25f;
    // With the eye at z = -10 and a unit box at the origin, the -z face gives -9.5 and is drawn,
    // while the +z face gives 10.5 and is skipped. The faces that remain on a convex box do not
    // cover each other, so they need no sorting.
    if (dot(rot * f.normal, centre - view.position) >= 0) continue;  // faces away
    Color c = b.shaded ? shade(b.color, f.light) : b.color;
    WorldVertex v[4] = {{k[f.a], {}, c}, {k[f.b], {}, c}, {k[f.c], {}, c}, {k[f.d], {}, c}};
    if (drawWorldPolygon(*batch, view, v, 4, fog, FogMode::Tint)) ++stats.worldItems;
  }
}

// Built on first use and kept until release. If creation fails it stays null, particles are drawn
// as plain squares, and the next one tries again.
SDL_Texture* Renderer::Impl::dotTexture() {
  if (particleDot) return particleDot;
  constexpr int n = 16;
  std::vector<std::uint32_t> px(n * n);
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      float dx = (float(x) + 0.5f) / n * 2 - 1, dy = (float(y) + 0.5f) / n * 2 - 1;
      float r = std::sqrt(dx * dx + dy * dy);
      // Half way out, 0.5 * 3 = 1.5 is clamped to full alpha; at r = 0.9 alpha is 0.3, and from r
      // = 1 to the corners it is 0.
      float a = std::clamp((1.f - r) * 3.f, 0.f, 1.f);  // solid middle, soft rim
      // Each pixel is white and differs only in alpha, so the particle's own colour decides the
      // tint.
      px[std::size_t(y * n + x)] = 0xFFFFFF00u | std::uint32_t(a * 255.f + 0.5f);
    }
  }
  particleDot = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_STATIC, n, n);
  if (particleDot) {
    SDL_UpdateTexture(particleDot, nullptr, px.data(), n * 4);
    SDL_SetTextureBlendMode(particleDot, SDL_BLENDMODE_BLEND);
  }
  return particleDot;
}

void Renderer::Impl::drawParticle(const ParticleSystem& system, int index) {
  const auto& list = system.particles();
  // The index was taken in collectWorld, so it is checked again in case the list has shrunk since.
  if (index < 0 || std::size_t(index) >= list.size()) return;
  const Particle& p = list[std::size_t(index)];
  if (p.size <= 0 || p.color.a <= 0) return;
  float r = p.size * 0.5f;
  Vec3 v = view.toView(p.position);
  WorldVertex c[4] = {{{v.x - r, v.y + r, v.z}, {0, 0}, p.color},
                      {{v.x + r, v.y + r, v.z}, {1, 0}, p.color},
                      {{v.x + r, v.y - r, v.z}, {1, 1}, p.color},
                      {{v.x - r, v.y - r, v.z}, {0, 1}, p.color}};
  // One texture serves all particles, so neighbours in the sorted list can share an SDL call. Tint
  // keeps it that way: fog goes into the corner colours instead of a second pass with another
  // texture.
  batch->setTexture(dotTexture());
  if (drawViewPolygon(*batch, view, c, 4, fog, FogMode::Tint)) ++stats.worldItems;
}

}  // namespace eng
