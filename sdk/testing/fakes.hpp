#pragma once
// Installs a fake for every SDK into an engine's services and hands the test all seven.
#include "sdk/services.hpp"
#include "sdk/testing/fake_ads.hpp"
#include "sdk/testing/fake_analytics.hpp"
#include "sdk/testing/fake_attribution.hpp"
#include "sdk/testing/fake_haptics.hpp"
#include "sdk/testing/fake_os_bridge.hpp"
#include "sdk/testing/fake_review.hpp"
#include "sdk/testing/fake_social.hpp"

namespace sdk::testing {

struct Fakes {
  FakeAds& ads;
  FakeAnalytics& analytics;
  FakeAttribution& attribution;
  FakeSocial& social;
  FakeOsBridge& os;
  FakeReview& review;
  FakeHaptics& haptics;
};

// Valid while the engine's services keep them (until another install replaces them).
Fakes installFakes(eng::Engine& engine);

}  // namespace sdk::testing
