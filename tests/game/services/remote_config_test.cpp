// The in-game variable registry's parts: defaults for empty values, shared arrays, replacement by
// name, clear errors for unknown names and keys, and the value label.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/testing/test_engine.hpp"
#include "engine/ui/text.hpp"
#include "services/ads/ad_switches.hpp"
#include "services/remote_config/tev_rc_manager.hpp"

namespace {

using corvane::tev::IGVariable;
using corvane::tev::IGVariables;
using corvane::tev::IGVKey;
using corvane::tev::RCVariable;
using corvane::tev::Tev_SyncRCValueText;
using corvane::tev::TevRCManager;
using eng::testing::TestEngine;

TEST(RegistryTest, VariablesStartAtTheirDefaultAndCopiesShareTheirArray) {
  TestEngine engine;
  // An empty first value means not set and takes the default; "3" is kept over the default "5".
  EXPECT_EQ(RCVariable("k", "", "5").rcValue, "5");
  EXPECT_EQ(RCVariable("k", "3", "5").rcValue, "3");

  IGVariables::AddIGVariable("a", IGVariable({RCVariable("k", "", "1")}));
  IGVariables::AddIGVariable("b", IGVariable({RCVariable("k", "", "2")}));
  // A copied variable still points to the same array, so the write through the copy below changes
  // what the registry returns.
  IGVariable copy = IGVariables::GetIGVariable("a");
  copy.vars->at(0).rcValue = "9";
  EXPECT_EQ(IGVariables::GetIGVariable("a").vars->at(0).rcValue, "9");

  // Replacing keeps the name's place.
  IGVariables::AddIGVariable("a", IGVariable({RCVariable("k", "", "4")}));
  // Adding "a" again overwrites its entry: still two names, with "a" ahead of "b".
  ASSERT_EQ(IGVariables::IGVars.size(), 2u);
  EXPECT_EQ(IGVariables::IGVars[0].first, "a");
  EXPECT_EQ(IGVariables::GetIGVariable("a").vars->at(0).rcValue, "4");
}

TEST(RegistryTest, UnknownNamesAndKeysFailNamingThem) {
  TestEngine engine;
  try {
    IGVariables::GetIGVariable("nope");
    // Reached only if the call returns; without it a missing exception would pass unnoticed.
    FAIL() << "no error";
  } catch (const std::out_of_range& e) {
    // The quoted name must be in the message, so that a log line tells which variable was asked
    // for.
    EXPECT_NE(std::string(e.what()).find("\"nope\""), std::string::npos);
  }
  // Before Init no key has a registry name.
  EXPECT_THROW(TevRCManager::GetIGVKey(IGVKey::KEY_IGV_ABL), std::out_of_range);
}

// The refresh goes through the entries, then needs the interval, and raises the synced event last.
// A failure in between leaves listeners uninformed.
TEST(RegistryTest, AMissingAdIntervalEndsTheRefreshBeforeTheSyncedEvent) {
  TestEngine engine;
  engine.scenes().registerScene(1, "AfterBoot", [](eng::SceneBuilder&) {});
  auto& rc = engine.createObject("RC").addComponent<TevRCManager>();
  rc.Init();
  int synced = 0;
  TevRCManager::OnRCVariablesSynced.add([&] { ++synced; });
  // An entry without an array is skipped; the ad interval needs its value.
  IGVariables::AddIGVariable(TevRCManager::GetIGVKey(IGVKey::KEY_IGV_ABL), IGVariable());
  // Called directly, the exception comes out to the caller.
  EXPECT_THROW(rc.FetchRemoteConfig(), std::out_of_range);
  EXPECT_EQ(synced, 0);
}

TEST(RegistryTest, TheValueLabelShowsOnlyTheNpcDeathReward) {
  TestEngine engine;
  struct Case {
    IGVKey key;
    const char* shown;
  };
  // Init is never called, so the labels meet an empty registry: the reward label shows "0", and
  // the other two keys leave the editor's text alone.
  for (const Case& c : {Case{IGVKey::KEY_IGV_NPC_DEATH_REWARD, "0"}, Case{IGVKey::KEY_IGV_ABL, "editor text"},
                        Case{IGVKey::KEY_IGV_COMPLETE_LEVEL_REWARD, "editor text"}}) {
    auto& go = engine.createObject("Label", nullptr, true);
    auto& text = go.addComponent<eng::Text>();
    text.text = "editor text";
    auto& label = go.addComponent<Tev_SyncRCValueText>();
    // Key and target are set before the frame in which the label does its work.
    label.igv = c.key;
    label.valueDisplay = &text;
    engine.frames(1);
    // The key is an enum class, which a stream does not print without the cast.
    EXPECT_EQ(text.text, c.shown) << static_cast<int>(c.key);
  }
}

}  // namespace
