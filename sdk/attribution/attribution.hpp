#pragma once
// Install attribution: set up with a developer key, started once, answering with status codes.
#include <string>
#include <string_view>

#include "engine/event.hpp"

namespace sdk::attribution {

class Attribution {
public:
  virtual ~Attribution() = default;
  // The key is a secret: it is never logged.
  virtual void init(std::string_view devKey, std::string_view appId = {}) = 0;
  virtual void start() = 0;
  virtual void log(std::string_view methodName, std::string_view message) = 0;

  // (sender name, HTTP-like status code)
  eng::Event<void(const std::string&, int)> requestResponse, inAppResponse;
};

}  // namespace sdk::attribution
