#pragma once
// Desktop stand-in: logs what it is asked (never the key) and answers start() with 200.
#include "sdk/attribution/attribution.hpp"
#include "sdk/delivery.hpp"

namespace sdk::attribution {

class LocalAttribution final : public Attribution {
public:
  static constexpr const char* kSender = "LocalAttribution";
  explicit LocalAttribution(eng::Engine& engine) : deliveries_(engine) {}
  void init(std::string_view devKey, std::string_view appId = {}) override;
  void start() override;
  void log(std::string_view methodName, std::string_view message) override;
  bool initialized() const { return initialized_; }

private:
  Deliveries deliveries_;
  bool initialized_ = false;
  bool started_ = false;
};

}  // namespace sdk::attribution
