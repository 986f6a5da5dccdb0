/*
 * Holds the settings as one JSON tree and answers lookups by dotted path. The typed getters go
 * through find() and return the caller's default when the path is missing or the value does not
 * convert, while getSeconds() also says why it refused a value. set() walks the same kind of path
 * but creates the levels that are missing.
 */
#include "engine/config.hpp"

#include <cstdlib>

#include "engine/assets.hpp"

namespace eng {

bool Config::loadFile(const std::filesystem::path& file, LoadReport& report) {
  auto parsed = JsonIn::parseFile(file, report);
  if (!parsed) return false;
  if (!parsed->is_object()) {
    report.add({file.string(), "", "", "must hold a JSON object"});
    return false;
  }
  // Replaced only after both checks, so a failed load keeps the earlier values and source.
  values_ = std::move(*parsed);
  source_ = file;
  return true;
}

const nlohmann::json* Config::find(std::string_view path) const {
  const nlohmann::json* node = &values_;
  // For "ads.fillRate" the first pass finds "ads" and the second finds "fillRate" inside it. An
  // empty path skips the loop and returns the whole tree.
  while (!path.empty()) {
    auto dot = path.find('.');
    std::string key(path.substr(0, dot));
    if (!node->is_object()) return nullptr;
    auto it = node->find(key);
    if (it == node->end()) return nullptr;
    node = &*it;
    path = dot == std::string_view::npos ? std::string_view{} : path.substr(dot + 1);
  }
  return node;
}

std::string Config::getString(std::string_view path, std::string_view def) const {
  auto* n = find(path);
  auto v = n ? jsonAs<std::string>(*n) : std::nullopt;
  return v ? *v : std::string(def);
}

long long Config::getInt(std::string_view path, long long def) const {
  auto* n = find(path);
  return n ? jsonAs<long long>(*n).value_or(def) : def;
}

double Config::getDouble(std::string_view path, double def) const {
  auto* n = find(path);
  return n ? jsonAs<double>(*n).value_or(def) : def;
}

bool Config::getBool(std::string_view path, bool def) const {
  auto* n = find(path);
  return n ? jsonAs<bool>(*n).value_or(def) : def;
}

std::optional<double> Config::getSeconds(std::string_view path, std::string& refused) const {
  refused.clear();
  auto* n = find(path);
  if (!n) return std::nullopt;
  const std::string range = "from 0 to " + std::to_string(int(kMaxSeconds));
  if (n->is_number()) {
    double seconds = n->get<double>();
    if (seconds >= 0 && seconds <= kMaxSeconds) return seconds;
    refused = std::string(path) + " = " + n->dump() + " must be " + range + " seconds";
  } else {
    refused = std::string(path) + " must be a number of seconds " + range;
  }
  return std::nullopt;
}

void Config::set(std::string_view path, nlohmann::json value) {
  nlohmann::json* node = &values_;
  while (true) {
    auto dot = path.find('.');
    std::string key(path.substr(0, dot));
    // A scalar or null in the way becomes an empty object, which drops its old value. Indexing a
    // missing key further down inserts null, and the next pass turns that into an object here.
    if (!node->is_object()) *node = nlohmann::json::object();
    if (dot == std::string_view::npos) {
      (*node)[key] = std::move(value);
      return;
    }
    node = &(*node)[key];
    path = path.substr(dot + 1);
  }
}

std::filesystem::path defaultSettingsFile() {
  // A variable that is set but empty counts as unset.
  if (const char* env = std::getenv("CATWALK_SETTINGS"); env && *env) return env;
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  // The error_code overloads report failure instead of throwing, so an unreadable link falls
  // through to the asset root.
  if (!ec && std::filesystem::exists(exe.parent_path() / "settings.json", ec)) return exe.parent_path() / "settings.json";
  return defaultAssetRoot() / "settings.json";
}

}  // namespace eng
