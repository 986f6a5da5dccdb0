/*
 * Replaces characters in a copy of the name: "level-up now" becomes "level_up_now".
 */
#include "services/shells/firebase_manager.hpp"

#include <algorithm>

namespace corvane::tev {

std::string FirebaseManager::ValidateFirebaseName(std::string_view name) {
  std::string out(name);
  std::replace(out.begin(), out.end(), ' ', '_');
  std::replace(out.begin(), out.end(), '-', '_');
  return out;
}

}  // namespace corvane::tev
