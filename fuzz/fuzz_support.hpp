#pragma once
// Shared pieces of the fuzz targets: the input as text, a scratch file for readers that take a
// path, and one quiet headless engine for readers that need one. Each target catches only the
// errors its reader throws by contract; anything else escaping aborts, which libFuzzer reports.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "engine/log.hpp"
#include "engine/testing/test_engine.hpp"

namespace fuzz {

inline std::string_view text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// One file per process, so parallel jobs never share it.
inline const std::filesystem::path& scratchFile(std::string_view extension) {
  static const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                            ("catwalk-fuzz-" + std::to_string(::getpid()) + std::string(extension));
  return file;
}

inline const std::filesystem::path& writeScratch(const std::uint8_t* data, std::size_t size, std::string_view extension) {
  const auto& file = scratchFile(extension);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
  return file;
}

// Created on first use and kept for the whole run; its captured log is emptied per input.
inline eng::testing::TestEngine& engine() {
  static auto* e = [] {
    eng::log().setConsole(false);
    return new eng::testing::TestEngine();
  }();
  e->logs().clear();
  return *e;
}

// Readers without an engine log to the global log; keep the console out of the hot loop.
inline void quietLog() { eng::log().setConsole(false); }

}  // namespace fuzz
