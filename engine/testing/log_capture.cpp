/*
 * Registers a log sink for as long as the capture lives and stores each line's level and text in
 * arrival order; the queries scan that list. A quiet capture also turns console output off until
 * it is destroyed.
 */
#include "engine/testing/log_capture.hpp"

#include <algorithm>

namespace eng::testing {

LogCapture::LogCapture(bool quiet) : quiet_(quiet) {
  sink_ = log().addSink([this](LogLevel level, std::string_view text) { lines_.push_back({level, std::string(text)}); });
  if (quiet_) log().setConsole(false);
}

LogCapture::~LogCapture() {
  // The sink's lambda holds this, so it must be gone before lines_ is destroyed.
  log().removeSink(sink_);
  if (quiet_) log().setConsole(true);
}

std::vector<std::string> LogCapture::texts(LogLevel level) const {
  std::vector<std::string> out;
  for (auto& l : lines_) {
    if (l.level == level) out.push_back(l.text);
  }
  return out;
}

bool LogCapture::contains(std::string_view text) const {
  return std::any_of(lines_.begin(), lines_.end(), [&](auto& l) { return l.text == text; });
}

bool LogCapture::containsPart(std::string_view fragment) const {
  return std::any_of(lines_.begin(), lines_.end(), [&](auto& l) { return l.text.find(fragment) != std::string::npos; });
}

int LogCapture::count(LogLevel level) const {
  return int(std::count_if(lines_.begin(), lines_.end(), [&](auto& l) { return l.level == level; }));
}

}  // namespace eng::testing
