/*
 * Declares a social service whose init only queues the change of state, so isInitialized() stays
 * false until the delivery runs.
 */
#pragma once
// Desktop stand-in: initialisation completes in the next frame.
#include "sdk/delivery.hpp"
#include "sdk/social/social.hpp"

namespace sdk::social {

class LocalSocial final : public Social {
public:
  explicit LocalSocial(eng::Engine& engine) : deliveries_(engine) {}
  bool isInitialized() const override { return initialized_; }
  void init(std::function<void()> onComplete) override;
  void activateApp() override;
  int activations() const { return activations_; }

private:
  // Queued init steps capture this; owning the queue here drops them with the object.
  Deliveries deliveries_;
  bool initialized_ = false;
  int activations_ = 0;
};

}  // namespace sdk::social
