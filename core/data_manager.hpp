#pragma once
// Hands out the catalogue assets. Its three fields are set by the scene builder; a scene that
// holds one loads them first (LoadAll) and refuses to start when the report is not ok.
#include <memory>

#include "core/catalogue.hpp"
#include "core/singleton_mono.hpp"

class DataManager : public SingletonMono<DataManager> {
public:
  std::shared_ptr<Enviroment> enviroment;
  std::shared_ptr<DataShopSkinScriptable> dataShopSkinScriptable;
  std::shared_ptr<DataMapScriptable> dataMapScriptable;

  // The shop catalogue and the name pool from the asset root; both are left empty on any problem.
  void LoadAll(eng::LoadReport& report);

  // The assets, or a clear error (thrown) naming the missing one.
  DataShopSkinScriptable& Shop() const;
  DataMapScriptable& Map() const;
};
