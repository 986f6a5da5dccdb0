// The coin and heart fly-ins: the coin credit exactly 1.2 s of real time after the call whatever
// the time scale, the pieces' flight and reset, and coins still owed when the effect goes.
#include <tuple>
#include <vector>

#include "tests/game/levelend/levelend_fixtures.hpp"

namespace {

using levelend_test::LevelEndTest;

class FlyInTest : public LevelEndTest {
protected:
  // One entry for each announcement, in order: new balance, change, flag.
  std::vector<std::tuple<int, int, bool>> events;
  eng::Connection connection;

  void SetUp() override {
    boot();
    loadLevel();
    // Connected after the level has loaded, so announcements made during start-up are not
    // recorded.
    connection = CoinManager::CoinsUpdated.add([this](int balance, int change, bool flag) {
      events.emplace_back(balance, change, flag);
    });
  }
  // The event is static and the listener captures this fixture, so it has to be removed before the
  // fixture goes.
  void TearDown() override { CoinManager::CoinsUpdated.remove(connection); }

  CurrencyEffUI& fx() { return *scene.coinFx; }
  eng::RectTransform& start() { return *scene.complete.reward->rectStartCurrency; }
  eng::RectTransform& piece(std::size_t i, CurrencyEffUI& effect) { return levelend_detail::rectOf(*effect.coins[i]); }
};

TEST_F(FlyInTest, CoinsArriveExactlyOnePointTwoSecondsOfRealTimeAfterTheCallAtAnyTimeScale) {
  // At scale 0 game time stands still, so a credit that waited on scaled time would never arrive.
  // The balance is checked at 1.18 s and 1.21 s, either side of 1.2 s.
  for (float scale : {1.f, 0.f}) {
    SCOPED_TRACE("time scale " + std::to_string(scale));
    engine.time().setScale(scale);
    engine.frames(1);
    events.clear();
    const int before = coins();
    fx().CountCoins(start(), 25);
    engine.advance(1.18);
    EXPECT_EQ(coins(), before);
    engine.advance(0.03);
    EXPECT_EQ(coins(), before + 25);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], std::make_tuple(before + 25, 25, true));
    engine.advance(1.0);
    EXPECT_EQ(coins(), before + 25);  // once per call
  }
  engine.time().setScale(1);
  EXPECT_TRUE(noExceptions()) << exceptions();
}

TEST_F(FlyInTest, PiecesFlyOneAfterAnotherToTheCounterAndGoBackUnderThePile) {
  CurrencyEffUI& effect = fx();
  eng::Transform& pile = effect.pileOfCoins->transform();
  eng::Transform* layer = pile.parent();
  ASSERT_EQ(effect.coins.size(), 10u);
  ASSERT_EQ(effect.coinStartPositions.size(), 10u);
  fx().CountCoins(start(), 25);
  EXPECT_TRUE(effect.pileOfCoins->activeSelf());
  // The pile sits on the start on screen (start and pile are measured from different corners).
  const eng::Vec2 pileAt = levelend_detail::pivotOnCanvas(levelend_detail::rectOf(*effect.pileOfCoins));
  EXPECT_NEAR(pileAt.x, levelend_detail::pivotOnCanvas(start()).x, 0.01);
  EXPECT_NEAR(pileAt.y, levelend_detail::pivotOnCanvas(start()).y, 0.01);
  // In flight the pieces hang from the pile's parent, so moving the pile does not drag them along.
  for (std::size_t i = 0; i < 10; ++i) EXPECT_EQ(piece(i, effect).parent(), layer) << i;

  // The last piece waits 0.45 s, grows, and reaches the counter 1.35 s after the call.
  engine.advance(0.42);
  EXPECT_FLOAT_EQ(piece(9, effect).localScale().x, 0.f);
  engine.advance(0.88);
  // At 1.30 s the last piece is still on its way while the first has landed; at 1.37 s the last
  // one is there too.
  EXPECT_NE(piece(9, effect).anchoredPosition, effect.rectPos);
  EXPECT_EQ(piece(0, effect).anchoredPosition, effect.rectPos);
  engine.advance(0.07);
  EXPECT_EQ(piece(9, effect).anchoredPosition, effect.rectPos);

  engine.advance(0.35);  // 1.72 s
  EXPECT_EQ(levelend_detail::rectOf(*effect.pileOfCoins).anchoredPosition, effect.pileStartPos);
  for (std::size_t i = 0; i < 10; ++i) {
    // Once the flight is over, pile and pieces return to their recorded places and parents, ready
    // for the next call.
    EXPECT_EQ(piece(i, effect).parent(), &pile) << i;
    EXPECT_EQ(piece(i, effect).anchoredPosition, effect.coinStartPositions[i]) << i;
  }
  EXPECT_TRUE(effect.pileOfCoins->activeSelf());
}

TEST_F(FlyInTest, EachCallCreditsItsOwnAmountEvenNoneAndWithoutPieces) {
  const int before = coins();
  fx().CountCoins(start(), 0);
  engine.advance(0.3);
  // This call comes at 0.3 s, so it is due at 1.5 s. At 1.3 s just the first has been credited,
  // and at 1.6 s both have.
  fx().CountCoins(start(), 7);
  engine.advance(1.0);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(std::get<1>(events[0]), 0);  // a change of 0 is still announced
  engine.advance(0.3);
  EXPECT_EQ(coins(), before + 7);

  // The credit does not depend on the pieces: with none to fly, 4 more coins still arrive, making
  // 7 + 4 = 11.
  fx().coins.clear();
  fx().CountCoins(start(), 4);
  engine.advance(1.3);
  EXPECT_EQ(coins(), before + 11);
  EXPECT_TRUE(noExceptions()) << exceptions();
}

TEST_F(FlyInTest, CoinsStillOwedArePaidOnceWhenTheEffectIsDestroyed) {
  const int before = coins();
  fx().CountCoins(start(), 25);
  fx().CountCoins(start(), 5);
  engine.advance(0.5);
  // Both calls are still waiting at 0.5 s. Destroying the effect pays them at once as separate
  // credits in call order, 25 and then 5.
  EXPECT_EQ(fx().pendingCredits(), 2u);
  eng::current().destroy(fx().gameObject());
  engine.frames(1);
  EXPECT_EQ(coins(), before + 30);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0], std::make_tuple(before + 25, 25, true));
  // This runs past the moment at which the credits were first due, so a second payment would show.
  engine.advance(2);
  EXPECT_EQ(coins(), before + 30);
}

TEST_F(FlyInTest, LeavingTheSceneBeforeTheCreditKeepsTheCoins) {
  const int before = coins();
  fx().CountCoins(start(), 40);
  // Half of the 1.2 s wait has passed, so the coins are still owed when the scene changes.
  engine.advance(0.6);
  engine.scenes().load("MainHome");
  engine.frames(2);
  ASSERT_EQ(engine.scenes().activeName(), "MainHome");
  EXPECT_EQ(coins(), before + 40);
  engine.advance(2);
  EXPECT_EQ(coins(), before + 40);
}

TEST_F(FlyInTest, HeartsStayWhereTheyLandSoASecondFlightStartsThere) {
  HeartEffUI& hearts = *scene.heartFx;
  eng::RectTransform& from = *scene.complete.heartPanel->posStartHeart;
  hearts.CountHearts(from);
  engine.advance(1.7);
  eng::Transform* layer = hearts.pileOfCoins->transform().parent();
  // Hearts are not reset like coins: after landing they stay at the counter, outside the pile and
  // scaled to 0.
  for (auto& p : hearts.coins) {
    EXPECT_EQ(levelend_detail::rectOf(*p).anchoredPosition, hearts.rectPos);
    EXPECT_EQ(p->transform().parent(), layer);
    EXPECT_FLOAT_EQ(p->transform().localScale().x, 0.f);
  }
  hearts.CountHearts(from);
  engine.frames(1);
  // One frame into the second flight they are still at the landing point, because nothing has put
  // them back at the start.
  for (auto& p : hearts.coins) EXPECT_EQ(levelend_detail::rectOf(*p).anchoredPosition, hearts.rectPos);
  EXPECT_TRUE(noExceptions()) << exceptions();
}

}  // namespace
