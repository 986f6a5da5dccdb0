#pragma once
// The backend client: when created it sends the IP lookup, the game-data fetch and (after reading
// the advertising id) the device-id upload, without waiting for one another. A parsed game-data
// record starts the ad stack; a failed fetch is tried again every 3 s of game time.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/engine.hpp"
#include "engine/http.hpp"
#include "sdk/os/os_bridge.hpp"
#include "services/backend/global_game_data.hpp"

namespace corvane::tev {

// Settings (settings.json). A base address is https (plain http only to a loopback host where the
// web client's policy allows it, as in tests); "{assets}" stands for the game's data root. A
// file:// game-data address names the record file itself; an empty address turns that backend off.
inline constexpr std::string_view kGameDataBaseUrlSetting = "backend.gameDataBaseUrl";
inline constexpr std::string_view kDeviceIdBaseUrlSetting = "backend.deviceIdBaseUrl";
inline constexpr std::string_view kGameIdSetting = "backend.gameId";
inline constexpr std::string_view kRadioIdSetting = "backend.radioId";
inline constexpr std::string_view kConnectTimeoutSetting = "backend.connectTimeoutSeconds";
inline constexpr std::string_view kTotalTimeoutSetting = "backend.totalTimeoutSeconds";
// Verbose request logging (method, address, status, reply excerpt); off unless set.
inline constexpr std::string_view kHttpVerboseSetting = "debug.httpVerbose";

class API_Manager : public eng::Component {
public:
  static inline eng::Ref<API_Manager> instance;
  // From backend.gameId when the client starts.
  static inline std::string GAME_ID = "69";
  static inline std::optional<std::string> USER_IP;
  // "" when it could not be read. Uploaded, never logged.
  static inline std::optional<std::string> ADVERTISING_ID;
  static inline std::shared_ptr<const GlobalGameData> GameData;
  // Read once at start-up; the build version getters need it.
  static inline std::optional<sdk::os::BuildVersion> buildVersionClass;

  // Built on first use, logged then, and cached.
  static const std::string& USER_AGENT();

  void InitialLoad();
  void LoadAPIData();
  void LoadAndSaveIP();
  void LoadGlobalGameData();
  void LoadAndSaveAdvertisingID();
  void UploadAdvID();

  // "" (after an error line) when the OS cannot give it.
  static std::string AndroidAdvertiserId();
  static std::string GetVersionName();
  // Throw std::logic_error before InitialLoad has stored the build version.
  static std::string BASE_OS();
  static std::string CODENAME();
  static std::string RELEASE();
  static std::string INCREMENTAL();
  static std::string SECURITY_PATCH();
  static std::string SDK();
  static int PREVIEW_SDK_INT();
  static int SDK_INT();

  // The second ":"-separated piece of a reply, less its first character and `dropAtEnd` last
  // ones. Throws std::out_of_range when the reply has no such piece or it is too short.
  static std::string ParseIpReply(std::string_view reply, std::size_t dropAtEnd);

  void awake() override;

private:
  static void OnIpReply(const std::string& reply, std::size_t dropAtEnd);
  static void OnGameDataReply(const std::string& reply);
  void OnGameDataError(const eng::HttpError& error);
};

}  // namespace corvane::tev
