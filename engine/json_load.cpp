/*
 * Parses JSON text into a tree and hands out readers over it that record problems with file,
 * member path and value. Text from a file or a string reaches parseJson, which drives a Reader;
 * the Reader keeps a stack of open containers and spells the path for an issue from it. JsonIn
 * then wraps a node of the finished tree, and its child readers extend the path of their parent.
 * Readers hold pointers to both the tree and the caller's LoadReport, so both must outlive them.
 */
#include "engine/json_load.hpp"

#include <fstream>
#include <sstream>
#include <utility>

namespace eng {

std::string LoadIssue::text() const {
  std::string t = file;
  // Empty parts drop out with their separators, so an issue about a whole file reads "a.json:
  // cannot be read".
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

std::string LoadReport::line() const {
  std::string t;
  for (auto& i : issues_) t += (t.empty() ? "" : "; ") + i.text();
  return t;
}

std::optional<nlohmann::json> JsonIn::parseFile(const std::filesystem::path& file, LoadReport& report) {
  // Binary mode keeps the bytes as stored, so the byte offset in a syntax error matches the file
  // even where text mode translates line ends.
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
  return parseJson<nlohmann::json>(text, name, report);
}

namespace {

// Builds the value as nlohmann's own DOM reader does, and knows at every step which member is
// being read, so that an error names it. Reports instead of throwing.
template <class J>
class Reader {
public:
  using number_integer_t = typename J::number_integer_t;
  using number_unsigned_t = typename J::number_unsigned_t;
  using number_float_t = typename J::number_float_t;
  using string_t = typename J::string_t;
  using binary_t = typename J::binary_t;

  Reader(const std::string& name, LoadReport& report) : name_(name), report_(report) {}

  bool null() { return put(J(nullptr)); }
  bool boolean(bool v) { return put(J(v)); }
  bool number_integer(number_integer_t v) { return put(J(v)); }
  bool number_unsigned(number_unsigned_t v) { return put(J(v)); }
  bool number_float(number_float_t v, const string_t&) { return put(J(v)); }
  bool string(string_t& v) { return put(J(std::move(v))); }
  bool binary(binary_t&) {  // JSON text holds none
    report_.add({name_, path(), "", "holds binary data"});
    return false;
  }
  bool start_object(std::size_t) { return open(J::object()); }
  bool key(string_t& k) {
    // The key arrives before its value and waits in the innermost frame until slot() uses it.
    open_.back().key = std::move(k);
    return true;
  }
  bool end_object() { return close(); }
  bool start_array(std::size_t) { return open(J::array()); }
  bool end_array() { return close(); }
  bool parse_error(std::size_t byte, const std::string& token, const nlohmann::detail::exception& e) {
    if (e.id == 406) {  // the token is the number itself
      report_.add({name_, path(), token.size() > 80 ? token.substr(0, 77) + "..." : token, "does not fit in a double"});
      return false;
    }
    // "[json.exception.parse_error.101] parse error at line 1, column 9: syntax error ..." → after the id;
    // it quotes what was last read.
    std::string what = e.what();
    if (auto close = what.find("] "); close != std::string::npos) what = what.substr(close + 2);
    report_.add({name_, path(), "", "is not valid JSON at byte " + std::to_string(byte) + " (" + what + ")"});
    return false;
  }

  // Moves the tree out, so it serves one call. It is empty until a scalar root is stored or the
  // root container closes.
  std::optional<J> result() { return done_ ? std::optional<J>(std::move(root_)) : std::nullopt; }

private:
  // A container still being filled. The node pointers stay valid because only the innermost
  // container grows: an array that might reallocate its elements has no open child at that moment.
  struct Open {
    J* node;
    string_t key;
  };

  // Finds where the next value goes: the root, a new array element, or the member named by the
  // pending key. A repeated key returns the existing member, so {"a":1,"a":2} ends with a = 2.
  J* slot() {
    if (open_.empty()) {
      done_ = true;
      return &root_;
    }
    J& parent = *open_.back().node;
    if (parent.is_array()) {
      parent.push_back(J());
      return &parent.back();
    }
    return &parent[open_.back().key];
  }
  bool put(J v) {
    *slot() = std::move(v);
    return true;
  }
  bool open(J v) {
    // Tested before slot() adds a placeholder to the parent, so path() still names the refused
    // container correctly. With 256 levels open, the 257th is refused.
    if (open_.size() >= kMaxJsonDepth) {
      report_.add({name_, path(), "", "nests deeper than " + std::to_string(kMaxJsonDepth) + " levels"});
      return false;
    }
    J* s = slot();
    *s = std::move(v);
    done_ = false;  // the root is complete only when it closes
    open_.push_back({s, {}});
    return true;
  }
  bool close() {
    open_.pop_back();
    if (open_.empty()) done_ = true;
    return true;
  }
  // The member being read: "a.b[2].c". Outer levels name the child that is open in them.
  std::string path() const {
    std::string p;
    for (std::size_t i = 0; i < open_.size(); ++i) {
      const Open& o = open_[i];
      const bool innermost = i + 1 == open_.size();
      if (o.node->is_array()) {
        // The innermost array has not stored the element being read, so its size is that index; an
        // outer array already holds its open child, hence the minus one. In {"a":[1,{"b":?}]} the
        // error path is "a[1].b": the array has size 2 and is not innermost.
        p += "[" + std::to_string(innermost ? o.node->size() : o.node->size() - 1) + "]";
      } else if (!innermost || !o.key.empty()) {
        if (!p.empty()) p += ".";
        p += o.key;
      }
    }
    return p;
  }

  const std::string& name_;
  LoadReport& report_;
  J root_;
  std::vector<Open> open_;
  bool done_ = false;
};

}  // namespace

template <class J>
std::optional<J> parseJson(std::string_view text, const std::string& name, LoadReport& report) {
  Reader<J> reader(name, report);
  bool ok = false;
  try {
    // The final true makes text after the first complete value an error.
    ok = J::sax_parse(text, &reader, J::input_format_t::json, true);
  } catch (const nlohmann::json::exception& e) {  // not expected from the reader; kept as an issue
    report.add({name, "", "", std::string("cannot be read as JSON (") + e.what() + ")"});
    return std::nullopt;
  }
  // The Reader has already added the issue when parsing stops early. parseJsonOrThrow relies on
  // this: it takes the first issue of a failed parse without checking that there is one.
  if (!ok) return std::nullopt;
  return reader.result();
}

// The template body is visible only here, so another JSON type needs its own instantiation here
// and a matching extern declaration in the header.
template std::optional<nlohmann::json> parseJson(std::string_view, const std::string&, LoadReport&);
template std::optional<nlohmann::ordered_json> parseJson(std::string_view, const std::string&, LoadReport&);

// Under path "a", key "b" gives "a.b", key "[2]" gives "a[2]" and an empty key gives "a" itself.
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
    // Indexing a const json object requires the key to exist, so has() must come first; an absent
    // member is reported without a value.
    if (has(key)) {
      failValue(key, (*node_)[std::string(key)], problem);
    } else {
      fail(key, problem);
    }
  }
  return condition;
}

JsonIn JsonIn::child(std::string_view key) const {
  // Static because the returned reader keeps a pointer to it. On that null reader has() is false,
  // so req adds further "is missing" issues and opt returns its defaults.
  static const nlohmann::json kNull;
  if (!has(key)) {
    fail(key, "is missing");
    return JsonIn(kNull, file_, memberPath(key), *report_);
  }
  return JsonIn((*node_)[std::string(key)], file_, memberPath(key), *report_);
}

std::vector<JsonIn> JsonIn::items(std::string_view key, bool required) const {
  if (!has(key)) {
    // Only absence is excused by required = false; a member that is present but null or of another
    // type is still an issue.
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
