// The backend client: the three requests leave at creation without waiting for one another, a
// parsed record starts the ad stack once, a failed fetch is tried again every 3 s of game time, the
// IP replies are cut as designed, addresses come from settings and the advertising id stays out
// of the log.
#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/web_client.hpp"
#include "engine/assets.hpp"
#include "engine/config.hpp"
#include "engine/testing/test_engine.hpp"
#include "engine/testing/test_support.hpp"
#include "sdk/testing/fakes.hpp"
#include "services/ads/ad_switches.hpp"
#include "services/ads/tev_ad_play.hpp"
#include "services/backend/api_manager.hpp"
#include "services/backend/global_game_data.hpp"

namespace {

namespace fs = std::filesystem;
using corvane::tev::API_Manager;
using corvane::tev::GlobalGameData;
using corvane::tev::Tev_AdPlay;
using corvane::tev::TevAdmobManager;
using eng::LogLevel;
using eng::testing::TestEngine;

constexpr const char* kRecord =
    R"({"game":[{"id":69,"name":"Catwalk","flag_admob":1,"ad_timer":45}],"score":[{"player":"Ann","score":7}],)"
    R"("tags_regular":[{"tag":"a"}],"tags_reward":[]})";
constexpr const char* kAdvertisingId = "3f0c9a2e-5d41-4b7a-9e11-c0ffee000042";

// The ad managers the facade has made (it makes one at most).
int managersIn(eng::Engine& engine) { return int(engine.findObjectsOfType<TevAdmobManager>(true).size()); }

// Frames that hold game time still while the web client's worker and the loopback server answer.
constexpr eng::testing::WaitOptions kAnswered{.dt = 0, .worker = true};

// cpp-httplib's listen runs on its own thread; requests are accepted once it is running.
void waitUntilRunning(httplib::Server& server) {
  eng::testing::waitFor([&] { return server.is_running(); });
}

// The two backends on one loopback server. Handlers run on the server's threads.
class Backend {
public:
  Backend() {
    server_.Get("/video_games/production/69", [this](const httplib::Request&, httplib::Response& res) {
      std::lock_guard lock(mutex_);
      ++gameDataRequests_;
      int status = statuses_.empty() ? 200 : statuses_.front();
      if (!statuses_.empty()) statuses_.erase(statuses_.begin());
      res.status = status;
      res.set_content(status == 200 ? record_ : "busy", "application/json");
    });
    server_.Get("/ipAddress", [this](const httplib::Request&, httplib::Response& res) {
      std::unique_lock lock(mutex_);
      ++ipRequests_;
      released_.wait(lock, [this] { return !holdIp_; });
      res.set_content(ipReply_, "application/json");
    });
    server_.Post("/store-device-id", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex_);
      ++uploads_;
      contentType_ = req.get_header_value("Content-Type");
      radioId_ = req.get_param_value("radio_id");
      deviceId_ = req.get_param_value("device_id");
      res.set_content(uploadReply_.empty() ? "{\"stored\":\"" + deviceId_ + "\"}" : uploadReply_, "application/json");
    });
    // One request per connection, so stopping never waits for an idle keep-alive.
    server_.set_keep_alive_max_count(1);
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    waitUntilRunning(server_);
  }
  ~Backend() {
    release();
    server_.stop();
    thread_.join();
  }
  std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }

  void setRecord(std::string r) {
    std::lock_guard lock(mutex_);
    record_ = std::move(r);
  }
  void failNext(std::vector<int> statuses) {
    std::lock_guard lock(mutex_);
    statuses_ = std::move(statuses);
  }
  void setIpReply(std::string r) {
    std::lock_guard lock(mutex_);
    ipReply_ = std::move(r);
  }
  void setUploadReply(std::string r) {
    std::lock_guard lock(mutex_);
    uploadReply_ = std::move(r);
  }
  void holdIp() {
    std::lock_guard lock(mutex_);
    holdIp_ = true;
  }
  void release() {
    {
      std::lock_guard lock(mutex_);
      holdIp_ = false;
    }
    released_.notify_all();
  }
  int gameDataRequests() { return read(gameDataRequests_); }
  int ipRequests() { return read(ipRequests_); }
  int uploads() { return read(uploads_); }
  std::string radioId() { return read(radioId_); }
  std::string deviceId() { return read(deviceId_); }
  std::string contentType() { return read(contentType_); }

private:
  template <class T>
  T read(const T& v) {
    std::lock_guard lock(mutex_);
    return v;
  }
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  std::mutex mutex_;
  std::condition_variable released_;
  bool holdIp_ = false;
  std::string record_ = kRecord, ipReply_ = R"({"ip":"203.0.113.7"})", uploadReply_;
  std::vector<int> statuses_;
  int gameDataRequests_ = 0, ipRequests_ = 0, uploads_ = 0;
  std::string radioId_, deviceId_, contentType_;
};

class BackendTest : public ::testing::Test {
protected:
  TestEngine engine;
  sdk::testing::Fakes fakes = sdk::testing::installFakes(engine);
  eng::testing::TempDir tmp{"catwalk-backend"};
  const fs::path folder = tmp.path();

  BackendTest() {
    webClient().setPolicy({true, {folder}});
    fakes.os.setAdvertisingId(kAdvertisingId);
  }

  void useBackend(const Backend& backend) {
    eng::config().set(corvane::tev::kGameDataBaseUrlSetting, backend.base());
    eng::config().set(corvane::tev::kDeviceIdBaseUrlSetting, backend.base() + "/");
  }
  std::string fileUrl(const std::string& name) { return "file://" + (folder / name).string(); }

  // The boot scene's persistent services: the ad facade and the backend client.
  void start() {
    engine.scenes().registerScene(0, "Boot", [](eng::SceneBuilder& b) {
      b.create("AdStack").addComponent<Tev_AdPlay>();
      b.create("API").addComponent<API_Manager>();
    });
    engine.scenes().load(0);
    engine.frames(1);
  }

  int lines(std::string_view prefix) {
    int n = 0;
    for (const auto& line : engine.logs().lines()) n += line.text.rfind(prefix, 0) == 0;
    return n;
  }
  int fetchErrors() { return lines("sj: normal ad error on request: "); }
  std::size_t retriesPending() {
    auto* client = engine.findObjectOfType<API_Manager>(true);
    return client ? engine.scheduledCount(*client) : 0;
  }
  // Verbose request lines are written when a request is made, so they count attempts at once.
  int fetchesSent() {
    const std::string sent = "HTTP GET " + fileUrl("record.json");
    int n = 0;
    for (const auto& line : engine.logs().lines()) n += line.text == sent;
    return n;
  }
};

TEST_F(BackendTest, TheThreeRequestsLeaveAtCreationWithoutWaitingForOneAnother) {
  Backend backend;
  useBackend(backend);
  backend.holdIp();  // the IP lookup hangs: the others still go through
  start();
  // The upload's answer is parsed into USER_IP too; it must be in before the IP reply is let go,
  // or it could land last and overwrite the address.
  ASSERT_TRUE(engine.runUntil([&] {
    return managersIn(engine) == 1 && API_Manager::USER_IP.has_value() && backend.ipRequests() == 1;
  }, 10, kAnswered));
  EXPECT_EQ(backend.ipRequests(), 1);
  EXPECT_EQ(backend.gameDataRequests(), 1);
  EXPECT_EQ(backend.radioId(), "9999");
  EXPECT_EQ(backend.deviceId(), kAdvertisingId);
  EXPECT_EQ(backend.contentType(), "application/x-www-form-urlencoded");
  ASSERT_TRUE(API_Manager::GameData);
  EXPECT_EQ(API_Manager::GameData->game.at(0).ad_timer, 45);
  EXPECT_TRUE(engine.logs().contains(std::string("ggd: ") + kRecord));
  EXPECT_TRUE(engine.logs().containsPart("ggd parsed: Game: id: 69, name: Catwalk, flag_advolume: 0, flag_admob: 1"));
  EXPECT_TRUE(engine.logs().containsPart(" || Score:  | player: Ann, score: 7 |  || TagsRegular:  | tag: a |  || "
                                         "TagsReward:  | "));
  EXPECT_TRUE(engine.logs().containsPart("USER_AGENT: Velmora%2F1.0.0%20%28Linux%3B%20Android%2014%29"));

  backend.release();
  ASSERT_TRUE(engine.runUntil([&] { return API_Manager::USER_IP == std::string("203.0.113.7"); }, 10, kAnswered));
  // No retry after a good record, and the ad manager is made once.
  engine.advance(10);
  EXPECT_EQ(backend.gameDataRequests(), 1);
  EXPECT_EQ(managersIn(engine), 1);
}

TEST_F(BackendTest, AFailedFetchIsTriedAgainEveryThreeSecondsOfGameTime) {
  eng::config().set(corvane::tev::kGameDataBaseUrlSetting, fileUrl("record.json"));
  eng::config().set(corvane::tev::kHttpVerboseSetting, true);
  start();  // the record file does not exist yet
  ASSERT_TRUE(engine.runUntil([&] { return fetchErrors() == 1; }, 10, kAnswered));
  EXPECT_EQ(fetchesSent(), 1);
  EXPECT_EQ(retriesPending(), 1u);

  engine.advance(2.9);
  EXPECT_EQ(fetchesSent(), 1);
  engine.advance(0.2);
  EXPECT_EQ(fetchesSent(), 2);
  ASSERT_TRUE(engine.runUntil([&] { return fetchErrors() == 2; }, 10, kAnswered));

  // A held time scale holds the retry.
  engine.time().setScale(0);
  engine.advance(10);
  EXPECT_EQ(fetchesSent(), 2);
  engine.time().setScale(1);
  std::ofstream(folder / "record.json") << kRecord;
  engine.advance(3.1);
  EXPECT_EQ(fetchesSent(), 3);
  ASSERT_TRUE(engine.runUntil([&] { return managersIn(engine) == 1; }, 10, kAnswered));
  // Only the client's own calls: the started ad manager schedules its banner refresh too.
  EXPECT_EQ(retriesPending(), 0u);
  engine.advance(10);
  EXPECT_EQ(fetchesSent(), 3);
  EXPECT_EQ(managersIn(engine), 1);
  EXPECT_EQ(engine.logs().count(LogLevel::Exception), 0);
}

TEST_F(BackendTest, ServerErrorsAreRetriedUntilARecordArrives) {
  Backend backend;
  useBackend(backend);
  backend.failNext({503, 500});
  start();
  ASSERT_TRUE(engine.runUntil([&] { return fetchErrors() == 1; }, 10, kAnswered));
  // The retry is scheduled when the error arrives, so each step waits for the answer itself
  // before moving game time on.
  engine.advance(3.05);
  ASSERT_TRUE(engine.runUntil([&] { return fetchErrors() == 2; }, 10, kAnswered));
  EXPECT_EQ(backend.gameDataRequests(), 2);
  engine.advance(3.05);
  ASSERT_TRUE(engine.runUntil([&] { return managersIn(engine) == 1; }, 10, kAnswered));
  EXPECT_EQ(backend.gameDataRequests(), 3);
  EXPECT_EQ(fetchErrors(), 2);
}

TEST_F(BackendTest, RecordsThatCannotStartTheAdsAreLoggedAndNotRetried) {
  struct Case {
    const char* name;
    const char* reply;
    bool stored;
    int managers;
    const char* error = "";  // part of the error line
  };
  const Case cases[] = {
      // A record without games still starts the ads.
      {"empty game list", R"({"game":[],"score":[],"tags_regular":[],"tags_reward":[]})", true, 1},
      {"no arrays", "{}", true, 1},
      {"not JSON", "<html>busy</html>", false, 0, "game data: is not valid JSON at byte 1"},
      {"wrong kind", R"({"game":[{"id":"sixty-nine"}]})", false, 0},
      {"number past a double", R"({"game":[{"id":1,"ad_timer":1e309}]})", false, 0,
       "game data: game[0].ad_timer = 1e309: does not fit in a double"},
      {"number past 32 bits", R"({"game":[{"id":1,"ad_timer":1e30}]})", false, 0, ".ad_timer = 1e+30: must be"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestEngine fresh;
    sdk::testing::installFakes(fresh);
    webClient().setPolicy({false, {folder}});
    std::ofstream(folder / "record.json", std::ios::trunc) << c.reply;
    eng::config().set(corvane::tev::kGameDataBaseUrlSetting, fileUrl("record.json"));
    fresh.createObject("AdStack").addComponent<Tev_AdPlay>();
    fresh.createObject("API").addComponent<API_Manager>();
    fresh.runUntil([&] {
      return managersIn(fresh) > 0 || fresh.logs().containsPart("error while fetching global game data: ");
    }, 10, kAnswered);
    EXPECT_EQ(managersIn(fresh), c.managers);
    EXPECT_EQ(bool(API_Manager::GameData), c.stored);
    EXPECT_TRUE(fresh.logs().contains(std::string("ggd: ") + c.reply));
    EXPECT_EQ(fresh.scheduledCount(), 0u);
    if (c.managers == 0) {
      const auto errors = fresh.logs().texts(LogLevel::Error);
      ASSERT_EQ(errors.size(), 1u);
      EXPECT_EQ(errors[0].rfind("error while fetching global game data: ", 0), 0u);
      EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
    } else {
      EXPECT_TRUE(fresh.logs().contains("ggd parsed: Game:  || Score:  |  || TagsRegular:  |  || TagsReward:  | "));
    }
  }
}

TEST_F(BackendTest, TimeOutsPastADayAreRefusedWithOneLineAndTheDefaultsServe) {
  Backend backend;
  useBackend(backend);
  // 1e300 s in milliseconds would not fit the count the client takes.
  eng::config().set(corvane::tev::kConnectTimeoutSetting, 1e300);
  eng::config().set(corvane::tev::kTotalTimeoutSetting, 1e30);
  start();
  ASSERT_TRUE(engine.runUntil([&] { return managersIn(engine) == 1 && API_Manager::USER_IP.has_value(); }, 10, kAnswered));
  EXPECT_TRUE(engine.logs().containsPart("settings.json: backend.connectTimeoutSeconds = 1e+300 must be from 0 to 86400 seconds; using 10"));
  EXPECT_TRUE(engine.logs().containsPart("settings.json: backend.totalTimeoutSeconds = 1e+30 must be from 0 to 86400 seconds; using 30"));
}

TEST_F(BackendTest, TheBundledRecordServesTheGameOffline) {
  eng::LoadReport report;
  ASSERT_TRUE(eng::config().loadFile(eng::assets().root() / "settings.json", report)) << report.text();
  webClient().setPolicy({});  // the game's own policy: https only
  start();
  ASSERT_TRUE(engine.runUntil([&] { return managersIn(engine) == 1; }, 10, kAnswered));
  ASSERT_TRUE(API_Manager::GameData);
  EXPECT_EQ(API_Manager::GameData->game.size(), 1u);
  EXPECT_EQ(API_Manager::GAME_ID, "69");
  // No device-id backend is set: nothing leaves the machine.
  EXPECT_TRUE(engine.logs().contains("IP lookup skipped: backend.deviceIdBaseUrl is not set"));
  EXPECT_TRUE(engine.logs().contains("device-id upload skipped: backend.deviceIdBaseUrl is not set"));
  EXPECT_EQ(engine.logs().texts(LogLevel::Error).size(), 0u);
}

TEST_F(BackendTest, AddressesThePolicyRefusesAreNeverRequested) {
  struct Case {
    const char* name;
    std::string url;
    eng::HttpPolicy policy;
  };
  Backend backend;
  const Case cases[] = {
      {"plain http", "http://backend.example.com/api", {true, {folder}}},
      {"loopback http outside tests", backend.base(), {false, {folder}}},
      {"ftp", "ftp://backend.example.com", {true, {folder}}},
      {"file outside the allowed folders", "file:///etc/hostname", {true, {folder}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestEngine fresh;
    sdk::testing::installFakes(fresh);
    webClient().setPolicy(c.policy);
    eng::config().set(corvane::tev::kGameDataBaseUrlSetting, c.url);
    eng::config().set(corvane::tev::kDeviceIdBaseUrlSetting, c.url);
    fresh.createObject("API").addComponent<API_Manager>();
    fresh.frames(3);
    const auto errors = fresh.logs().texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 3u);
    for (const auto& e : errors) {
      EXPECT_NE(e.find("backend."), std::string::npos) << e;
      EXPECT_NE(e.find("refused URL"), std::string::npos) << e;
    }
    EXPECT_NE(errors[1].find("game-data fetch is not sent"), std::string::npos);
    EXPECT_EQ(fresh.scheduledCount(), 0u);
  }
  EXPECT_EQ(backend.gameDataRequests() + backend.ipRequests() + backend.uploads(), 0);
}

TEST_F(BackendTest, TheAdvertisingIdIsUploadedButNeverLogged) {
  Backend backend;
  useBackend(backend);
  eng::config().set(corvane::tev::kHttpVerboseSetting, true);
  // Both replies echo the id.
  backend.setIpReply(std::string(R"({"ip":"203.0.113.7","id":")") + kAdvertisingId + "\"}");
  start();
  ASSERT_TRUE(engine.runUntil([&] { return backend.uploads() == 1 && managersIn(engine) == 1 && lines("ip: ") == 2; }, 10, kAnswered));
  EXPECT_EQ(backend.deviceId(), kAdvertisingId);
  EXPECT_FALSE(engine.logs().containsPart(kAdvertisingId));
  EXPECT_TRUE(engine.logs().containsPart("<advertising id>"));
}

TEST_F(BackendTest, AnUnreadableAdvertisingIdUploadsAnEmptyOne) {
  Backend backend;
  useBackend(backend);
  fakes.os.setAdvertisingIdThrows(true);
  start();
  ASSERT_TRUE(engine.runUntil([&] { return backend.uploads() == 1; }, 10, kAnswered));
  EXPECT_EQ(backend.deviceId(), "");
  EXPECT_EQ(API_Manager::ADVERTISING_ID, std::string());
  EXPECT_TRUE(engine.logs().contains("error fetching adv id: advertising id is not available (fake)"));
}

TEST_F(BackendTest, IpRepliesThatDoNotFitLeaveTheAddressAsItWas) {
  Backend backend;
  useBackend(backend);
  backend.setIpReply("offline");
  backend.setUploadReply("{\"ok\":1}");  // "1}" less its first and last characters
  start();
  ASSERT_TRUE(engine.runUntil([&] { return lines("ip: ") == 2; }, 10, kAnswered));
  engine.frames(2, 0.0);
  EXPECT_EQ(API_Manager::USER_IP, std::string());
  EXPECT_EQ(engine.logs().count(LogLevel::Exception), 0);
  EXPECT_EQ(engine.logs().texts(LogLevel::Error).size(), 0u);
}

TEST_F(BackendTest, RequestsGiveUpAtTheirTimeOut) {
  // A loopback server that accepts and never answers.
  httplib::Server silent;
  std::atomic<bool> stop{false};
  silent.Get("/video_games/production/69", [&](const httplib::Request&, httplib::Response& res) {
    while (!stop) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    res.set_content("{}", "application/json");
  });
  int port = silent.bind_to_any_port("127.0.0.1");
  std::thread thread([&] { silent.listen_after_bind(); });
  waitUntilRunning(silent);
  eng::config().set(corvane::tev::kGameDataBaseUrlSetting, "http://127.0.0.1:" + std::to_string(port));
  eng::config().set(corvane::tev::kTotalTimeoutSetting, 0.3);
  start();
  EXPECT_TRUE(engine.runUntil([&] { return fetchErrors() == 1; }, 10, kAnswered));
  EXPECT_EQ(managersIn(engine), 0);
  stop = true;
  silent.stop();
  thread.join();
}

TEST_F(BackendTest, ASecondClientDestroysItselfWithoutSendingAnything) {
  eng::config().set(corvane::tev::kGameDataBaseUrlSetting, fileUrl("record.json"));
  eng::config().set(corvane::tev::kHttpVerboseSetting, true);
  std::ofstream(folder / "record.json") << kRecord;
  start();
  auto& copy = engine.createObject("API copy").addComponent<API_Manager>();
  EXPECT_NE(API_Manager::instance.get(), &copy);
  ASSERT_TRUE(engine.runUntil([&] { return managersIn(engine) == 1; }, 10, kAnswered));
  engine.frames(1, 0.0);
  EXPECT_EQ(engine.findObjectsOfType<API_Manager>().size(), 1u);
  EXPECT_EQ(fetchesSent(), 1);
}

TEST(IpReplyTest, TheSecondPieceLessItsEnds) {
  struct Case {
    const char* reply;
    std::size_t drop;
    const char* ip;  // null: the reply does not fit
  };
  const Case cases[] = {
      {R"({"ip":"203.0.113.7"})", 2, "203.0.113.7"},
      {R"({"ip":"198.51.100.2"})", 1, "198.51.100.2\""},
      {R"({"ip":"a","x":"b"})", 2, "a\",\""},
      {"a:bc", 1, ""},
      {"a:b", 1, nullptr},
      {"no colon", 2, nullptr},
      {"x:", 2, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    if (c.ip) {
      EXPECT_EQ(API_Manager::ParseIpReply(c.reply, c.drop), c.ip);
    } else {
      EXPECT_THROW(API_Manager::ParseIpReply(c.reply, c.drop), std::out_of_range);
    }
  }
}

TEST(GameDataTest, MissingMembersTakeTheirDefaults) {
  const GlobalGameData data(nlohmann::json::parse(
      R"({"game":[{"id":3,"flag_ad_volume":"2","tac_link":"https://x.example/tac"}],"score":[{"player":"Bo"}],)"
      R"("tags_reward":[{"tag":"gold"}]})"));
  ASSERT_EQ(data.game.size(), 1u);
  const auto& g = data.game[0];
  EXPECT_EQ(g.id, 3);
  EXPECT_EQ(g.ad_timer, 30);
  EXPECT_EQ(g.flag_admob, 0);
  EXPECT_EQ(g.flag_ad_volume, 2);
  EXPECT_FALSE(g.name);
  EXPECT_EQ(g.tac_link, std::string("https://x.example/tac"));
  EXPECT_EQ(data.score.at(0).score, 0);
  EXPECT_TRUE(data.tags_regular.empty());
  EXPECT_EQ(g.ToString(),
            "id: 3, name: , flag_advolume: 2, flag_admob: 0, flag_loyalty_android: 0, flag_loyalty_ios: 0, "
            "ad_timer: 30, androidlink: , ioslink: , androidtext: , iostext: , socialmediaimage: , "
            "socialmediatext: , twitterpoints: 0, fbpoints: 0, sharepoints: 0, tnclink: https://x.example/tac, "
            "google_play_link: , app_store_link: , device: ");
  EXPECT_EQ(data.TagsRewardList(), " | tag: gold | ");
}

TEST(GameDataTest, WrongKindsAreNamedWithTheirValue) {
  struct Case {
    const char* json;
    const char* named;
  };
  const Case cases[] = {
      {R"([])", "root = []"},
      {R"({"game":{}})", "root.game = {}"},
      {R"({"game":[{"ad_timer":1.5}]})", "\"game\"[0].ad_timer = 1.5"},
      {R"({"score":[{"player":"a"},7]})", "\"score\"[1] = 7"},
      {R"({"tags_regular":[{"tag":["x"]}]})", "\"tags_regular\"[0].tag = [\"x\"]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    try {
      GlobalGameData data(nlohmann::json::parse(c.json));
      ADD_FAILURE() << "no error";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
    }
  }
}

TEST(UserAgentTest, BuiltOnceEscapedAndCached) {
  TestEngine engine;
  auto fakes = sdk::testing::installFakes(engine);
  EXPECT_THROW(API_Manager::RELEASE(), std::logic_error);
  fakes.os.setVersionName("1.2");
  sdk::os::BuildVersion build;
  build.release = "11";
  API_Manager::buildVersionClass = build;
  const std::string expected = "Velmora%2F1.2%20%28Linux%3B%20Android%2011%29%20ExoPlayerLib%2FF2.11";
  EXPECT_EQ(API_Manager::USER_AGENT(), expected);
  EXPECT_TRUE(engine.logs().contains("user agent: " + expected));
  const std::size_t logged = engine.logs().lines().size();
  EXPECT_EQ(API_Manager::USER_AGENT(), expected);
  EXPECT_EQ(engine.logs().lines().size(), logged);
}

}  // namespace
