// The client: requests are checked on the main thread, run on one worker thread over a curl multi
// handle, and their results posted back to the main-thread queue.
#include "engine/http.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace eng {

namespace {

// The limit for one reply body: 64 shifted left by 20 is 67108864 bytes.
constexpr std::size_t kMaxBody = 64u << 20;
constexpr std::size_t kLogExcerpt = 2000;
constexpr std::size_t kErrorExcerpt = 200;

// The constructor runs this before it creates the worker's multi handle. If the init throws,
// call_once leaves the flag unset, so the next client tries again.
void initCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] {
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) throw std::runtime_error("curl_global_init failed");
  });
}

// The dots come on top of the limit: a 201-byte text cut at 200 gives 203 bytes.
std::string excerpt(std::string_view text, std::size_t limit) {
  if (text.size() <= limit) return std::string(text);
  return std::string(text.substr(0, limit)) + "...";
}

// At least 1, because curl reads 0 as the default for the connect timeout and as no limit for the
// total one. Both 0 ms and -5 ms become 1.
long clampMs(std::chrono::milliseconds ms) { return long(std::max<std::chrono::milliseconds::rep>(1, ms.count())); }

// A finished transfer is not enough: 204 passes, while 404 fails although its error text is empty.
bool succeeded(const HttpResponse& r) { return r.error.empty() && r.code >= 200 && r.code < 300; }

std::string failureText(const HttpResponse& r) {
  if (!r.error.empty()) return r.error;
  std::string text = "HTTP " + std::to_string(r.code);
  if (!r.body.empty()) text += ": " + excerpt(r.body, kErrorExcerpt);
  return text;
}

// Non-verbose runs log failures only; neither form shows query strings or form values.
void report(const std::string& method, const std::string& shownUrl, const HttpResponse& r, bool verbose) {
  if (verbose) {
    log().info("HTTP " + method + " " + shownUrl + " -> " + std::to_string(r.code) +
               (r.error.empty() ? "" : " (" + r.error + ")") + ": " + excerpt(r.body, kLogExcerpt));
  } else if (!succeeded(r)) {
    // The reply body may echo what was sent (ids, form values), so only its status is logged.
    log().warning("HTTP " + method + " " + shownUrl + " failed: " +
                  (r.error.empty() ? "HTTP " + std::to_string(r.code) : r.error));
  }
}

// Lets the main thread wake the worker's poll; forgets the multi handle once the worker is gone.
class Waker {
public:
  explicit Waker(CURLM* multi) : multi_(multi) {}
  void wake() {
    // The lock is held across the curl call so that forget() cannot return, and the multi handle
    // be cleaned up, while a wakeup is using it.
    std::lock_guard lock(mutex_);
    if (multi_) curl_multi_wakeup(multi_);
  }
  void forget() {
    std::lock_guard lock(mutex_);
    multi_ = nullptr;
  }

private:
  std::mutex mutex_;
  CURLM* multi_;
};

}  // namespace

// The pointer must not be null, since rethrowing a null one is undefined. Handlers are tried in
// order, so MissingReference stands first to keep the stack text it carries; the other two take
// one here. The code stays 0 because no HTTP status is involved.
HttpError httpErrorFrom(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const MissingReference& e) {
    return HttpError{e.what(), e.stack(), 0};
  } catch (const std::exception& e) {
    return HttpError{e.what(), stackTraceText(2), 0};
  } catch (...) {
    return HttpError{"unknown exception", stackTraceText(2), 0};
  }
}

// One request, from makeJob() to its delivery. It is passed on by unique_ptr through incoming_ and
// active_, so its address stays fixed while curl holds pointers into it.
struct Http::Job {
  std::string method, url, scheme, body;
  std::string refusal;  // set when the policy refused the URL
  long connectMs = 0, totalMs = 0;
  bool loopback = false;
  std::function<void(const HttpResponse&)> deliver;  // main thread, from a drain
  std::function<void()> cancel;                      // main thread, once the worker has stopped
  std::shared_ptr<std::atomic<bool>> abandoned;      // set on the main thread: drop the transfer
  // Worker side.
  CURL* easy = nullptr;
  std::string received;
  bool tooLarge = false;
  char errorText[CURL_ERROR_SIZE] = {};
};

class Http::Worker {
public:
  explicit Worker(MainThreadQueue& deliveries) : deliveries_(deliveries), multi_(curl_multi_init()) {
    if (!multi_) throw std::runtime_error("curl_multi_init failed");
    waker_ = std::make_shared<Waker>(multi_);
    // Started last, because run() uses the multi handle at once.
    thread_ = std::thread([this] { run(); });
  }

  // Http's destructor has already stopped the worker; a second stop() finds no thread to join and
  // nothing left to return. The multi handle is cleaned up only after the join and forget(), so
  // neither the thread nor a surviving op can still reach it.
  ~Worker() {
    stop();
    waker_->forget();
    curl_multi_cleanup(multi_);
  }

  const std::shared_ptr<Waker>& waker() const { return waker_; }

  void submit(std::unique_ptr<Job> job) {
    {
      std::lock_guard lock(mutex_);
      incoming_.push_back(std::move(job));
    }
    // curl allows this call from another thread. If the worker is not polling at that moment, its
    // next poll returns at once, so a job queued just after the swap in run() does not wait out
    // the poll timeout.
    curl_multi_wakeup(multi_);
  }

  // Joins the thread and hands back every request that had not finished.
  std::vector<std::unique_ptr<Job>> stop() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    curl_multi_wakeup(multi_);
    if (thread_.joinable()) thread_.join();
    // No lock is needed for active_ once the thread is joined. run() has released the easy handles
    // by then.
    std::vector<std::unique_ptr<Job>> left = std::move(active_);
    for (auto& job : incoming_) left.push_back(std::move(job));
    incoming_.clear();
    return left;
  }

private:
  void run() {
    for (;;) {
      std::vector<std::unique_ptr<Job>> fresh;
      {
        // The lock covers only the flag and the swap, so submit() never waits for network work.
        std::lock_guard lock(mutex_);
        if (stopping_) break;
        fresh.swap(incoming_);
      }
      for (auto& job : fresh) start(std::move(job));
      // Placed before the perform call, so a transfer whose op was dropped gets no further work in
      // this pass.
      dropAbandoned();
      int running = 0;
      curl_multi_perform(multi_, &running);
      int queued = 0;
      while (CURLMsg* msg = curl_multi_info_read(multi_, &queued)) {
        if (msg->msg == CURLMSG_DONE) {
          // Both values are copied out first: finish() removes the easy handle, and that
          // invalidates msg.
          CURL* easy = msg->easy_handle;
          CURLcode result = msg->data.result;
          finish(easy, result);
        }
      }
      // Sleeps until there is socket activity, a curl timer, a wakeup or 1000 ms have passed.
      curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
    }
    // The handles are released here, but the jobs stay in active_ for stop() to hand back.
    for (auto& job : active_) release(*job);
  }

  // curl calls this from C code, so no exception may leave it. Returning fewer bytes than were
  // offered makes curl fail the transfer; finish() then reads tooLarge to choose the message. A
  // failed allocation takes the same route.
  static std::size_t onData(char* data, std::size_t size, std::size_t count, void* user) noexcept {
    auto* job = static_cast<Job*>(user);
    std::size_t length = size * count;
    // Checked before appending, so received never grows past the limit; a body of exactly kMaxBody
    // bytes still passes.
    if (job->received.size() + length > kMaxBody) {
      job->tooLarge = true;
      return 0;
    }
    try {
      job->received.append(data, length);
    } catch (...) {
      job->tooLarge = true;
      return 0;
    }
    return length;
  }

  // Only HEAD jobs carry the flag. For GET and POST the pointer is null and the transfer is never
  // dropped this way.
  static bool abandoned(const Job& job) { return job.abandoned && job.abandoned->load(); }

  // Nobody waits for these any more: their connections are closed and nothing is delivered.
  void dropAbandoned() {
    for (auto it = active_.begin(); it != active_.end();) {
      if (abandoned(**it)) {
        release(**it);
        it = active_.erase(it);
      } else {
        ++it;
      }
    }
  }

  // Takes over the job. It ends up in active_, or its error is posted, or, when it was abandoned
  // before it began, it is destroyed without a delivery.
  void start(std::unique_ptr<Job> job) {
    if (abandoned(*job)) return;
    CURL* easy = curl_easy_init();
    if (!easy) {
      HttpResponse r;
      r.error = "could not create a transfer";
      r.connectionError = true;
      post(*job, std::move(r));
      return;
    }
    job->easy = easy;
    curl_easy_setopt(easy, CURLOPT_URL, job->url.c_str());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, job.get());
    // curl keeps this pointer, like the write target and the POST body below, instead of copying
    // the data. The job must therefore outlive its easy handle.
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, job->errorText);
    // Keeps curl from using signals for timeouts, which do not suit a process with several
    // threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Only the scheme the policy accepted; redirects may only go to https.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, job->scheme.c_str());
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, job->connectMs);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, job->totalMs);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Worker::onData);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, job.get());
    // A proxy taken from the environment would otherwise get the request, and loopback would then
    // mean the proxy's own machine.
    if (job->loopback) curl_easy_setopt(easy, CURLOPT_NOPROXY, "*");
    if (job->method == "HEAD") {
      curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    } else if (job->method == "POST") {
      curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(job->body.size()));
      curl_easy_setopt(easy, CURLOPT_POSTFIELDS, job->body.c_str());
    }
    if (curl_multi_add_handle(multi_, easy) != CURLM_OK) {
      release(*job);
      HttpResponse r;
      r.error = "could not start the transfer";
      r.connectionError = true;
      post(*job, std::move(r));
      return;
    }
    active_.push_back(std::move(job));
  }

  // The job leaves active_ before its result is posted, so a transfer is delivered once; an
  // unknown handle is ignored.
  void finish(CURL* easy, CURLcode result) {
    auto it = std::find_if(active_.begin(), active_.end(), [easy](auto& j) { return j->easy == easy; });
    if (it == active_.end()) return;
    std::unique_ptr<Job> job = std::move(*it);
    active_.erase(it);

    HttpResponse r;
    // Must be read before release() frees the handle. A body cut off midway can still show code
    // 200, which is why succeeded() tests the error text as well.
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &r.code);
    r.body = std::move(job->received);
    if (result == CURLE_OK) {
      // A file transfer has no HTTP status. Turning 0 into 200 lets succeeded() accept it.
      if (job->scheme == "file" && r.code == 0) r.code = 200;
    } else {
      r.connectionError = true;
      std::string text = job->errorText;
      while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
      // curl only knows that the write callback failed, so its own text is replaced.
      if (job->tooLarge) text = "response body larger than " + std::to_string(kMaxBody) + " bytes";
      r.error = text.empty() ? curl_easy_strerror(result) : text;
    }
    r.protocolError = r.code >= 400;
    release(*job);
    post(*job, std::move(r));
  }

  // curl wants the handle out of the multi before cleanup. The null mark turns a second call into
  // a no-op.
  void release(Job& job) {
    if (!job.easy) return;
    curl_multi_remove_handle(multi_, job.easy);
    curl_easy_cleanup(job.easy);
    job.easy = nullptr;
  }

  // Moves deliver out of the job, so a job can be posted only once. The response travels by value
  // because the job is gone by the time the queue drains.
  void post(Job& job, HttpResponse r) {
    deliveries_.post([deliver = std::move(job.deliver), r = std::move(r)] { deliver(r); });
  }

  MainThreadQueue& deliveries_;
  CURLM* multi_;
  // Guards incoming_ and stopping_, which both threads use.
  std::mutex mutex_;
  std::vector<std::unique_ptr<Job>> incoming_;
  bool stopping_ = false;
  std::vector<std::unique_ptr<Job>> active_;  // worker thread only, until joined
  std::shared_ptr<Waker> waker_;
  std::thread thread_;
};

Http::Http(MainThreadQueue& deliveries, HttpPolicy policy)
    : deliveries_(deliveries), policy_(std::move(policy)), alive_(std::make_shared<std::atomic<bool>>(true)) {
  initCurlOnce();
  worker_ = std::make_unique<Worker>(deliveries_);
}

Http::~Http() {
  // Cleared first, so that results already queued neither log nor settle a promise. A queued HEAD
  // result still completes its op, because that callback does not look at the flag.
  alive_->store(false);
  auto left = worker_->stop();
  for (auto& job : left) {
    // Only HEAD jobs have a cancel callback; unfinished GET and POST promises stay unsettled.
    if (job->cancel) guarded("http cancel", job->cancel);
  }
}

Promise<HttpResponse> Http::get(std::string url, HttpOptions options) {
  Promise<HttpResponse> promise(deliveries_);
  submit(makeJob("GET", std::move(url), {}, {}, options,
                 [promise, alive = alive_](const HttpResponse& r) mutable {
                   // The callback shares ownership of the flag, so it can be read after the client
                   // is destroyed.
                   if (!*alive) return;
                   if (succeeded(r)) {
                     promise.resolve(r);
                   } else {
                     promise.reject(HttpError{failureText(r), {}, r.code});
                   }
                 }));
  return promise;
}

Promise<HttpResponse> Http::postForm(std::string url, std::vector<std::pair<std::string, std::string>> fields,
                                     HttpOptions options) {
  Promise<HttpResponse> promise(deliveries_);
  std::vector<std::string> names;
  // The verbose log line lists these names without the values.
  for (const auto& field : fields) names.push_back(field.first);
  submit(makeJob("POST", std::move(url), formBody(fields), std::move(names), options,
                 [promise, alive = alive_](const HttpResponse& r) mutable {
                   if (!*alive) return;
                   if (succeeded(r)) {
                     promise.resolve(r);
                   } else {
                     promise.reject(HttpError{failureText(r), {}, r.code});
                   }
                 }));
  return promise;
}

std::shared_ptr<WebOp<HttpResponse>> Http::head(std::string url, std::chrono::milliseconds timeout) {
  auto op = std::make_shared<WebOp<HttpResponse>>();
  HttpOptions options;
  // Connecting never gets longer than the whole request: with the default of 10000 ms, a timeout
  // of 3000 gives 3000 for both, and 60000 gives 10000 and 60000.
  options.connectTimeout = std::min(timeout, options.connectTimeout);
  options.totalTimeout = timeout;
  // The transfer holds the op weakly: whoever asked owns it, and dropping it ends the transfer.
  std::weak_ptr<WebOp<HttpResponse>> weak = op;
  auto job = makeJob("HEAD", std::move(url), {}, {}, options, [weak](const HttpResponse& r) {
    if (auto held = weak.lock()) held->complete(r);
  });
  job->cancel = [weak] {
    HttpResponse r;
    r.error = "cancelled";
    r.connectionError = true;
    if (auto held = weak.lock()) held->complete(std::move(r));
  };
  auto abandoned = std::make_shared<std::atomic<bool>>(false);
  job->abandoned = abandoned;
  op->onAbandon([abandoned, waker = worker_->waker()] {
    // Stored before the wakeup, so the pass it triggers sees the flag.
    abandoned->store(true);
    waker->wake();
  });
  submit(std::move(job));
  return op;
}

// Runs the policy check on the calling thread. A refusal is recorded in the job instead of thrown,
// so the caller gets it through the same delivery as a network error.
std::unique_ptr<Http::Job> Http::makeJob(std::string method, std::string url, std::string body,
                                         std::vector<std::string> fieldNames, const HttpOptions& options,
                                         std::function<void(const HttpResponse&)> settle) {
  auto job = std::make_unique<Job>();
  bool verbose = verbose_ || options.verbose;
  std::string shown = urlForLog(url);
  if (verbose) {
    std::string line = "HTTP " + method + " " + shown;
    if (!fieldNames.empty()) {
      line += " fields:";
      for (const auto& name : fieldNames) line += " " + name;
    }
    log().info(line);
  }
  UrlCheck check = checkUrl(policy_, url);
  job->method = method;
  job->url = std::move(check.url);
  job->scheme = check.scheme;
  job->body = std::move(body);
  job->connectMs = clampMs(options.connectTimeout);
  job->totalMs = clampMs(options.totalTimeout);
  // submit() takes an empty refusal to mean accepted. That works because checkUrl() gives each
  // refusal a reason that starts with fixed text.
  job->refusal = check.accepted ? std::string() : check.reason;
  // checkUrl() accepts plain http for loopback hosts only, so the scheme is enough to tell.
  if (check.accepted && job->scheme == "http") job->loopback = true;
  // Wraps settle so that the log line comes before the callbacks it triggers.
  job->deliver = [alive = alive_, method = std::move(method), shown = std::move(shown), verbose,
                  settle = std::move(settle)](const HttpResponse& r) {
    if (*alive) report(method, shown, r, verbose);
    settle(r);
  };
  return job;
}

void Http::submit(std::unique_ptr<Job> job) {
  if (!job->refusal.empty()) {
    // Never reaches curl; delivered in a later drain like any other result.
    HttpResponse r;
    r.error = job->refusal;
    r.connectionError = true;
    deliveries_.post([deliver = std::move(job->deliver), r = std::move(r)] { deliver(r); });
    return;
  }
  worker_->submit(std::move(job));
}

}  // namespace eng
