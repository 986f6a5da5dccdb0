/*
 * Builds one fake per service, gives its ownership to the engine's services and returns plain
 * references to the same objects.
 */
#include "sdk/testing/fakes.hpp"

namespace sdk::testing {

namespace {
template <class T, class Setter>
T& install(eng::Engine& engine, Setter set) {
  auto fake = std::make_unique<T>(engine);
  // Taken before the move, which leaves the pointer null; the object itself stays where it is.
  T& ref = *fake;
  set(std::move(fake));
  return ref;
}
}  // namespace

Fakes installFakes(eng::Engine& engine) {
  Services& s = engine.subsystem<Services>();
  // Entries follow the member order of Fakes, and braces evaluate them left to right, so ads is
  // installed first and haptics last.
  return Fakes{
      install<FakeAds>(engine, [&](auto f) { s.setAds(std::move(f)); }),
      install<FakeAnalytics>(engine, [&](auto f) { s.setAnalytics(std::move(f)); }),
      install<FakeAttribution>(engine, [&](auto f) { s.setAttribution(std::move(f)); }),
      install<FakeSocial>(engine, [&](auto f) { s.setSocial(std::move(f)); }),
      install<FakeOsBridge>(engine, [&](auto f) { s.setOs(std::move(f)); }),
      install<FakeReview>(engine, [&](auto f) { s.setReview(std::move(f)); }),
      install<FakeHaptics>(engine, [&](auto f) { s.setHaptics(std::move(f)); }),
  };
}

}  // namespace sdk::testing
