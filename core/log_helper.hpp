#pragma once
// Forwards to the engine's log.
#include <string_view>

class LogHelper {
public:
  LogHelper() = delete;
  static void Debug(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
};
