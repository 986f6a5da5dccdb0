/*
 * Loads the shop and map assets and hands them out by reference; enviroment is left untouched.
 */
#include "core/data_manager.hpp"

#include <stdexcept>

void DataManager::LoadAll(eng::LoadReport& report) {
  // Both loads run even if the first fails, so one report covers both files.
  dataShopSkinScriptable = DataShopSkinScriptable::LoadFromAssets(report);
  dataMapScriptable = DataMapScriptable::LoadFromAssets(report);
}

DataShopSkinScriptable& DataManager::Shop() const {
  if (!dataShopSkinScriptable) throw std::runtime_error("DataManager has no dataShopSkinScriptable asset");
  return *dataShopSkinScriptable;
}

DataMapScriptable& DataManager::Map() const {
  if (!dataMapScriptable) throw std::runtime_error("DataManager has no dataMapScriptable asset");
  return *dataMapScriptable;
}
