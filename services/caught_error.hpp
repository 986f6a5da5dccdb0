#pragma once
// Message and stack text of an error caught in the service layer, for its own error lines.
#include <exception>
#include <string>

namespace corvane::tev {

struct CaughtError {
  std::string message;
  std::string stack;
};

// Call inside a catch block: a missing reference brings the stack of the place that used the
// empty handle; any other error gets the stack of the catching place.
CaughtError DescribeCaught(std::exception_ptr error);

}  // namespace corvane::tev
