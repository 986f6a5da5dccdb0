#include "scenes/gameplay/gameplay_content.hpp"

#include "core/level_index.hpp"
#include "engine/assets.hpp"
#include "engine/engine.hpp"
#include "home/audio/sound_list.hpp"
#include "scenes/shop/shop_content.hpp"

namespace scenes {

eng::LoadReport loadGamePlayContent(GamePlayContent& out) {
  eng::LoadReport report;
  if (auto file = eng::assets().resolve(kLevelsFile)) {
    // Every level is read and checked; only the one about to be played is drawn now.
    report.merge(loadCards(*file, out.levels, eng::current().settings().getInt(kCurrentLevelIndexKey, 0)));
  } else {
    report.add({kLevelsFile, "", "", "the levels file is not under the asset root"});
  }
  out.shop = DataShopSkinScriptable::LoadFromAssets(report);
  out.names = DataMapScriptable::LoadFromAssets(report);
  out.environments = StageEnvironments::LoadFromAssets(report);
  eng::LoadReport sounds = loadSoundList(kSoundsManifest, out.sounds);
  if (!sounds.ok()) eng::log().warning("GamePlay plays no sounds: " + sounds.text());
  if (report.ok()) report.merge(checkGamePlayContent(out));
  return report;
}

void ensureLevelPictures(GamePlayContent& content) {
  if (content.levels.empty()) return;
  const int stored = eng::current().settings().getInt(kCurrentLevelIndexKey, 0);
  const int position = ResolveLevelIndex(stored, int(content.levels.size()));
  // Only the level about to be played keeps its pictures, so a session holds one level's worth
  // however many levels are authored; a level that comes up again is drawn again.
  for (std::size_t i = 0; i < content.levels.size(); ++i) {
    if (int(i) != position) releaseLevelPictures(content.levels[i], int(i));
  }
  buildCardPictures(content.levels[std::size_t(position)], position);
}

eng::LoadReport checkGamePlayContent(const GamePlayContent& content) {
  eng::LoadReport report;
  if (content.levels.empty()) report.add({kLevelsFile, "levels", "[]", "the game needs at least one level"});
  if (!content.shop) {
    report.add({std::string(DataShopSkinScriptable::kFile), "", "", "no shop catalogue"});
  } else {
    report.merge(checkShopCatalogue(*content.shop));
  }
  if (!content.names) report.add({std::string(DataMapScriptable::kFile), "", "", "no name pool"});
  return report;
}

}  // namespace scenes
