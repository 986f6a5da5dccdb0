#pragma once
// Collects log lines for exact-line assertions.
#include <string>
#include <string_view>
#include <vector>

#include "engine/log.hpp"

namespace eng::testing {

struct LogLine {
  LogLevel level;
  std::string text;
};

class LogCapture {
public:
  explicit LogCapture(bool quiet = true);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& lines() const { return lines_; }
  std::vector<std::string> texts(LogLevel level) const;
  bool contains(std::string_view text) const;          // a line equal to text
  bool containsPart(std::string_view fragment) const;  // a line containing fragment
  int count(LogLevel level) const;
  void clear() { lines_.clear(); }

private:
  std::vector<LogLine> lines_;
  int sink_ = 0;
  bool quiet_;
};

}  // namespace eng::testing
