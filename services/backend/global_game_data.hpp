#pragma once
// The backend's game-data record and its parts, read from the reply's JSON. A missing member gives
// the field's default (0, 30 for ad_timer, no text); a member of the wrong kind is an error naming
// the member and its value.
#include <any>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/event.hpp"

namespace corvane::tev {

using OptionalText = std::optional<std::string>;

struct Game {
  int id = 0;
  OptionalText name;
  OptionalText ads_between_levels;
  int flag_ad_volume = 0;
  int flag_admob = 0;
  int flag_loyalty_android = 0;
  int flag_loyalty_ios = 0;
  int ad_timer = 30;
  OptionalText android_link;
  OptionalText ios_link;
  OptionalText android_text;
  OptionalText ios_text;
  OptionalText social_media_image;
  OptionalText social_media_text;
  int twitter_points = 0;
  int facebook_points = 0;
  int share_points = 0;
  OptionalText tac_link;
  OptionalText google_play_link;
  OptionalText app_store_link;
  int play_timer = 0;
  int reward_timer = 0;
  int reward_highscore = 0;
  OptionalText device;

  Game() = default;
  // `where` names the element in errors, e.g. "\"game\"[0]".
  Game(const nlohmann::json& node, const std::string& where);
  std::string ToString() const;
};

struct Score {
  OptionalText player;
  int score = 0;

  Score() = default;
  Score(const nlohmann::json& node, const std::string& where);
  std::string ToString() const;
};

struct TagRegular {
  OptionalText tag;

  TagRegular() = default;
  TagRegular(const nlohmann::json& node, const std::string& where);
  std::string ToString() const;
};

struct TagReward {
  OptionalText tag;

  TagReward() = default;
  TagReward(const nlohmann::json& node, const std::string& where);
  std::string ToString() const;
};

struct GlobalGameData {
  std::vector<Game> game;
  std::vector<Score> score;
  std::vector<TagRegular> tags_regular;
  std::vector<TagReward> tags_reward;

  GlobalGameData() = default;
  // Throws std::invalid_argument when the root is not an object or a member has the wrong kind.
  explicit GlobalGameData(const nlohmann::json& root);

  std::string ScoreList() const;
  std::string TagsRegularList() const;
  std::string TagsRewardList() const;
  // Copes with a record without games: the game part is then empty.
  std::string ToString() const;
};

// Records of a loyalty service; the game never builds them.
struct LoyaltyBalance {
  int id = 0;
  OptionalText email;
  int coins = 0;
  OptionalText created_at;
  OptionalText updated_at;

  LoyaltyBalance() = default;
  explicit LoyaltyBalance(const nlohmann::json& node);
};

struct LoyaltyInfoDetails {
  int id = 0;
  int video_game_id = 0;
  OptionalText email;
  int twitter_share = 0;
  int review_app = 0;
  int facebook_share = 0;
  OptionalText created_at;
  OptionalText updated_at;

  LoyaltyInfoDetails() = default;
  explicit LoyaltyInfoDetails(const nlohmann::json& node);
};

// An event whose listeners take one value of any type; nothing uses it.
class ObjectEvent : public eng::Event<void(const std::any&)> {};

}  // namespace corvane::tev
