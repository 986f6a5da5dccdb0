/*
 * Loads the shop catalogue and the name pool together and keeps the result, good or bad, for the
 * running engine. A load is checked for empty lists before icons are drawn, and both records are
 * published only if everything passed. The managers are then built from those shared records.
 */
#include "scenes/shop/shop_content.hpp"

#include "core/coin_manager.hpp"
#include "core/data_manager.hpp"
#include "core/global_config.hpp"
#include "core/remote_config.hpp"
#include "engine/engine.hpp"
#include "scenes/shop/ui_art.hpp"

namespace scenes {

namespace {

struct Cache {
  std::uint64_t engineSerial = 0;
  ShopContent content;
};
Cache& cache() {
  static Cache c;
  // The static initialiser registers the reset a single time, however often cache() is called.
  static const bool once = (eng::registerStaticReset([] { c = {}; }), true);
  (void)once;
  return c;
}

template <class Item>
void iconsOf(std::vector<Item>& items) {
  for (Item& item : items) item.preview = shop_art::itemIcon(item);
}

}  // namespace

eng::LoadReport checkShopCatalogue(const DataShopSkinScriptable& shop) {
  eng::LoadReport report;
  // Each empty list adds its own entry, so one report can name all three.
  const auto need = [&](bool empty, const char* member) {
    if (empty) report.add({std::string(DataShopSkinScriptable::kFile), member, "[]", "the list is empty"});
  };
  need(shop.skinItems.empty(), "skinItems");
  need(shop.hatItems.empty(), "hatItems");
  need(shop.emojiItems.empty(), "emojiItems");
  return report;
}

void drawItemIcons(DataShopSkinScriptable& shop) {
  iconsOf(shop.skinItems);
  iconsOf(shop.hatItems);
  iconsOf(shop.emojiItems);
}

const ShopContent& shopContent() {
  Cache& c = cache();
  const std::uint64_t serial = eng::current().serial();
  if (c.engineSerial != serial) {
    c = {};
    // Stored before loading, so a failed load is remembered too: later calls on this engine return
    // the same error without trying again.
    c.engineSerial = serial;
    eng::LoadReport report;
    auto shop = DataShopSkinScriptable::LoadFromAssets(report);
    if (shop) report.merge(checkShopCatalogue(*shop));
    auto names = DataMapScriptable::LoadFromAssets(report);
    if (report.ok() && shop && names) {
      drawItemIcons(*shop);
      c.content.shop = std::move(shop);
      c.content.names = std::move(names);
    } else {
      c.content.error = report.text();
    }
  }
  return c.content;
}

void addScreenManagers(eng::SceneBuilder& b, std::shared_ptr<DataShopSkinScriptable> shop,
                       std::shared_ptr<DataMapScriptable> names) {
  auto& config = b.create("DataManager");
  auto& data = config.addComponent<DataManager>();
  data.dataShopSkinScriptable = std::move(shop);
  // Without names there is no GlobalConfig at all; with them, the pool is in place before that
  // component is added.
  if (names) {
    data.dataMapScriptable = std::move(names);
    config.addComponent<GlobalConfig>();
  }
  b.create("CoinManager").addComponent<CoinManager>();
  b.create("RemoteConfig").addComponent<RemoteConfig>();
}

}  // namespace scenes
