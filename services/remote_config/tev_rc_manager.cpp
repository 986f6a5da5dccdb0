/*
 * Init names the keys, registers the defaults and then asks for build scene 1; FetchRemoteConfig
 * later overwrites the values in place and hands one of them to the ad switches. Both work on the
 * static IGVars list and igvKeyNames map, so Init has to come first: with an empty map the fetch
 * ends in GetIGVKey's exception.
 */
#include "services/remote_config/tev_rc_manager.hpp"

#include <stdexcept>
#include <vector>

#include "engine/log.hpp"
#include "services/ads/ad_switches.hpp"
#include "services/boot/game_analytics_init.hpp"

namespace corvane::tev {

namespace {

// Clearing igvKeyNames matters as much as clearing the registry: Init takes a filled map as proof
// that it has run, and would return early and leave IGVars empty.
[[maybe_unused]] const bool kResetRegistered = (eng::registerStaticReset([] {
                                                  IGVariables::IGVars.clear();
                                                  TevRCManager::igvKeyNames.clear();
                                                  TevRCManager::OnRCVariablesSynced.clear();
                                                }),
                                                true);

// The registry names never leave the program; the key names serve.
constexpr const char* kRegistryNames[kIGVKeyCount] = {
    "KEY_IGV_ABL",
    "KEY_IGV_SOLDIER_VALUE",
    "KEY_IGV_ARCHER_VALUE",
    "KEY_IGV_SOLDIER_LEVEL_UP",
    "KEY_IGV_ARCHER_LEVEL_UP",
    "KEY_IGV_NPC_DEATH_REWARD",
    "KEY_IGV_COMPLETE_LEVEL_REWARD",
    "KEY_IGV_TEMP_VIT_VALUE",
    "KEY_IGV_TEMP_DMG_VALUE",
    "KEY_IGV_TEMP_DRAGON_FIREBALL_VALUE",
};

struct Default {
  const char* key;
  const char* value;
};

struct Registration {
  IGVKey igv;
  std::vector<Default> defaults;
};

// Registration order; one array element per remote-config key.
const std::vector<Registration>& registrations() {
  // The position in an inner list becomes the index in vars, so army_lvl_up_base is element 0 and
  // army_lvl_up_per element 1. Variables that name the same key, such as the two with
  // army_base_val, still hold separate values, and a refresh asks for that key once for each.
  static const std::vector<Registration> table = {
      {IGVKey::KEY_IGV_ABL, {{"abl_qz", "5-9"}}},
      {IGVKey::KEY_IGV_SOLDIER_VALUE, {{"army_base_val", "50"}}},
      {IGVKey::KEY_IGV_ARCHER_VALUE, {{"army_base_val", "50"}}},
      {IGVKey::KEY_IGV_SOLDIER_LEVEL_UP, {{"army_lvl_up_base", "25"}, {"army_lvl_up_per", "100"}}},
      {IGVKey::KEY_IGV_ARCHER_LEVEL_UP, {{"army_lvl_up_base", "25"}, {"army_lvl_up_per", "100"}}},
      {IGVKey::KEY_IGV_NPC_DEATH_REWARD, {{"npc_death_rew_ba", "10"}, {"npc_death_rew_pe", "100"}}},
      {IGVKey::KEY_IGV_COMPLETE_LEVEL_REWARD, {{"level_reward", "500"}}},
      {IGVKey::KEY_IGV_TEMP_VIT_VALUE, {{"pups_value", "10"}}},
      {IGVKey::KEY_IGV_TEMP_DMG_VALUE, {{"pups_value", "10"}}},
      {IGVKey::KEY_IGV_TEMP_DRAGON_FIREBALL_VALUE, {{"pup_dragon_fire", "50"}}},
  };
  return table;
}

}  // namespace

void IGVariables::AddIGVariable(const std::string& name, IGVariable variable) {
  // A replaced entry keeps its place in the order. Copies of the old variable handed out earlier
  // keep the old array and see no later refresh.
  for (auto& [existing, value] : IGVars) {
    if (existing == name) {
      value = std::move(variable);
      return;
    }
  }
  IGVars.emplace_back(name, std::move(variable));
}

IGVariable IGVariables::GetIGVariable(const std::string& name) {
  for (const auto& [existing, value] : IGVars) {
    if (existing == name) return value;
  }
  throw std::out_of_range("in-game variable \"" + name + "\" is not registered");
}

std::string TevRCManager::GetIGVKey(IGVKey key) {
  auto it = igvKeyNames.find(key);
  if (it == igvKeyNames.end()) {
    throw std::out_of_range("in-game variable key " + std::to_string(static_cast<int>(key)) + " has no registry name");
  }
  return it->second;
}

void TevRCManager::Init() {
  if (!igvKeyNames.empty()) {
    // The registry is filled once per run; a second boot step must not load scene 1 again.
    eng::log().warning("[FirebaseLog]: rc is already initialized; second init ignored");
    return;
  }
  eng::log().info("[FirebaseLog]: initializing rc");
  // The enum's number is the index into kRegistryNames, so both must stay in the same order. The
  // map has to be complete before InitRCVariables, which looks up each name.
  for (int i = 0; i < kIGVKeyCount; ++i) igvKeyNames.emplace(static_cast<IGVKey>(i), kRegistryNames[i]);
  InitRCVariables();
}

void TevRCManager::InitRCVariables() {
  for (const Registration& r : registrations()) {
    std::vector<RCVariable> vars;
    vars.reserve(r.defaults.size());
    for (const Default& d : r.defaults) vars.emplace_back(d.key, "", d.value);
    IGVariables::AddIGVariable(GetIGVKey(r.igv), IGVariable(std::move(vars)));
  }
  // Requested after the loop, so the defaults are registered before the scene is asked for.
  eng::current().scenes().load(1);
}

void TevRCManager::FetchRemoteConfig() {
  eng::log().info("Remote data getting loaded and ready.");
  // The loop below runs over copied names, so a change to IGVars during a GetRCValue call cannot
  // invalidate its iterators.
  std::vector<std::string> names;
  names.reserve(IGVariables::IGVars.size());
  for (const auto& entry : IGVariables::IGVars) names.push_back(entry.first);
  for (const std::string& name : names) {
    // This copy shares its array with the registry entry, so the assignments below need no
    // write-back.
    IGVariable variable = IGVariables::GetIGVariable(name);
    if (!variable.vars) continue;
    for (RCVariable& v : *variable.vars) v.rcValue = GameAnalyticsInit::GetRCValue(v.rcKey, v.rcValueDefault);
  }
  // Done after the loop so that the ad switches get the refreshed text, for example "5-9" when the
  // default applies. If this part throws, the variables keep their new values.
  IGVariable abl = IGVariables::GetIGVariable(GetIGVKey(IGVKey::KEY_IGV_ABL));
  if (!abl.vars || abl.vars->empty()) throw std::out_of_range("in-game variable \"KEY_IGV_ABL\" holds no value");
  AdSwitches::InitAdInterval(abl.vars->front().rcValue);
  OnRCVariablesSynced.invoke();
}

void Tev_SyncRCValueText::start() {
  // The label is written once, from AdSwitches and not from the registry; for another key its text
  // stays untouched.
  if (igv != IGVKey::KEY_IGV_NPC_DEATH_REWARD) return;
  valueDisplay->text = std::to_string(AdSwitches::enemyDeathReward);
}

}  // namespace corvane::tev
