#pragma once
// The game's one web client per engine: a lazily made eng::Http delivering on the engine's
// main-thread queue. Plain https only unless a policy says otherwise (tests allow loopback http).
#include <memory>

#include "engine/engine.hpp"
#include "engine/http.hpp"

class WebClient final : public eng::Subsystem {
public:
  explicit WebClient(eng::Engine& engine) : engine_(engine) {}

  eng::Http& http();
  // Replaces the client; requests still pending on the old one are cancelled.
  void setPolicy(eng::HttpPolicy policy);
  const eng::HttpPolicy& policy() const { return policy_; }

private:
  eng::Engine& engine_;
  eng::HttpPolicy policy_;
  std::unique_ptr<eng::Http> http_;
};

inline WebClient& webClient() { return eng::current().subsystem<WebClient>(); }
