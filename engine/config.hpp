#pragma once
// The game's settings file (settings.json): endpoints, ids, keys, links and debug switches.
// Values are read by dotted path ("ads.fillRate"); nothing here is ever written to the log.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/engine.hpp"
#include "engine/json_load.hpp"

namespace eng {

class Config final : public Subsystem {
public:
  explicit Config(Engine&) {}
  // Replaces the values with the file's; false (with the problem in the report) when it cannot be used.
  bool loadFile(const std::filesystem::path& file, LoadReport& report);
  void setJson(nlohmann::json values) { values_ = std::move(values); }
  const nlohmann::json& json() const { return values_; }
  const std::filesystem::path& source() const { return source_; }

  const nlohmann::json* find(std::string_view dottedPath) const;
  std::string getString(std::string_view path, std::string_view def = "") const;
  long long getInt(std::string_view path, long long def = 0) const;
  double getDouble(std::string_view path, double def = 0) const;
  bool getBool(std::string_view path, bool def = false) const;
  // A duration from 0 to kMaxSeconds; nullopt when absent or refused. Past a day a value is a
  // mistake, and a large one would overflow the clocks' counts. A refused value sets `refused` to
  // one phrase naming the setting, and its number (a text value is never repeated).
  static constexpr double kMaxSeconds = 86400;
  std::optional<double> getSeconds(std::string_view path, std::string& refused) const;
  // Test and command-line overrides.
  void set(std::string_view dottedPath, nlohmann::json value);

private:
  nlohmann::json values_ = nlohmann::json::object();
  std::filesystem::path source_;
};

inline Config& config() { return current().subsystem<Config>(); }

// settings.json: $CATWALK_SETTINGS, else beside the binary, else the asset root's parent.
std::filesystem::path defaultSettingsFile();

}  // namespace eng
