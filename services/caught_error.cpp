/*
 * Rethrows the stored exception to sort it by type; MissingReference is caught first, so its own
 * stack is used, not the catching place's.
 */
#include "services/caught_error.hpp"

#include "engine/log.hpp"

namespace corvane::tev {

CaughtError DescribeCaught(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const eng::MissingReference& e) {
    return {e.what(), e.stack()};
  } catch (const std::exception& e) {
    return {e.what(), eng::stackTraceText(2)};
  } catch (...) {
    return {"unknown error", eng::stackTraceText(2)};
  }
}

}  // namespace corvane::tev
