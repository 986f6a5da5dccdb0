#pragma once
// Loading authored JSON data: required and optional members whose errors name the file,
// the member path and the bad value. A loader collects every problem before giving up.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {

struct LoadIssue {
  std::string file, member, value, problem;
  std::string text() const;  // "<file>: <member> = <value>: <problem>"
};

class LoadReport {
public:
  void add(LoadIssue issue) { issues_.push_back(std::move(issue)); }
  bool ok() const { return issues_.empty(); }
  const std::vector<LoadIssue>& issues() const { return issues_; }
  std::string text() const;  // one issue a line
  void merge(const LoadReport& other) { issues_.insert(issues_.end(), other.issues_.begin(), other.issues_.end()); }

private:
  std::vector<LoadIssue> issues_;
};

class JsonIn {
public:
  JsonIn(const nlohmann::json& node, std::string file, std::string path, LoadReport& report)
      : node_(&node), file_(std::move(file)), path_(std::move(path)), report_(&report) {}

  // Reads and parses a whole file; a missing or malformed file is one issue.
  static std::optional<nlohmann::json> parseFile(const std::filesystem::path& file, LoadReport& report);
  static std::optional<nlohmann::json> parseText(std::string_view text, const std::string& name, LoadReport& report);

  bool has(std::string_view key) const { return node_->is_object() && node_->contains(key); }
  template <class T>
  T req(std::string_view key, T fallback = T{}) const;
  template <class T>
  T opt(std::string_view key, T def) const;
  // A member that must be an object or an array; a null-node reader when absent (after an issue).
  JsonIn child(std::string_view key) const;
  std::vector<JsonIn> items(std::string_view key, bool required = true) const;
  std::vector<JsonIn> elements() const;  // this node as an array

  // Records a problem with a member of this node.
  void fail(std::string_view key, std::string_view problem) const;
  void failValue(std::string_view key, const nlohmann::json& value, std::string_view problem) const;
  // Records a problem unless the condition holds; returns the condition.
  bool check(bool condition, std::string_view key, std::string_view problem) const;

  const nlohmann::json& node() const { return *node_; }
  const std::string& file() const { return file_; }
  std::string memberPath(std::string_view key) const;
  LoadReport& report() const { return *report_; }

private:
  template <class T>
  bool convert(const nlohmann::json& v, T& out) const;
  const nlohmann::json* node_;
  std::string file_, path_;
  LoadReport* report_;
};

template <class T>
bool JsonIn::convert(const nlohmann::json& v, T& out) const {
  if constexpr (std::is_same_v<T, bool>) {
    if (!v.is_boolean()) return false;
  } else if constexpr (std::is_integral_v<T>) {
    if (!v.is_number_integer()) return false;
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!v.is_number()) return false;
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!v.is_string()) return false;
  }
  try {
    out = v.get<T>();
    return true;
  } catch (const nlohmann::json::exception&) {
    return false;
  }
}

template <class T>
T JsonIn::req(std::string_view key, T fallback) const {
  if (!has(key)) {
    fail(key, "is missing");
    return fallback;
  }
  T out = fallback;
  const auto& v = (*node_)[std::string(key)];
  if (!convert(v, out)) {
    failValue(key, v, "has the wrong type");
    return fallback;
  }
  return out;
}

template <class T>
T JsonIn::opt(std::string_view key, T def) const {
  if (!has(key) || (*node_)[std::string(key)].is_null()) return def;
  T out = def;
  const auto& v = (*node_)[std::string(key)];
  if (!convert(v, out)) {
    failValue(key, v, "has the wrong type");
    return def;
  }
  return out;
}

}  // namespace eng
