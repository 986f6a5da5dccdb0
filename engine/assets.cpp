/*
 * Keeps sprites in a name-ordered map and finds their files under one asset root. A lookup that
 * misses the map goes through resolve() and the image loader, and a loaded image is registered so
 * the next lookup hits. Registrations and lookups stamp the sprite with a rising counter, which
 * releaseUnused() uses to evict the stalest first. Stamps are keyed by raw pointer, so code that
 * drops or replaces a sprite must erase its stamp too.
 */
#include "engine/assets.hpp"

#include <algorithm>
#include <cstdlib>
#include <system_error>
#include <unistd.h>

namespace eng {

Assets::Assets(Engine&) : root_(defaultAssetRoot()) {}

std::optional<std::filesystem::path> Assets::resolve(std::string_view relative) const {
  std::error_code ec;
  std::filesystem::path rootCanon = std::filesystem::weakly_canonical(root_, ec);
  if (ec) return std::nullopt;
  // An absolute argument replaces the root in this join, so the check below has to catch it as
  // well as "..": with root /a, "../b" becomes /b, whose relative form starts with ".." and is
  // refused.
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
  if (auto it = sprites_.find(name); it != sprites_.end()) {
    // Continues the old count, since restarting at 0 would hide the new pixels from a renderer
    // comparing revisions.
    s->revision = it->second->revision + 1;
    lastLookup_.erase(it->second.get());
  }
  lastLookup_[s.get()] = ++lookups_;
  sprites_[std::move(name)] = s;
  return s;
}

std::size_t Assets::dropSprites(std::string_view prefix) {
  std::size_t dropped = 0;
  // Names sharing a prefix are adjacent in the sorted map, so the first mismatch ends the scan; an
  // empty prefix matches everything.
  for (auto it = sprites_.lower_bound(prefix); it != sprites_.end() && it->first.starts_with(prefix);) {
    lastLookup_.erase(it->second.get());
    it = sprites_.erase(it);
    ++dropped;
  }
  return dropped;
}

std::size_t Assets::releaseUnused(std::string_view prefix, std::size_t keepBytes) {
  using It = decltype(sprites_)::iterator;
  std::vector<It> idle;
  std::size_t idleBytes = 0;
  auto bytesOf = [](const SpriteRef& s) { return s && s->image ? s->image->rgba.size() * sizeof(std::uint32_t) : 0; };
  for (auto it = sprites_.lower_bound(prefix); it != sprites_.end() && it->first.starts_with(prefix); ++it) {
    // A count of 1 means the map is the sole holder.
    if (it->second.use_count() > 1) continue;  // on show somewhere, or held for later
    idle.push_back(it);
    idleBytes += bytesOf(it->second);
  }
  std::sort(idle.begin(), idle.end(), [&](It a, It b) { return lastLookup_[a->second.get()] < lastLookup_[b->second.get()]; });
  std::size_t dropped = 0;
  for (It it : idle) {
    // With idle sprites of 40, 32 and 48 bytes, oldest first, and keepBytes 60, the total falls
    // 120, 80, 48 and two are dropped.
    if (idleBytes <= keepBytes) break;
    idleBytes -= bytesOf(it->second);
    lastLookup_.erase(it->second.get());
    sprites_.erase(it);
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

std::map<std::string, Assets::Group, std::less<>> Assets::pixelBytesByGroup() const {
  std::map<std::string, Group, std::less<>> groups;
  for (const auto& [name, s] : sprites_) {
    // A name without a slash forms its own group, as substr then takes all of it.
    Group& g = groups[name.substr(0, name.find('/'))];
    ++g.sprites;
    if (s && s->image) g.bytes += s->image->rgba.size() * sizeof(std::uint32_t);
  }
  return groups;
}

SpriteRef Assets::sprite(std::string_view name) {
  if (auto it = sprites_.find(name); it != sprites_.end()) {
    lastLookup_[it->second.get()] = ++lookups_;
    return it->second;
  }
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
      // The root is its own parent, so without this break the climb would never end.
      if (dir == dir.root_path()) break;
    }
  }
  return std::filesystem::current_path(ec) / "assets";
}

}  // namespace eng
