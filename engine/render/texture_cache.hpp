#pragma once
// GPU copies of sprites and of rasterised text, made on first use and dropped when unused.
#include <SDL2/SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets.hpp"

namespace eng {

// Keyed by sprite and revision; a sprite whose pixels change (new revision or image) is
// uploaded again. Entries unused for a while, or whose sprite is gone, are freed.
class TextureCache {
public:
  explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~TextureCache() { clear(); }
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // Null when the sprite has no pixels or SDL refuses.
  SDL_Texture* texture(const SpriteRef& sprite);
  // White with the sprite's alpha: what fog is laid over a sprite with.
  SDL_Texture* silhouette(const SpriteRef& sprite);
  // The sprite already blended towards the fog colour by level / kFogLevels, so a fogged
  // sprite is one blit instead of two. Level 0 is the plain texture.
  static constexpr int kFogLevels = 32;
  SDL_Texture* fogged(const SpriteRef& sprite, Color fogColor, int level);
  // Frees what was not used in the last `keepFrames` frames; a fogged copy goes sooner, as a
  // moving sprite passes through many fog levels and comes back to few.
  void endFrame(int keepFrames = 120);
  static constexpr int kFoggedKeepFrames = 8;
  // From the next frame on, entries last used before now go at the end of a frame.
  void sceneChanged() { sceneStart_ = frame_; }
  void clear();
  std::size_t size() const { return entries_.size(); }
  std::uint64_t uploads() const { return uploads_; }
  std::size_t bytes() const { return bytes_; }

private:
  struct Entry {
    std::weak_ptr<const Sprite> sprite;
    std::uint64_t revision = 0;
    const PixelImage* image = nullptr;
    SDL_Texture* texture = nullptr;
    SDL_Texture* silhouette = nullptr;
    std::vector<SDL_Texture*> fogged;  // by level, made on use
    std::vector<std::int64_t> foggedUsed;
    std::size_t pixelBytes = 0;  // of one copy
    std::uint32_t fogColor = 0;
    std::int64_t lastUsed = 0;
  };
  void destroy(Entry& e);
  void release(SDL_Texture*& texture, const Entry& e);
  Entry* entry(const SpriteRef& sprite);
  SDL_Texture* upload(const PixelImage& image, bool silhouette);
  SDL_Texture* uploadPixels(const std::uint32_t* pixels, int width, int height);
  std::uint32_t* scratch(std::size_t pixels);
  void releaseScratch();
  static constexpr std::size_t kScratchKeepPixels = 256 * 1024;  // 1 MiB

  SDL_Renderer* renderer_;
  bool softwareChecked_ = false, software_ = false;
  std::vector<std::uint32_t> scratch_;  // fogged and silhouette pixels on their way to a texture
  std::unordered_map<const Sprite*, Entry> entries_;
  std::int64_t frame_ = 0, sceneStart_ = -1;
  std::uint64_t uploads_ = 0;
  std::size_t bytes_ = 0;
};

// White text textures (tinted by vertex colour when drawn), keyed by text, pixel size and style.
class TextCache {
public:
  struct Glyphs {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
  };
  explicit TextCache(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~TextCache() { clear(); }
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // Empty (null texture) for blank text or when no font is available.
  Glyphs get(const std::string& utf8, int pixelSize, bool bold, bool italic);
  void endFrame(int keepFrames = 120);
  void sceneChanged() { sceneStart_ = frame_; }  // as for sprite textures
  void clear();
  std::size_t size() const { return entries_.size(); }
  std::uint64_t rasterised() const { return rasterised_; }
  std::size_t bytes() const { return bytes_; }

private:
  struct Entry {
    Glyphs glyphs;
    std::int64_t lastUsed = 0;
  };
  SDL_Renderer* renderer_;
  bool softwareChecked_ = false, software_ = false;
  std::unordered_map<std::string, Entry> entries_;
  std::int64_t frame_ = 0, sceneStart_ = -1;
  std::uint64_t rasterised_ = 0;
  std::size_t bytes_ = 0;
};

}  // namespace eng
