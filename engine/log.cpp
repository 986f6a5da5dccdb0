/*
 * Sends messages to stderr and to registered sinks, and turns exceptions into log text with a
 * stack. Messages pass through Log::write, which copies the sinks under the mutex and calls them
 * after releasing it. logCaught rethrows the exception it is given to learn its type, then uses
 * the trace stored in a MissingReference or else captures one on the spot.
 */
#include "engine/log.hpp"

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace eng {

std::string_view toString(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    case LogLevel::Exception: return "exception";
  }
  return "?";
}

Log& log() {
  static Log instance;
  return instance;
}

void Log::exception(std::string_view message, std::string_view stack) {
  std::string text(message);
  text += "\n\n";
  text += stack;
  write(LogLevel::Exception, text);
}

void Log::exception(const std::exception& e) {
  if (auto* missing = dynamic_cast<const MissingReference*>(&e)) {
    exception(e.what(), missing->stack());
  } else {
    // A plain exception carries no trace, so this one shows where it is logged, not where it was
    // thrown.
    exception(e.what(), stackTraceText(2));
  }
}

void Log::write(LogLevel level, std::string_view text) {
  std::vector<Sink> sinks;
  bool console = false;
  {
    std::lock_guard lock(mutex_);
    // Calling copies outside the lock lets a sink log or remove itself without deadlocking. A sink
    // removed meanwhile may still receive this message.
    for (auto& [id, sink] : sinks_) sinks.push_back(sink);
    // The switch and the threshold govern stderr alone; sinks get every level.
    console = console_ && level >= minConsole_;
  }
  if (console) {
    std::fprintf(stderr, "[%.*s] %.*s\n", int(toString(level).size()), toString(level).data(), int(text.size()),
                 text.data());
  }
  for (auto& sink : sinks) sink(level, text);
}

int Log::addSink(Sink sink) {
  std::lock_guard lock(mutex_);
  sinks_.emplace_back(nextId_, std::move(sink));
  return nextId_++;
}

void Log::removeSink(int id) {
  std::lock_guard lock(mutex_);
  std::erase_if(sinks_, [id](auto& s) { return s.first == id; });
}

void Log::setConsole(bool on) {
  std::lock_guard lock(mutex_);
  console_ = on;
}

void Log::setMinConsoleLevel(LogLevel level) {
  std::lock_guard lock(mutex_);
  minConsole_ = level;
}

static std::string demangleFrame(const char* raw) {
  // Frames read "binary(mangled+0x12) [0xaddr]".
  std::string line(raw);
  auto open = line.find('(');
  // Searching from the parenthesis skips a plus sign in the binary's own name, as in
  // "libstdc++.so(".
  auto plus = line.find('+', open == std::string::npos ? 0 : open);
  // "app(+0x12)" has no symbol and stays raw, while "app(_Z3foov+0x12)" yields _Z3foov, which
  // demangles to foo().
  if (open == std::string::npos || plus == std::string::npos || plus <= open + 1) return line;
  std::string mangled = line.substr(open + 1, plus - open - 1);
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status),
                                              std::free);
  if (status != 0 || !name) return line;
  return std::string(name.get());
}

std::string stackTraceText(int skip) {
  void* frames[48];
  int count = ::backtrace(frames, 48);
  // backtrace_symbols returns one allocated block holding the strings too, so only the array is
  // freed.
  std::unique_ptr<char*, void (*)(void*)> symbols(::backtrace_symbols(frames, count), std::free);
  std::string text;
  if (!symbols) return text;
  for (int i = skip; i < count; ++i) {
    text += "  at ";
    text += demangleFrame(symbols.get()[i]);
    text += '\n';
  }
  return text;
}

// Skips the frames of stackTraceText and this constructor.
MissingReference::MissingReference(const std::string& what) : std::runtime_error(what), stack_(stackTraceText(2)) {}

void logCaught(std::string_view where, std::exception_ptr error) noexcept {
  try {
    try {
      // The pointer must not be null. The outer try also stops a throwing sink from ending the
      // process through noexcept.
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      if (auto* missing = dynamic_cast<const MissingReference*>(&e)) {
        log().exception(std::string(e.what()) + " (in " + std::string(where) + ")", missing->stack());
      } else {
        log().exception(std::string(e.what()) + " (in " + std::string(where) + ")", stackTraceText(2));
      }
    } catch (...) {
      log().exception("unknown exception (in " + std::string(where) + ")", stackTraceText(2));
    }
  } catch (...) {
    // Logging itself failed (out of memory); nothing sensible is left to do.
  }
}

}  // namespace eng
