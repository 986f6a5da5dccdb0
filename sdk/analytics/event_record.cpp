/*
 * Turns analytics events into JSON objects and formats the time stamped on them. Each builder sets
 * a "category" that tells the four kinds of event apart, and the enum values are written as text
 * through the toString overloads. The functions keep no state, and the builders add no time
 * themselves; the sender does that.
 */
#include "sdk/analytics/event_record.hpp"

#include <cstdio>

namespace sdk::analytics {

// There is no default case, so compilers that check enum switches can point out a missing
// enumerator. The final return catches a value outside the enum. The other two overloads work the
// same way.
const char* toString(AdAction action) {
  switch (action) {
    case AdAction::Undefined: return "Undefined";
    case AdAction::Clicked: return "Clicked";
    case AdAction::Show: return "Show";
    case AdAction::FailedShow: return "FailedShow";
    case AdAction::RewardReceived: return "RewardReceived";
    case AdAction::Request: return "Request";
    case AdAction::Loaded: return "Loaded";
  }
  return "Undefined";
}

const char* toString(AdType type) {
  switch (type) {
    case AdType::Undefined: return "Undefined";
    case AdType::Video: return "Video";
    case AdType::RewardedVideo: return "RewardedVideo";
    case AdType::Playable: return "Playable";
    case AdType::Interstitial: return "Interstitial";
    case AdType::OfferWall: return "OfferWall";
    case AdType::Banner: return "Banner";
    case AdType::AppOpen: return "AppOpen";
  }
  return "Undefined";
}

const char* toString(ProgressionStatus status) {
  switch (status) {
    case ProgressionStatus::Undefined: return "Undefined";
    case ProgressionStatus::Start: return "Start";
    case ProgressionStatus::Complete: return "Complete";
    case ProgressionStatus::Fail: return "Fail";
  }
  return "Undefined";
}

nlohmann::json adEventRecord(AdAction action, AdType type, std::string_view sdkName, std::string_view placement) {
  // nlohmann::json makes an object of a braced list when every element is a pair starting with a
  // string; one element of another shape would turn the whole record into an array.
  return {{"category", "ad"}, {"action", toString(action)}, {"adType", toString(type)}, {"sdk", sdkName},
          {"placement", placement}};
}

nlohmann::json progressionRecord(ProgressionStatus status, std::string_view name1, std::string_view name2) {
  nlohmann::json j{{"category", "progression"}, {"status", toString(status)}, {"name1", name1}};
  // The key is left out, not written as an empty string, when there is no second name.
  if (!name2.empty()) j["name2"] = name2;
  return j;
}

nlohmann::json businessRecord(std::string_view currency, int amount, std::string_view itemType, std::string_view itemId,
                              std::string_view cartType) {
  return {{"category", "business"}, {"currency", currency}, {"amount", amount}, {"itemType", itemType},
          {"itemId", itemId},       {"cartType", cartType}};
}

nlohmann::json designRecord(std::string_view name) { return {{"category", "design"}, {"name", name}}; }

std::string timestampText(std::chrono::system_clock::time_point t) {
  using namespace std::chrono;
  // Rounds down at both steps, so the time of day is never negative. One millisecond before the
  // 1970 epoch gives day -1 and a remainder of 86399999 ms, printed as 1969-12-31T23:59:59.999. No
  // zone is written, so the text means whatever zone the caller's time is in.
  auto ms = floor<milliseconds>(t);
  auto day = floor<days>(ms);
  year_month_day ymd{day};
  hh_mm_ss<milliseconds> hms{ms - day};
  char out[40];
  std::snprintf(out, sizeof out, "%04d-%02u-%02uT%02d:%02d:%02d.%03d", int(ymd.year()), unsigned(ymd.month()),
                unsigned(ymd.day()), int(hms.hours().count()), int(hms.minutes().count()), int(hms.seconds().count()),
                int(hms.subseconds().count()));
  return out;
}

}  // namespace sdk::analytics
