// The connectivity probe against loopback servers: only a complete 200 answer counts as online.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "core/player_data.hpp"
#include "core/web_client.hpp"
#include "core_test_support.hpp"
#include "engine/config.hpp"
#include "engine/testing/test_support.hpp"
#include "tests/support/closed_port.hpp"

using eng::testing::TestEngine;
using test_support::ClosedPort;

namespace {

// A listening loopback socket. With a status it answers every request with that status and no
// body; without one it never accepts, so a client connects and then waits for an answer forever.
// kHold takes the request and holds it unanswered until the client closes the connection.
class LoopbackServer {
public:
  // A negative number can never be a status, so the hold mode travels in the same optional as real
  // codes; serve() tests for it before it builds an answer.
  static constexpr int kHold = -1;
  explicit LoopbackServer(std::optional<int> status) : status_(status) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, so tests never collide on a fixed one. The number
    // is read back after bind, because url() needs it.
    addr.sin_port = 0;
    EXPECT_EQ(::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    EXPECT_EQ(::listen(fd_, 8), 0);
    socklen_t len = sizeof addr;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    // Started in the constructor's body, not its initializer list: stop_ and the counters are
    // declared after thread_ and must exist before serve() reads them. With no thread, the listen
    // backlog still completes a client's connect.
    if (status_) thread_ = std::thread([this] { serve(); });
  }
  ~LoopbackServer() {
    // The order matters: raise the flag, join, then close the socket, so that serve() never polls
    // a closed descriptor. In hold mode the join also waits for the client to close, since that
    // recv loop does not look at stop_.
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    ::close(fd_);
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
  int requests() const { return requests_; }
  int closes() const { return closes_; }
  std::chrono::steady_clock::time_point closedAt() const { return closedAt_; }

private:
  void serve() {
    while (!stop_) {
      pollfd p{fd_, POLLIN, 0};
      // The wait is limited to 20 ms so that stop_ is looked at again even when no client comes.
      if (::poll(&p, 1, 20) <= 0) continue;
      int client = ::accept(fd_, nullptr, nullptr);
      if (client < 0) continue;
      std::string request;
      char buf[1024];
      // TCP may deliver the header in several pieces, so reading goes on until the blank line that
      // ends it, or until the client closes.
      while (request.find("\r\n\r\n") == std::string::npos) {
        ssize_t n = ::recv(client, buf, sizeof buf, 0);
        if (n <= 0) break;
        request.append(buf, std::size_t(n));
      }
      // Counted before any answer is sent, so a test that has its verdict already sees the request
      // in requests().
      ++requests_;
      if (*status_ == kHold) {
        while (::recv(client, buf, sizeof buf, 0) > 0) {
        }
        // closedAt_ is a plain value shared between threads. Storing it before the atomic count
        // makes it readable for a thread that has seen closes() rise, and not earlier.
        closedAt_ = std::chrono::steady_clock::now();
        closes_ = closes_ + 1;
        ::close(client);
        continue;
      }
      // The zero Content-Length makes the answer complete without a body, so the status alone
      // decides the verdict.
      std::string answer = "HTTP/1.1 " + std::to_string(*status_) +
                           " Probe\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
      ::send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
      ::close(client);
    }
  }
  std::optional<int> status_;
  int fd_ = -1;
  int port_ = 0;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::atomic<int> requests_{0};
  std::atomic<int> closes_{0};
  std::chrono::steady_clock::time_point closedAt_{};  // written before closes_ counts it
};

struct Host : eng::Component {};

class ProbeTest : public ::testing::Test {
protected:
  // The loopback servers speak plain http, which the default policy refuses, so the fixture allows
  // it for each test.
  ProbeTest() { webClient().setPolicy({true, {}}); }

  // Starts the probe and runs frames until it calls back (or a wall-clock deadline passes).
  std::vector<bool> probe(const std::string& url) {
    eng::config().set(PlayerData::kProbeUrlSetting, url);
    std::vector<bool> results;
    auto& host = engine.createObject("Host").addComponent<Host>();
    host.startRoutine(PlayerData::CheckInternetConnection([&](bool online) { results.push_back(online); }));
    engine.runUntil([&] { return !results.empty(); }, 10, {.worker = true});
    // A second call would add another element in these frames, and the comparison with a
    // one-element vector would then fail.
    engine.frames(3);  // it calls back once and ends
    return results;
  }

  TestEngine engine;
};

TEST(ProbeRuleTest, OnlyACompleteAnswerWithStatus200IsOnline) {
  struct Case {
    const char* name;
    eng::HttpResponse response;
    bool online;
  };
  // 204 shows that a success status other than 200 is not enough, and the cut-off row that 200 is
  // not enough either when the transfer failed.
  const Case cases[] = {
      {"200", {200, "", "", false, false}, true},
      {"204", {204, "", "", false, false}, false},
      {"301", {301, "", "", false, false}, false},
      {"404", {404, "", "", false, true}, false},
      {"200 cut off", {200, "", "transfer closed", true, false}, false},
      {"refused", {0, "", "Couldn't connect", true, false}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(PlayerData::ProbeSucceeded(c.response), c.online) << c.name;
}

TEST_F(ProbeTest, CallsBackOnceWithTheServersVerdict) {
  struct Case {
    const char* name;
    int status;
    bool online;
  };
  for (const Case& c : {Case{"200", 200, true}, Case{"204", 204, false}, Case{"503", 503, false}}) {
    SCOPED_TRACE(c.name);
    LoopbackServer server(c.status);
    EXPECT_EQ(probe(server.url()), std::vector<bool>{c.online});
    EXPECT_EQ(server.requests(), 1);
  }
  const ClosedPort closed;
  EXPECT_EQ(probe(closed.url()), std::vector<bool>{false});
}

TEST_F(ProbeTest, AnUnansweredProbeGivesUpAfterThreeSeconds) {
  // The server accepts the connection but never answers: only the probe's own time-out ends it.
  LoopbackServer silent(std::nullopt);
  // Had the callback never run, probe() would return an empty vector, so this tells an offline
  // verdict from no verdict.
  EXPECT_EQ(probe(silent.url()), std::vector<bool>{false});
}

TEST_F(ProbeTest, StoppingTheProbeAbortsItsTransfer) {
  LoopbackServer holding(LoopbackServer::kHold);
  eng::config().set(PlayerData::kProbeUrlSetting, holding.url());
  std::vector<bool> results;
  auto& host = engine.createObject("Host").addComponent<Host>();
  host.startRoutine(PlayerData::CheckInternetConnection([&](bool online) { results.push_back(online); }));
  // Stopping makes sense only once the request has arrived; earlier there might be no transfer to
  // abort.
  engine.runUntil([&] { return holding.requests() > 0; }, 10, {.worker = true});
  ASSERT_EQ(holding.requests(), 1);
  const auto stopped = std::chrono::steady_clock::now();
  host.stopAllRoutines();
  eng::testing::waitFor([&] { return holding.closes() > 0; });
  // This has to hold before closedAt() is read, since the time is valid only after a counted
  // close.
  ASSERT_EQ(holding.closes(), 1);
  // The probe's own time-out would close it 3 s after it started.
  EXPECT_LT(holding.closedAt() - stopped, std::chrono::seconds(2));
  engine.frames(3);
  EXPECT_TRUE(results.empty());
}

TEST_F(ProbeTest, WithoutAnAddressItReportsOnlineAtOnceWithoutARequest) {
  eng::config().set(PlayerData::kProbeUrlSetting, std::string());
  std::vector<bool> results;
  auto& host = engine.createObject("Host").addComponent<Host>();
  host.startRoutine(PlayerData::CheckInternetConnection([&](bool online) { results.push_back(online); }));
  // No frame has run yet, so startRoutine itself must carry the routine as far as its callback.
  EXPECT_EQ(results, std::vector<bool>{true}) << "before any frame";
  EXPECT_EQ(engine.routineCount(), 0);
  EXPECT_EQ(engine.logs().count(eng::LogLevel::Warning), 0);
}

TEST_F(ProbeTest, WithPlainHttpItReportsOfflineWithoutARequest) {
  // The server would answer 200, so an offline verdict can come only from the policy, and the zero
  // count shows that nothing was sent.
  LoopbackServer server(200);
  webClient().setPolicy({});  // the game's policy: plain http is refused
  EXPECT_EQ(probe(server.url()), std::vector<bool>{false});
  EXPECT_EQ(server.requests(), 0);
}

}  // namespace
