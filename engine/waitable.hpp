#pragma once
// Anything a routine can co_await until it reports ready: scene loads, web requests, review flows.
namespace eng {
class Waitable {
public:
  virtual ~Waitable() = default;
  virtual bool ready() const = 0;
};
}  // namespace eng
