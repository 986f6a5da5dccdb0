#pragma once
// Social fake: init completes on delivery unless the test says it never will.
#include "sdk/social/social.hpp"
#include "sdk/testing/fake_base.hpp"

namespace sdk::testing {

class FakeSocial final : public social::Social, public FakeBase {
public:
  explicit FakeSocial(eng::Engine& engine) : FakeBase(engine) {}
  bool isInitialized() const override { return initialized_; }
  void init(std::function<void()> onComplete) override;
  void activateApp() override;

  void setInitCompletes(bool on) { completes_ = on; }
  int activations() const { return count("activateApp"); }

private:
  bool initialized_ = false, completes_ = true;
};

}  // namespace sdk::testing
