#pragma once
// Social SDK: initialised once, then told when the app is activated.
#include <functional>

namespace sdk::social {

class Social {
public:
  virtual ~Social() = default;
  virtual bool isInitialized() const = 0;
  virtual void init(std::function<void()> onComplete) = 0;
  virtual void activateApp() = 0;
};

}  // namespace sdk::social
