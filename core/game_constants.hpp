/*
 * Holds two tables of fixed texts, each a class used only as a scope for names. Every row is a
 * compile-time string_view over a literal, so the header can be included from many sources and no
 * row depends on start-up order. The tables share some row names, at times with the same text and
 * at times with another, so the class in front decides which text is read. Text is what counts
 * when rows are compared: two rows with equal characters are the same key or tag, whatever they
 * are called.
 */
#pragma once
// Texts the game shares: settings keys, analytics prefixes, tags, animator and UI texts.
// The texts are exact (spelling and trailing blanks included); most rows are never read.
#include <string_view>

class GameConstants {
public:
  // Deleted because there is nothing to construct: rows are read through the class, as in
  // GameConstants::MUSIC.
  GameConstants() = delete;

  // Static rows, in their original order.
  static constexpr std::string_view PLAYER_TYPE_IN_TILE = "PlayerTypeInTile";
  static constexpr std::string_view PLAYER_LV_IN_TILE = "PlayerLVInTile";
  static constexpr std::string_view PLAYER_POS_IN_TILE = "PlayerPosInTile";
  static constexpr std::string_view ARCHER = "Archer";
  static constexpr std::string_view WATCH_A_VIDEO = "Watch a video";
  static constexpr std::string_view UNLOCK_BY_COIN = "Unlock by coin";
  static constexpr std::string_view LOCAL_SONG = "Local song";
  static constexpr std::string_view NAME = "Name";
  static constexpr std::string_view OPEN = "Open";
  static constexpr std::string_view VIDEO = "Video";
  // CommonConstants has a CURRENCY too, with the text "User_Data_Currency". Naming the wrong class
  // still compiles but gives another text.
  static constexpr std::string_view CURRENCY = "Currency";
  // Capital L here, but not in "UploadSong" below: a text cannot be worked out from its row name,
  // so read the row.
  static constexpr std::string_view UPLOAD = "UpLoad";
  static constexpr std::string_view TYPE_SONG = "TypeSong";
  static constexpr std::string_view UPLOAD_SONG = "UploadSong";
  static constexpr std::string_view STAR = "Star";
  static constexpr std::string_view TIME_PASS_IOS_ADS = "TimePassIosAds";
  static constexpr std::string_view VIDEO_CLOSED_EARLY = "Video close to early or error!";
  static constexpr std::string_view ENOUGH_CURRENCY = "Enough currency!";
  static constexpr std::string_view ERROR_DOWNLOAD_SONG = "ERROR DOWNLOAD SONG";
  static constexpr std::string_view ERROR_DOWNLOAD_DATA = "ERROR DOWNLOAD DATA";
  static constexpr std::string_view KEY_RATED = "KeyRated";
  static constexpr std::string_view KEY_SHOW_GDPR = "KeyShowGDPR";
  static constexpr std::string_view KEY_GDPR = "KeyGDPR";
  static constexpr std::string_view PLAYER_CURRENCY = "PlayerCurrency";
  static constexpr std::string_view PLAY_MY_SONG = "Play my song";
  // The dot is part of the text: "names" followed by this row gives "names.json", with no dot to
  // add.
  static constexpr std::string_view JSON_EXTENSION = ".json";
  static constexpr std::string_view MP3_EXTENSION = ".mp3";
  // Read by PlayerData's switches.
  static constexpr std::string_view MUSIC = "Music";
  // Has to stay equal to SETTING_SOUND, as MUSIC and VIBRATE do to their partners. The panel
  // writes under one row and PlayerData reads under the other, so changing one alone would cut the
  // switch off from its reader.
  static constexpr std::string_view SOUND = "Sound";
  static constexpr std::string_view VIBRATE = "Vibrate";
  static constexpr std::string_view PLAYER_EFF = "PlayerEff";
  static constexpr std::string_view PLAYER_ACTIVE_EFF = "PlayerActiveEff";
  static constexpr std::string_view PLAYER_BEST_SCORE = "PlayerBestScore";
  static constexpr std::string_view SONG_CURRENT_CLICK = "SongCurrentClick";
  static constexpr std::string_view FIRST_TIME = "FirstTime";
  static constexpr std::string_view TUTORIAL_INTRO = "TutorialIntro";
  static constexpr std::string_view TUTORIAL_SLASH = "TutorialSlash";
  static constexpr std::string_view TUTORIAL_ARCHER = "TutorialArcher";
  static constexpr std::string_view ENEMY_HERE = "Enemy Here";
  static constexpr std::string_view ENEMY_NEAR_PLAYER = "When Enemy Move Near The Player";
  static constexpr std::string_view HOLD_AND_DRAG_LEFT = "Hold And Drag Left!";
  static constexpr std::string_view ENEMY_NEAR_CIRCLE = "When Enemy Move Near The Circle";
  static constexpr std::string_view TAP_ICON_TO_SHOOT = "Tap To Icon To Shoot!";
  static constexpr std::string_view SET_NOTIFYCATION = "SetNotifycation";
  static constexpr std::string_view TAP_TO_SKIP = "TAP TO SKIP";
  static constexpr std::string_view TAP_TO_START = "TAP TO START";
  static constexpr std::string_view ADS_NOT_AVAIABLE = "ADS not avaiable!";
  // The trailing blank separates the number: with 7 appended it reads "Level 7". LEVEL below has a
  // small letter and no blank, so the two cannot be swapped.
  static constexpr std::string_view LEVEL_PREFIX = "Level ";
  static constexpr std::string_view LEVEL = "level";
  static constexpr std::string_view ENOUGH_COIN = "Enough Coin!";
  // Small letters here and in WIN, while CommonConstants has "Lose" and "Win". Comparison is
  // case-sensitive, so "win" does not match "Win".
  static constexpr std::string_view LOSE = "lose";
  static constexpr std::string_view WIN = "win";
  static constexpr std::string_view START = "start";
  static constexpr std::string_view AF_INTERS_SHOW = "af_inters_show";
  // This text says "reward", while the AF_REWARDED_ rows further down say "rewarded"; they are
  // different names.
  static constexpr std::string_view AF_REWARD_SHOW = "af_reward_show";
  static constexpr std::string_view AD_IMPRESSION = "ad_impression";
  static constexpr std::string_view AD_PLATFORM = "ad_platform";
  static constexpr std::string_view AD_PLATFORM_MAX = "max";
  static constexpr std::string_view AD_SOURCE = "ad_source";
  static constexpr std::string_view AD_UNIT_NAME = "ad_unit_name";
  static constexpr std::string_view AD_FORMAT = "ad_format";
  // Differs from CURRENCY above only by its small first letter, which is enough to make it another
  // text.
  static constexpr std::string_view AD_CURRENCY = "currency";
  static constexpr std::string_view USD = "USD";
  static constexpr std::string_view AD_VALUE = "value";
  // The same text as CommonConstants::TAG_PLAYER; ENEMY and COLLECTOR also have equal tag rows
  // there.
  static constexpr std::string_view PLAYER = "Player";
  static constexpr std::string_view COLLECTOR = "Collector";
  static constexpr std::string_view ENEMY = "Enemy";
  static constexpr std::string_view CAKE_END = "CakeEnd";
  static constexpr std::string_view END_HOLD_ENEMY = "EndHoldEnemy";
  static constexpr std::string_view ACTIVE_HOLD_ENEMY = "ActiveHoldEnemy";
  static constexpr std::string_view FINISH = "Finish";
  static constexpr std::string_view AUTO_MOVE = "AutoMove";
  // Ends in a blank, so 3 appended gives "X 3". The two dollar rows below have none: 50 after them
  // gives "+$50" and "$50".
  static constexpr std::string_view TIMES_PREFIX = "X ";
  static constexpr std::string_view PLUS_DOLLAR = "+$";
  static constexpr std::string_view DOLLAR = "$";
  static constexpr std::string_view ITEM_BUFF_SPEED = "ItemBuffSpeed";
  // Written by the settings panel's switches; the same keys as MUSIC, SOUND and VIBRATE.
  static constexpr std::string_view SETTING_MUSIC = "Music";
  static constexpr std::string_view SETTING_SOUND = "Sound";
  static constexpr std::string_view SETTING_VIBRATE = "Vibrate";
  // The count is part of the text, and there are rows for 5, 10 and 15 only. AF_INTERS_DISPLAYED
  // is the beginning of all three, so a search by prefix would mix them up; compare whole texts.
  static constexpr std::string_view AF_INTERS_DISPLAYED_5_TIMES = "af_inters_displayed_5_times";
  static constexpr std::string_view AF_INTERS_DISPLAYED_10_TIMES = "af_inters_displayed_10_times";
  static constexpr std::string_view AF_INTERS_DISPLAYED_15_TIMES = "af_inters_displayed_15_times";
  static constexpr std::string_view AF_INTERS_AD_ELIGIBLE = "af_inters_ad_eligible";
  static constexpr std::string_view AF_INTERS_API_CALLED = "af_inters_api_called";
  static constexpr std::string_view AF_INTERS_DISPLAYED = "af_inters_displayed";
  static constexpr std::string_view AF_REWARDED_AD_ELIGIBLE = "af_rewarded_ad_eligible";
  static constexpr std::string_view AF_REWARDED_API_CALLED = "af_rewarded_api_called";
  static constexpr std::string_view AF_REWARDED_AD_DISPLAYED = "af_rewarded_ad_displayed";
  static constexpr std::string_view TOTAL_INTERSTITIAL_ADS = "total_interstitial_ads";
  static constexpr std::string_view TOTAL_REWARDED_ADS = "total_rewarded_ads";
  // This row and the next two end in an underscore, ready for a number: 12 appended gives
  // "completed_level_12".
  static constexpr std::string_view COMPLETED_LEVEL_ = "completed_level_";
  static constexpr std::string_view START_LEVEL_ = "start_level_";
  static constexpr std::string_view WIN_LEVEL_ = "win_level_";

  // Constant rows: the equipped-item keys of the shop.
  static constexpr std::string_view USED_SKIN = "User_Data_UsedSkin";
  // Changing the text of a settings key leaves the value saved under the old text behind, and the
  // reader then gets its default. The USED_ rows and SHAKE_SKIN_SHOP are repeated in
  // CommonConstants, so both copies have to change together.
  static constexpr std::string_view USED_HAT = "User_Data_UsedHat";
  static constexpr std::string_view USED_PET = "User_Data_UsedPet";
  static constexpr std::string_view USED_EMOJI = "User_Data_UsedEmoji";
  static constexpr std::string_view SHAKE_SKIN_SHOP = "User_Data_ShakeSkinShop";
};

// A second table of the same kind; the game reads only the player's tag through it.
class CommonConstants {
public:
  CommonConstants() = delete;

  static constexpr std::string_view UNLOCK_REWARD = "User_Data_UnlockReward";
  // Not interchangeable with GameConstants::CURRENCY, whose text lacks the "User_Data_" prefix.
  static constexpr std::string_view CURRENCY = "User_Data_Currency";
  static constexpr std::string_view CURRENT_LEVEL = "User_Data_CurrentLevel";
  static constexpr std::string_view CLEARED_LEVEL = "User_Data_ClearedLevel";
  // From here to SHAKE_SKIN_SHOP the texts equal the GameConstants rows of the same names, so
  // either class leads to the same key.
  static constexpr std::string_view USED_SKIN = "User_Data_UsedSkin";
  static constexpr std::string_view USED_HAT = "User_Data_UsedHat";
  static constexpr std::string_view USED_PET = "User_Data_UsedPet";
  static constexpr std::string_view USED_EMOJI = "User_Data_UsedEmoji";
  static constexpr std::string_view SHAKE_SKIN_SHOP = "User_Data_ShakeSkinShop";
  static constexpr std::string_view TAG_BACKGROUND = "BackGround";
  static constexpr std::string_view TAG_ENEMY = "Enemy";
  static constexpr std::string_view TAG_COLLECTOR = "Collector";
  static constexpr std::string_view TAG_CHECK_CURRENCY = "CheckCurrency";
  // The tag by which the stage camera and the heart pickups find the player.
  static constexpr std::string_view TAG_PLAYER = "Player";
  static constexpr std::string_view TAG_LIMIT_MOVE = "LimitMove";
  // "Bomb" is the beginning of "BombSpecial", which is the beginning of "BombSpecialRanger", and
  // it also ends "TransportBomb". Only a comparison of the whole tag tells the four apart.
  static constexpr std::string_view TAG_BOMB = "Bomb";
  static constexpr std::string_view TAG_TRANSPORT_BOMB = "TransportBomb";
  static constexpr std::string_view TAG_BOMB_SPECIAL = "BombSpecial";
  static constexpr std::string_view TAG_BOMB_SPECIAL_RANGER = "BombSpecialRanger";
  static constexpr std::string_view TUTO = "Tuto";
  static constexpr std::string_view TUTO1 = "Tuto1";
  static constexpr std::string_view TUTO2 = "Tuto2";
  static constexpr std::string_view ANIM_RUNNING_BOMB = "RunningBomb";
  // RUN at the end of the table has the same text; a change to one does not reach the other.
  static constexpr std::string_view ANIM_RUN = "Run";
  static constexpr std::string_view ANIM_LOSER = "Loser";
  static constexpr std::string_view ANIM_JUMP = "Jump";
  static constexpr std::string_view ANIM_VICTORY = "Victory";
  // Equal to STATE_IDLE below, but not to "Idle_0" or "IdleBomb".
  static constexpr std::string_view ANIM_IDLE = "Idle";
  static constexpr std::string_view ANIM_IDLE_0 = "Idle_0";
  static constexpr std::string_view ANIM_ATTACK_END = "AttackEnd";
  static constexpr std::string_view ANIM_IDLE_BOMB = "IdleBomb";
  static constexpr std::string_view ANIM_LEFT_FOOT = "LeftFoot";
  static constexpr std::string_view ANIM_RIGHT_FOOT = "RightFoot";
  static constexpr std::string_view ANIM_JUMP_START_ATT = "JumpStartAtt";
  static constexpr std::string_view ANIM_DEATH = "Death";
  static constexpr std::string_view ANIM_CHANGE_SKIN = "ChangeSkin";
  // Like "Sad_" below, ends in an underscore, so a suffix can follow directly: 1 gives "Angry_1".
  static constexpr std::string_view ANGRY_ = "Angry_";
  static constexpr std::string_view SAD_ = "Sad_";
  static constexpr std::string_view DRAIN = "Drain";
  static constexpr std::string_view PLUS = "+";
  static constexpr std::string_view TIME_SAW_ADS = "TimeSawAds";
  static constexpr std::string_view TIME_BLADE = "TimeBlade";
  static constexpr std::string_view TIME_SUGGEST_JUMP_HEAD = "TimeSuggestJumpHead";
  static constexpr std::string_view CANT_USE_BOSS = "Can't use this Boss";
  static constexpr std::string_view START_TEXT = "START!";
  static constexpr std::string_view STATE_IDLE = "Idle";
  static constexpr std::string_view STATE_WALK = "Walk";
  static constexpr std::string_view STATE_ATTACK = "Attack";
  // The numbers start at 1 and end at 8. An index counted from zero needs one added: 0 gives
  // "Att1" and 7 gives "Att8".
  static constexpr std::string_view ATT1 = "Att1";
  static constexpr std::string_view ATT2 = "Att2";
  static constexpr std::string_view ATT3 = "Att3";
  static constexpr std::string_view ATT4 = "Att4";
  static constexpr std::string_view ATT5 = "Att5";
  static constexpr std::string_view ATT6 = "Att6";
  static constexpr std::string_view ATT7 = "Att7";
  static constexpr std::string_view ATT8 = "Att8";
  // The underscore is in the row name only; the text is "AttR", and "AttL" for the next row.
  static constexpr std::string_view ATT_R = "AttR";
  static constexpr std::string_view ATT_L = "AttL";
  // Four rows here but six LOSE rows below, so a number picked for one set may have no row in the
  // other: there is a "Lose5" but no "Win5".
  static constexpr std::string_view WIN1 = "Win1";
  static constexpr std::string_view WIN2 = "Win2";
  static constexpr std::string_view WIN3 = "Win3";
  static constexpr std::string_view WIN4 = "Win4";
  static constexpr std::string_view SHOP = "Shop";
  static constexpr std::string_view LOSE1 = "Lose1";
  static constexpr std::string_view LOSE2 = "Lose2";
  static constexpr std::string_view LOSE3 = "Lose3";
  static constexpr std::string_view LOSE4 = "Lose4";
  static constexpr std::string_view LOSE5 = "Lose5";
  static constexpr std::string_view LOSE6 = "Lose6";

  // Static rows.
  static constexpr std::string_view LOSE = "Lose";
  // Without a digit, so it equals none of WIN1 to WIN4, and the capital sets it apart from
  // GameConstants::WIN.
  static constexpr std::string_view WIN = "Win";
  static constexpr std::string_view RUN = "Run";
};
