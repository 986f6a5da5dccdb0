/*
 * Turns sprite pixels and text into SDL textures on demand and keeps them until frames pass
 * without use. Sprite requests first pass through entry(), which drops stale copies and stamps the
 * frame, and then fill a missing slot through uploadPixels(); text requests look up a string key
 * and rasterise on a miss. Both caches own the textures they hand out, so callers must not destroy
 * them. Use stamps are compared with frame_, which endFrame() advances, so it has to run once per
 * frame.
 */
#include "engine/render/texture_cache.hpp"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cstring>

#include "engine/render/surface_fill.hpp"
#include "engine/ui/text_layout.hpp"

namespace eng {

// ---- sprites ------------------------------------------------------------------------------

namespace {
bool usable(const PixelImage& image) {
  return image.width > 0 && image.height > 0 &&
         image.rgba.size() >= std::size_t(image.width) * std::size_t(image.height);
}

// A locked texture shows its pixels as they are: then the batch may read them (geometry.hpp).
bool readsBack(SDL_Texture* t, const std::uint32_t* pixels, int width, int height) {
  void* locked = nullptr;
  int pitch = 0;
  // Locking works only on streaming textures; a refusal counts as not readable.
  if (SDL_LockTexture(t, nullptr, &locked, &pitch) != 0) return false;
  // The first and last rows tell the texture's own pixels from a scratch copy.
  bool same = true;
  for (int y : {0, height - 1}) {
    // pitch counts bytes and may exceed width * 4, while the source rows are counted in pixels, so
    // each side steps by its own unit.
    same = same && std::memcmp(static_cast<const std::uint8_t*>(locked) + std::ptrdiff_t(y) * pitch,
                               pixels + std::ptrdiff_t(y) * width, std::size_t(width) * 4) == 0;
  }
  SDL_UnlockTexture(t);
  return same;
}

// RGBA8888 pixels, rows `width` apart, as a blending texture; null (and SDL's error) on failure.
SDL_Texture* makeTexture(SDL_Renderer* renderer, bool software, const std::uint32_t* pixels, int width, int height) {
  auto make = [&](int access) {
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA8888, access, width, height);
    if (t) {
      SDL_UpdateTexture(t, nullptr, pixels, width * 4);
      SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    }
    return t;
  };
  // In software a streaming texture costs nothing more, and its pixels can be read for drawing.
  SDL_Texture* t = software ? make(SDL_TEXTUREACCESS_STREAMING) : nullptr;
  if (t && !readsBack(t, pixels, width, height)) {
    SDL_DestroyTexture(t);
    t = nullptr;
  }
  // Also reached when the streaming texture could not be created, so a failure there still gets a
  // second try.
  return t ? t : make(SDL_TEXTUREACCESS_STATIC);
}
}  // namespace

SDL_Texture* TextureCache::uploadPixels(const std::uint32_t* pixels, int width, int height) {
  if (!softwareChecked_) {
    software_ = softwareRenderer(renderer_);
    softwareChecked_ = true;
  }
  SDL_Texture* t = makeTexture(renderer_, software_, pixels, width, height);
  if (!t) {
    log().error(std::string("renderer: cannot make a texture: ") + SDL_GetError());
    return nullptr;
  }
  // Only successes are counted here; bytes_ is left to the callers, which know the entry.
  ++uploads_;
  return t;
}

// The buffer may be longer than asked and hold old pixels, so the caller must write every pixel it
// uploads. The pointer is good until the next scratch() or releaseScratch().
std::uint32_t* TextureCache::scratch(std::size_t pixels) {
  // Reused, so a fogged copy costs no fresh pages; only growth is cleared.
  if (scratch_.size() < pixels) scratch_.resize(pixels);
  return scratch_.data();
}

// Call only after the upload, once SDL has copied the pixels. Swapping with an empty vector gives
// the memory back, which clear() would not: 512 x 512 pixels are just kept, 513 x 512 are freed.
void TextureCache::releaseScratch() {
  // A big one is not kept for the session.
  if (scratch_.size() > kScratchKeepPixels) std::vector<std::uint32_t>().swap(scratch_);
}

SDL_Texture* TextureCache::upload(const PixelImage& image, bool silhouette) {
  if (!usable(image)) return nullptr;
  if (!silhouette) return uploadPixels(image.rgba.data(), image.width, image.height);
  const std::size_t n = image.rgba.size();
  std::uint32_t* white = scratch(n);
  // Colour goes to full white and the low alpha byte stays: 0x33669980 becomes 0xFFFFFF80.
  for (std::size_t i = 0; i < n; ++i) white[i] = 0xFFFFFF00u | (image.rgba[i] & 0xFFu);
  SDL_Texture* t = uploadPixels(white, image.width, image.height);
  releaseScratch();
  return t;
}

void TextureCache::release(SDL_Texture*& texture, const Entry& e) {
  if (!texture) return;
  SDL_DestroyTexture(texture);
  texture = nullptr;
  // Needs the pixelBytes the texture was counted with; the min keeps the unsigned total from
  // wrapping below zero.
  bytes_ -= std::min(bytes_, e.pixelBytes);
}

void TextureCache::destroy(Entry& e) {
  release(e.texture, e);
  release(e.silhouette, e);
  for (SDL_Texture*& t : e.fogged) release(t, e);
  e.fogged.clear();
  e.foggedUsed.clear();
}

SDL_Texture* TextureCache::fogged(const SpriteRef& sprite, Color fogColor, int level) {
  if (level <= 0) return texture(sprite);
  Entry* e = entry(sprite);
  if (!e || !usable(*sprite->image)) return nullptr;
  level = std::min(level, kFogLevels);
  // Clamped to 0..1, then rounded to nearest: 0.5 gives 128.
  auto channel = [](float v) { return std::uint32_t(v <= 0 ? 0 : v >= 1 ? 255 : int(v * 255.f + 0.5f)); };
  std::uint32_t key = channel(fogColor.r) << 24 | channel(fogColor.g) << 16 | channel(fogColor.b) << 8;
  // An entry holds copies for one fog colour at a time. Asking for another colour destroys them
  // all, including textures handed out earlier in the same frame.
  if (key != e->fogColor) {
    for (SDL_Texture*& t : e->fogged) release(t, *e);
    e->fogged.clear();
    e->fogColor = key;
  }
  e->fogged.resize(kFogLevels + 1, nullptr);
  e->foggedUsed.resize(kFogLevels + 1, 0);
  // Stamped before the early return, so a hit also keeps the copy alive.
  e->foggedUsed[std::size_t(level)] = frame_;
  SDL_Texture*& slot = e->fogged[std::size_t(level)];
  if (slot) return slot;
  const PixelImage& img = *sprite->image;
  // The weights sum to 256, so the shift by 8 cannot exceed 255. Level 8 gives f = 64 and keep =
  // 192: a channel of 200 towards 100 becomes (38400 + 6400) >> 8 = 175. Level 32 is the pure fog
  // colour.
  const int f = level * 256 / kFogLevels, keep = 256 - f;
  const int fr = int(key >> 24), fg = int((key >> 16) & 255), fb = int((key >> 8) & 255);
  const std::size_t n = std::size_t(img.width) * std::size_t(img.height);
  std::uint32_t* px = scratch(n);
  for (std::size_t i = 0; i < n; ++i) {
    std::uint32_t p = img.rgba[i];
    int r = (int(p >> 24) * keep + fr * f) >> 8, g = (int((p >> 16) & 255) * keep + fg * f) >> 8,
        b = (int((p >> 8) & 255) * keep + fb * f) >> 8;
    px[i] = std::uint32_t(r) << 24 | std::uint32_t(g) << 16 | std::uint32_t(b) << 8 | (p & 255u);
  }
  slot = uploadPixels(px, img.width, img.height);
  releaseScratch();
  // A failed upload leaves the slot null and uncounted, so the next call tries again.
  if (slot) bytes_ += e->pixelBytes;
  return slot;
}

TextureCache::Entry* TextureCache::entry(const SpriteRef& sprite) {
  if (!sprite || !sprite->image) return nullptr;
  Entry& e = entries_[sprite.get()];
  // The same address may now hold another sprite, or this one may have new pixels.
  auto held = e.sprite.lock();
  if (held != sprite || e.revision != sprite->revision || e.image != sprite->image.get()) {
    // Must come before the reset, which would lose the texture pointers and the old pixelBytes. On
    // a new entry it does nothing.
    destroy(e);
    e = Entry{};
    e.sprite = sprite;
    e.revision = sprite->revision;
    e.image = sprite->image.get();
    e.pixelBytes = std::size_t(sprite->image->width) * std::size_t(sprite->image->height) * 4;
  }
  e.lastUsed = frame_;
  return &e;
}

SDL_Texture* TextureCache::texture(const SpriteRef& sprite) {
  Entry* e = entry(sprite);
  if (!e) return nullptr;
  if (!e->texture && (e->texture = upload(*sprite->image, false))) bytes_ += e->pixelBytes;
  return e->texture;
}

SDL_Texture* TextureCache::silhouette(const SpriteRef& sprite) {
  Entry* e = entry(sprite);
  if (!e) return nullptr;
  if (!e->silhouette && (e->silhouette = upload(*sprite->image, true))) bytes_ += e->pixelBytes;
  return e->silhouette;
}

void TextureCache::endFrame(int keepFrames) {
  for (auto it = entries_.begin(); it != entries_.end();) {
    Entry& e = it->second;
    // With the scene changed in frame 100, nothing goes for that reason at the end of 100; at the
    // end of 101, entries last used before 100 go. The new scene thus has time to claim what it
    // shares with the old one.
    const bool oldScene = frame_ > sceneStart_ && e.lastUsed < sceneStart_;
    if (e.sprite.expired() || oldScene || frame_ - e.lastUsed > keepFrames) {
      // Entry has no destructor, so erasing alone would leak its textures.
      destroy(e);
      it = entries_.erase(it);
      continue;
    }
    for (std::size_t level = 0; level < e.fogged.size(); ++level) {
      // A copy last used in frame 10 goes at the end of frame 19; its slot stays, null, to be
      // filled again.
      if (e.fogged[level] && frame_ - e.foggedUsed[level] > std::min(keepFrames, kFoggedKeepFrames)) {
        release(e.fogged[level], e);
      }
    }
    ++it;
  }
  ++frame_;
}

// Also run by the destructor. SDL destroys a renderer's textures along with it, so the cache must
// be cleared before the renderer goes.
void TextureCache::clear() {
  for (auto& [key, e] : entries_) destroy(e);
  entries_.clear();
  bytes_ = 0;
}

// ---- text ---------------------------------------------------------------------------------

TextCache::Glyphs TextCache::get(const std::string& utf8, int pixelSize, bool bold, bool italic) {
  if (utf8.empty() || pixelSize <= 0) return {};
  std::string key = utf8;
  // The separator keeps text ending in digits apart from the size: "a1" at 2 and "a" at 12 would
  // otherwise share a key.
  key += '\x1f';
  key += std::to_string(pixelSize);
  key += bold ? 'b' : '-';
  key += italic ? 'i' : '-';
  if (auto it = entries_.find(key); it != entries_.end()) {
    // Blank results are refreshed too, so one asked for every frame stays blank until clear().
    it->second.lastUsed = frame_;
    return it->second.glyphs;
  }
  Entry e;
  e.lastUsed = frame_;
  if (TTF_Font* font = fonts().font(pixelSize, bold, italic)) {
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    if (!softwareChecked_) {
      software_ = softwareRenderer(renderer_);
      softwareChecked_ = true;
    }
    // In software, as sprites are made, so the batch may draw texts itself too.
    SDL_Surface* rgba = s && software_ ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA8888, 0) : nullptr;
    // makeTexture() assumes rows exactly width * 4 bytes apart, so a padded surface takes the
    // general path below.
    if (rgba && rgba->pitch == rgba->w * 4 && !SDL_MUSTLOCK(rgba)) {
      e.glyphs.texture = makeTexture(renderer_, true, static_cast<const std::uint32_t*>(rgba->pixels), rgba->w, rgba->h);
    }
    if (rgba) SDL_FreeSurface(rgba);
    if (s) {
      if (!e.glyphs.texture) e.glyphs.texture = SDL_CreateTextureFromSurface(renderer_, s);
      // Size is set even if no texture could be made, so test the texture, not the width, before
      // drawing.
      e.glyphs.width = s->w;
      e.glyphs.height = s->h;
      if (e.glyphs.texture) bytes_ += std::size_t(s->w) * std::size_t(s->h) * 4;
      SDL_FreeSurface(s);
      if (e.glyphs.texture) SDL_SetTextureBlendMode(e.glyphs.texture, SDL_BLENDMODE_BLEND);
      ++rasterised_;
    }
  }
  // Blank results are kept too, so a text that cannot be drawn is not tried every frame.
  entries_.emplace(std::move(key), e);
  return e.glyphs;
}

void TextCache::endFrame(int keepFrames) {
  for (auto it = entries_.begin(); it != entries_.end();) {
    const bool oldScene = frame_ > sceneStart_ && it->second.lastUsed < sceneStart_;
    if (oldScene || frame_ - it->second.lastUsed > keepFrames) {
      if (Glyphs& g = it->second.glyphs; g.texture) {
        SDL_DestroyTexture(g.texture);
        // The same product that get() added; blank entries added nothing and are skipped.
        bytes_ -= std::min(bytes_, std::size_t(g.width) * std::size_t(g.height) * 4);
      }
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
  ++frame_;
}

void TextCache::clear() {
  for (auto& [key, e] : entries_) {
    if (e.glyphs.texture) SDL_DestroyTexture(e.glyphs.texture);
  }
  entries_.clear();
  bytes_ = 0;
}

}  // namespace eng
