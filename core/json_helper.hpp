#pragma once
// Arrays to and from JSON text through a wrapper object, {"Items": [...]}, for element types
// that nlohmann-json can convert (to_json / from_json found by lookup).
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/json_load.hpp"

class JsonHelper {
public:
  JsonHelper() = delete;

  template <class T>
  struct Wrapper {
    std::vector<T> Items;
  };

  // Throws eng::JsonError naming the element on malformed text or elements; a text without
  // "Items" gives an empty array.
  template <class T>
  static std::vector<T> FromJson(std::string_view json) {
    const std::string name = "JsonHelper.FromJson";
    const nlohmann::json j = eng::parseJsonOrThrow(json, name);
    Wrapper<T> wrapper;
    if (auto it = j.find("Items"); it != j.end() && !it->is_null()) {
      wrapper.Items = eng::jsonRead<std::vector<T>>(*it, name, "Items");
    }
    return wrapper.Items;
  }

  template <class T>
  static std::string ToJson(const std::vector<T>& array, bool prettyPrint = false) {
    Wrapper<T> wrapper;
    wrapper.Items = array;
    nlohmann::json j = nlohmann::json::object();
    j["Items"] = wrapper.Items;
    return prettyPrint ? j.dump(4) : j.dump();
  }
};
