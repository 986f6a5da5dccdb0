/*
 * Turns remote-config text into the static ad switches and the ad interval. The switch object goes
 * from JSON to optional member texts and then through the same strict integer parser that the
 * interval uses, so bad text in either ends as std::invalid_argument. The results live in static
 * members shared by the whole process, and a registered reset hook puts them back to their
 * defaults.
 */
#include "services/ads/ad_switches.hpp"

#include <cctype>
#include <limits>
#include <stdexcept>
#include <vector>

#include "engine/engine.hpp"
#include "engine/json_load.hpp"
#include "engine/log.hpp"
#include "services/ads/tev_ad_play.hpp"

namespace corvane::tev {

namespace {

// The comma operator runs the registration and then yields true, so initializing this constant is
// what registers the hook. A static added to AdSwitches needs a line here as well, matching its
// declared default, or its value would survive a reset.
[[maybe_unused]] const bool kResetRegistered = (eng::registerStaticReset([] {
                                 AdSwitches::rewardEarned = false;
                                 AdSwitches::adsDisabled = false;
                                 AdSwitches::interstitialSwitch = 1;
                                 AdSwitches::rewardedSwitch = 1;
                                 AdSwitches::bannerSwitch = 1;
                                 AdSwitches::appOpenSwitch = 1;
                                 AdSwitches::adInterval = 0;
                                 AdSwitches::enemyDeathReward = 0;
                               }),
                               true);

// A string gives its text, a number its JSON text; a missing member gives nothing.
std::optional<std::string> memberText(const nlohmann::json& node, const char* name) {
  if (!node.is_object()) return std::nullopt;
  auto it = node.find(name);
  // JSON null counts as missing, so switchValue() reports it that way and not as a bad number.
  if (it == node.end() || it->is_null()) return std::nullopt;
  if (it->is_string()) return it->get<std::string>();
  // The number 1 becomes "1" and parses later; 1.0 becomes "1.0" and true becomes "true", which
  // ParseDecimalInt rejects.
  return it->dump();
}

int switchValue(const std::optional<std::string>& text, const char* member) {
  if (!text) {
    throw std::invalid_argument(std::string("remote config \"ads_controller\": member \"") + member +
                                "\" is missing");
  }
  return ParseDecimalInt(*text, std::string("remote config \"ads_controller\": member \"") + member + "\"");
}

// std::isspace requires a value that fits unsigned char; a plain char may be negative for
// non-ASCII bytes, hence the cast.
bool isSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// The result is a view into the caller's text, so it must not outlive it.
std::string_view trimmed(std::string_view s) {
  while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

int ParseDecimalInt(std::string_view text, std::string_view what) {
  auto fail = [&] {
    throw std::invalid_argument(std::string(what) + " is not a decimal integer: \"" + std::string(text) + "\"");
  };
  std::string_view s = trimmed(text);
  bool negative = false;
  // At most one sign is taken: "+-5" fails in the digit loop, and a lone "-" fails the empty check
  // below.
  if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  if (s.empty()) fail();
  long long value = 0;
  // The limit is a magnitude, widened before negation because the negated minimum does not fit an
  // int: 2147483648 with a minus sign, 2147483647 without.
  const long long limit = negative ? -static_cast<long long>(std::numeric_limits<int>::min())
                                   : std::numeric_limits<int>::max();
  for (char c : s) {
    if (c < '0' || c > '9') fail();
    value = value * 10 + (c - '0');
    // Checked after each digit, so value stays small enough for long long however long the text
    // is. "2147483648" fails here, while "-2147483648" passes.
    if (value > limit) fail();
  }
  return static_cast<int>(negative ? -value : value);
}

AdsController::AdsController(const nlohmann::json& node)
    : ads_open_switch(memberText(node, "ads_open_switch")),
      ads_banner(memberText(node, "ads_banner")),
      ads_interstitial(memberText(node, "ads_interstitial")),
      ads_reward(memberText(node, "ads_reward")) {}

std::string AdsController::ToString() const {
  auto text = [](const std::optional<std::string>& v) { return v ? *v : std::string(); };
  return "ads_open_switch: " + text(ads_open_switch) + " || ads_banner: " + text(ads_banner) +
         " || ads_interstitial: " + text(ads_interstitial) + " || ads_reward: " + text(ads_reward);
}

void AdSwitches::ReadAdFlagsFromJSON(std::string_view json) {
  eng::log().info("ads_controller json: " + std::string(json));
  // Empty text is no error and leaves the switches as they are.
  if (json.empty()) return;
  const std::string name = "remote config \"ads_controller\"";
  eng::LoadReport report;
  const std::optional<nlohmann::json> node = eng::parseJson<nlohmann::json>(json, name, report);
  if (!node) {
    const eng::LoadIssue& issue = report.issues().front();
    throw std::invalid_argument(name + " is not JSON: " +
                                (issue.member.empty() ? "" : issue.member + " = " + issue.value + ": ") + issue.problem);
  }
  AdsController controller(*node);
  eng::log().info("ads_controller json parsed: " + controller.ToString());
  // One member at a time: a bad member leaves the ones after it as they were.
  appOpenSwitch = switchValue(controller.ads_open_switch, "ads_open_switch");
  bannerSwitch = switchValue(controller.ads_banner, "ads_banner");
  // switchValue() throws before the assignment happens. With ads_interstitial set to "off", the
  // app-open and banner switches already hold their new values, while this one and the rewarded
  // switch keep their old ones.
  interstitialSwitch = switchValue(controller.ads_interstitial, "ads_interstitial");
  rewardedSwitch = switchValue(controller.ads_reward, "ads_reward");
}

void AdSwitches::InitAdInterval(std::string_view text) {
  // Cleared before anything can fail, so empty text also ends at 0 instead of keeping an earlier
  // interval.
  adInterval = 0;
  eng::log().info("ad_interval from remote config = " + std::string(text));
  if (text.empty()) return;
  std::string_view value = trimmed(text);
  if (value.find('-') != std::string_view::npos) {
    std::vector<std::string_view> pieces;
    // For "30-60" the first pass finds the dash at index 2, stores "30" and moves to index 3; the
    // second finds no dash, stores "60" and stops.
    for (std::size_t from = 0;;) {
      std::size_t dash = value.find('-', from);
      pieces.push_back(value.substr(from, dash == std::string_view::npos ? std::string_view::npos : dash - from));
      if (dash == std::string_view::npos) break;
      from = dash + 1;
    }
    const int min = ParseDecimalInt(pieces[0], "ad interval minimum");
    // This index exists because the branch is entered only when a dash was found, which gives at
    // least two pieces.
    const int max = ParseDecimalInt(pieces[1], "ad interval maximum");
    // Drawn once per call: "30-60" settles on one number from 30 to 60, which stays until the
    // interval is set again.
    const int drawn = eng::current().random().rangeInclusive(min, max);
    adInterval = drawn;
    eng::log().info("ad_interval from range(" + std::to_string(min) + ", " + std::to_string(max) +
                    ") = " + std::to_string(drawn));
  } else {
    // No dash can be left in the value here, so whatever parses is zero or positive.
    adInterval = ParseDecimalInt(value, "ad interval");
    eng::log().info("ad_interval fixed = " + std::to_string(adInterval));
  }
}

void AdSwitches::Init() { Tev_AdPlay::instance->LoadAdmobManager(); }

}  // namespace corvane::tev
