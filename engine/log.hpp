#pragma once
// Process-wide log with pluggable sinks. The default sink writes to stderr.
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Info, Warning, Error, Exception };

std::string_view toString(LogLevel level);

class Log {
public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  void info(std::string_view text) { write(LogLevel::Info, text); }
  void warning(std::string_view text) { write(LogLevel::Warning, text); }
  void error(std::string_view text) { write(LogLevel::Error, text); }
  // Logs "message\n\nstack" at exception level.
  void exception(std::string_view message, std::string_view stack);
  void exception(const std::exception& e);
  void write(LogLevel level, std::string_view text);

  // Returns an id for removeSink. While any sink is installed, the stderr sink is
  // only used when keepConsole is true.
  int addSink(Sink sink);
  void removeSink(int id);
  void setConsole(bool on);
  void setMinConsoleLevel(LogLevel level);

private:
  std::mutex mutex_;
  std::vector<std::pair<int, Sink>> sinks_;
  int nextId_ = 1;
  bool console_ = true;
  LogLevel minConsole_ = LogLevel::Info;
};

Log& log();

// Best-effort stack text of the calling thread (function names when the binary exports them).
std::string stackTraceText(int skip = 1);

// Thrown by checked handles; carries the stack text of the place that used the empty handle.
class MissingReference : public std::runtime_error {
public:
  explicit MissingReference(const std::string& what);
  const std::string& stack() const { return stack_; }

private:
  std::string stack_;
};

// Runs f, logging anything it throws at exception level; returns false when it threw.
// Every call the engine makes into game code goes through here.
template <class F>
bool guarded(std::string_view where, F&& f) noexcept;

void logCaught(std::string_view where, std::exception_ptr error) noexcept;

template <class F>
bool guarded(std::string_view where, F&& f) noexcept {
  try {
    f();
    return true;
  } catch (...) {
    logCaught(where, std::current_exception());
    return false;
  }
}

}  // namespace eng
