#include "services/backend/api_manager.hpp"

#include <filesystem>
#include <stdexcept>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/web_client.hpp"
#include "engine/assets.hpp"
#include "engine/config.hpp"
#include "engine/log.hpp"
#include "sdk/services.hpp"
#include "services/ads/ad_switches.hpp"
#include "services/caught_error.hpp"

namespace corvane::tev {

namespace fs = std::filesystem;

namespace {

std::optional<std::string> g_userAgent;

[[maybe_unused]] const bool kResetRegistered = (eng::registerStaticReset([] {
                                                  API_Manager::instance = nullptr;
                                                  API_Manager::GAME_ID = "69";
                                                  API_Manager::USER_IP.reset();
                                                  API_Manager::ADVERTISING_ID.reset();
                                                  API_Manager::GameData.reset();
                                                  API_Manager::buildVersionClass.reset();
                                                  g_userAgent.reset();
                                                }),
                                                true);

constexpr double kRetrySeconds = 3.0;
constexpr std::string_view kAssetsPlaceholder = "{assets}";
constexpr std::string_view kGameDataPath = "/video_games/production/";

std::string settingsFileName() {
  const fs::path& source = eng::config().source();
  return source.empty() ? std::string("settings.json") : source.string();
}

bool isFileAddress(std::string_view url) { return url.size() >= 5 && url.substr(0, 5) == "file:"; }

void replaceAll(std::string& text, std::string_view what, std::string_view with) {
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
    text.replace(at, what.size(), with);
  }
}

fs::path dataFolder() { return fs::absolute(eng::assets().root()) / "data"; }

// The asset root as a URL path: every segment percent-encoded, so spaces and the like survive.
std::string assetRootUrlPath() {
  std::string out;
  for (const fs::path& part : dataFolder().parent_path().relative_path()) {
    out += '/';
    out += eng::Http::escapeUrl(part.string());
  }
  return out.empty() ? "/" : out;
}

// The bundled record is a file of the game's own data; the shared client reads files only in the
// folders its policy names. Done before any request, since a new policy drops pending ones.
void allowBundledRecord() {
  if (eng::assets().root().empty()) return;
  std::error_code ec;
  const fs::path data = fs::weakly_canonical(dataFolder(), ec);
  if (ec) return;
  WebClient& client = webClient();
  eng::HttpPolicy policy = client.policy();
  for (const fs::path& folder : policy.fileFolders) {
    if (fs::weakly_canonical(folder, ec) == data && !ec) return;
  }
  policy.fileFolders.push_back(data);
  client.setPolicy(std::move(policy));
}

// The full address of a request, or nothing (after a log line) when that backend is off or its
// address is refused.
std::optional<std::string> requestUrl(std::string_view setting, std::string_view path, bool fileIsRecord,
                                      std::string_view what) {
  std::string base = eng::config().getString(setting);
  if (base.empty()) {
    eng::log().info(std::string(what) + " skipped: " + std::string(setting) + " is not set");
    return std::nullopt;
  }
  replaceAll(base, kAssetsPlaceholder, assetRootUrlPath());
  std::string url;
  if (fileIsRecord && isFileAddress(base)) {
    url = base;
  } else {
    while (!base.empty() && base.back() == '/') base.pop_back();
    url = base + std::string(path);
  }
  eng::UrlCheck check = eng::checkUrl(webClient().policy(), url);
  if (!check.accepted) {
    eng::log().error(settingsFileName() + ": " + std::string(setting) + ": " + check.reason + "; " +
                     std::string(what) + " is not sent");
    return std::nullopt;
  }
  return url;
}

// The device-id backend's requests are never verbose: its replies may echo the advertising id.
// A time-out setting in whole milliseconds; 0 leaves the client's own. A refused one serves the
// default, with one line naming the setting.
std::chrono::milliseconds timeoutSetting(std::string_view setting, double def) {
  std::string refused;
  double seconds = eng::config().getSeconds(setting, refused).value_or(def);
  if (!refused.empty()) eng::log().error(settingsFileName() + ": " + refused + "; using " + std::to_string(int(def)));
  return std::chrono::milliseconds(static_cast<long long>(seconds * 1000));
}

eng::HttpOptions requestOptions(bool mayBeVerbose) {
  eng::HttpOptions options;
  if (auto connect = timeoutSetting(kConnectTimeoutSetting, 10.0); connect.count() > 0) options.connectTimeout = connect;
  if (auto total = timeoutSetting(kTotalTimeoutSetting, 30.0); total.count() > 0) options.totalTimeout = total;
  options.verbose = mayBeVerbose && eng::config().getBool(kHttpVerboseSetting, false);
  return options;
}

// A reply that echoes the advertising id must not bring it into the log.
std::string withoutAdvertisingId(std::string text) {
  const std::string& id = API_Manager::ADVERTISING_ID ? *API_Manager::ADVERTISING_ID : std::string();
  if (!id.empty()) replaceAll(text, id, "<advertising id>");
  return text;
}

const sdk::os::BuildVersion& buildVersion() {
  if (!API_Manager::buildVersionClass) {
    throw std::logic_error("API_Manager: the build version is read before InitialLoad has stored it");
  }
  return *API_Manager::buildVersionClass;
}

}  // namespace

void API_Manager::awake() {
  if (instance) {
    eng::current().destroy(gameObject());
    return;
  }
  instance = this;
  eng::current().dontDestroyOnLoad(gameObject());
  InitialLoad();
}

void API_Manager::InitialLoad() {
  buildVersionClass = sdk::services().os().buildVersion();
  GAME_ID = eng::config().getString(kGameIdSetting, GAME_ID);
  if (eng::config().getString(kGameDataBaseUrlSetting).find(kAssetsPlaceholder) != std::string::npos) {
    allowBundledRecord();
  }
  LoadAndSaveIP();
  LoadGlobalGameData();
  LoadAndSaveAdvertisingID();
}

void API_Manager::LoadAPIData() {
  LoadAndSaveIP();
  LoadGlobalGameData();
}

void API_Manager::LoadAndSaveIP() {
  auto url = requestUrl(kDeviceIdBaseUrlSetting, "/ipAddress", false, "IP lookup");
  if (!url) return;
  webClient()
      .http()
      .get(std::move(*url), requestOptions(false))
      .then([](const eng::HttpResponse& r) { OnIpReply(r.body, 2); })
      .fail([](const eng::HttpError&) {});
}

void API_Manager::LoadGlobalGameData() {
  auto url = requestUrl(kGameDataBaseUrlSetting, std::string(kGameDataPath) + GAME_ID, true, "game-data fetch");
  if (!url) return;
  eng::Ref<API_Manager> self = this;
  webClient()
      .http()
      .get(std::move(*url), requestOptions(true))
      .then([](const eng::HttpResponse& r) { OnGameDataReply(r.body); })
      .fail([self](const eng::HttpError& error) {
        // Bound to the component: once it is gone nothing is tried again.
        if (API_Manager* live = self.get()) live->OnGameDataError(error);
      });
}

void API_Manager::LoadAndSaveAdvertisingID() {
  ADVERTISING_ID = AndroidAdvertiserId();
  UploadAdvID();
}

void API_Manager::UploadAdvID() {
  auto url = requestUrl(kDeviceIdBaseUrlSetting, "/store-device-id", false, "device-id upload");
  if (!url) return;
  std::vector<std::pair<std::string, std::string>> fields = {
      {"radio_id", eng::config().getString(kRadioIdSetting, "9999")},
      {"device_id", ADVERTISING_ID.value_or("")},
  };
  webClient()
      .http()
      .postForm(std::move(*url), std::move(fields), requestOptions(false))
      .then([](const eng::HttpResponse& r) { OnIpReply(r.body, 1); })
      .fail([](const eng::HttpError&) {});
}

std::string API_Manager::ParseIpReply(std::string_view reply, std::size_t dropAtEnd) {
  const std::size_t first = reply.find(':');
  if (first == std::string_view::npos) throw std::out_of_range("IP reply has no ':'");
  std::string_view piece = reply.substr(first + 1);
  piece = piece.substr(0, piece.find(':'));
  if (piece.size() < 1 + dropAtEnd) {
    throw std::out_of_range("IP reply piece of " + std::to_string(piece.size()) + " characters is too short");
  }
  return std::string(piece.substr(1, piece.size() - 1 - dropAtEnd));
}

void API_Manager::OnIpReply(const std::string& reply, std::size_t dropAtEnd) {
  eng::log().info("ip: " + withoutAdvertisingId(reply));
  USER_IP = ParseIpReply(reply, dropAtEnd);
}

void API_Manager::OnGameDataReply(const std::string& reply) {
  try {
    eng::log().info("ggd: " + reply);
    const nlohmann::json root = eng::parseJsonOrThrow(reply, "game data");
    GameData = std::make_shared<const GlobalGameData>(root);
    eng::log().info("ggd parsed: " + GameData->ToString());
    eng::log().info("USER_AGENT: " + USER_AGENT());
    AdSwitches::Init();
  } catch (...) {
    CaughtError caught = DescribeCaught(std::current_exception());
    eng::log().error("error while fetching global game data: " + caught.message + "; " + caught.stack);
  }
}

void API_Manager::OnGameDataError(const eng::HttpError& error) {
  eng::log().warning("sj: normal ad error on request: " + error.message + "\n, " + error.stack);
  invoke(kRetrySeconds, &API_Manager::LoadGlobalGameData);
}

const std::string& API_Manager::USER_AGENT() {
  if (g_userAgent) return *g_userAgent;
  std::string text = "Velmora/" + GetVersionName() + " (Linux; Android " + RELEASE() + ") ExoPlayerLib/F2.11";
  text = eng::Http::escapeUrl(text);
  eng::log().info("user agent: " + text);
  if (text.find('(') != std::string::npos) {
    eng::log().info("user agent: contains (");
    replaceAll(text, "(", "%28");
  }
  if (text.find(')') != std::string::npos) {
    eng::log().info("user agent: contains )");
    replaceAll(text, ")", "%29");
  }
  g_userAgent = std::move(text);
  return *g_userAgent;
}

std::string API_Manager::AndroidAdvertiserId() {
  try {
    return sdk::services().os().advertisingId();
  } catch (const std::exception& e) {
    eng::log().error(std::string("error fetching adv id: ") + e.what());
    return "";
  }
}

std::string API_Manager::GetVersionName() { return sdk::services().os().versionName(); }

std::string API_Manager::BASE_OS() { return buildVersion().baseOs; }
std::string API_Manager::CODENAME() { return buildVersion().codename; }
std::string API_Manager::RELEASE() { return buildVersion().release; }
std::string API_Manager::INCREMENTAL() { return buildVersion().incremental; }
std::string API_Manager::SECURITY_PATCH() { return buildVersion().securityPatch; }
std::string API_Manager::SDK() { return buildVersion().sdk; }
int API_Manager::PREVIEW_SDK_INT() { return buildVersion().previewSdkInt; }
int API_Manager::SDK_INT() { return buildVersion().sdkInt; }

}  // namespace corvane::tev
