#include "engine/assets.hpp"

#include <cstdlib>
#include <system_error>
#include <unistd.h>

namespace eng {

Assets::Assets(Engine&) : root_(defaultAssetRoot()) {}

std::optional<std::filesystem::path> Assets::resolve(std::string_view relative) const {
  std::error_code ec;
  std::filesystem::path rootCanon = std::filesystem::weakly_canonical(root_, ec);
  if (ec) return std::nullopt;
  std::filesystem::path p = std::filesystem::weakly_canonical(rootCanon / std::filesystem::path(relative), ec);
  if (ec) return std::nullopt;
  auto rel = p.lexically_relative(rootCanon);
  if (rel.empty() || *rel.begin() == "..") return std::nullopt;
  return p;
}

SpriteRef Assets::addSprite(std::string name, PixelImage image, Vec2 pivot, float pixelsPerUnit) {
  auto s = std::make_shared<Sprite>();
  s->name = name;
  s->image = std::make_shared<const PixelImage>(std::move(image));
  s->pivot = pivot;
  s->pixelsPerUnit = pixelsPerUnit;
  if (auto it = sprites_.find(name); it != sprites_.end()) s->revision = it->second->revision + 1;
  sprites_[std::move(name)] = s;
  return s;
}

std::size_t Assets::dropSprites(std::string_view prefix) {
  std::size_t dropped = 0;
  for (auto it = sprites_.lower_bound(prefix); it != sprites_.end() && it->first.starts_with(prefix);) {
    it = sprites_.erase(it);
    ++dropped;
  }
  return dropped;
}

std::size_t Assets::pixelBytes() const {
  std::size_t bytes = 0;
  for (const auto& [name, s] : sprites_) {
    if (s && s->image) bytes += s->image->rgba.size() * sizeof(std::uint32_t);
  }
  return bytes;
}

SpriteRef Assets::sprite(std::string_view name) {
  if (auto it = sprites_.find(name); it != sprites_.end()) return it->second;
  auto path = resolve(std::string(name) + ".png");
  if (path && imageLoader_ && std::filesystem::exists(*path)) {
    PixelImage img;
    std::string error;
    if (imageLoader_(*path, img, error)) return addSprite(std::string(name), std::move(img));
    log().error("assets: cannot load sprite \"" + std::string(name) + "\" from " + path->string() + ": " + error);
    return nullptr;
  }
  log().error("assets: no sprite named \"" + std::string(name) + "\"");
  return nullptr;
}

std::filesystem::path defaultAssetRoot() {
  if (const char* env = std::getenv("CATWALK_ASSETS"); env && *env) return env;
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    for (auto dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
      if (std::filesystem::is_directory(dir / "assets" / "data", ec)) return dir / "assets";
      if (dir == dir.root_path()) break;
    }
  }
  return std::filesystem::current_path(ec) / "assets";
}

}  // namespace eng
