/*
 * Builds the HTTP client on first use, with the policy then set.
 */
#include "core/web_client.hpp"

eng::Http& WebClient::http() {
  if (!http_) http_ = std::make_unique<eng::Http>(engine_.mainThread(), policy_);
  return *http_;
}

void WebClient::setPolicy(eng::HttpPolicy policy) {
  http_.reset();
  policy_ = std::move(policy);
}
