/*
 * Checks the HTTP client end to end over loopback sockets, along with its file access, URL
 * refusals, URL text helpers and log lines. Results are posted to a MainThreadQueue and callbacks
 * run when a test drains it, so a test starts a request, pumps the queue and then reads an
 * Outcome. The fixture owns the queue, the client and an httplib server on its own thread, and
 * shares counters and form fields with the handlers through an atomic and mutexes. Teardown
 * destroys the client first, then frees waiting handlers, then stops the server.
 */
#include "engine/http.hpp"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <fstream>
#include <mutex>
#include <thread>

#include "engine/testing/test_support.hpp"
#include "tests/support/closed_port.hpp"

using namespace std::chrono_literals;

namespace {

using eng::testing::waitFor;

// Drains the queue as a frame would until done() holds; the wait is only for the worker thread.
bool pumpUntil(eng::MainThreadQueue& queue, const std::function<bool()>& done) {
  return waitFor([&] {
    queue.drain();
    return done();
  });
}

using test_support::ClosedPort;

// Takes one connection, reads its request and holds it unanswered until the client closes it.
class HoldingServer {
public:
  HoldingServer() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The zeroed address leaves the port at 0, so bind() takes a free one and getsockname() writes
    // the chosen port back into the same struct. Listening starts before the thread does, so a
    // client can connect as soon as the constructor returns.
    socklen_t len = sizeof addr;
    if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), len) != 0 || ::listen(fd_, 4) != 0 ||
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
      throw std::runtime_error("cannot listen on loopback");
    }
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] {
      const int client = ::accept(fd_, nullptr, nullptr);
      if (client < 0) return;
      char buf[1024];
      std::string request;
      while (request.find("\r\n\r\n") == std::string::npos) {
        const ssize_t n = ::recv(client, buf, sizeof buf, 0);
        if (n <= 0) break;
        request.append(buf, std::size_t(n));
      }
      requested = true;
      while (::recv(client, buf, sizeof buf, 0) > 0) {
      }
      closed = true;
      ::close(client);
    });
  }
  ~HoldingServer() {
    ::shutdown(fd_, SHUT_RDWR);  // ends an accept still waiting
    // shutdown() touches the listening socket only. Once a client is accepted, this join lasts
    // until that client hangs up, so the client side must be gone first. The descriptor is closed
    // after the join because the thread still uses fd_.
    thread_.join();
    ::close(fd_);
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
  std::atomic<bool> requested{false}, closed{false};

private:
  int fd_ = -1;
  int port_ = 0;
  std::thread thread_;
};

struct LogCapture {
  LogCapture() {
    id = eng::log().addSink([this](eng::LogLevel level, std::string_view text) {
      std::lock_guard lock(mutex);
      lines.emplace_back(level, std::string(text));
    });
    eng::log().setConsole(false);
  }
  ~LogCapture() {
    // The sink captures this, so it has to go before the members it writes to are destroyed.
    eng::log().removeSink(id);
    eng::log().setConsole(true);
  }
  // Returns a copy and clears nothing, so line counts grow over a test: a second call gives the
  // old lines first and the new ones after them.
  std::vector<std::pair<eng::LogLevel, std::string>> take() {
    std::lock_guard lock(mutex);
    return lines;
  }
  int id = 0;
  std::mutex mutex;
  std::vector<std::pair<eng::LogLevel, std::string>> lines;
};

// Counts calls instead of setting a flag, so a callback that fires twice, or a success followed by
// a failure, shows up in the checks.
struct Outcome {
  int successes = 0, failures = 0;
  eng::HttpResponse response;
  eng::HttpError error;
  bool done() const { return successes + failures > 0; }
};

// Attaches both callbacks to the request. They hold out by reference, so it must live until the
// result is delivered or the request is cancelled. Passing the promise by value still reaches the
// same request, since copies refer to shared state.
void watch(eng::Promise<eng::HttpResponse> promise, Outcome& out) {
  promise.then([&out](const eng::HttpResponse& r) {
    ++out.successes;
    out.response = r;
  });
  promise.fail([&out](const eng::HttpError& e) {
    ++out.failures;
    out.error = e;
  });
}

class HttpTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Runs before routing, so a request is counted even when its handler then blocks, as /hang
    // does. Unhandled lets the normal routes go on to answer it.
    server_.set_pre_routing_handler([this](const httplib::Request&, httplib::Response&) {
      ++requests_;
      return httplib::Server::HandlerResponse::Unhandled;
    });
    server_.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("hello body", "text/plain");
    });
    server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("no such page", "text/plain");
    });
    server_.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
      res.status = std::stoi(req.matches[1]);
      res.set_content("status", "text/plain");
    });
    // Blocks a server thread until TearDown sets released_. The predicate also covers a request
    // that arrives after the notification.
    server_.Get("/hang", [this](const httplib::Request&, httplib::Response& res) {
      std::unique_lock lock(releaseMutex_);
      releaseCv_.wait(lock, [this] { return released_; });
      res.set_content("late", "text/plain");
    });
    server_.Get("/truncated", [](const httplib::Request&, httplib::Response& res) {
      res.set_content_provider(100, "text/plain", [](std::size_t, std::size_t, httplib::DataSink& sink) {
        sink.write("0123456789", 10);
        return false;  // drop the connection with 90 bytes still owed
      });
    });
    server_.Post("/form", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(formMutex_);
      formBody_ = req.body;
      formType_ = req.get_header_value("Content-Type");
      formName_ = req.get_param_value("name");
      formNote_ = req.get_param_value("note");
      res.set_content("stored", "text/plain");
    });
    server_.set_tcp_nodelay(true);  // kept-alive replies otherwise wait on delayed acks
    // Binding before the thread starts makes port_ known to url() without a race; the wait below
    // then makes sure that stop() in TearDown meets a running server.
    port_ = server_.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port_, 0);
    serverThread_ = std::thread([this] { server_.listen_after_bind(); });
    ASSERT_TRUE(waitFor([this] { return server_.is_running(); }));
  }

  // The order matters. The client goes first, which cancels its transfers; waiting /hang handlers
  // are then released, as the server thread could not be joined while a handler is blocked.
  // joinable() is checked because TearDown also runs when SetUp fails before the thread exists.
  void TearDown() override {
    http_.reset();
    {
      std::lock_guard lock(releaseMutex_);
      released_ = true;
    }
    releaseCv_.notify_all();
    server_.stop();
    if (serverThread_.joinable()) serverThread_.join();
    queue_.drain();
  }

  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

  eng::Http& http(eng::HttpPolicy policy = {true, {}}) {
    http_ = std::make_unique<eng::Http>(queue_, std::move(policy));
    return *http_;
  }

  Outcome fetch(const std::string& u, eng::HttpOptions options = {}) {
    if (!http_) http();
    Outcome out;
    watch(http_->get(u, options), out);
    EXPECT_TRUE(pumpUntil(queue_, [&] { return out.done(); })) << u;
    return out;
  }

  eng::HttpResponse probe(const std::string& u, std::chrono::milliseconds timeout = 2s) {
    if (!http_) http();
    auto op = http_->head(u, timeout);
    // Nothing has been drained yet, so the operation must still be open, even for a URL refused
    // without a transfer.
    EXPECT_FALSE(op->ready());
    EXPECT_TRUE(pumpUntil(queue_, [&] { return op->ready(); })) << u;
    return op->result();
  }

  // Declared before http_ and so destroyed after it: the client is built on this queue.
  eng::MainThreadQueue queue_;
  std::unique_ptr<eng::Http> http_;
  httplib::Server server_;
  std::thread serverThread_;
  int port_ = 0;
  std::atomic<int> requests_{0};
  std::mutex releaseMutex_;
  std::condition_variable releaseCv_;
  bool released_ = false;
  std::mutex formMutex_;
  std::string formBody_, formType_, formName_, formNote_;
};

TEST_F(HttpTest, GetDeliversTheBodyOnlyInALaterDrain) {
  Outcome out;
  auto promise = http().get(url("/hello"));
  watch(promise, out);
  // The worker posts the result; nothing runs until the queue is drained.
  ASSERT_TRUE(waitFor([&] { return queue_.pending() > 0; }));
  EXPECT_FALSE(out.done());
  queue_.drain();
  EXPECT_EQ(out.successes, 1);
  EXPECT_EQ(out.failures, 0);
  EXPECT_EQ(out.response.code, 200);
  EXPECT_EQ(out.response.body, "hello body");
  EXPECT_TRUE(out.response.error.empty());

  // A callback attached after delivery runs in the next drain, not inside then().
  int late = 0;
  promise.then([&](const eng::HttpResponse& r) { late += r.code == 200; });
  EXPECT_EQ(late, 0);
  queue_.drain();
  EXPECT_EQ(late, 1);
  EXPECT_EQ(out.successes, 1);
}

TEST_F(HttpTest, FailedTransfersReachTheErrorCallback) {
  ClosedPort closed;
  struct Case {
    std::string name, url;
    std::chrono::milliseconds timeout;
    long code;
    std::string messagePart;
  };
  // The code is 0 when no status line came back. The truncated reply keeps 200, because its
  // headers arrived before the connection dropped with 10 of 100 bytes sent. The part "onnect"
  // matches the word with either a capital or a small first letter.
  const Case cases[] = {
      {"not found", url("/missing"), 5s, 404, "HTTP 404: no such page"},
      {"server error", url("/status/503"), 5s, 503, "HTTP 503"},
      {"hangs past the total time-out", url("/hang"), 300ms, 0, "timed out"},
      {"body shorter than announced", url("/truncated"), 5s, 200, "remaining"},
      {"connection refused", closed.url("/hello"), 5s, 0, "onnect"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    eng::HttpOptions options;
    options.totalTimeout = c.timeout;
    Outcome out = fetch(c.url, options);
    EXPECT_EQ(out.successes, 0);
    ASSERT_EQ(out.failures, 1);
    EXPECT_EQ(out.error.code, c.code);
    EXPECT_NE(out.error.message.find(c.messagePart), std::string::npos) << out.error.message;
  }
}

TEST_F(HttpTest, PostFormSendsUrlencodedFields) {
  Outcome out;
  watch(http().postForm(url("/form"), {{"name", "Ann Lee"}, {"note", "a&b=c/\xc3\xa9"}}), out);
  ASSERT_TRUE(pumpUntil(queue_, [&] { return out.done(); }));
  EXPECT_EQ(out.successes, 1);
  EXPECT_EQ(out.response.body, "stored");
  std::lock_guard lock(formMutex_);
  // A space becomes %20 and not a plus sign. The & and = inside the value are escaped because they
  // would otherwise split it into more fields, and the accented letter goes out as its two UTF-8
  // bytes, C3 and A9.
  EXPECT_EQ(formBody_, "name=Ann%20Lee&note=a%26b%3Dc%2F%C3%A9");
  EXPECT_EQ(formType_, "application/x-www-form-urlencoded");
  EXPECT_EQ(formName_, "Ann Lee");
  EXPECT_EQ(formNote_, "a&b=c/\xc3\xa9");
}

TEST_F(HttpTest, HeadReportsConnectionAndProtocolErrors) {
  ClosedPort closed;
  struct Case {
    std::string name, url;
    std::chrono::milliseconds timeout;
    long code;
    bool connectionError, protocolError;
  };
  // A status of 404 or 500 is a protocol error; a transfer with no reply is a connection error
  // with code 0. A refused scheme counts as the latter, though no server is involved.
  const Case cases[] = {
      {"200", url("/status/200"), 2s, 200, false, false},
      {"204", url("/status/204"), 2s, 204, false, false},
      {"404", url("/status/404"), 2s, 404, false, true},
      {"500", url("/status/500"), 2s, 500, false, true},
      {"refused", closed.url("/"), 2s, 0, true, false},
      {"time-out", url("/hang"), 300ms, 0, true, false},
      {"refused scheme", "ftp://127.0.0.1/", 2s, 0, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto r = probe(c.url, c.timeout);
    EXPECT_EQ(r.code, c.code);
    EXPECT_EQ(r.connectionError, c.connectionError) << r.error;
    EXPECT_EQ(r.protocolError, c.protocolError);
    EXPECT_EQ(r.error.empty(), !c.connectionError) << r.error;
  }
}

TEST_F(HttpTest, ExceptionsInCallbacksAreRoutedAndLogged) {
  LogCapture logs;
  http();
  // A throwing success callback hands its message and stack to the same request's error callback.
  Outcome out;
  auto promise = http_->get(url("/hello"));
  promise.then([](const eng::HttpResponse&) { throw std::runtime_error("bad record"); });
  // Attached after the throwing callback, so its success half is the one skipped while its failure
  // half receives the exception.
  watch(promise, out);
  ASSERT_TRUE(pumpUntil(queue_, [&] { return out.failures > 0; }));
  EXPECT_EQ(out.successes, 0);  // later success callbacks are skipped
  EXPECT_EQ(out.failures, 1);
  EXPECT_EQ(out.error.message, "bad record");
  EXPECT_FALSE(out.error.stack.empty());

  // With no error callback, and from a throwing error callback, the exception is logged.
  bool ran = false;
  http_->get(url("/hello")).then([&](const eng::HttpResponse&) {
    ran = true;
    throw std::runtime_error("unhandled in success");
  });
  ASSERT_TRUE(pumpUntil(queue_, [&] { return ran; }));
  ran = false;
  http_->get(url("/missing")).fail([&](const eng::HttpError&) {
    ran = true;
    throw std::runtime_error("unhandled in failure");
  });
  ASSERT_TRUE(pumpUntil(queue_, [&] { return ran; }));

  int logged = 0;
  // The 404 also logs a warning, hence the filter by level. rfind with position 0 tests for a
  // prefix, and the empty line after the message separates it from the stack.
  for (const auto& [level, text] : logs.take()) {
    if (level != eng::LogLevel::Exception) continue;
    if (text.rfind("unhandled in success (in http success callback)\n\n", 0) == 0) ++logged;
    if (text.rfind("unhandled in failure (in http error callback)\n\n", 0) == 0) ++logged;
  }
  EXPECT_EQ(logged, 2);
}

// Adds a folder tree with an allowed part, records, and a private part beside it. Two links inside
// records lead to private, so a check on the URL's text alone would let them through.
class HttpFileTest : public HttpTest {
protected:
  void SetUp() override {
    HttpTest::SetUp();
    std::filesystem::create_directories(root_ / "records");
    std::filesystem::create_directories(root_ / "private");
    std::ofstream(root_ / "records" / "game data.json") << R"({"game":[]})";
    std::ofstream(root_ / "private" / "secret.txt") << "secret";
    std::filesystem::create_symlink(root_ / "private" / "secret.txt", root_ / "records" / "link.txt");
    std::filesystem::create_directory_symlink(root_ / "private", root_ / "records" / "dir");
  }
  std::string fileUrl(const std::string& relative) const { return "file://" + root_.string() + "/" + relative; }
  eng::HttpPolicy filePolicy() const { return {false, {root_ / "records"}}; }

  eng::testing::TempDir tmp_{"catwalk-http"};
  const std::filesystem::path root_ = tmp_.path();
};

TEST_F(HttpFileTest, FileInsideAnAllowedFolderIsRead) {
  // The same folder in three spellings: plain, with a trailing slash and through a .. step. The
  // list also starts with a folder that holds no match, so the search must go on to the second
  // entry.
  for (auto folder : {root_ / "records", root_ / "records" / "", root_ / "private" / ".." / "records"}) {
    http({false, {root_ / "elsewhere", folder}});
    for (const char* relative : {"records/game%20data.json", "records/new/../game%20data.json"}) {
      SCOPED_TRACE(folder.string() + " " + relative);
      Outcome out = fetch(fileUrl(relative));
      ASSERT_EQ(out.successes, 1) << out.error.message;
      EXPECT_EQ(out.response.code, 200);
      EXPECT_EQ(out.response.body, R"({"game":[]})");
    }
  }
  Outcome missing = fetch(fileUrl("records/absent.json"));
  EXPECT_EQ(missing.failures, 1);
  EXPECT_FALSE(missing.error.message.empty());
}

TEST_F(HttpFileTest, RefusedUrlsNeverReachTheNetwork) {
  struct Case {
    std::string name, url;
    eng::HttpPolicy policy;
    std::string reasonPart;
  };
  // Encoded dots are decoded before the folder check: records/%2e%2e/private/secret.txt ends up as
  // private/secret.txt and is refused like the plain form. Links are judged by their target, and
  // the allowed folder itself does not count as a file inside it.
  const Case cases[] = {
      {"ftp", "ftp://127.0.0.1:" + std::to_string(port_) + "/hello", {true, {}}, "scheme 'ftp' is not allowed"},
      {"http to a remote host", "http://example.com/hello", {true, {}}, "not 'example.com'"},
      {"http to another loopback address", "http://127.0.0.2:" + std::to_string(port_) + "/hello", {true, {}},
       "not '127.0.0.2'"},
      {"loopback http not allowed", url("/hello"), {false, {}}, "plain http is not allowed (host '127.0.0.1')"},
      {"file not allowed", fileUrl("records/game%20data.json"), {true, {}}, "file URLs are not allowed"},
      {"file outside", fileUrl("private/secret.txt"), filePolicy(), "outside the allowed folders"},
      {"file with ..", fileUrl("records/../private/secret.txt"), filePolicy(), "outside the allowed folders"},
      {"file with encoded ..", fileUrl("records/%2e%2e/private/secret.txt"), filePolicy(),
       "outside the allowed folders"},
      {"file through a symlink", fileUrl("records/link.txt"), filePolicy(), "outside the allowed folders"},
      {"file through a folder symlink", fileUrl("records/dir/secret.txt"), filePolicy(),
       "outside the allowed folders"},
      {"file naming the folder itself", fileUrl("records"), filePolicy(), "outside the allowed folders"},
      {"no scheme", "127.0.0.1/hello", {true, {}}, "refused URL '127.0.0.1/hello'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    http(c.policy);
    Outcome out;
    watch(http_->get(c.url), out);
    // Refused at once on this thread: the result is already queued and nothing reached the worker.
    EXPECT_EQ(queue_.pending(), 1u);
    EXPECT_FALSE(out.done());
    queue_.drain();
    EXPECT_EQ(out.successes, 0);
    ASSERT_EQ(out.failures, 1);
    EXPECT_EQ(out.error.message.rfind("refused URL '", 0), 0u) << out.error.message;
    EXPECT_NE(out.error.message.find(c.reasonPart), std::string::npos) << out.error.message;
  }
  // The plain http row points at the live server, so a request that got past the policy would be
  // counted here.
  EXPECT_EQ(requests_.load(), 0);
}

TEST(HttpText, EscapeUrlKeepsOnlyUnreservedCharacters) {
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"AZaz09-._~", "AZaz09-._~"},
      {"a b", "a%20b"},
      {"a+b&c=d", "a%2Bb%26c%3Dd"},
      {"/?#[]@!$'()*,;:%", "%2F%3F%23%5B%5D%40%21%24%27%28%29%2A%2C%3B%3A%25"},
      {"\xc3\xa9", "%C3%A9"},
      {std::string("\0\x7f\xff", 3), "%00%7F%FF"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(eng::Http::escapeUrl(in), out) << in;

  // Same as curl for every byte.
  for (int b = 0; b < 256; ++b) {
    char c = char(b);
    // The length is given because 0 would make curl call strlen(), which cannot see a zero byte as
    // a character. The result belongs to the caller and goes back through curl_free().
    char* expected = curl_easy_escape(nullptr, &c, 1);
    ASSERT_NE(expected, nullptr);
    EXPECT_EQ(eng::Http::escapeUrl(std::string_view(&c, 1)), expected) << b;
    curl_free(expected);
  }
}

TEST(HttpText, UrlForLogDropsCredentialsQueryAndFragment) {
  // In the third row the @ belongs to the query: host.example must stay, and not be cut as if it
  // were credentials.
  const std::pair<std::string, std::string> cases[] = {
      {"https://api.example.com/v1/game?id=69&adid=abc", "https://api.example.com/v1/game"},
      {"https://user:pw@host.example/p#frag", "https://host.example/p"},
      {"https://host.example?q=a@b", "https://host.example"},
      {"file:///data/records/x.json", "file:///data/records/x.json"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(eng::urlForLog(in), out) << in;
}

TEST_F(HttpTest, LoggingIsQuietByDefaultAndNeverShowsValues) {
  LogCapture logs;
  http();
  EXPECT_FALSE(http_->verbose());
  Outcome ok = fetch(url("/hello?adid=SECRET-ID"));
  EXPECT_EQ(ok.successes, 1);
  // Lines pile up in the capture: 0 so far, 1 after the failed GET, 3 after the verbose POST and 5
  // after the loud GET, as a verbose request that succeeds adds one line for the request and one
  // for the reply.
  EXPECT_TRUE(logs.take().empty());

  Outcome missing = fetch(url("/missing?adid=SECRET-ID"));
  EXPECT_EQ(missing.failures, 1);
  auto lines = logs.take();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].first, eng::LogLevel::Warning);
  // The reply body may echo what was sent, so a quiet failure line carries the status only.
  EXPECT_EQ(lines[0].second, "HTTP GET " + url("/missing") + " failed: HTTP 404");

  // Verbose shows URL, field names, code and body; never query or form values.
  http_->setVerbose(true);
  Outcome posted;
  watch(http_->postForm(url("/form?adid=SECRET-ID"), {{"name", "SECRET-NAME"}}), posted);
  ASSERT_TRUE(pumpUntil(queue_, [&] { return posted.done(); }));
  lines = logs.take();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1].second, "HTTP POST " + url("/form") + " fields: name");
  EXPECT_EQ(lines[2].second, "HTTP POST " + url("/form") + " -> 200: stored");
  for (const auto& [level, text] : lines) EXPECT_EQ(text.find("SECRET"), std::string::npos) << text;

  // The per-request switch turns it on for one request.
  http_->setVerbose(false);
  eng::HttpOptions loud;
  loud.verbose = true;
  fetch(url("/hello"), loud);
  EXPECT_EQ(logs.take().size(), 5u);
}

TEST_F(HttpTest, DestroyingTheClientCancelsPendingRequests) {
  // One result already queued, two transfers still running.
  Outcome delivered, running;
  watch(http().get(url("/hello")), delivered);
  ASSERT_TRUE(waitFor([&] { return queue_.pending() == 1; }));
  watch(http_->get(url("/hang")), running);
  auto op = http_->head(url("/hang"), 5s);
  // Three requests seen means /hello and both /hang transfers have reached the server, so the
  // reset below cuts off live connections.
  ASSERT_TRUE(waitFor([&] { return requests_.load() == 3; }));
  http_.reset();
  // The head operation completes during the reset, without a drain, while the callbacks of a
  // promise are dropped, even for the /hello result that was already queued.
  EXPECT_TRUE(op->ready());
  EXPECT_TRUE(op->result().connectionError);
  EXPECT_EQ(op->result().error, "cancelled");
  queue_.drain();
  EXPECT_FALSE(delivered.done());
  EXPECT_FALSE(running.done());
}

TEST(HttpAbandon, DroppingAnUnfinishedHeadOpClosesItsConnectionAndDeliversNothing) {
  // Declared first so that it is destroyed last: its destructor joins a thread that ends only when
  // the client's connection closes.
  HoldingServer server;
  eng::MainThreadQueue queue;
  eng::Http http(queue, {true, {}});
  auto op = http.head(server.url(), 60s);
  ASSERT_TRUE(waitFor([&] { return server.requested.load(); }));
  op.reset();
  // Long before the transfer's own 60 s limit.
  EXPECT_TRUE(waitFor([&] { return server.closed.load(); }));
  queue.drain();
  EXPECT_EQ(queue.pending(), 0u);
}

}  // namespace
