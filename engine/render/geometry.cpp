#include "engine/render/geometry.hpp"

#include <algorithm>
#include <cmath>

#include "engine/camera.hpp"
#include "engine/render/surface_fill.hpp"
#include "engine/transform.hpp"

namespace eng {

// ---- Batch --------------------------------------------------------------------------------

void Batch::beginFrame() {
  surface_ = nullptr;
  if (!softwareRenderer(renderer_)) return;
  if (SDL_GetRenderTarget(renderer_)) return;
  float sx = 0, sy = 0;
  SDL_RenderGetScale(renderer_, &sx, &sy);
  if (sx != 1 || sy != 1) return;
  SDL_RenderGetViewport(renderer_, &viewport_);
  // A letterboxed frame is shifted inside the window; only the unshifted one is known to match
  // SDL's own fill pixel for pixel.
  if (viewport_.x != 0 || viewport_.y != 0) return;
  SDL_Window* window = SDL_RenderGetWindow(renderer_);
  SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
  int w = 0, h = 0;
  if (!surface || SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w != surface->w || h != surface->h) return;
  if (surfaceFillable(*surface)) surface_ = surface;
}

bool Batch::copyDirectly(const SDL_Vertex* v, int count) {
  // A clip cuts SDL's copy another way, and a surface with alpha blends another way.
  if (!surface_ || clip_ || surface_->format->Amask || count < 3 || count > 16) return false;
  for (int i = 1; i < count; ++i) {
    const SDL_Color a = v[i].color, b = v[0].color;
    if (a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a) return false;
  }
  Uint32 format = 0;
  int access = 0, w = 0, h = 0;
  SDL_BlendMode blend = SDL_BLENDMODE_INVALID;
  Uint8 r = 0, g = 0, b = 0, a = 0;
  if (SDL_QueryTexture(texture_, &format, &access, &w, &h) != 0 || format != SDL_PIXELFORMAT_RGBA8888 ||
      access != SDL_TEXTUREACCESS_STREAMING || SDL_GetTextureBlendMode(texture_, &blend) != 0 ||
      blend != SDL_BLENDMODE_BLEND || SDL_GetTextureColorMod(texture_, &r, &g, &b) != 0 ||
      SDL_GetTextureAlphaMod(texture_, &a) != 0 || (r & g & b & a) != 255)
    return false;
  // Upright quads are copied as SDL copies rectangles, the rest as SDL draws textured triangles.
  const std::optional<RectangleCopy> copy = rectangleCopyOf(v, count, w, h);
  flush();
  SDL_RenderFlush(renderer_);
  // The software renderer hands out the texture's own pixels (TextureCache checks this).
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) != 0) return false;
  const TexturePixels texels{pixels, w, h, pitch};
  const bool done = copy ? copyRectangle(*surface_, texels, *copy, v[0].color)
                         : copyTriangles(*surface_, texels, v, count, v[0].color);
  SDL_UnlockTexture(texture_);
  if (done) triangles_ += count - 2;
  return done;
}

bool Batch::drawDirectly(const SDL_Vertex* v, int count) {
  if (texture_) return copyDirectly(v, count);
  if (!surface_) return false;
  bool shaded = false, opaque = true, uniform = true;
  for (int i = 0; i < count; ++i) {
    const SDL_Color& a = v[i].color;
    const SDL_Color& b = v[0].color;
    opaque = opaque && a.a == 255;
    shaded = shaded || a.r != b.r || a.g != b.g || a.b != b.b;
    uniform = uniform && !shaded && a.a == b.a;
  }
  SDL_BlendMode mode = SDL_BLENDMODE_INVALID;
  SDL_GetRenderDrawBlendMode(renderer_, &mode);
  if (mode != SDL_BLENDMODE_BLEND && mode != SDL_BLENDMODE_NONE) return false;
  const std::optional<SDL_Rect> rect = uniform ? rectangleOf(v, count) : std::nullopt;
  // Translucent colour is only drawn here as a blended rectangle over a surface without alpha.
  if (!opaque && (!rect || mode != SDL_BLENDMODE_BLEND || surface_->format->Amask)) return false;
  int fan[3 * 14];
  const int triangles = std::min(count, 16) - 2;
  for (int i = 0; i < triangles; ++i) {
    fan[3 * i] = 0;
    fan[3 * i + 1] = i + 1;
    fan[3 * i + 2] = i + 2;
  }
  // What SDL holds is drawn first, so the order of the frame stands.
  flush();
  SDL_RenderFlush(renderer_);
  SDL_Rect clip = viewport_;
  if (clip_ && !SDL_IntersectRect(&*clip_, &viewport_, &clip)) clip = {0, 0, 0, 0};
  if (rect) {
    if (!fillRectangle(*surface_, clip, *rect, v[0].color, mode == SDL_BLENDMODE_BLEND)) return false;
  } else if (!fillGradientTriangles(*surface_, clip, v, count, fan, 3 * triangles)) {
    return false;
  }
  triangles_ += triangles;
  return true;
}

void Batch::setTexture(SDL_Texture* texture) {
  if (texture == texture_) return;
  flush();
  texture_ = texture;
}

void Batch::setClip(std::optional<SDL_Rect> clip) {
  auto same = [](const std::optional<SDL_Rect>& a, const std::optional<SDL_Rect>& b) {
    if (a.has_value() != b.has_value()) return false;
    return !a || (a->x == b->x && a->y == b->y && a->w == b->w && a->h == b->h);
  };
  if (same(clip, clip_)) return;
  flush();
  clip_ = clip;
  if (clip_) {
    SDL_RenderSetClipRect(renderer_, &*clip_);
  } else {
    SDL_RenderSetClipRect(renderer_, nullptr);
  }
}

bool Batch::offScreen(const SDL_Vertex* v, int count) const {
  if (!surface_) return false;
  SDL_Rect area = viewport_;
  if (clip_ && !SDL_IntersectRect(&*clip_, &viewport_, &area)) return true;
  // A far-off ladder block's panels are dropped here rather than handed to SDL.
  return coversNoPixel(v, count, area);
}

void Batch::polygon(const SDL_Vertex* v, int count) {
  if (count < 3) return;
  if (offScreen(v, count)) return;
  if (count <= 16 && drawDirectly(v, count)) return;
  int base = int(vertices_.size());
  vertices_.insert(vertices_.end(), v, v + count);
  for (int i = 1; i + 1 < count; ++i) {
    indices_.push_back(base);
    indices_.push_back(base + i);
    indices_.push_back(base + i + 1);
  }
  triangles_ += count - 2;
  // Keep each call a moderate size; SDL copies it into its own command queue anyway.
  if (vertices_.size() > 8192) flush();
}

void Batch::flush() {
  if (indices_.empty()) {
    vertices_.clear();
    return;
  }
  // Opaque colour needs no blending, which in software costs a scratch surface per triangle.
  SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
  const bool opaque = !texture_ && SDL_GetRenderDrawBlendMode(renderer_, &mode) == 0 && mode == SDL_BLENDMODE_BLEND &&
                      std::all_of(vertices_.begin(), vertices_.end(), [](const SDL_Vertex& v) { return v.color.a == 255; });
  if (opaque) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_RenderGeometry(renderer_, texture_, vertices_.data(), int(vertices_.size()), indices_.data(),
                     int(indices_.size()));
  if (opaque) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  ++drawCalls_;
  vertices_.clear();
  indices_.clear();
}

// ---- View ---------------------------------------------------------------------------------

namespace {
float focalOf(float fov) { return 1.f / std::tan(std::clamp(fov, 1e-3f, 179.9f) * kDeg2Rad * 0.5f); }
}  // namespace

View View::of(const Camera& camera, int width, int height) {
  View v;
  const Transform& t = camera.transform();
  v.position = t.position();
  v.rotation = t.rotation();
  v.inverse = v.rotation.inverse();
  v.focal = focalOf(camera.fieldOfView);
  v.width = std::max(1, width);
  v.height = std::max(1, height);
  v.aspect = float(v.width) / float(v.height);
  v.nearClip = std::max(camera.nearClipPlane, 1e-5f);
  v.farClip = camera.farClipPlane;
  return v;
}

bool View::outside(const Vec3* world, int count) const {
  unsigned common = 63;
  for (int i = 0; i < count && common != 0; ++i) {
    const Vec3 v = toView(world[i]);
    // The side planes pass through the eye, so they are tested without dividing by depth.
    const unsigned out = (v.x * focal < -aspect * v.z ? 1u : 0u) | (v.x * focal > aspect * v.z ? 2u : 0u) |
                         (v.y * focal < -v.z ? 4u : 0u) | (v.y * focal > v.z ? 8u : 0u) |
                         (v.z < nearClip ? 16u : 0u) | (v.z > farClip ? 32u : 0u);
    common &= out;
  }
  return count > 0 && common != 0;
}

BallTest::BallTest(const View& view, float band) : view_(view) {
  // Inside the widened left side: x·focal ≥ −kx·aspect·z, kx the widening as a share of the half screen.
  const float sx = view.aspect * (1 + 2 * band / float(view.width)), sy = 1 + 2 * band / float(view.height);
  const float nx = std::sqrt(view.focal * view.focal + sx * sx), ny = std::sqrt(view.focal * view.focal + sy * sy);
  sideX_ = view.focal / nx;
  sideXz_ = sx / nx;
  sideY_ = view.focal / ny;
  sideYz_ = sy / ny;
}

bool BallTest::outside(Vec3 worldCenter, float radius) const {
  const Vec3 v = view_.toView(worldCenter);
  // Room for the rounding of the points the ball stands for.
  const float r = radius * 1.001f + 1e-5f * (std::abs(v.x) + std::abs(v.y) + std::abs(v.z)) + 1e-6f;
  if (v.z + r < view_.nearClip || v.z - r > view_.farClip) return true;
  const float x = v.x * sideX_, y = v.y * sideY_, zx = v.z * sideXz_, zy = v.z * sideYz_;
  return zx + x < -r || zx - x < -r || zy + y < -r || zy - y < -r;
}

View View::fallback(int width, int height) {
  View v;
  v.position = {0, 1, -10};
  v.focal = focalOf(60);
  v.width = std::max(1, width);
  v.height = std::max(1, height);
  v.aspect = float(v.width) / float(v.height);
  return v;
}

float FogParams::amount(float depth) const {
  if (!enabled) return 0;
  if (end <= start) return depth >= start ? 1.f : 0.f;
  return std::clamp((depth - start) / (end - start), 0.f, 1.f);
}

// ---- clipping -----------------------------------------------------------------------------

namespace {

struct ClipVert {
  Vec3 p;  // view space, later x, y in pixels
  Vec2 uv;
  Color c;
};

ClipVert mix(const ClipVert& a, const ClipVert& b, float t) {
  return {lerp(a.p, b.p, t), lerp(a.uv, b.uv, t), lerp(a.c, b.c, t)};
}

// One Sutherland–Hodgman pass: keeps the side where dist(v) >= 0.
template <class Dist>
int clipPass(const ClipVert* in, int n, ClipVert* out, Dist dist) {
  int m = 0;
  for (int i = 0; i < n; ++i) {
    const ClipVert& a = in[i];
    const ClipVert& b = in[(i + 1) % n];
    float da = dist(a), db = dist(b);
    if (da >= 0) out[m++] = a;
    if ((da >= 0) != (db >= 0)) out[m++] = mix(a, b, da / (da - db));
  }
  return m;
}

constexpr int kMaxClip = 32;

}  // namespace

bool drawWorldPolygon(Batch& batch, const View& view, const WorldVertex* corners, int count, const FogParams& fog,
                      FogMode mode) {
  if (count < 3 || count > 8) return false;
  WorldVertex v[8];
  for (int i = 0; i < count; ++i) v[i] = {view.toView(corners[i].position), corners[i].uv, corners[i].color};
  return drawViewPolygon(batch, view, v, count, fog, mode);
}

bool drawViewPolygon(Batch& batch, const View& view, const WorldVertex* corners, int count, const FogParams& fog,
                     FogMode mode) {
  if (count < 3 || count > 8) return false;
  ClipVert a[kMaxClip], b[kMaxClip];
  int n = count;
  bool anyFront = false, anyNear = false;
  for (int i = 0; i < count; ++i) {
    a[i] = {corners[i].position, corners[i].uv, corners[i].color};
    anyFront = anyFront || a[i].p.z >= view.nearClip;
    anyNear = anyNear || a[i].p.z <= view.farClip;
  }
  if (!anyFront || !anyNear) return false;
  // Fog by the depth of each corner before projection.
  if (mode != FogMode::None && fog.enabled) {
    for (int i = 0; i < n; ++i) {
      float f = fog.amount(a[i].p.z);
      if (mode == FogMode::Tint) {
        a[i].c = {lerp(a[i].c.r, fog.color.r, f), lerp(a[i].c.g, fog.color.g, f), lerp(a[i].c.b, fog.color.b, f),
                  a[i].c.a};
      } else {
        a[i].c = {fog.color.r, fog.color.g, fog.color.b, a[i].c.a * f};
      }
    }
  }
  const float nearZ = view.nearClip;
  n = clipPass(a, n, b, [nearZ](const ClipVert& v) { return v.p.z - nearZ; });
  if (n < 3) return false;
  for (int i = 0; i < n; ++i) {
    SDL_FPoint px = view.toPixel(b[i].p);
    b[i].p = {px.x, px.y, 0};
  }
  // A guard band a screen wide on each side keeps SDL's rasteriser in its comfortable range.
  const float g = float(std::max(view.width, view.height));
  const float x0 = -g, y0 = -g, x1 = float(view.width) + g, y1 = float(view.height) + g;
  n = clipPass(b, n, a, [x0](const ClipVert& v) { return v.p.x - x0; });
  n = clipPass(a, n, b, [x1](const ClipVert& v) { return x1 - v.p.x; });
  n = clipPass(b, n, a, [y0](const ClipVert& v) { return v.p.y - y0; });
  n = clipPass(a, n, b, [y1](const ClipVert& v) { return y1 - v.p.y; });
  if (n < 3) return false;
  SDL_Vertex out[kMaxClip];
  for (int i = 0; i < n; ++i) out[i] = {{b[i].p.x, b[i].p.y}, toSdl(b[i].c), {b[i].uv.x, b[i].uv.y}};
  batch.polygon(out, n);
  return true;
}

}  // namespace eng
