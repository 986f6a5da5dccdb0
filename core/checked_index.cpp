/*
 * Tests an index against a list's size and logs one error when it does not fit.
 */
#include "core/checked_index.hpp"

#include <string>

#include "engine/log.hpp"

bool indexInRange(std::string_view array, long long index, std::size_t size) {
  if (index >= 0 && static_cast<unsigned long long>(index) < size) return true;
  // With size 0, size - 1 would wrap to a huge number, so the empty case has its own words.
  std::string range = size == 0 ? "it is empty" : "valid: 0 to " + std::to_string(size - 1);
  eng::log().error(std::string(array) + ": index " + std::to_string(index) + " is out of range (" + range + ")");
  return false;
}
