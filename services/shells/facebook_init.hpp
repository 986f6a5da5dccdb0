#pragma once
// Wrapper of a social-login service the game does not use; its steps do nothing.
#include "core/singleton_mono.hpp"
#include "engine/event.hpp"

namespace corvane::tev {

using FacebookInitializedHandler = eng::Event<void()>;

class FacebookInit : public SingletonMono<FacebookInit> {
public:
  // Nothing raises it.
  FacebookInitializedHandler onInitialized;

  void awake() override;
  void start() override {}
  void InitializeFacebook() {}
  void OnInitFacebookComplete() {}
  void OnFacebookHideGame(bool /*isGameShown*/) {}
  void onApplicationPause(bool /*paused*/) override {}
};

}  // namespace corvane::tev
