#pragma once
// Where a test helper was called from, for its failure lines. std::source_location would do,
// but clang 14 (the clang and fuzz builds) lacks it; these builtins give the caller's place in
// a default argument on both compilers.

namespace eng::testing {

struct CallSite {
  static constexpr CallSite here(const char* file = __builtin_FILE(), unsigned line = __builtin_LINE(),
                                 const char* function = __builtin_FUNCTION()) {
    return {file, line, function};
  }
  const char* file;
  unsigned line;
  const char* function;
};

}  // namespace eng::testing
