// The player's stored values: defaults, keys (irregular spellings included), flags and switches.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "core/game_constants.hpp"
#include "core/player_data.hpp"
#include "core_test_support.hpp"
#include "engine/platform.hpp"

using core_test::storedInt;
using eng::testing::TestEngine;

namespace {

// Checks the player's stored values by going around the accessors: a value set through PlayerData
// is read from the settings under a literal key, and a value put there directly is read back
// through PlayerData. Tables pair each key with its getter, setter and default, so one loop covers
// many properties and a mismatched key fails with its name. Every test starts with a new engine
// and an empty store, which lets defaults be read before the first write. The later tests turn to
// indexed keys, values kept in static fields, application paths and object layers.
struct IntProperty {
  const char* key;
  int absent;
  std::function<int()> get;
  std::function<void(int)> set;
};

// Built once and shared between tests. The lambdas capture nothing and reach PlayerData only when
// called, so the table holds no tie to an engine that has gone.
const std::vector<IntProperty>& intProperties() {
// Expands to two initialisers separated by a comma, filling get and then set. The accessors are
// overloads told apart by their argument, so plain function pointers would need casts. It is
// redefined below for other value types.
#define PROP(P) [] { return PlayerData::P(); }, [](int v) { PlayerData::P(v); }
  static const std::vector<IntProperty> all = {
      {"Level", 0, PROP(Level)},
      {"LevelShow", 1, PROP(LevelShow)},
      {"CurrentReward", 0, PROP(CurrentProgressReward)},
      {"KeyNumberLose", 0, PROP(NumberLose)},
      {"KeyLevelHeartPass", 0, PROP(LevelHeartPass)},
      {"KeyLevelHeartBonus", 1, PROP(LevelHeartBonus)},
      {"KeyLevelCurrencyBonus", 1, PROP(LevelCurrnecyBonus)},
      {"KeyLevelArchivement", 0, PROP(NumberArchivement)},
      {"LevelArchivement", -1, PROP(LevelArchivementNumber)},
      {"KeyLevelBonusGame", 0, PROP(LevelBonusGame)},
      {"KeyNumberTypePlayer", 0, PROP(NumberTimeClickTypePlayer)},
      {"KeyNumberTypePet", 0, PROP(NumberTimeClickTypePet)},
      {"total_interstitial_ads", 0, PROP(TotalAdsInter)},
      {"total_rewarded_ads", 0, PROP(TotalAdsReward)},
  };
#undef PROP
  return all;
}

class PlayerDataTest : public ::testing::Test {
protected:
  TestEngine engine;
  // Must stay below engine, since members are initialised in declaration order and this reference
  // is taken from it.
  eng::Settings& store = engine.settings();
};

TEST_F(PlayerDataTest, IntegerPropertiesReadTheirDefaultAndWriteTheirOwnKey) {
  for (const auto& p : intProperties()) {
    SCOPED_TRACE(p.key);
    // Has to come before the first write, as the default shows only while the key is absent.
    EXPECT_EQ(p.get(), p.absent);
    // A negative number also proves that values are stored as given, with no clamping at zero.
    p.set(-7);
    EXPECT_EQ(storedInt(p.key), -7);
    EXPECT_EQ(p.get(), -7);
    // Written behind PlayerData's back: reading 41 afterwards shows that the getter asks the store
    // each time and keeps no copy.
    store.setInt(p.key, 41);
    EXPECT_EQ(p.get(), 41);
  }
}

TEST_F(PlayerDataTest, NameAndDecimalsRoundTripUnderTheirKeys) {
  EXPECT_EQ(PlayerData::Name(), "You");
  PlayerData::Name("Ana Lu");
  EXPECT_EQ(store.getString("Name"), "Ana Lu");
  EXPECT_EQ(PlayerData::Name(), "Ana Lu");

  struct Decimal {
    const char* key;
    float absent;
    std::function<float()> get;
    std::function<void(float)> set;
  };
#define PROP(P) [] { return PlayerData::P(); }, [](float v) { PlayerData::P(v); }
  const Decimal decimals[] = {
      {"KeyCurrentBuyTypePlayer", 250.f, PROP(CurrentCoinTypePlayer)},
      {"KeyCurrentBuyTypePet", 268.f, PROP(CurrentCoinTypePet)},
      {"KeyCurrentOnePercentCoin", 0.f, PROP(CurrentCoinOnePercent)},
      {"KeyCurrentCoinHeightest", 500.f, PROP(CurrentCoinHeightest)},
      {"KeyCurrentCoinGetAds", 250.f, PROP(CurrentCoinGetADS)},
      {"KeyCurrentCoinGetAdsFlying", 250.f, PROP(CurrentCoinGetADSFlying)},
  };
#undef PROP
  for (const auto& d : decimals) {
    SCOPED_TRACE(d.key);
    EXPECT_FLOAT_EQ(d.get(), d.absent);
    d.set(12.5f);
    // The fallback of -1 makes a value written under another key show up as a mismatch.
    EXPECT_FLOAT_EQ(store.getFloat(d.key, -1.f), 12.5f);
    EXPECT_FLOAT_EQ(d.get(), 12.5f);
  }
}

TEST_F(PlayerDataTest, FlagsAreTrueOnlyForAStoredOne) {
  struct Flag {
    const char* key;
    std::function<bool()> get;
    std::function<void(bool)> set;
  };
#define PROP(P) [] { return PlayerData::P(); }, [](bool v) { PlayerData::P(v); }
  const Flag flags[] = {
      {"KeyRated", PROP(IsRated)},
      {"KeyShowGDPR", PROP(IsShowGDPR)},
      {"KeyGDPR", PROP(IsGDPR)},
      {"KeyTutorial", PROP(IsFinishTutorial)},
      {"KeyTutorialBonusGame", PROP(IsFinishTutorialBonusGame)},
      {"KeyInfinity", PROP(IsInfinity)},
  };
  for (const auto& f : flags) {
    SCOPED_TRACE(f.key);
    EXPECT_FALSE(f.get());
    f.set(true);
    EXPECT_EQ(storedInt(f.key), 1);
    EXPECT_TRUE(f.get());
    // Only an exact 1 counts as true, so a stored 2 reads as false although it is not zero.
    store.setInt(f.key, 2);
    EXPECT_FALSE(f.get());
    f.set(false);
    // Clearing a flag writes 0 and leaves the key in place.
    EXPECT_EQ(storedInt(f.key), 0);
  }
  // Read inverted, written like the others.
  EXPECT_TRUE(PlayerData::IsFirstTimePlay());
  // Passing true stores 1 and then reads back as false, so a caller cannot expect to get back the
  // value it set.
  PlayerData::IsFirstTimePlay(true);
  EXPECT_EQ(storedInt("KeyFirstTimePlay"), 1);
  EXPECT_FALSE(PlayerData::IsFirstTimePlay());
  PlayerData::IsFirstTimePlay(false);
  EXPECT_TRUE(PlayerData::IsFirstTimePlay());
#undef PROP
}

TEST_F(PlayerDataTest, SwitchesAreOnForZeroOrAbsentAndTheirKeysRunCrosswise) {
  struct Case {
    const char* name;
    // Optional, so that a row can tell an absent key from a stored 0; both mean on.
    std::optional<int> music, sound, vibrate;
    bool musicOn, soundOn, vibrateOn;
  };
  const Case cases[] = {
      {"nothing stored", {}, {}, {}, true, true, true},
      {"zeros stored", 0, 0, 0, true, true, true},
      {"sound effects off under Music", 1, {}, {}, false, true, true},
      {"music off under Sound", {}, 1, {}, true, false, true},
      {"any other value is off", 2, -1, 5, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this, a key set by one row would leak into the next: the 1 under Music would still
    // turn that switch off in the row testing Sound.
    store.deleteAll();
    if (c.music) store.setInt("Music", *c.music);
    if (c.sound) store.setInt("Sound", *c.sound);
    if (c.vibrate) store.setInt("Vibrate", *c.vibrate);
    // Each getter looks at one key only, and any number but 0 turns it off, negatives included.
    // This is the reverse of the flags above, where 0 or nothing means false.
    EXPECT_EQ(PlayerData::IsMusicOn(), c.musicOn);
    EXPECT_EQ(PlayerData::IsSoundOn(), c.soundOn);
    EXPECT_EQ(PlayerData::IsVibrateOn(), c.vibrateOn);
  }
  // The settings panel writes the same keys PlayerData reads.
  EXPECT_EQ(GameConstants::SETTING_MUSIC, GameConstants::MUSIC);
  EXPECT_EQ(GameConstants::SETTING_SOUND, GameConstants::SOUND);
  EXPECT_EQ(GameConstants::SETTING_VIBRATE, GameConstants::VIBRATE);
}

TEST_F(PlayerDataTest, IndexedKeysAppendTheIndexWithoutPadding) {
  store.setInt("LevelUnlock12", 1);
  EXPECT_TRUE(PlayerData::IsUnlockLevel(12));
  // The key must match in full: a stored LevelUnlock12 says nothing about level 1, although its
  // name begins with LevelUnlock1.
  EXPECT_FALSE(PlayerData::IsUnlockLevel(1));
  PlayerData::SetUnlockLevel(7);
  EXPECT_EQ(storedInt("LevelUnlock7"), 1);
  EXPECT_TRUE(PlayerData::IsUnlockLevel(7));
  store.setInt("LevelUnlock3", 2);
  // As with the flags, only a stored 1 unlocks; 2 does not.
  EXPECT_FALSE(PlayerData::IsUnlockLevel(3));

  PlayerData::SetRangerOpen(3, 9);
  PlayerData::SetMeleeOpen(10, 4);
  // The stem is also a key of its own, the one behind NumberTimeClickTypePlayer, so the appended
  // index alone keeps the two values apart.
  EXPECT_EQ(storedInt("KeyNumberTypePlayer3"), 9);
  EXPECT_EQ(storedInt("KeyNumberTypePet10"), 4);
}

TEST_F(PlayerDataTest, ProcessValuesStartFreshInEveryEngine) {
  EXPECT_FALSE(PlayerData::isAdmin);
  EXPECT_EQ(PlayerData::trialCharacterIndex, -1);

  struct Case {
    int before, after;
  };
  // Index 0 survives the check, while 1, 2 and the unset -1 all end as -1.
  for (auto [before, after] : {Case{0, 0}, Case{1, -1}, Case{2, -1}, Case{-1, -1}}) {
    PlayerData::trialCharacterIndex = before;
    PlayerData::CheckTrialCharacter();
    EXPECT_EQ(PlayerData::trialCharacterIndex, after) << before;
  }

  // These are static fields outside the settings, so a new engine with an empty store would not
  // clear them by itself; the values set here must be gone once the next engine exists.
  PlayerData::isAdmin = PlayerData::isTutorial = true;
  PlayerData::levelStarValue = 17;
  PlayerData::trialCharacterIndex = 3;
  {
    TestEngine next;
    EXPECT_FALSE(PlayerData::isAdmin);
    EXPECT_FALSE(PlayerData::isTutorial);
    EXPECT_EQ(PlayerData::levelStarValue, 0);
    EXPECT_EQ(PlayerData::trialCharacterIndex, -1);
  }
}

TEST_F(PlayerDataTest, PathsAndReachabilityComeFromTheApplication) {
  eng::application().setPaths("/opt/catwalk/assets", "/home/u/.local/share/catwalk");
  // The path is wrapped as an address inside an archive, prefix and suffix included, whereas the
  // persistent path only gains a closing slash.
  EXPECT_EQ(PlayerData::GetStreamingPath(), "jar:file:///opt/catwalk/assets!/assets/");
  EXPECT_EQ(PlayerData::GetPersistentPath(), "/home/u/.local/share/catwalk/");

  // Only NotReachable counts as offline; mobile data and a local network are treated alike.
  for (auto [reach, online] : {std::pair{eng::Reachability::NotReachable, false},
                               std::pair{eng::Reachability::ViaCarrierData, true},
                               std::pair{eng::Reachability::ViaLocalAreaNetwork, true}}) {
    eng::application().setReachability(reach);
    EXPECT_EQ(PlayerData::CheckInternetConnection(), online);
  }
}

TEST_F(PlayerDataTest, SetLayerRecursivelyReachesInactiveDescendants) {
  auto& root = engine.createObject("Root");
  auto& child = engine.createObject("Child", &root.transform());
  auto& grandchild = engine.createObject("Grandchild", &child.transform());
  // Switched off before the call, so a walk that skipped inactive objects would miss the child
  // and, below it, the grandchild.
  child.setActive(false);
  PlayerData::SetLayerRecursively(root, 5);
  EXPECT_EQ(root.layer, 5);
  EXPECT_EQ(child.layer, 5);
  EXPECT_EQ(grandchild.layer, 5);
}

}  // namespace
