// Whole levels on the real scenes, reached from the home screen: how play starts, a won level by
// taps, a level left to the bar, a lost level, the loss count and the suggestion offer it leads to.
#include "tests/e2e/e2e_fixture.hpp"

#include <map>

#include "levelend/end_panel.hpp"
#include "levelend/game_over_panel.hpp"

#include "core/coin_manager.hpp"
#include "engine/config.hpp"
#include "home/loading/level_loader.hpp"
#include "services/ads/ad_switches.hpp"
#include "services/ads/tev_ad_bridge.hpp"
#include "services/ads/tev_ad_play.hpp"

namespace {

using corvane::tev::TevAdBridge;

class LevelFlow : public e2e::Playthrough {};

TEST_F(LevelFlow, ATapOnTheMainMenuStartsPlayAtOnce) {
  bootToHome();
  playFromHome();
  ASSERT_TRUE(ui().tapToPlay->activeSelf());
  EXPECT_FALSE(ui().tutorial->activeSelf());
  engine->advance(0.5);
  EXPECT_FALSE(playing());
  ASSERT_TRUE(engine->click(tapArea()));
  EXPECT_TRUE(playing());
  EXPECT_FALSE(ui().mainMenuUi->activeSelf());
  EXPECT_FALSE(PlayerData::isTutorial);
  EXPECT_FALSE(ui().avatarTutorial->activeSelf());
  EXPECT_EQ(exceptions(), 0);
}

TEST_F(LevelFlow, UntouchedTapToPlayStartsAfterThreeTicksOfHalfASecond) {
  bootToHome();
  ASSERT_TRUE(engine->click(homePlayButton()));
  ASSERT_TRUE(engine->runUntil([&] { return sceneStarted("GamePlay"); }, 3));
  // The countdown runs from the level's first frame.
  const double shown = engine->time().now();
  ASSERT_TRUE(engine->runUntil([&] { return playing(); }, 3));
  EXPECT_NEAR(engine->time().now() - shown, 1.5, 1.5 / 60);
  EXPECT_FALSE(ui().mainMenuUi->activeSelf());
}

TEST_F(LevelFlow, AWonLevelByTapsReachesTheCompleteScreenAndClearsTheLossCount) {
  bootToHome();
  PlayerData::NumberLose(1);
  playFromHome();
  ASSERT_TRUE(ui().tapToPlay->activeSelf()) << "one loss is below the suggestion threshold";
  ASSERT_TRUE(engine->click(tapArea()));
  ASSERT_TRUE(engine->runUntil([&] { return ui().conceptLevelUi->activeSelf(); }, 10));
  playPlatforms(e2e::Pick::Best, e2e::Pick::Worst);
  std::vector<int> best, worst;
  for (int kind : LevelManager::instance->getCurrentLevelData().items) {
    best.push_back(LevelManager::instance->GetPointItem(kind, optionOf(kind, true)));
    worst.push_back(LevelManager::instance->GetPointItem(kind, optionOf(kind, false)));
  }
  EXPECT_EQ(CharacterOutfitManager::instance->numberScore, best);
  EXPECT_EQ(NpcOutfitController::instance->numberScore, worst);
  ASSERT_TRUE(toResult());
  EXPECT_TRUE(ui().completedLevelUi->activeSelf());
  EXPECT_FALSE(ui().looseLevelUi->activeSelf());
  EXPECT_FALSE(ui().conceptLevelUi->activeSelf()) << "the finish line takes the banner down";
  EXPECT_GE(CharacterOutfitManager::instance->getScorevalue(), NpcOutfitController::instance->getOutfitScore());
  EXPECT_TRUE(engine->logs().contains("conceptLevelUi: "));
  EXPECT_EQ(PlayerData::NumberLose(), 0);

  // The complete screen books the win: the next level, the shown number and the win event.
  EXPECT_EQ(engine->settings().getInt("CurrentLevelIndex", 0), 1);
  EXPECT_EQ(PlayerData::LevelShow(), 2);
  EXPECT_EQ(e2e::analyticsEvents(), (std::vector<std::string>{"start_level_1", "win_level_1"}));
  // Its reward reaches the wallet, and the coin label follows.
  EXPECT_GT(CoinManager::Instance()->Coins(), 0);
  EXPECT_EQ(ui().textCurrency->text, std::to_string(CoinManager::Instance()->Coins()));
  noThanksToHome(*ui().completedLevelUi);

  // The next start plays the next level, with tap-to-play again.
  playFromHome();
  EXPECT_EQ(LevelManager::instance->getCurrentLevelIndex(), 1);
  EXPECT_TRUE(ui().tapToPlay->activeSelf());
  EXPECT_EQ(e2e::analyticsEvents().back(), "start_level_2");
  EXPECT_EQ(exceptions(), 0);
}

TEST_F(LevelFlow, ALevelLeftToTheBarAppliesADrawnOptionOnEveryPlatform) {
  bootToHome();
  playFromHome();
  ASSERT_TRUE(engine->click(tapArea()));
  const std::size_t platforms = LevelManager::instance->getCurrentLevelData().items.size();
  std::vector<float> lastFill;
  playPlatforms(e2e::Pick::None, e2e::Pick::Worst, [&](std::size_t) {
    // The bar is full on arrival and runs down over 4 s.
    EXPECT_GT(picker().fillTimeSprite->fillAmount(), 0.5f);
  });
  EXPECT_EQ(CharacterOutfitManager::instance->numberScore.size(), platforms);
  EXPECT_EQ(NpcOutfitController::instance->numberScore.size(), platforms);
  ASSERT_TRUE(toResult());
  EXPECT_EQ(exceptions(), 0);
}

TEST_F(LevelFlow, ALostLevelShowsTheFailedPanelAndCountsTheLoss) {
  bootToHome();
  playFromHome();
  ASSERT_TRUE(engine->click(tapArea()));
  playPlatforms(e2e::Pick::Worst, e2e::Pick::Best);
  ASSERT_TRUE(toResult());
  EXPECT_TRUE(ui().looseLevelUi->activeSelf());
  EXPECT_FALSE(ui().completedLevelUi->activeSelf());
  EXPECT_LT(CharacterOutfitManager::instance->getScorevalue(), NpcOutfitController::instance->getOutfitScore());
  EXPECT_EQ(PlayerData::NumberLose(), 1);
  EXPECT_EQ(exceptions(), 0);
}

TEST_F(LevelFlow, TwoLossesLeadToTheSuggestionOfferWhoseVideoClosedEarlyIsRefused) {
  bootToHome();
  for (int loss = 1; loss <= 2; ++loss) {
    SCOPED_TRACE("loss " + std::to_string(loss));
    playFromHome();
    ASSERT_TRUE(ui().tapToPlay->activeSelf());
    ASSERT_TRUE(engine->click(tapArea()));
    playPlatforms(e2e::Pick::Worst, e2e::Pick::Best);
    ASSERT_TRUE(toResult());
    ASSERT_TRUE(ui().looseLevelUi->activeSelf());
    EXPECT_EQ(PlayerData::NumberLose(), loss);
    // The failed panel leads home.
    noThanksToHome(*ui().looseLevelUi);
  }

  playFromHome();
  EXPECT_TRUE(ui().tutorial->activeSelf());
  EXPECT_FALSE(ui().tapToPlay->activeSelf()) << "no countdown under the offer";
  engine->advance(2.0);
  EXPECT_FALSE(playing());
  EXPECT_FALSE(engine->click(tapArea())) << "the offer covers the main menu";

  // The video is closed before its reward: the bridge refuses and shows its message.
  eng::GameObject& message = *TevAdBridge::instance->displaymessage;
  ASSERT_FALSE(message.activeSelf());
  ASSERT_TRUE(rewardedReady());
  fakes->ads.queueShow(sdk::ads::Format::Rewarded, sdk::testing::show::kCloseWithoutReward);
  ASSERT_TRUE(engine->click(button(*ui().tutorial, "UseCollection")));
  ASSERT_TRUE(engine->runUntil([&] { return message.activeSelf(); }, 1));
  EXPECT_TRUE(engine->logs().contains("admob ad rewarded: False"));
  EXPECT_FALSE(engine->logs().containsPart("dev error"));
  EXPECT_FALSE(TevAdBridge::instance->rewardedAdInProgress);
  EXPECT_FLOAT_EQ(engine->time().scale(), 1.f);
  EXPECT_TRUE(ui().tutorial->activeSelf()) << "a refused ad leaves the offer up";
  EXPECT_FALSE(PlayerData::isTutorial);
  EXPECT_FALSE(playing());

  // The message closes; No thanks leaves the main menu, whose tap starts play.
  ASSERT_TRUE(engine->click(button(message, "Ok")));
  EXPECT_FALSE(message.activeSelf());
  ASSERT_TRUE(engine->click(button(*ui().tutorial, "NoThanks")));
  EXPECT_FALSE(ui().tutorial->activeSelf());
  EXPECT_TRUE(ui().mainMenuUi->activeSelf());
  engine->advance(2.0);
  EXPECT_FALSE(playing()) << "no countdown after No thanks";
  ASSERT_TRUE(engine->click(tapArea()));
  EXPECT_TRUE(playing());
  EXPECT_FALSE(PlayerData::isTutorial);
  EXPECT_EQ(exceptions(), 0);
}

TEST_F(LevelFlow, EachLevelStartReachesTheAnalyticsHookUpToShownLevelOneHundred) {
  bootToHome();
  struct Case {
    int levelShow;
    bool logged;
  };
  for (Case c : {Case{1, true}, Case{100, true}, Case{101, false}}) {
    SCOPED_TRACE(c.levelShow);
    e2e::analyticsEvents().clear();
    PlayerData::LevelShow(c.levelShow);
    engine->scenes().load("GamePlay");
    ASSERT_TRUE(engine->runUntil([&] { return sceneStarted("GamePlay") && UiManager::instance; }, 3));
    std::vector<std::string> expected;
    if (c.logged) expected.push_back("start_level_" + std::to_string(c.levelShow));
    EXPECT_EQ(e2e::analyticsEvents(), expected);
    engine->frames(30);
    EXPECT_EQ(e2e::analyticsEvents(), expected) << "once per level start";
  }
}

TEST_F(LevelFlow, TheCoinLabelShowsTheBalanceAndFollowsTheWallet) {
  bootToHome();
  engine->settings().setInt("COINS", 340);
  playFromHome();
  EXPECT_EQ(ui().textCurrency->text, "340");
  CoinManager::Instance()->AddCoins(25, false);
  EXPECT_EQ(ui().textCurrency->text, "365");
  CoinManager::Instance()->RemoveCoins(100, false);
  EXPECT_EQ(ui().textCurrency->text, "265");
}

}  // namespace

namespace {

// The bundled record starts the ad stack; the offer's video is shown and its reward turns
// suggestion mode on for this level: the best option is marked on every platform and the finish
// line ends the mode.
TEST_F(LevelFlow, TheOffersRewardedVideoStartsPlayInSuggestionModeUntilTheFinishLine) {
  bootToHome();
  PlayerData::NumberLose(2);
  playFromHome();
  ASSERT_TRUE(ui().tutorial->activeSelf());

  fakes->ads.queueShow(sdk::ads::Format::Rewarded, sdk::testing::show::kRewardThenClose);
  ASSERT_TRUE(engine->click(button(*ui().tutorial, "UseCollection")));
  ASSERT_TRUE(engine->runUntil([&] { return playing(); }, 2));
  EXPECT_TRUE(engine->logs().contains("admob ad rewarded: True"));
  EXPECT_FALSE(ui().tutorial->activeSelf());
  EXPECT_FALSE(TevAdBridge::instance->displaymessage->activeSelf());
  EXPECT_TRUE(PlayerData::isTutorial);
  EXPECT_TRUE(ui().avatarTutorial->activeSelf());
  EXPECT_FLOAT_EQ(engine->time().scale(), 1.f);

  const std::vector<int> kinds = LevelManager::instance->getCurrentLevelData().items;
  playPlatforms(e2e::Pick::Best, e2e::Pick::Worst, [&](std::size_t p) {
    const int best = optionOf(kinds[p], true);
    EXPECT_EQ(ui().suggestIndex, best);
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(picker().imgSuggesCollection[std::size_t(k)]->gameObject().activeSelf(), k == best) << "option " << k;
    }
  });
  ASSERT_TRUE(engine->runUntil([&] { return !PlayerData::isTutorial; }, 20)) << "the finish line ends suggestion mode";
  EXPECT_FALSE(ui().avatarTutorial->activeSelf());
  ASSERT_TRUE(toResult());
  EXPECT_TRUE(ui().completedLevelUi->activeSelf());
  EXPECT_EQ(exceptions(), 0);
}

}  // namespace

namespace {

// Only the stored level's pictures are drawn with the game data; a later level gets its own when
// it is loaded, and the others' are let go (a session holds one level's pictures however many are
// authored). A level that comes up again gets the same pictures.
TEST_F(LevelFlow, EveryLevelThatComesUpHasItsOptionPictures) {
  bootToHome();
  std::map<std::string, std::vector<std::uint32_t>> firstDrawn;
  for (int index : {0, 7, 20, 0}) {
    SCOPED_TRACE(index);
    engine->settings().setInt("CurrentLevelIndex", index);
    playFromHome();
    const LevelManager& level = *LevelManager::instance;
    ASSERT_EQ(level.getCurrentLevelIndex(), index);
    for (int kind : level.getCurrentLevelData().items) {
      const auto pictures = level.getCurrentLevelSprite(kind);
      ASSERT_EQ(pictures.size(), 3u) << "kind " << kind;
      for (std::size_t o = 0; o < pictures.size(); ++o) {
        ASSERT_TRUE(pictures[o]) << "kind " << kind;
        const std::string key = std::to_string(index) + "/" + std::to_string(kind) + "/" + std::to_string(o);
        auto [it, fresh] = firstDrawn.emplace(key, pictures[o]->image->rgba);
        if (!fresh) {
          EXPECT_TRUE(it->second == pictures[o]->image->rgba) << "drawn again the same: " << key;
        }
      }
    }
    for (int other : {0, 7, 20}) {
      if (other == index) continue;
      for (const char* prefix : {"item/", "piece/"}) {
        EXPECT_EQ(eng::assets().dropSprites(prefix + std::to_string(other) + "/"), 0u)
            << prefix << other << " still held";
      }
    }
    LevelLoader::Instance()->LoadGame(true);
    ASSERT_TRUE(engine->runUntil([&] { return sceneStarted("MainHome"); }, 3));
  }
}

}  // namespace

namespace {

// The multiplied reward of a watched ad is the player's from the moment the bar reports the zone:
// leaving by No thanks during the one-second count-up pays it once, and asks for no interstitial
// right after the rewarded ad. Without an ad, the same exit from the third level on asks for one.
class CoinsOwed : public e2e::Playthrough, public ::testing::WithParamInterface<bool> {};

TEST_P(CoinsOwed, NoThanksDuringTheCountUpPaysTheMultipliedRewardOnceAndShowsNoInterstitial) {
  {
    const bool watchAd = GetParam();
    bootToHome();
    PlayerData::LevelShow(3);
    ASSERT_NO_FATAL_FAILURE(winToRewardScreen());
    eng::GameObject& screen = *ui().completedLevelUi;
    EndPanel& reward = *screen.getComponentInChildren<EndPanel>();
    eng::GameObject* noThanks = findChild(screen, "BtnNoThanks");
    const int afterBase = CoinManager::Instance()->Coins();
    const int interstitialsBefore = fakes->ads.count("show interstitial");
    int owed = 0;
    if (watchAd) {
      fakes->ads.queueShow(sdk::ads::Format::Rewarded, sdk::testing::show::kRewardThenClose);
      ASSERT_TRUE(engine->click(button(screen, "BtnTapStop")));
      ASSERT_TRUE(engine->runUntil([&] { return reward.owedCoins() > 0; }, 2));
      owed = reward.owedCoins();
      EXPECT_EQ(owed, int(reward.coinReward) * reward.xCurrency);
      engine->advance(0.4);
      ASSERT_GT(reward.owedCoins(), 0) << "still counting up";
    }
    ASSERT_TRUE(engine->click(*noThanks->getComponent<eng::Button>()));
    ASSERT_TRUE(engine->runUntil([&] { return sceneStarted("MainHome"); }, 3));
    engine->advance(3);
    EXPECT_EQ(engine->settings().getInt(CoinManager::kCoinsKey, 0), afterBase + owed);
    EXPECT_EQ(fakes->ads.count("show interstitial") - interstitialsBefore, watchAd ? 0 : 1);
    EXPECT_EQ(exceptions(), 0);
  }
}
INSTANTIATE_TEST_SUITE_P(AdOrNot, CoinsOwed, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "AdWatched" : "NoAd"; });

}  // namespace
