#pragma once
// Web requests over libcurl on one worker thread; results come back through the main-thread queue,
// so every callback runs on the main thread in a later drain, never inside the call that asked.
#include <atomic>
#include <chrono>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/log.hpp"
#include "engine/main_thread.hpp"
#include "engine/waitable.hpp"

namespace eng {

struct HttpResponse {
  long code = 0;
  std::string body;
  std::string error;             // empty when the transfer completed
  bool connectionError = false;  // refused, unreachable, timed out, cut off: no complete answer
  bool protocolError = false;    // the server answered with a status of 400 or more
};

struct HttpError {
  std::string message, stack;
  long code = 0;
};

// Error record for an exception caught from a callback (message and the best stack text we have).
HttpError httpErrorFrom(std::exception_ptr error);

// Single-result promise living on the main thread. resolve/reject run the attached callbacks at
// once, so they are only called from a main-thread delivery; callbacks attached after the result is
// known run in a later drain of the queue.
template <class T>
class Promise {
public:
  using Success = std::function<void(const T&)>;
  using Failure = std::function<void(const HttpError&)>;

  explicit Promise(MainThreadQueue& queue) : state_(std::make_shared<State>(queue)) {}

  Promise& then(Success f) {
    if (state_->value) {
      state_->queue->post([s = state_, f = std::move(f)] { runSuccess(*s, f); });
    } else {
      state_->onSuccess.push_back(std::move(f));
    }
    return *this;
  }

  Promise& fail(Failure f) {
    if (state_->error) {
      state_->queue->post([s = state_, f = std::move(f)] { runFailure(*s->error, f); });
    } else {
      state_->onFailure.push_back(std::move(f));
    }
    return *this;
  }

  void resolve(T value) {
    if (settled()) return;
    state_->value = std::move(value);
    auto callbacks = std::move(state_->onSuccess);
    for (auto& f : callbacks) {
      if (!runSuccess(*state_, f)) break;
    }
  }

  void reject(HttpError error) {
    if (settled()) return;
    state_->error = std::move(error);
    auto callbacks = std::move(state_->onFailure);
    for (auto& f : callbacks) runFailure(*state_->error, f);
  }

  bool settled() const { return state_->value || state_->error; }

private:
  struct State {
    explicit State(MainThreadQueue& q) : queue(&q) {}
    MainThreadQueue* queue;
    std::vector<Success> onSuccess;
    std::vector<Failure> onFailure;
    std::optional<T> value;
    std::optional<HttpError> error;
  };

  // An exception from a success callback becomes this request's error; returns false when it threw.
  static bool runSuccess(State& s, const Success& f) {
    try {
      f(*s.value);
      return true;
    } catch (...) {
      auto caught = std::current_exception();
      if (s.error) {
        // A previous success callback already failed; its error callbacks have run.
        logCaught("http success callback", caught);
        return false;
      }
      s.error = httpErrorFrom(caught);
      auto callbacks = std::move(s.onFailure);
      if (callbacks.empty()) logCaught("http success callback", caught);
      for (auto& g : callbacks) runFailure(*s.error, g);
      return false;
    }
  }

  static void runFailure(const HttpError& error, const Failure& f) {
    guarded("http error callback", [&] { f(error); });
  }

  std::shared_ptr<State> state_;
};

// Result of a request a routine can co_await; ready once the result has been delivered.
template <class T>
class WebOp : public Waitable {
public:
  WebOp() = default;
  WebOp(const WebOp&) = delete;
  WebOp& operator=(const WebOp&) = delete;
  // Dropping an op before its result aborts the transfer behind it.
  ~WebOp() override {
    if (!done_ && onAbandon_) onAbandon_();
  }
  bool ready() const override { return done_; }
  const T& result() const { return result_; }
  // Main thread only (the client calls it from a delivery).
  void complete(T result) {
    if (done_) return;
    result_ = std::move(result);
    done_ = true;
  }

  // Set by the client that runs the transfer.
  void onAbandon(std::function<void()> abandon) { onAbandon_ = std::move(abandon); }

private:
  T result_{};
  bool done_ = false;
  std::function<void()> onAbandon_;
};

struct HttpOptions {
  std::chrono::milliseconds connectTimeout{10000}, totalTimeout{30000};
  bool verbose = false;
};

// Which URLs the client is willing to fetch. https is always accepted.
struct HttpPolicy {
  bool allowLoopbackHttp = false;                   // plain http to 127.0.0.1, localhost, [::1] (tests)
  std::vector<std::filesystem::path> fileFolders;  // file:// only inside one of these; empty: no file://
};

struct UrlCheck {
  bool accepted = false;
  std::string url;     // what curl gets: file URLs are rebuilt from the resolved path
  std::string scheme;  // lower case
  std::string reason;  // why it was refused
};

UrlCheck checkUrl(const HttpPolicy& policy, std::string_view url);

// The URL without user info, query and fragment: the only form that reaches the log.
std::string urlForLog(std::string_view url);

class Http {
public:
  Http(MainThreadQueue& deliveries, HttpPolicy policy);
  ~Http();  // joins the worker; pending requests are cancelled and their callbacks never run
  Http(const Http&) = delete;
  Http& operator=(const Http&) = delete;

  // Main thread only.
  Promise<HttpResponse> get(std::string url, HttpOptions options = {});
  Promise<HttpResponse> postForm(std::string url, std::vector<std::pair<std::string, std::string>> fields,
                                 HttpOptions options = {});
  // HEAD request. A cancelled op becomes ready with a connection error; releasing the last
  // reference to an op that is not ready aborts its transfer.
  std::shared_ptr<WebOp<HttpResponse>> head(std::string url, std::chrono::milliseconds timeout);

  // Percent-encodes every byte outside the RFC 3986 unreserved set, as curl_easy_escape does.
  static std::string escapeUrl(std::string_view text);
  static std::string formBody(const std::vector<std::pair<std::string, std::string>>& fields);

  void setVerbose(bool on) { verbose_ = on; }
  bool verbose() const { return verbose_; }

private:
  struct Job;
  class Worker;

  std::unique_ptr<Job> makeJob(std::string method, std::string url, std::string body,
                               std::vector<std::string> fieldNames, const HttpOptions& options,
                               std::function<void(const HttpResponse&)> settle);
  void submit(std::unique_ptr<Job> job);

  MainThreadQueue& deliveries_;
  HttpPolicy policy_;
  bool verbose_ = false;
  std::shared_ptr<std::atomic<bool>> alive_;
  std::unique_ptr<Worker> worker_;
};

}  // namespace eng
