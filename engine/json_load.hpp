#pragma once
// Loading JSON input: the one parser every file, reply and remote value goes through, and
// required and optional members whose errors name the file, the member path and the bad value.
// A loader collects every problem before giving up. Numbers are never converted out of range.
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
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
  std::string line() const;  // every issue on one line, "; " between them
  void merge(const LoadReport& other) { issues_.insert(issues_.end(), other.issues_.begin(), other.issues_.end()); }

private:
  std::vector<LoadIssue> issues_;
};

// The one JSON parser: syntax errors, numbers past a double (1e309) and nesting deeper than
// kMaxJsonDepth become one issue naming the member being read; nothing escapes as an exception.
inline constexpr std::size_t kMaxJsonDepth = 256;
template <class J>
std::optional<J> parseJson(std::string_view text, const std::string& name, LoadReport& report);
extern template std::optional<nlohmann::json> parseJson(std::string_view, const std::string&, LoadReport&);
extern template std::optional<nlohmann::ordered_json> parseJson(std::string_view, const std::string&, LoadReport&);

// For callers whose failure path is an exception: parses or throws JsonError with the first issue.
class JsonError : public std::invalid_argument {
public:
  explicit JsonError(LoadIssue issue) : std::invalid_argument(issue.text()), issue_(std::move(issue)) {}
  const LoadIssue& issue() const { return issue_; }

private:
  LoadIssue issue_;
};
template <class J = nlohmann::json>
J parseJsonOrThrow(std::string_view text, const std::string& name) {
  LoadReport report;
  auto parsed = parseJson<J>(text, name, report);
  if (!parsed) throw JsonError(report.issues().front());
  return std::move(*parsed);
}

// A JSON value as T (bool, an integer or floating type, or std::string): empty when the value
// has another type or the number does not fit T. Integer targets take only whole numbers.
template <class T, class J>
std::optional<T> jsonAs(const J& v) {
  if constexpr (std::is_same_v<T, bool>) {
    if (v.is_boolean()) return v.template get<bool>();
  } else if constexpr (std::is_integral_v<T>) {
    if (v.is_number_unsigned()) {
      const auto u = v.template get<std::uint64_t>();
      if (u <= std::uint64_t(std::numeric_limits<T>::max())) return T(u);
    } else if (v.is_number_integer()) {
      const auto i = v.template get<std::int64_t>();
      if (std::is_signed_v<T> ? (i >= std::int64_t(std::numeric_limits<T>::min()) &&
                                 i <= std::int64_t(std::numeric_limits<T>::max()))
                              : (i >= 0 && std::uint64_t(i) <= std::uint64_t(std::numeric_limits<T>::max()))) {
        return T(i);
      }
    }
  } else if constexpr (std::is_floating_point_v<T>) {
    if (v.is_number()) {
      const double d = v.template get<double>();
      if (std::isfinite(d) && std::fabs(d) <= double(std::numeric_limits<T>::max())) return T(d);
    }
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (v.is_string()) return v.template get<std::string>();
  } else {
    static_assert(sizeof(T) == 0, "jsonAs reads bools, numbers and strings");
  }
  return std::nullopt;
}

// Why jsonAs<T> refused a value: "has the wrong type", or what the number must be.
template <class T, class J>
std::string jsonRefusal(const J& v) {
  if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
    if (v.is_number()) {
      if constexpr (std::is_integral_v<T>) {
        if (v.is_number_float()) {
          const double d = v.template get<double>();
          if (d >= double(std::numeric_limits<T>::min()) && d <= double(std::numeric_limits<T>::max())) {
            return "must be a whole number";
          }
        }
        return "does not fit in a " + std::to_string(sizeof(T) * 8) + "-bit " +
               (std::is_signed_v<T> ? "integer" : "unsigned integer");
      } else {
        return std::string("does not fit in a ") + (sizeof(T) == sizeof(float) ? "float" : "double");
      }
    }
  }
  return "has the wrong type";
}

// A whole value as T for callers whose failure path is an exception: bools, numbers and strings
// through jsonAs, vectors element by element, other types through their from_json. Throws
// JsonError naming `name`, the member path and the value; never a nlohmann exception.
template <class T>
struct IsJsonVector : std::false_type {};
template <class U, class A>
struct IsJsonVector<std::vector<U, A>> : std::true_type {};

template <class T, class J>
T jsonRead(const J& v, const std::string& name, const std::string& path = "") {
  auto refuse = [&](std::string problem) -> JsonError {
    std::string value = v.dump();
    if (value.size() > 80) value = value.substr(0, 77) + "...";
    return JsonError({name, path, value, std::move(problem)});
  };
  if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
    if (auto out = jsonAs<T>(v)) return *out;
    throw refuse(jsonRefusal<T>(v));
  } else if constexpr (IsJsonVector<T>::value) {
    if (!v.is_array()) throw refuse("must be an array");
    T out;
    out.reserve(v.size());
    for (std::size_t i = 0; i < v.size(); ++i) {
      out.push_back(jsonRead<typename T::value_type>(v[i], name, path + "[" + std::to_string(i) + "]"));
    }
    return out;
  } else {
    try {
      return v.template get<T>();
    } catch (const nlohmann::json::exception& e) {
      std::string what = e.what();
      if (auto close = what.find("] "); close != std::string::npos) what = what.substr(close + 2);
      throw refuse(what);
    }
  }
}

class JsonIn {
public:
  JsonIn(const nlohmann::json& node, std::string file, std::string path, LoadReport& report)
      : node_(&node), file_(std::move(file)), path_(std::move(path)), report_(&report) {}

  // Reads and parses a whole file through parseJson; a missing or malformed file is one issue.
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
  // This node (or a member's element) as T; empty after an issue naming it when it does not fit.
  template <class T>
  std::optional<T> as(std::string_view key = {}) const;
  template <class T>
  std::optional<T> as(const nlohmann::json& value, std::string_view key) const;

  const nlohmann::json& node() const { return *node_; }
  const std::string& file() const { return file_; }
  std::string memberPath(std::string_view key) const;
  LoadReport& report() const { return *report_; }

private:
  const nlohmann::json* node_;
  std::string file_, path_;
  LoadReport* report_;
};

template <class T>
std::optional<T> JsonIn::as(const nlohmann::json& value, std::string_view key) const {
  std::optional<T> out = jsonAs<T>(value);
  if (!out) failValue(key, value, jsonRefusal<T>(value));
  return out;
}

template <class T>
std::optional<T> JsonIn::as(std::string_view key) const {
  if (key.empty()) return as<T>(*node_, key);
  if (!has(key)) {
    fail(key, "is missing");
    return std::nullopt;
  }
  return as<T>((*node_)[std::string(key)], key);
}

template <class T>
T JsonIn::req(std::string_view key, T fallback) const {
  if (!has(key)) {
    fail(key, "is missing");
    return fallback;
  }
  return as<T>(key).value_or(fallback);
}

template <class T>
T JsonIn::opt(std::string_view key, T def) const {
  if (!has(key) || (*node_)[std::string(key)].is_null()) return def;
  return as<T>(key).value_or(def);
}

}  // namespace eng
