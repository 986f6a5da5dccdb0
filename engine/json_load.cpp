#include "engine/json_load.hpp"

#include <fstream>
#include <sstream>

namespace eng {

std::string LoadIssue::text() const {
  std::string t = file;
  if (!member.empty()) t += ": " + member;
  if (!value.empty()) t += " = " + value;
  t += ": " + problem;
  return t;
}

std::string LoadReport::text() const {
  std::string t;
  for (auto& i : issues_) t += i.text() + "\n";
  return t;
}

std::optional<nlohmann::json> JsonIn::parseFile(const std::filesystem::path& file, LoadReport& report) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    report.add({file.string(), "", "", "cannot be read"});
    return std::nullopt;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  return parseText(ss.str(), file.string(), report);
}

std::optional<nlohmann::json> JsonIn::parseText(std::string_view text, const std::string& name, LoadReport& report) {
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    report.add({name, "", "", std::string("is not valid JSON (") + e.what() + ")"});
    return std::nullopt;
  }
}

std::string JsonIn::memberPath(std::string_view key) const {
  if (path_.empty()) return std::string(key);
  if (key.empty()) return path_;
  if (key.front() == '[') return path_ + std::string(key);
  return path_ + "." + std::string(key);
}

void JsonIn::fail(std::string_view key, std::string_view problem) const {
  report_->add({file_, memberPath(key), "", std::string(problem)});
}

void JsonIn::failValue(std::string_view key, const nlohmann::json& value, std::string_view problem) const {
  std::string v = value.dump();
  if (v.size() > 80) v = v.substr(0, 77) + "...";
  report_->add({file_, memberPath(key), v, std::string(problem)});
}

bool JsonIn::check(bool condition, std::string_view key, std::string_view problem) const {
  if (!condition) {
    if (has(key)) {
      failValue(key, (*node_)[std::string(key)], problem);
    } else {
      fail(key, problem);
    }
  }
  return condition;
}

JsonIn JsonIn::child(std::string_view key) const {
  static const nlohmann::json kNull;
  if (!has(key)) {
    fail(key, "is missing");
    return JsonIn(kNull, file_, memberPath(key), *report_);
  }
  return JsonIn((*node_)[std::string(key)], file_, memberPath(key), *report_);
}

std::vector<JsonIn> JsonIn::items(std::string_view key, bool required) const {
  if (!has(key)) {
    if (required) fail(key, "is missing");
    return {};
  }
  const auto& arr = (*node_)[std::string(key)];
  if (!arr.is_array()) {
    failValue(key, arr, "must be an array");
    return {};
  }
  std::vector<JsonIn> out;
  for (std::size_t i = 0; i < arr.size(); ++i) {
    out.emplace_back(arr[i], file_, memberPath(key) + "[" + std::to_string(i) + "]", *report_);
  }
  return out;
}

std::vector<JsonIn> JsonIn::elements() const {
  std::vector<JsonIn> out;
  if (!node_->is_array()) {
    report_->add({file_, path_, node_->dump(), "must be an array"});
    return out;
  }
  for (std::size_t i = 0; i < node_->size(); ++i) {
    out.emplace_back((*node_)[i], file_, path_ + "[" + std::to_string(i) + "]", *report_);
  }
  return out;
}

}  // namespace eng
