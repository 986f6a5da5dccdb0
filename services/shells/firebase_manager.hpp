#pragma once
// Wrappers of an analytics and push-messaging service the game does not use. Only the name rule
// and the status property do anything.
#include <any>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "core/singleton_mono.hpp"
#include "engine/engine.hpp"
#include "engine/event.hpp"

namespace corvane::tev {

class FirebaseMessage : public eng::Component {
public:
  void Init() {}
};

enum class FirebaseStatus { INIT = 0, READY = 1, FAILED = 2 };

using FirebaseInitializedHandler = eng::Event<void(bool)>;

class FirebaseManager : public SingletonMono<FirebaseManager> {
public:
  static constexpr std::string_view openSessionEventName = "open_session";

  // Set in the editor.
  eng::Ref<FirebaseMessage> firebaseMessage;
  bool enableFirebaseAnalytic = true;
  float remoteConfigFetchTimeExpire = 0.f;
  bool isFirebaseAnalyticInitSuccess = false;
  // Never raised, called or changed.
  FirebaseInitializedHandler onInitialized;
  FirebaseStatus firebaseStatus = FirebaseStatus::INIT;
  std::function<void(bool)> onCheckFirebaseDependencyFinish;

  bool IsFirebaseAnalyticInitSuccess() const { return isFirebaseAnalyticInitSuccess; }
  // Every " " and then every "-" becomes "_".
  static std::string ValidateFirebaseName(std::string_view name);

  void Init() {}
  void InitializeFirebase() {}
  void InitFirebaseProperties() {}
  void EnableAnalyticModule() {}
  void LogEvent(std::string_view /*eventName*/) {}
  void LogEvent(std::string_view /*eventName*/, const std::map<std::string, std::any>& /*parameters*/) {}
};

}  // namespace corvane::tev
