#pragma once
// A connection probe's far end for tests: answers every GET of "/" on a loopback port with 200 and
// counts them. Handlers run on the server's own thread.
#include <httplib.h>

#include <atomic>
#include <string>
#include <thread>

#include "engine/testing/test_support.hpp"

namespace test_support {

class ProbeServer {
public:
  ProbeServer() {
    // One request a connection, so stopping never waits on a kept-alive one.
    server_.set_keep_alive_max_count(1);
    server_.Get("/", [this](const httplib::Request&, httplib::Response& res) {
      ++probes_;
      res.status = 200;
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    eng::testing::waitFor([this] { return server_.is_running(); });
  }
  ~ProbeServer() {
    server_.stop();
    thread_.join();
  }
  ProbeServer(const ProbeServer&) = delete;
  ProbeServer& operator=(const ProbeServer&) = delete;

  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
  int probes() const { return probes_; }

private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  std::atomic<int> probes_{0};
};

}  // namespace test_support
