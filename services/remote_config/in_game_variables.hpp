#pragma once
// The in-game variable registry: values that come from the analytics service's remote config,
// each with a compiled-in default, kept by registry name in registration order.
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace corvane::tev {

enum class IGVKey : int {
  KEY_IGV_ABL = 0,
  KEY_IGV_SOLDIER_VALUE = 1,
  KEY_IGV_ARCHER_VALUE = 2,
  KEY_IGV_SOLDIER_LEVEL_UP = 3,
  KEY_IGV_ARCHER_LEVEL_UP = 4,
  KEY_IGV_NPC_DEATH_REWARD = 5,
  KEY_IGV_COMPLETE_LEVEL_REWARD = 6,
  KEY_IGV_TEMP_VIT_VALUE = 7,
  KEY_IGV_TEMP_DMG_VALUE = 8,
  KEY_IGV_TEMP_DRAGON_FIREBALL_VALUE = 9,
};

inline constexpr int kIGVKeyCount = 10;

// One remote-config key with its current value and its compiled-in default.
struct RCVariable {
  std::string rcKey;
  std::string rcValue;
  std::string rcValueDefault;

  RCVariable() = default;
  // An empty value starts the variable at its default.
  RCVariable(std::string key, std::string value, std::string valueDefault)
      : rcKey(std::move(key)),
        rcValue(value.empty() ? valueDefault : std::move(value)),
        rcValueDefault(std::move(valueDefault)) {}
};

// Copies share one array, so a value written through one copy is seen through all of them.
struct IGVariable {
  std::shared_ptr<std::vector<RCVariable>> vars;

  IGVariable() = default;
  explicit IGVariable(std::vector<RCVariable> values)
      : vars(std::make_shared<std::vector<RCVariable>>(std::move(values))) {}
  explicit IGVariable(std::shared_ptr<std::vector<RCVariable>> shared) : vars(std::move(shared)) {}
};

class IGVariables {
public:
  IGVariables() = delete;

  // Registry name to variable, in the order the names were first added.
  static inline std::vector<std::pair<std::string, IGVariable>> IGVars;

  // Replaces the entry of that name, else adds it at the end.
  static void AddIGVariable(const std::string& name, IGVariable variable);
  // Throws std::out_of_range naming the registry name when it is not registered.
  static IGVariable GetIGVariable(const std::string& name);
};

// An in-game variable key with a text, for editor data; nothing reads it.
struct IGV {
  IGVKey igv = IGVKey::KEY_IGV_ABL;
  std::string key;
};

}  // namespace corvane::tev
