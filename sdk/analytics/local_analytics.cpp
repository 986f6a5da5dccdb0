/*
 * Appends each event as a line to a local file and serves remote config values from another local
 * file. initialize() fixes both paths and posts the first config read; from then on tick() watches
 * the file's modification time and reads it again after a change. Events sent before initialize()
 * are dropped, and config lookups return the caller's default until one read has succeeded.
 */
#include "sdk/analytics/local_analytics.hpp"

#include <fstream>

#include "engine/assets.hpp"
#include "engine/config.hpp"
#include "engine/json_load.hpp"
#include "engine/platform.hpp"
#include "sdk/analytics/event_record.hpp"

namespace sdk::analytics {

namespace fs = std::filesystem;

LocalAnalytics::LocalAnalytics(eng::Engine& engine) : engine_(engine), deliveries_(engine) {}

void LocalAnalytics::initialize() {
  if (initialized_) {
    eng::log().warning("Analytics: initialize called again; ignored");
    return;
  }
  initialized_ = true;
  auto& config = engine_.subsystem<eng::Config>();
  fs::path data = engine_.subsystem<eng::Application>().persistentDataPath();
  fs::path events = config.getString("analytics.eventsFile", "");
  // The log name is chosen before the default is filled in, while it is still known whether the
  // path came from settings.
  eventsName_ = events.empty() ? "" : "(analytics.eventsFile)";
  if (events.empty()) events = kDefaultEventsFile;
  // A relative path needs the data folder; without one the path becomes empty, which record()
  // takes as "do not write". An absolute path from settings works either way.
  if (events.is_relative()) events = data.empty() ? fs::path() : data / events;
  eventsFile_ = events;
  if (eventsName_.empty()) eventsName_ = eventsFile_.string();
  if (eventsFile_.empty()) eng::log().warning("Analytics: no data folder; events are not written to a file");

  fs::path remote = config.getString("analytics.remoteConfigFile", "");
  remoteName_ = remote.empty() ? "" : "(analytics.remoteConfigFile)";
  if (remote.empty()) remote = kDefaultRemoteConfigFile;
  if (remote.is_relative()) remote = engine_.subsystem<eng::Assets>().root() / remote;
  remoteConfigFile_ = remote;
  if (remoteName_.empty()) remoteName_ = remoteConfigFile_.string();

  deliveries_.post("analytics remote config", [this] {
    lastCheckUs_ = engine_.time().realNowUs();
    // Set inside the delivery so that tick() cannot read the file ahead of this first read.
    watching_ = true;
    if (readRemoteConfig()) raise("analytics remoteConfigUpdated", remoteConfigUpdated);
  });
}

std::string LocalAnalytics::remoteConfigValue(std::string_view key, std::string_view def) const {
  if (!ready_) return std::string(def);
  // The map's transparent comparison lets a string_view be looked up without building a string.
  auto it = values_.find(key);
  return it == values_.end() ? std::string(def) : it->second;
}

// Empty when the time cannot be read, for example because the file is missing. That compares equal
// to another empty result, so a file that stays missing is not tried again, and one that appears
// counts as changed.
std::optional<fs::file_time_type> LocalAnalytics::modifiedTime() const {
  std::error_code ec;
  auto t = fs::last_write_time(remoteConfigFile_, ec);
  if (ec) return std::nullopt;
  return t;
}

bool LocalAnalytics::readRemoteConfig() {
  // Noted before reading and kept even if the read fails. A broken file is then reported once per
  // change, not once a second, and a write that alters the time during the read is picked up by
  // the next check.
  seenTime_ = modifiedTime();
  std::error_code ec;
  if (!fs::exists(remoteConfigFile_, ec)) {
    if (!warnedMissing_) eng::log().warning("Analytics: remote config " + remoteName_ + " was not found; using defaults");
    warnedMissing_ = true;
    return false;
  }
  eng::LoadReport report;
  std::ifstream in(remoteConfigFile_, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto parsed = eng::JsonIn::parseText(text, remoteName_, report);
  if (parsed && !parsed->is_object()) report.add({remoteName_, "", parsed->dump(), "must hold a JSON object"});
  if (!report.ok()) {
    eng::log().error("Analytics: remote config not read: " + report.line());
    return false;
  }
  // Built aside and moved in at the end, so a failed read leaves the previous values in use and a
  // good one drops keys no longer in the file. A non-string value costs only its own key:
  // {"a":"1","b":2} yields just a.
  std::map<std::string, std::string, std::less<>> values;
  for (auto& [key, value] : parsed->items()) {
    if (!value.is_string()) {
      eng::log().error(eng::LoadIssue{remoteName_, key, value.dump(), "must be a string; ignored"}.text());
      continue;
    }
    values[key] = value.get<std::string>();
  }
  values_ = std::move(values);
  ready_ = true;
  // Lets the warning appear again if the file later disappears.
  warnedMissing_ = false;
  ++reads_;
  return true;
}

void LocalAnalytics::tick() {
  if (!watching_) return;
  std::int64_t now = engine_.time().realNowUs();
  // Times are in microseconds: 400'000 since the last check returns here, 1'000'000 goes on.
  if (now - lastCheckUs_ < 1'000'000) return;
  lastCheckUs_ = now;
  auto t = modifiedTime();
  if (t == seenTime_) return;
  if (readRemoteConfig()) raise("analytics remoteConfigUpdated", remoteConfigUpdated);
}

// Taken by value because the time is added to it. The file is opened and closed for each event, so
// nothing stays buffered between calls.
void LocalAnalytics::record(nlohmann::json event) {
  if (!initialized_) {
    if (!warnedEarly_) eng::log().warning("Analytics: events sent before initialize are dropped");
    warnedEarly_ = true;
    return;
  }
  if (eventsFile_.empty()) return;
  event["time"] = timestampText(engine_.time().localNow());
  std::error_code ec;
  // The error code is not examined: if the folder cannot be made, the open below fails and the
  // stream test reports it, once.
  fs::create_directories(eventsFile_.parent_path(), ec);
  std::ofstream out(eventsFile_, std::ios::app);
  // dump() without an indent escapes line breaks inside strings, which keeps each event on one
  // line.
  out << event.dump() << '\n';
  out.flush();
  if (!out && !warnedWrite_) {
    eng::log().error("Analytics: " + eventsName_ + ": cannot be written");
    warnedWrite_ = true;
  }
}

void LocalAnalytics::sendAdEvent(AdAction action, AdType type, std::string_view sdkName, std::string_view placement) {
  record(adEventRecord(action, type, sdkName, placement));
}

void LocalAnalytics::sendProgressionEvent(ProgressionStatus status, std::string_view name1, std::string_view name2) {
  record(progressionRecord(status, name1, name2));
}

void LocalAnalytics::sendBusinessEvent(std::string_view currency, int amount, std::string_view itemType,
                                       std::string_view itemId, std::string_view cartType) {
  record(businessRecord(currency, amount, itemType, itemId, cartType));
}

void LocalAnalytics::sendDesignEvent(std::string_view name) { record(designRecord(name)); }

}  // namespace sdk::analytics
