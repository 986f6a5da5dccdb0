#pragma once
// The player's progress, choices and switches over the engine's settings store. Every read goes
// to the store and every write is committed at once; a property is a getter and a setter of one
// name (PlayerData::LevelShow() reads, PlayerData::LevelShow(3) writes).
#include <functional>
#include <string>
#include <string_view>

#include "engine/engine.hpp"
#include "engine/http.hpp"

class PlayerData {
public:
  PlayerData() = delete;

  // Integer properties.
  static int Level();
  static void Level(int value);
  static int LevelShow();
  static void LevelShow(int value);
  static int CurrentProgressReward();
  static void CurrentProgressReward(int value);
  static int NumberLose();
  static void NumberLose(int value);
  static int LevelHeartPass();
  static void LevelHeartPass(int value);
  static int LevelHeartBonus();
  static void LevelHeartBonus(int value);
  // The property and its key ("KeyLevelCurrencyBonus") are spelled differently; both stay.
  static int LevelCurrnecyBonus();
  static void LevelCurrnecyBonus(int value);
  static int NumberArchivement();
  static void NumberArchivement(int value);
  static int LevelArchivementNumber();
  static void LevelArchivementNumber(int value);
  static int LevelBonusGame();
  static void LevelBonusGame(int value);
  static int NumberTimeClickTypePlayer();
  static void NumberTimeClickTypePlayer(int value);
  static int NumberTimeClickTypePet();
  static void NumberTimeClickTypePet(int value);
  static int TotalAdsInter();
  static void TotalAdsInter(int value);
  static int TotalAdsReward();
  static void TotalAdsReward(int value);

  static std::string Name();
  static void Name(std::string_view value);

  // Flags: true exactly when the stored integer is 1; written as 1 or 0.
  static bool IsRated();
  static void IsRated(bool value);
  static bool IsShowGDPR();
  static void IsShowGDPR(bool value);
  static bool IsGDPR();
  static void IsGDPR(bool value);
  static bool IsFinishTutorial();
  static void IsFinishTutorial(bool value);
  static bool IsFinishTutorialBonusGame();
  static void IsFinishTutorialBonusGame(bool value);
  static bool IsInfinity();
  static void IsInfinity(bool value);
  // Reads true while the stored integer is 0 or absent; written like the other flags.
  static bool IsFirstTimePlay();
  static void IsFirstTimePlay(bool value);

  static float CurrentCoinTypePlayer();
  static void CurrentCoinTypePlayer(float value);
  static float CurrentCoinTypePet();
  static void CurrentCoinTypePet(float value);
  static float CurrentCoinOnePercent();
  static void CurrentCoinOnePercent(float value);
  static float CurrentCoinHeightest();
  static void CurrentCoinHeightest(float value);
  static float CurrentCoinGetADS();
  static void CurrentCoinGetADS(float value);
  static float CurrentCoinGetADSFlying();
  static void CurrentCoinGetADSFlying(float value);

  // On while the stored integer is 0 or absent. The keys run crosswise to what they switch:
  // "Music" holds the sound-effects switch and "Sound" the music switch.
  static bool IsMusicOn();
  static bool IsSoundOn();
  static bool IsVibrateOn();

  static bool IsUnlockLevel(int index);
  static void SetUnlockLevel(int index);
  static void SetRangerOpen(int index, int value);
  static void SetMeleeOpen(int index, int value);

  // What the platform reports, without any request.
  static bool CheckInternetConnection();
  // The connectivity probe: HEAD to probeUrl() with a 3 s time-out; syncResult receives true
  // exactly for a complete answer with status 200. Without an address it reports online at once,
  // sending nothing. Start it as a routine of a component; stopping it aborts the transfer.
  static eng::Routine CheckInternetConnection(std::function<void(bool)> syncResult);
  // The probe address, from the settings file ("network.probeUrl"); empty when not set, which
  // means the game needs no network.
  static std::string probeUrl();
  // The probe's verdict on an answer: complete, no HTTP error, status exactly 200.
  static bool ProbeSucceeded(const eng::HttpResponse& response);
  static constexpr std::string_view kProbeUrlSetting = "network.probeUrl";
  static constexpr int kProbeTimeoutSeconds = 3;

  static void ResetCharacterTrial();
  static void CheckTrialCharacter();
  static std::string GetStreamingPath();
  static std::string GetPersistentPath();
  static void SetLayerRecursively(eng::GameObject& object, int layer);

  // Process-wide values, not stored.
  static inline bool isAdmin = false;
  static inline bool isTutorial = false;
  static inline int levelStarValue = 0;
  static inline int trialCharacterIndex = -1;
  static inline std::string tempKeyBuilder;

  // Puts the process-wide values back to their start values (a new run, or a test).
  static void ResetProcessValues();
};
