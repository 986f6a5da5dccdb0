/*
 * Stands between the game and the engine's settings store: small helpers fix what a stored number
 * means and which default applies, and three macros turn them into getter and setter pairs. The
 * store is taken from the current engine at every call, so no saved value is cached here. A second
 * group of process-wide values, including a shared key buffer, is never saved and goes back to its
 * start state through a registered reset. The network check has an immediate form and one that
 * waits for a request before calling back.
 */
#include "core/player_data.hpp"

#include <chrono>
#include <memory>

#include "core/game_constants.hpp"
#include "core/web_client.hpp"
#include "engine/config.hpp"
#include "engine/http.hpp"
#include "engine/platform.hpp"

namespace {

// The comma expression makes the registration run when this file's statics are initialised; the
// bool exists only to carry that call.
const bool kResetRegistered = (eng::registerStaticReset(&PlayerData::ResetProcessValues), true);

eng::Settings& store() { return eng::current().settings(); }
int readInt(std::string_view key, int def) { return store().getInt(key, def); }
void writeInt(std::string_view key, int value) { store().setInt(key, value); }
// Only 1 reads as true: a missing key, 0 or a stray 2 all give false.
bool readFlag(std::string_view key) { return store().getInt(key, 0) == 1; }
void writeFlag(std::string_view key, bool value) { store().setInt(key, value ? 1 : 0); }
float readFloat(std::string_view key, float def) { return store().getFloat(key, def); }
void writeFloat(std::string_view key, float value) { store().setFloat(key, value); }
// Opposite sense to readFlag: a missing key gives 0 and so reads as on, which lets the switches
// start on before anything is stored.
bool switchOn(std::string_view key) { return store().getInt(key, 0) == 0; }

}  // namespace

// Each use defines two overloads of one name, told apart by whether an argument is passed. The
// default belongs to the getter alone, so the setter can store that same number like any other.
#define CATWALK_INT_PROPERTY(Prop, Key, Def)                         \
  int PlayerData::Prop() { return readInt(Key, Def); }               \
  void PlayerData::Prop(int value) { writeInt(Key, value); }
#define CATWALK_FLAG_PROPERTY(Prop, Key)                             \
  bool PlayerData::Prop() { return readFlag(Key); }                  \
  void PlayerData::Prop(bool value) { writeFlag(Key, value); }
#define CATWALK_FLOAT_PROPERTY(Prop, Key, Def)                       \
  float PlayerData::Prop() { return readFloat(Key, Def); }           \
  void PlayerData::Prop(float value) { writeFloat(Key, value); }

// The quoted key, not the property name, finds a saved value: CurrentProgressReward lives under
// "CurrentReward". Changing a key makes values already saved under the old one unreachable, and
// the property falls back to its default.
CATWALK_INT_PROPERTY(Level, "Level", 0)
CATWALK_INT_PROPERTY(LevelShow, "LevelShow", 1)
CATWALK_INT_PROPERTY(CurrentProgressReward, "CurrentReward", 0)
CATWALK_INT_PROPERTY(NumberLose, "KeyNumberLose", 0)
CATWALK_INT_PROPERTY(LevelHeartPass, "KeyLevelHeartPass", 0)
CATWALK_INT_PROPERTY(LevelHeartBonus, "KeyLevelHeartBonus", 1)
CATWALK_INT_PROPERTY(LevelCurrnecyBonus, "KeyLevelCurrencyBonus", 1)
CATWALK_INT_PROPERTY(NumberArchivement, "KeyLevelArchivement", 0)
CATWALK_INT_PROPERTY(LevelArchivementNumber, "LevelArchivement", -1)
CATWALK_INT_PROPERTY(LevelBonusGame, "KeyLevelBonusGame", 0)
CATWALK_INT_PROPERTY(NumberTimeClickTypePlayer, "KeyNumberTypePlayer", 0)
CATWALK_INT_PROPERTY(NumberTimeClickTypePet, "KeyNumberTypePet", 0)
CATWALK_INT_PROPERTY(TotalAdsInter, GameConstants::TOTAL_INTERSTITIAL_ADS, 0)
CATWALK_INT_PROPERTY(TotalAdsReward, GameConstants::TOTAL_REWARDED_ADS, 0)

CATWALK_FLAG_PROPERTY(IsRated, GameConstants::KEY_RATED)
CATWALK_FLAG_PROPERTY(IsShowGDPR, GameConstants::KEY_SHOW_GDPR)
CATWALK_FLAG_PROPERTY(IsGDPR, GameConstants::KEY_GDPR)
CATWALK_FLAG_PROPERTY(IsFinishTutorial, "KeyTutorial")
CATWALK_FLAG_PROPERTY(IsFinishTutorialBonusGame, "KeyTutorialBonusGame")
CATWALK_FLAG_PROPERTY(IsInfinity, "KeyInfinity")

CATWALK_FLOAT_PROPERTY(CurrentCoinTypePlayer, "KeyCurrentBuyTypePlayer", 250.f)
CATWALK_FLOAT_PROPERTY(CurrentCoinTypePet, "KeyCurrentBuyTypePet", 268.f)
CATWALK_FLOAT_PROPERTY(CurrentCoinOnePercent, "KeyCurrentOnePercentCoin", 0.f)
CATWALK_FLOAT_PROPERTY(CurrentCoinHeightest, "KeyCurrentCoinHeightest", 500.f)
CATWALK_FLOAT_PROPERTY(CurrentCoinGetADS, "KeyCurrentCoinGetAds", 250.f)
CATWALK_FLOAT_PROPERTY(CurrentCoinGetADSFlying, "KeyCurrentCoinGetAdsFlying", 250.f)

#undef CATWALK_INT_PROPERTY
#undef CATWALK_FLAG_PROPERTY
#undef CATWALK_FLOAT_PROPERTY

std::string PlayerData::Name() { return store().getString(GameConstants::NAME, "You"); }
void PlayerData::Name(std::string_view value) { store().setString(GameConstants::NAME, value); }

bool PlayerData::IsFirstTimePlay() { return readInt("KeyFirstTimePlay", 0) == 0; }
void PlayerData::IsFirstTimePlay(bool value) { writeFlag("KeyFirstTimePlay", value); }

bool PlayerData::IsMusicOn() { return switchOn(GameConstants::MUSIC); }
bool PlayerData::IsSoundOn() { return switchOn(GameConstants::SOUND); }
bool PlayerData::IsVibrateOn() { return switchOn(GameConstants::VIBRATE); }

// Builds the key in the shared tempKeyBuilder, so index 12 looks up "LevelUnlock12". The buffer
// must be cleared first, and two threads must not run this or SetUnlockLevel at the same time.
bool PlayerData::IsUnlockLevel(int index) {
  tempKeyBuilder.clear();
  tempKeyBuilder.append("LevelUnlock").append(std::to_string(index));
  return readInt(tempKeyBuilder, 0) == 1;
}

// Must build exactly the key that IsUnlockLevel reads. It only ever writes 1, so calling it again
// for an unlocked level changes nothing.
void PlayerData::SetUnlockLevel(int index) {
  tempKeyBuilder.clear();
  tempKeyBuilder.append("LevelUnlock").append(std::to_string(index));
  writeInt(tempKeyBuilder, 1);
}

// The index is always appended, so index 0 writes "KeyNumberTypePlayer0" and leaves the bare
// "KeyNumberTypePlayer" of NumberTimeClickTypePlayer alone. SetMeleeOpen does the same with the
// pet key.
void PlayerData::SetRangerOpen(int index, int value) { writeInt("KeyNumberTypePlayer" + std::to_string(index), value); }
void PlayerData::SetMeleeOpen(int index, int value) { writeInt("KeyNumberTypePet" + std::to_string(index), value); }

bool PlayerData::CheckInternetConnection() {
  return eng::application().reachability() != eng::Reachability::NotReachable;
}

std::string PlayerData::probeUrl() { return eng::config().getString(kProbeUrlSetting); }

// A code of 200 is not enough by itself: either error flag still makes the probe fail. Another
// success code such as 204 fails too.
bool PlayerData::ProbeSucceeded(const eng::HttpResponse& r) {
  return !r.connectionError && !r.protocolError && r.code == 200;
}

// The callback is taken by value, so it lives in the coroutine's frame while the request is
// awaited. It runs once, as the last step, on both the empty-address path and the request path.
eng::Routine PlayerData::CheckInternetConnection(std::function<void(bool)> syncResult) {
  bool online = false;
  std::string url = probeUrl();
  if (url.empty()) {
    // No address: the game's services are its bundled ones, so it needs no network.
    online = true;
  } else {
    // The request lives in this scope only, so it is released before the callback runs,
    // and also when the routine is stopped or throws.
    auto request = webClient().http().head(std::move(url), std::chrono::seconds(kProbeTimeoutSeconds));
    co_await request;
    online = ProbeSucceeded(request->result());
  }
  syncResult(online);
}

void PlayerData::ResetCharacterTrial() { trialCharacterIndex = -1; }

// Clears only an index above 0; index 0 and the idle value -1 are left as they are.
void PlayerData::CheckTrialCharacter() {
  if (trialCharacterIndex > 0) ResetCharacterTrial();
}

std::string PlayerData::GetStreamingPath() { return "jar:file://" + eng::application().dataPath() + "!/assets/"; }
std::string PlayerData::GetPersistentPath() { return eng::application().persistentDataPath() + "/"; }

void PlayerData::SetLayerRecursively(eng::GameObject& object, int layer) { object.setLayerRecursively(layer); }

// The values here repeat the initialisers in the class, so a change to one needs the same change
// in the other. Saved properties are not touched.
void PlayerData::ResetProcessValues() {
  isAdmin = false;
  isTutorial = false;
  levelStarValue = 0;
  trialCharacterIndex = -1;
  tempKeyBuilder.clear();
}
