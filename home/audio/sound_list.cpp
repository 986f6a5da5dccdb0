/*
 * Turns a sounds manifest into Sound entries. The file loader resolves the path inside the asset
 * root, parses the file and hands the JSON to the parser, which goes through the entries and
 * gathers their problems in one report. The caller's list is filled only when that report is ok.
 */
#include "home/audio/sound_list.hpp"

#include <set>

#include "engine/assets.hpp"
#include "engine/audio/audio_system.hpp"

eng::LoadReport parseSoundList(const nlohmann::json& root, const std::string& fileName, std::vector<Sound>& out) {
  out.clear();
  eng::LoadReport report;
  const eng::JsonIn in(root, fileName, "", report);
  // Built aside, so one bad entry leaves the caller's list empty and not half filled.
  std::vector<Sound> sounds;
  std::set<std::string, std::less<>> names;
  for (const eng::JsonIn& entry : in.items("sounds")) {
    Sound sound;
    sound.name = entry.req<std::string>("name");
    // Only a name that is present is checked further, so a missing one is not also called empty.
    if (entry.has("name")) {
      entry.check(!sound.name.empty(), "name", "is empty");
      // Callers find the first of a name; a second one could never play.
      if (!sound.name.empty() && !names.insert(sound.name).second) {
        entry.failValue("name", sound.name, "is used twice");
      }
    }
    const auto file = entry.req<std::string>("file");
    sound.volume = entry.opt<float>("volume", sound.volume);
    sound.volumeVariance = entry.opt<float>("volumeVariance", sound.volumeVariance);
    sound.pitch = entry.opt<float>("pitch", sound.pitch);
    sound.pitchVariance = entry.opt<float>("pitchVariance", sound.pitchVariance);
    sound.loop = entry.opt<bool>("loop", sound.loop);
    auto inRange = [&](const char* key, float value, float lo, float hi) {
      // Only members present in the file are checked, not defaults. Both bounds are allowed: a
      // volume of 1 passes and 1.5 is refused.
      if (entry.has(key) && (value < lo || value > hi)) {
        entry.failValue(key, value, "must lie between " + std::to_string(lo) + " and " + std::to_string(hi));
      }
    };
    inRange("volume", sound.volume, 0.f, 1.f);
    inRange("volumeVariance", sound.volumeVariance, 0.f, 1.f);
    inRange("pitch", sound.pitch, 0.f, 3.f);
    inRange("pitchVariance", sound.pitchVariance, 0.f, 1.f);
    if (!file.empty()) {
      // Only clips inside the game's asset folder are loaded.
      if (!eng::assets().resolve(file)) {
        entry.failValue("file", file, "is not inside the asset folder");
      } else if (!(sound.clip = eng::audioSystem().load(file))) {
        entry.failValue("file", file, "cannot be loaded as a .wav clip");
      }
    } else if (entry.has("file")) {
      entry.fail("file", "is empty");
    }
    sounds.push_back(std::move(sound));
  }
  if (report.ok()) out = std::move(sounds);
  return report;
}

eng::LoadReport loadSoundList(const std::string& assetPath, std::vector<Sound>& out) {
  // Cleared here as well, because the early returns below never reach the parser's own clear.
  out.clear();
  eng::LoadReport report;
  const auto file = eng::assets().resolve(assetPath);
  if (!file) {
    report.add({assetPath, "", assetPath, "is not inside the asset folder"});
    return report;
  }
  const auto root = eng::JsonIn::parseFile(*file, report);
  if (!root) return report;
  return parseSoundList(*root, assetPath, out);
}
