#pragma once
// Desktop stand-in. Events are appended as JSON lines to a file in the data folder
// ("analytics.eventsFile" overrides it). Remote config is read from a local JSON object of string
// values ("analytics.remoteConfigFile", default remote_config.json in the asset root) a frame after
// initialize, and read again whenever the file's modification time changes (looked at no more than
// once a second of real time); every successful read raises remoteConfigUpdated.
#include <filesystem>
#include <map>
#include <optional>

#include <nlohmann/json.hpp>

#include "sdk/analytics/analytics.hpp"
#include "sdk/delivery.hpp"
#include "sdk/services.hpp"

namespace sdk::analytics {

class LocalAnalytics final : public Analytics, public FrameTicked {
public:
  static constexpr const char* kDefaultEventsFile = "analytics_events.jsonl";
  static constexpr const char* kDefaultRemoteConfigFile = "remote_config.json";

  explicit LocalAnalytics(eng::Engine& engine);
  void initialize() override;
  bool remoteConfigReady() const override { return ready_; }
  std::string remoteConfigValue(std::string_view key, std::string_view def) const override;
  void sendAdEvent(AdAction action, AdType type, std::string_view sdkName, std::string_view placement) override;
  void sendProgressionEvent(ProgressionStatus status, std::string_view name1, std::string_view name2 = {}) override;
  void sendBusinessEvent(std::string_view currency, int amount, std::string_view itemType, std::string_view itemId,
                         std::string_view cartType) override;
  void sendDesignEvent(std::string_view name) override;
  void tick() override;

  // Resolved at initialize; empty before it (or when there is nowhere to write).
  const std::filesystem::path& eventsFile() const { return eventsFile_; }
  const std::filesystem::path& remoteConfigFile() const { return remoteConfigFile_; }
  int remoteConfigReads() const { return reads_; }

private:
  void record(nlohmann::json event);
  bool readRemoteConfig();
  std::optional<std::filesystem::file_time_type> modifiedTime() const;

  eng::Engine& engine_;
  Deliveries deliveries_;
  bool initialized_ = false;
  bool ready_ = false;
  bool watching_ = false;
  bool warnedEarly_ = false, warnedWrite_ = false, warnedMissing_ = false;
  std::filesystem::path eventsFile_, remoteConfigFile_;
  // How the files are named in the log: paths taken from settings.json are not written out.
  std::string eventsName_, remoteName_;
  std::map<std::string, std::string, std::less<>> values_;
  std::optional<std::filesystem::file_time_type> seenTime_;  // of the last read attempt
  std::int64_t lastCheckUs_ = 0;
  int reads_ = 0;
};

}  // namespace sdk::analytics
