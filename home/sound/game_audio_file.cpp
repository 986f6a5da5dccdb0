/*
 * Resolves a path to its canonical form, accepts it only under one of the game's folders, and then
 * decodes it. Both a refusal and a failed decode are logged and give a null clip, so callers need
 * only test for null.
 */
#include "home/sound/game_audio_file.hpp"

#include <vector>

#include "engine/assets.hpp"
#include "engine/audio/wav.hpp"
#include "engine/log.hpp"
#include "engine/platform.hpp"

namespace fs = std::filesystem;

namespace {

bool inside(const fs::path& folder, const fs::path& file) {
  if (folder.empty()) return false;
  std::error_code ec;
  const fs::path root = fs::weakly_canonical(folder, ec);
  if (ec) return false;
  // This compares path elements as text, so the file must already be canonical. With root
  // /game/data, /game/data/music/a.wav gives music/a.wav and passes, while /game/data2/a.wav gives
  // ../data2/a.wav and fails. The root itself gives "." and fails too.
  const fs::path rel = file.lexically_relative(root);
  return !rel.empty() && *rel.begin() != ".." && rel != ".";
}

}  // namespace

std::optional<fs::path> GameDataFile(std::string_view pathOrAddress) {
  constexpr std::string_view kFileScheme = "file://";
  std::string_view path = pathOrAddress;
  if (path.substr(0, kFileScheme.size()) == kFileScheme) path.remove_prefix(kFileScheme.size());
  // A "://" left after the file scheme is removed means another kind of address.
  if (path.empty() || path.find("://") != std::string_view::npos) return std::nullopt;
  const eng::Assets& assets = eng::assets();
  fs::path candidate(path);
  if (candidate.is_relative()) candidate = assets.root() / candidate;
  std::error_code ec;
  // A file that does not exist still resolves here; its absence shows up when it is decoded.
  const fs::path file = fs::weakly_canonical(candidate, ec);
  if (ec) return std::nullopt;
  const std::vector<fs::path> folders = {assets.root(), fs::path(eng::application().dataPath()),
                                         fs::path(eng::application().persistentDataPath())};
  for (const fs::path& folder : folders) {
    if (inside(folder, file)) return file;
  }
  return std::nullopt;
}

eng::ClipRef LoadGameAudioFile(std::string_view pathOrAddress) {
  const auto file = GameDataFile(pathOrAddress);
  if (!file) {
    eng::log().error("Audio file \"" + std::string(pathOrAddress) +
                     "\" is refused: only files inside the game's data folders are loaded");
    return nullptr;
  }
  std::string error;
  eng::ClipRef clip = eng::audio::loadWav(*file, &error);
  if (!clip) eng::log().error("Audio file cannot be loaded: " + error);
  return clip;
}
