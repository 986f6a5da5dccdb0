/*
 * Converts loosely typed remote settings into C++ values. Text goes through trimming, sign
 * handling and a parse that must use up the whole input, while JSON values are first sorted by
 * their kind and reach the text parsers only when they are strings. A value that does not convert
 * comes back as an empty optional, so the caller decides what to keep; only Object throws for
 * input of the wrong shape.
 */
#include "core/remote_config_helper.hpp"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/engine.hpp"

namespace {

constexpr std::string_view kSetDefaultsKey = "isSetDefaultRemoteValues";

std::string_view trimmed(std::string_view s) {
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
  while (!s.empty() && space(s.front())) s.remove_prefix(1);
  while (!s.empty() && space(s.back())) s.remove_suffix(1);
  return s;
}

// from_chars takes no leading '+'; remote texts may carry one.
std::string_view withoutPlus(std::string_view s) {
  // "+5" becomes "5". A lone "+" and "+-5" keep their plus, so from_chars rejects them instead of
  // reading the second as -5.
  if (s.size() > 1 && s.front() == '+' && s[1] != '-' && s[1] != '+') s.remove_prefix(1);
  return s;
}

std::optional<float> finiteFloat(double value) {
  if (!std::isfinite(value)) return std::nullopt;
  float f = float(value);
  // A second check is needed after narrowing: 1e39 is finite as a double but too large for a
  // float.
  if (!std::isfinite(f)) return std::nullopt;
  return f;
}

std::optional<float> parseFloat(std::string_view text) {
  std::string_view s = withoutPlus(trimmed(text));
  if (s.empty()) return std::nullopt;
  double value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  // The end test refuses trailing text, so "1.5x" is no number rather than 1.5. from_chars also
  // accepts "inf" and "nan", which finiteFloat then turns away.
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return finiteFloat(value);
}

std::optional<int> inIntRange(long long value) {
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return std::nullopt;
  return int(value);
}

// Whole numbers only: "2.5" stops at the point and gives nothing, although Int rounds the JSON
// number 2.5 to 2.
std::optional<int> parseInt(std::string_view text) {
  std::string_view s = withoutPlus(trimmed(text));
  if (s.empty()) return std::nullopt;
  long long value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return inIntRange(value);
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

}  // namespace

namespace remote_value {

std::optional<std::string> Text(const Json& value) {
  if (value.is_null()) return std::nullopt;
  if (value.is_string()) return value.get<std::string>();
  // Numbers, bools, lists and objects become their JSON text. CastToClass relies on this for
  // nested records, which may therefore arrive as an object or as a string holding one.
  return value.dump();
}

std::optional<float> Float(const Json& value) {
  if (value.is_number()) return finiteFloat(value.get<double>());
  if (value.is_boolean()) return value.get<bool>() ? 1.f : 0.f;
  if (value.is_string()) return parseFloat(value.get_ref<const std::string&>());
  return std::nullopt;
}

std::optional<int> Int(const Json& value) {
  // Tested before is_number_integer, which is also true for unsigned values. Read as a signed
  // number, 18446744073709551615 would turn into -1 and pass the range check.
  if (value.is_number_unsigned()) {
    auto u = value.get<unsigned long long>();
    if (u > unsigned(std::numeric_limits<int>::max())) return std::nullopt;
    return int(u);
  }
  if (value.is_number_integer()) return inIntRange(value.get<long long>());
  if (value.is_number_float()) {
    double d = value.get<double>();
    if (!std::isfinite(d)) return std::nullopt;
    // 2.5 gives 2 and 3.5 gives 4. The range is checked after rounding and before the cast,
    // because casting an out-of-range double to int is undefined.
    double rounded = std::nearbyint(d);  // the default rounding mode: halves to even
    if (rounded < double(std::numeric_limits<int>::min()) || rounded > double(std::numeric_limits<int>::max())) {
      return std::nullopt;
    }
    return int(rounded);
  }
  if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
  if (value.is_string()) return parseInt(value.get_ref<const std::string&>());
  return std::nullopt;
}

std::optional<bool> Bool(const Json& value) {
  if (value.is_boolean()) return value.get<bool>();
  // Fractions need their own test: read as an integer, 0.5 would become 0 and count as false.
  if (value.is_number_float()) return value.get<double>() != 0.0;
  if (value.is_number()) return value.get<long long>() != 0;
  if (value.is_string()) {
    std::string_view s = trimmed(value.get_ref<const std::string&>());
    if (equalsIgnoringCase(s, "true")) return true;
    if (equalsIgnoringCase(s, "false")) return false;
  }
  return std::nullopt;
}

Json Object(std::string_view text, std::string_view caller) {
  Json parsed = eng::parseJsonOrThrow<Json>(text, std::string(caller));
  // Valid JSON of another kind, such as a list, passes the parser and is stopped here. The message
  // quotes at most 80 characters of it.
  if (!parsed.is_object()) {
    throw std::invalid_argument(std::string(caller) + ": expected a JSON object, got " + parsed.type_name() + " " +
                                parsed.dump().substr(0, 80));
  }
  return parsed;
}

}  // namespace remote_value

bool RemoteConfigHelper::isSetDefaultRemoteValues() { return eng::current().settings().getInt(kSetDefaultsKey, 0) == 1; }

void RemoteConfigHelper::isSetDefaultRemoteValues(bool value) {
  eng::current().settings().setInt(kSetDefaultsKey, value ? 1 : 0);
}

// All or nothing: with ';' the text "1;2.5" gives 1 and 2.5, but "1;2;" ends in an empty piece and
// returns the whole fallback, dropping the 1 and 2 already read.
std::vector<float> RemoteConfigHelper::GetFloatArray(std::string_view text, char separator,
                                                     const std::vector<float>& fallback) {
  if (text.empty()) return fallback;
  std::vector<float> values;
  for (std::size_t start = 0;;) {
    std::size_t end = text.find(separator, start);
    std::string_view piece = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    std::optional<float> value = parseFloat(piece);
    if (!value) return fallback;
    values.push_back(*value);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return values;
}

std::vector<std::string> RemoteConfigHelper::GetStringArray(std::string_view json) {
  const remote_value::Json members = remote_value::Object(json, "RemoteConfigHelper.GetStringArray");
  std::vector<std::string> texts;
  texts.reserve(members.size());
  // The loop visits values and drops the member names: {"b":1,"a":null} gives "1" and then an
  // empty text, which keeps later positions in step.
  for (const auto& value : members) texts.push_back(remote_value::Text(value).value_or(std::string()));
  return texts;
}
