#include "services/backend/global_game_data.hpp"

#include <cstdint>
#include <limits>
#include <stdexcept>

#include "services/ads/ad_switches.hpp"

namespace corvane::tev {

namespace {

const std::string kRecord = "game data";

[[noreturn]] void wrongKind(const std::string& where, const char* key, const nlohmann::json& value,
                            const char* expected) {
  throw std::invalid_argument(kRecord + ": " + where + "." + key + " = " + value.dump() + ": must be " + expected);
}

const nlohmann::json* member(const nlohmann::json& node, const char* key) {
  if (!node.is_object()) return nullptr;
  auto it = node.find(key);
  if (it == node.end() || it->is_null()) return nullptr;
  return &*it;
}

// An integer member: a JSON integer or a decimal text; `fallback` when missing or null.
int readInt(const nlohmann::json& node, const std::string& where, const char* key, int fallback = 0) {
  const nlohmann::json* v = member(node, key);
  if (!v) return fallback;
  if (v->is_number_unsigned()) {
    const std::uint64_t n = v->get<std::uint64_t>();
    if (n > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) wrongKind(where, key, *v, "a 32-bit integer");
    return static_cast<int>(n);
  }
  if (v->is_number_integer()) {
    const std::int64_t n = v->get<std::int64_t>();
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) {
      wrongKind(where, key, *v, "a 32-bit integer");
    }
    return static_cast<int>(n);
  }
  if (v->is_string()) {
    try {
      return ParseDecimalInt(v->get<std::string>(), kRecord + ": " + where + "." + key);
    } catch (const std::invalid_argument&) {
      wrongKind(where, key, *v, "an integer");
    }
  }
  wrongKind(where, key, *v, "an integer");
}

// A text member: a JSON string, or the JSON text of a number or flag; none when missing or null.
OptionalText readText(const nlohmann::json& node, const std::string& where, const char* key) {
  const nlohmann::json* v = member(node, key);
  if (!v) return std::nullopt;
  if (v->is_string()) return v->get<std::string>();
  if (v->is_number() || v->is_boolean()) return v->dump();
  wrongKind(where, key, *v, "a text");
}

void requireObject(const nlohmann::json& node, const std::string& where) {
  if (!node.is_object()) throw std::invalid_argument(kRecord + ": " + where + " = " + node.dump() + ": must be an object");
}

template <class T>
std::vector<T> readList(const nlohmann::json& root, const char* key) {
  std::vector<T> out;
  const nlohmann::json* array = member(root, key);
  if (!array) return out;
  if (!array->is_array()) wrongKind("root", key, *array, "an array");
  out.reserve(array->size());
  for (std::size_t i = 0; i < array->size(); ++i) {
    out.emplace_back((*array)[i], std::string("\"") + key + "\"[" + std::to_string(i) + "]");
  }
  return out;
}

template <class T>
std::string listText(const std::vector<T>& items) {
  std::string text = " | ";
  for (const T& item : items) text += item.ToString() + " | ";
  return text;
}

// A missing text adds nothing.
std::string text(const OptionalText& t) { return t ? *t : std::string(); }

}  // namespace

Game::Game(const nlohmann::json& node, const std::string& where) {
  requireObject(node, where);
  id = readInt(node, where, "id");
  name = readText(node, where, "name");
  ads_between_levels = readText(node, where, "ads_between_levels");
  flag_ad_volume = readInt(node, where, "flag_ad_volume");
  flag_admob = readInt(node, where, "flag_admob");
  flag_loyalty_android = readInt(node, where, "flag_loyalty_android");
  flag_loyalty_ios = readInt(node, where, "flag_loyalty_ios");
  ad_timer = readInt(node, where, "ad_timer", 30);
  android_link = readText(node, where, "android_link");
  ios_link = readText(node, where, "ios_link");
  android_text = readText(node, where, "android_text");
  ios_text = readText(node, where, "ios_text");
  social_media_image = readText(node, where, "social_media_image");
  social_media_text = readText(node, where, "social_media_text");
  twitter_points = readInt(node, where, "twitter_points");
  facebook_points = readInt(node, where, "facebook_points");
  share_points = readInt(node, where, "share_points");
  tac_link = readText(node, where, "tac_link");
  google_play_link = readText(node, where, "google_play_link");
  app_store_link = readText(node, where, "app_store_link");
  play_timer = readInt(node, where, "play_timer");
  reward_timer = readInt(node, where, "reward_timer");
  reward_highscore = readInt(node, where, "reward_highscore");
  device = readText(node, where, "device");
}

std::string Game::ToString() const {
  return "id: " + std::to_string(id) + ", name: " + text(name) + ", flag_advolume: " + std::to_string(flag_ad_volume) +
         ", flag_admob: " + std::to_string(flag_admob) + ", flag_loyalty_android: " +
         std::to_string(flag_loyalty_android) + ", flag_loyalty_ios: " + std::to_string(flag_loyalty_ios) +
         ", ad_timer: " + std::to_string(ad_timer) + ", androidlink: " + text(android_link) +
         ", ioslink: " + text(ios_link) + ", androidtext: " + text(android_text) + ", iostext: " + text(ios_text) +
         ", socialmediaimage: " + text(social_media_image) + ", socialmediatext: " + text(social_media_text) +
         ", twitterpoints: " + std::to_string(twitter_points) + ", fbpoints: " + std::to_string(facebook_points) +
         ", sharepoints: " + std::to_string(share_points) + ", tnclink: " + text(tac_link) +
         ", google_play_link: " + text(google_play_link) + ", app_store_link: " + text(app_store_link) +
         ", device: " + text(device);
}

Score::Score(const nlohmann::json& node, const std::string& where) {
  requireObject(node, where);
  player = readText(node, where, "player");
  score = readInt(node, where, "score");
}

std::string Score::ToString() const { return "player: " + text(player) + ", score: " + std::to_string(score); }

TagRegular::TagRegular(const nlohmann::json& node, const std::string& where) {
  requireObject(node, where);
  tag = readText(node, where, "tag");
}

std::string TagRegular::ToString() const { return "tag: " + text(tag); }

TagReward::TagReward(const nlohmann::json& node, const std::string& where) {
  requireObject(node, where);
  tag = readText(node, where, "tag");
}

std::string TagReward::ToString() const { return "tag: " + text(tag); }

GlobalGameData::GlobalGameData(const nlohmann::json& root) {
  requireObject(root, "root");
  game = readList<Game>(root, "game");
  score = readList<Score>(root, "score");
  tags_regular = readList<TagRegular>(root, "tags_regular");
  tags_reward = readList<TagReward>(root, "tags_reward");
}

std::string GlobalGameData::ScoreList() const { return listText(score); }
std::string GlobalGameData::TagsRegularList() const { return listText(tags_regular); }
std::string GlobalGameData::TagsRewardList() const { return listText(tags_reward); }

std::string GlobalGameData::ToString() const {
  const std::string first = game.empty() ? std::string() : game.front().ToString();
  return "Game: " + first + " || Score: " + ScoreList() + " || TagsRegular: " + TagsRegularList() +
         " || TagsReward: " + TagsRewardList();
}

LoyaltyBalance::LoyaltyBalance(const nlohmann::json& node) {
  const std::string where = "loyalty balance";
  requireObject(node, where);
  id = readInt(node, where, "id");
  email = readText(node, where, "email");
  coins = readInt(node, where, "coins");
  created_at = readText(node, where, "created_at");
  updated_at = readText(node, where, "updated_at");
}

LoyaltyInfoDetails::LoyaltyInfoDetails(const nlohmann::json& node) {
  const std::string where = "loyalty info";
  requireObject(node, where);
  id = readInt(node, where, "id");
  video_game_id = readInt(node, where, "video_game_id");
  email = readText(node, where, "email");
  twitter_share = readInt(node, where, "twitter_share");
  review_app = readInt(node, where, "review_app");
  facebook_share = readInt(node, where, "facebook_share");
  created_at = readText(node, where, "created_at");
  updated_at = readText(node, where, "updated_at");
}

}  // namespace corvane::tev
