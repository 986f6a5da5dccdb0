#pragma once
// Named assets: sprites (RGBA pixels, drawn by the renderer), looked up by name.
// Sprites come from generated pixel data or from PNG files under the asset root.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.hpp"

namespace eng {

struct PixelImage {
  int width = 0, height = 0;
  std::vector<std::uint32_t> rgba;  // row-major from the top row, 0xRRGGBBAA
  std::uint32_t at(int x, int y) const { return rgba[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
};

struct Sprite {
  std::string name;
  std::shared_ptr<const PixelImage> image;
  Vec2 pivot{0.5f, 0.5f};      // fraction of the image, from the lower-left corner
  float pixelsPerUnit = 100.f;  // world size = pixels / pixelsPerUnit
  // Bumped when pixels change, so a renderer can refresh its texture.
  std::uint64_t revision = 0;
  int width() const { return image ? image->width : 0; }
  int height() const { return image ? image->height : 0; }
};
using SpriteRef = std::shared_ptr<const Sprite>;

class Assets final : public Subsystem {
public:
  explicit Assets(Engine&);
  // Folder that holds the game's data files (levels, catalogues, sounds, images).
  void setRoot(std::filesystem::path root) { root_ = std::move(root); }
  const std::filesystem::path& root() const { return root_; }
  // Resolves a relative asset path inside the root; refuses paths that leave it.
  std::optional<std::filesystem::path> resolve(std::string_view relative) const;

  SpriteRef addSprite(std::string name, PixelImage image, Vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.f);
  // A registered sprite, or "<name>.png" under the root loaded through the image loader.
  // Logs one error naming the sprite and returns null when neither exists.
  SpriteRef sprite(std::string_view name);
  // Forgets every sprite whose name starts with `prefix`; holders of a SpriteRef keep theirs.
  // Returns how many were dropped.
  std::size_t dropSprites(std::string_view prefix);
  // Forgets sprites under `prefix` that nothing else holds, least recently looked up first, until
  // those left unheld take at most `keepBytes`: a cache of art that may be drawn again, with a
  // budget. Returns how many were dropped.
  std::size_t releaseUnused(std::string_view prefix, std::size_t keepBytes);
  bool hasSprite(std::string_view name) const { return sprites_.count(std::string(name)) > 0; }
  std::size_t spriteCount() const { return sprites_.size(); }
  // Pixel memory of the registered sprites (an image shared by several counts once per sprite).
  std::size_t pixelBytes() const;
  struct Group {
    std::size_t sprites = 0, bytes = 0;
  };
  // The same by the first part of the sprites' names ("levelend/…", "item/…"), for reports.
  std::map<std::string, Group, std::less<>> pixelBytesByGroup() const;

  using ImageLoader = std::function<bool(const std::filesystem::path&, PixelImage&, std::string& error)>;
  void setImageLoader(ImageLoader loader) { imageLoader_ = std::move(loader); }

private:
  std::filesystem::path root_;
  std::map<std::string, SpriteRef, std::less<>> sprites_;
  std::map<const Sprite*, std::uint64_t> lastLookup_;  // by a counter of registrations and lookups
  std::uint64_t lookups_ = 0;
  ImageLoader imageLoader_;
};

inline Assets& assets() { return current().subsystem<Assets>(); }

// Directory of the bundled data: $CATWALK_ASSETS, else "assets" beside the binary or its parents.
std::filesystem::path defaultAssetRoot();

}  // namespace eng
