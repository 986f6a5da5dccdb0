// The UI pass: canvases (overlay and world) and immediate-mode GUI items.
#include <algorithm>
#include <cmath>

#include "engine/render/renderer_impl.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_system.hpp"

namespace eng {

namespace {

// Buttons tint the graphic on their own object while held, and dim it while not interactable.
constexpr float kPressedTint = 0.78f;
constexpr Color kDisabledTint{0.78f, 0.78f, 0.78f, 0.5f};
constexpr Color kSelection{0.25f, 0.55f, 1.f, 0.45f};

Color withAlpha(Color c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }
Color times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Overlay canvases: screen pixels, y up, straight into the batch.
class ScreenSink final : public UiSink {
public:
  ScreenSink(Batch& batch, int height) : batch_(batch), height_(float(height)) {}
  void polygon(SDL_Texture* texture, const UiVertex* v, int count) override {
    SDL_Vertex out[16];
    count = std::min(count, 16);
    for (int i = 0; i < count; ++i) {
      out[i] = {{v[i].position.x, height_ - v[i].position.y}, toSdl(v[i].color), {v[i].uv.x, v[i].uv.y}};
    }
    batch_.setTexture(texture);
    batch_.polygon(out, count);
  }
  void clip(const std::optional<Rect>& area) override {
    if (!area) {
      batch_.setClip(std::nullopt);
      return;
    }
    int x0 = int(std::floor(area->x)), x1 = int(std::ceil(area->x + area->width));
    int top = int(std::floor(height_ - (area->y + area->height))), bottom = int(std::ceil(height_ - area->y));
    batch_.setClip(SDL_Rect{x0, top, std::max(0, x1 - x0), std::max(0, bottom - top)});
  }
  float snap(float coordinate) const override { return std::round(coordinate); }

private:
  Batch& batch_;
  float height_;
};

// World canvases: canvas units onto the canvas's plane, then through the camera.
class WorldCanvasSink final : public UiSink {
public:
  WorldCanvasSink(Batch& batch, const View& view, const FogParams& fog, Vec3 origin, Vec3 ex, Vec3 ey)
      : batch_(batch), view_(view), fog_(fog), origin_(origin), ex_(ex), ey_(ey) {}
  void polygon(SDL_Texture* texture, const UiVertex* v, int count) override {
    WorldVertex w[8];
    count = std::min(count, 8);
    for (int i = 0; i < count; ++i) {
      w[i] = {origin_ + ex_ * v[i].position.x + ey_ * v[i].position.y, v[i].uv, v[i].color};
    }
    batch_.setTexture(texture);
    drawWorldPolygon(batch_, view_, w, count, fog_, FogMode::Tint);
  }
  // Depth is affine over the canvas plane, so a rectangle whose corners all lie past the far
  // plane (or all before the near one) holds nothing the clipper would keep.
  bool outOfView(const Rect& r) const override {
    float lo = INFINITY, hi = -INFINITY;
    for (Vec2 p : {Vec2{r.x, r.y}, Vec2{r.x + r.width, r.y}, Vec2{r.x, r.y + r.height},
                   Vec2{r.x + r.width, r.y + r.height}}) {
      const float z = view_.toView(origin_ + ex_ * p.x + ey_ * p.y).z;
      lo = std::min(lo, z);
      hi = std::max(hi, z);
    }
    const float margin = 1e-3f * (1.f + std::abs(view_.farClip));  // rounding of the corners
    return lo > view_.farClip + margin || hi < view_.nearClip - margin;
  }

private:
  Batch& batch_;
  const View& view_;
  const FogParams& fog_;
  Vec3 origin_, ex_, ey_;
};

void rectQuad(UiSink& sink, SDL_Texture* tex, Rect r, Vec2 uv0, Vec2 uv1, Color c) {
  // uv0 is the texture's top-left, which is the rectangle's upper-left corner.
  UiVertex v[4] = {{{r.x, r.y + r.height}, {uv0.x, uv0.y}, c},
                   {{r.x + r.width, r.y + r.height}, {uv1.x, uv0.y}, c},
                   {{r.x + r.width, r.y}, {uv1.x, uv1.y}, c},
                   {{r.x, r.y}, {uv0.x, uv1.y}, c}};
  sink.polygon(tex, v, 4);
}

Rect fitAspect(Rect r, const Sprite& s, Vec2 pivot) {
  if (s.width() <= 0 || s.height() <= 0 || r.width <= 0 || r.height <= 0) return r;
  float aspect = float(s.width()) / float(s.height());
  float w = r.width, h = r.height;
  if (w / h > aspect) {
    w = h * aspect;
  } else {
    h = w / aspect;
  }
  return {r.x + (r.width - w) * pivot.x, r.y + (r.height - h) * pivot.y, w, h};
}

// Nine pieces: the border keeps its size (in canvas units scaled to the rectangle's space),
// the middle stretches. Borders wider than the rectangle shrink in proportion.
void slicedQuads(UiSink& sink, SDL_Texture* tex, Rect r, const Sprite& s, const SliceBorder& b, float unitsPerPixel,
                 Color c) {
  float W = float(s.width()), H = float(s.height());
  float l = b.left * unitsPerPixel, rr = b.right * unitsPerPixel, bo = b.bottom * unitsPerPixel,
        t = b.top * unitsPerPixel;
  if (l + rr > r.width && l + rr > 0) {
    float k = r.width / (l + rr);
    l *= k;
    rr *= k;
  }
  if (bo + t > r.height && bo + t > 0) {
    float k = r.height / (bo + t);
    bo *= k;
    t *= k;
  }
  float xs[4] = {sink.snap(r.x), sink.snap(r.x + l), sink.snap(r.x + r.width - rr), sink.snap(r.x + r.width)};
  float us[4] = {0, b.left / W, 1 - b.right / W, 1};
  // Bottom to top.
  float ys[4] = {sink.snap(r.y), sink.snap(r.y + bo), sink.snap(r.y + r.height - t), sink.snap(r.y + r.height)};
  float vs[4] = {1, 1 - b.bottom / H, b.top / H, 0};
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      Rect piece{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
      if (piece.width <= 0 || piece.height <= 0) continue;
      rectQuad(sink, tex, piece, {us[i], vs[j + 1]}, {us[i + 1], vs[j]}, c);
    }
  }
}

void filledFan(UiSink& sink, SDL_Texture* tex, Rect r, const Image& img, Color c) {
  std::vector<Vec2> fan = fillFan(img.fillMethod, img.fillOrigin, img.fillClockwise, img.fillAmount());
  auto vert = [&](Vec2 f) { return UiVertex{{r.x + f.x * r.width, r.y + f.y * r.height}, {f.x, 1 - f.y}, c}; };
  for (std::size_t i = 1; i + 1 < fan.size(); ++i) {
    UiVertex tri[3] = {vert(fan[0]), vert(fan[i]), vert(fan[i + 1])};
    sink.polygon(tex, tri, 3);
  }
}

// Text runs as laid out: each placed run's top-left corner at (box.x, box.y + box.height).
// `unit` converts layout units back to the sink's space (world canvases lay out magnified).
// On screen a run's corner goes to a whole pixel: its glyphs are already placed within it, and a
// texture copied between pixels repeats or drops columns, which reads as uneven letter spacing.
void drawLayout(TextCache& texts, UiSink& sink, const TextLayout& layout, float alpha, float unit) {
  for (const PlacedRun& run : layout.runs) {
    if (run.text.empty() || run.color.a * alpha <= 0) continue;
    TextCache::Glyphs g = texts.get(run.text, run.pixelSize, run.bold, run.italic);
    if (!g.texture) continue;
    const float top = sink.snap((run.box.y + run.box.height) * unit);
    Rect r{sink.snap(run.box.x * unit), top - float(g.height) * unit, float(g.width) * unit, float(g.height) * unit};
    rectQuad(sink, g.texture, r, {0, 0}, {1, 1}, withAlpha(run.color, alpha));
  }
}

// A button tints only the graphics on its own object: its first enabled button there.
Button* ownButton(const GameObject& object) {
  for (Component* c : object.components()) {
    if (auto* b = castTo<Button>(c); b && b->isActiveAndEnabled()) return b;
  }
  return nullptr;
}

// Items are drawn one by one, each guarded; it is named only when it fails.
template <class F>
void guardedItem(const DrawItem& item, F&& draw) noexcept {
  try {
    draw();
  } catch (...) {
    logCaught("drawing " + item.graphic->toString(), std::current_exception());
  }
}

// The rectangle the runs of a layout cover, with a line's height around it for the glyphs' own
// boxes; in the layout's units.
Rect runBounds(const TextLayout& layout) {
  float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY, pad = 0;
  for (const PlacedRun& run : layout.runs) {
    x0 = std::min(x0, run.box.x);
    y0 = std::min(y0, run.box.y);
    x1 = std::max(x1, run.box.x + run.box.width);
    y1 = std::max(y1, run.box.y + run.box.height);
    pad = std::max(pad, run.box.height);
  }
  if (x0 > x1) return {};
  return {x0 - pad, y0 - pad, x1 - x0 + 2 * pad, y1 - y0 + 2 * pad};
}

}  // namespace

void Renderer::Impl::drawUiItem(const DrawItem& item, UiSink& sink, bool overlay, float textScale) {
  Rect area = overlay ? item.screenRect : item.canvasRect;
  if (area.width <= 0 && area.height <= 0) return;
  sink.clip(overlay ? item.clip : std::nullopt);

  Color tint = Color::white();
  if (Button* b = ownButton(item.graphic->gameObject())) {
    if (!b->isInteractable()) {
      tint = kDisabledTint;
    } else if (auto* u = engine.findSubsystem<UiSystem>(); u && u->pressedButton() == b) {
      tint = {kPressedTint, kPressedTint, kPressedTint, 1};
    }
  }

  if (auto* img = castTo<const Image>(item.graphic)) {
    Color c = times(withAlpha(img->color, item.alpha), tint);
    if (c.a <= 0 || sink.outOfView(area)) return;
    SDL_Texture* tex = img->sprite ? textures->texture(img->sprite) : nullptr;
    Rect r = area;
    RectTransform* rt = img->rectTransform();
    if (img->preserveAspect && img->sprite && img->type != ImageType::Sliced) {
      r = fitAspect(area, *img->sprite, rt ? rt->pivot : Vec2{0.5f, 0.5f});
    }
    switch (img->type) {
      case ImageType::Simple: rectQuad(sink, tex, r, {0, 0}, {1, 1}, c); break;
      case ImageType::Sliced:
        if (tex) {
          // Canvas units per sprite pixel, then into this rectangle's space.
          float k = img->sprite->pixelsPerUnit > 0 ? 100.f / img->sprite->pixelsPerUnit : 1.f;
          float space = item.canvasRect.width > 0 ? area.width / item.canvasRect.width : 1.f;
          slicedQuads(sink, tex, r, *img->sprite, img->border, k * space, c);
        } else {
          rectQuad(sink, nullptr, r, {0, 0}, {1, 1}, c);
        }
        break;
      case ImageType::Filled: filledFan(sink, tex, r, *img, c); break;
    }
    ++stats.uiItems;
    return;
  }
  if (auto* text = castTo<const Text>(item.graphic)) {
    float alpha = item.alpha * tint.a;
    if (alpha <= 0 || text->text.empty()) return;
    if (overlay) {
      const TextLayout& layout = text->layout();
      InputField* field = inputFieldFor(text->gameObject());
      bool editing = field && field->isFocused() && field->textComponent.get() == text;
      if (editing && field->allSelected()) {
        for (const PlacedRun& run : layout.runs) rectQuad(sink, nullptr, run.box, {0, 0}, {1, 1}, kSelection);
      }
      drawLayout(*texts, sink, layout, alpha, 1.f);
      // The caret after the last character, blinking on real time.
      if (editing && std::fmod(engine.time().unscaledNow(), 1.0) < 0.5) {
        Rect caret{area.x + horizontalFraction(text->alignment) * area.width, area.y + area.height * 0.25f, 2,
                   area.height * 0.5f};
        if (!layout.runs.empty()) {
          const Rect& last = layout.runs.back().box;
          caret = {last.x + last.width + 1, last.y, std::max(1.f, last.height * 0.08f), last.height};
        }
        rectQuad(sink, nullptr, caret, {0, 0}, {1, 1}, withAlpha(text->color, alpha));
      }
    } else {
      // Laid out magnified to about the pixels it covers on screen, so glyphs stay sharp.
      Rect big{area.x * textScale, area.y * textScale, area.width * textScale, area.height * textScale};
      const TextLayout& layout = text->layoutInCached(big, textScale);
      const Rect covered = runBounds(layout);
      const float unit = 1.f / textScale;
      if (sink.outOfView({covered.x * unit, covered.y * unit, covered.width * unit, covered.height * unit})) return;
      drawLayout(*texts, sink, layout, alpha, unit);
    }
    ++stats.uiItems;
  }
}

void Renderer::Impl::drawOverlays() {
  auto* u = engine.findSubsystem<UiSystem>();
  if (!u) return;
  ScreenSink sink(*batch, height);
  for (Canvas* c : overlayCanvases) {
    if (!c->isActiveAndEnabled()) continue;  // switched off by a layout call in the world pass
    for (const DrawItem& item : u->drawList(*c)) {
      guardedItem(item, [&] { drawUiItem(item, sink, true, 1.f); });
    }
  }
  sink.clip(std::nullopt);
}

void Renderer::Impl::drawWorldCanvas(Canvas& canvas) {
  auto* u = engine.findSubsystem<UiSystem>();
  if (!u || !canvas.isActiveAndEnabled()) return;
  u->layoutIfStale(canvas);  // left out of the pre-draw pass while it was out of view
  Vec3 origin = canvas.canvasToWorld({0, 0});
  Vec3 ex = canvas.canvasToWorld({1, 0}) - origin, ey = canvas.canvasToWorld({0, 1}) - origin;
  float depth = view.toView(canvas.transform().position()).z;
  if (!(depth > view.nearClip)) return;
  float scale = std::clamp(view.pixelsPerUnit(depth) * ex.length(), 0.05f, 8.f);
  WorldCanvasSink sink(*batch, view, fog, origin, ex, ey);
  for (const DrawItem& item : u->drawList(canvas)) {
    guardedItem(item, [&] { drawUiItem(item, sink, false, scale); });
  }
}

void Renderer::Impl::drawGui() {
  auto* u = engine.findSubsystem<UiSystem>();
  if (!u) return;
  u->runGui();  // at most once a frame; a no-op when the UI's own draw step has run it
  ScreenSink sink(*batch, height);
  for (const GuiItem& g : u->guiItems()) {
    if (g.kind == GuiItem::Kind::Button) {
      Color bg = g.pressed ? Color{0.16f, 0.16f, 0.2f, 0.95f}
                 : g.hovered ? Color{0.38f, 0.38f, 0.45f, 0.95f}
                             : Color{0.27f, 0.27f, 0.32f, 0.9f};
      rectQuad(sink, nullptr, g.rect, {0, 0}, {1, 1}, bg);
      // A lighter top edge, so buttons read as raised.
      Color rim{bg.r + 0.12f, bg.g + 0.12f, bg.b + 0.12f, bg.a};
      rectQuad(sink, nullptr, {g.rect.x, g.rect.y + g.rect.height - 1, g.rect.width, 1}, {0, 0}, {1, 1}, rim);
    }
    drawLayout(*texts, sink, g.layout, 1.f, 1.f);
    ++stats.uiItems;
  }
}

}  // namespace eng
