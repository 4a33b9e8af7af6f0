/*
 * Checks the trades in which the player gives diamonds, cells or an advert view for cells, DNA,
 * diamonds or levels. The tests launch the game through Start, make an exchange, and compare its
 * reported outcome with the balances in the database and, in some cases, in the store. With
 * DummyAdsIntegration an advert exchange is done when the call returns; with HeldAds it answers
 * AdvertPlaying and finishes when the test calls Pay. Another group moves the wall clock and the
 * saved moment to check how long an absence is taken to be.
 */
#include "core/game/exchanges.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "core/data/data_manager.h"
#include "core/data/saved_keys.h"
#include "core/game/game_manager.h"
#include "core/game/player_moves.h"
#include "services/ads/dummy_ads_integration.h"
#include "support/amount_near.h"
#include "support/case_name.h"
#include "support/game_world.h"

namespace {

using MyCurrency::IdleCurrency;

// An advert manager whose video pays only when the test says so.
class HeldAds final : public AdsManager {
 public:
  HeldAds() : AdsManager("HeldAds", nullptr) {}
  bool available = true;
  bool HasRewardAdAvailable() override { return available; }
  // Delivers the reward of an advert that is still playing, so a test can do something else
  // between the start of the advert and its payment.
  void Pay() { OnRewardReceived(0); }
};

// The fixture's player: production 5 cells a second (the base), DNA 40 under
// a cap of 300, 1 DNA a second of regeneration.
class ExchangesTest : public testsupport::GameWorldTest {
 protected:
  // Production goes into the config before Launch, so that the game starts with it. Diamonds and
  // DNA are set afterwards, on the database of the launched game, so that launching cannot replace
  // them.
  GameManager& Start(int diamonds) {
    config->gameDefaultSettings.default_cell_generaion_per_second = 5;
    GameManager& game = Launch();
    database().gameData.userDiamonds(diamonds);
    database().dnaConfigData->dnaCurrentValue = IdleCurrency(40);
    return game;
  }
  int Diamonds() { return database().gameData.userDiamonds(); }
  // Returned by value, so a test can keep the amount from before an exchange and subtract it
  // later.
  IdleCurrency Cells() { return database().totalUserCells; }
  IdleCurrency Dna() { return database().dnaConfigData->GetCurrentDNA(); }
  IdleCurrency Cap() { return database().dnaConfigData->maxAmount.maxValue; }
};

// What an exchange changes, and that the store holds it at once: the values
// the next write takes, before any write (no push from the game manager).
struct ExchangeCase {
  std::string name;
  int diamonds = 0;  // held before
  std::function<Exchange(GameManager&)> exchange;
  int diamondsAfter = 0;
  // False demands that the cells did not rise: they stay the same for the free diamonds and are
  // spent for the DNA level.
  bool grantsCells = true;
  // The DNA level is paid in cells, so its case starts with 1e6 instead.
  double cells = 100;  // held before
  friend std::ostream& operator<<(std::ostream& out, const ExchangeCase& c) { return out << c.name; }
};

class BothSidesTest : public ExchangesTest, public testing::WithParamInterface<ExchangeCase> {};

TEST_P(BothSidesTest, TheStoreHoldsWhatWasPaidAndWhatWasGrantedAtOnce) {
  const ExchangeCase& c = GetParam();
  GameManager& game = Start(c.diamonds);
  // Present in every case, though just the two advert cases, the time jump and the free diamonds,
  // need an advert to watch.
  platform::GameObject::Create("Ads").AddComponent<DummyAdsIntegration>();
  database().totalUserCells = IdleCurrency(c.cells);
  // The starting balances are stored first, so a store that the exchange did not bring up to date
  // would still hold the old amounts and fail the comparisons below.
  database().SaveGameData();
  database().SaveUserTotalCells();
  database().SaveDNA();
  const IdleCurrency cellsBefore = Cells();

  const Exchange done = c.exchange(game);
  ASSERT_TRUE(done.done());
  EXPECT_EQ(Diamonds(), c.diamondsAfter);
  EXPECT_EQ(Cells() > cellsBefore, c.grantsCells) << Cells().ToStringInCurrency();

  EXPECT_EQ(DataManager::GetObject<GameData>(std::string(SavedKeys::gameData.name))->userDiamonds(), Diamonds());
  // The fallback of -1 is no possible balance, so a key missing from the store cannot pass for a
  // match.
  EXPECT_TRUE(testsupport::AmountNear(DataManager::Get(SavedKeys::userTotalCell, IdleCurrency(-1)), Cells().RealValue()));
  EXPECT_TRUE(testsupport::AmountNear(DataManager::Get(SavedKeys::dnaCurrentValue, IdleCurrency(-1)), Dna().RealValue()));
}

// The diamonds before and after give the price: 80 for the paid jump, 50 for the pack and 18 for
// the welcome back claim (20 down to 2). The free diamonds add 5.
INSTANTIATE_TEST_SUITE_P(
    Exchanges, BothSidesTest,
    testing::Values(
        ExchangeCase{"paid time jump", 80, [](GameManager& g) { return BuyTimeJump(g, 2); }, 0},
        ExchangeCase{"free time jump", 3, [](GameManager& g) { return TakeFreeTimeJump(g); }, 3},
        ExchangeCase{"advert time jump", 3, [](GameManager& g) { return WatchAdForTimeJump(g); }, 3},
        ExchangeCase{"cell pack", 50, [](GameManager& g) { return BuyCellPack(g, 0); }, 0},
        ExchangeCase{"free diamonds", 3, [](GameManager& g) { return WatchAdForDiamonds(g); }, 8, false},
        ExchangeCase{"welcome back for diamonds", 20,
                     [](GameManager& g) {
                       WelcomeBackOffer offer(g.CalculateOfflineEarnings(600));
                       return ClaimWelcomeBack(g, offer, WelcomeClaim::Diamonds);
                     },
                     2},
        ExchangeCase{"DNA level with cells", 3,
                     [](GameManager& g) {
                       // BuyDnaLevel returns a number of levels, so it is wrapped in an Exchange
                       // here. Zero levels must set another outcome, or a purchase that did not
                       // happen would count as done.
                       Exchange bought;
                       bought.levels = BuyDnaLevel(g, 1);
                       if (bought.levels == 0) bought.outcome = Exchange::Outcome::NoSuchOffer;
                       return bought;
                     },
                     3, false, 1e6}),
    testsupport::CaseNames());

TEST_F(ExchangesTest, APaidJumpNeedsItsPriceAndGrantsAtOnceUnboosted) {
  // One diamond short of the price of 80.
  GameManager& game = Start(79);
  database().gameData.timerFor2xValue = 100;  // the boost does not double a jump
  const Exchange refused = BuyTimeJump(game, 2);
  EXPECT_EQ(refused.outcome, Exchange::Outcome::NotEnoughDiamonds);
  // A refusal still reports the price, although nothing was taken.
  EXPECT_EQ(refused.diamondsPaid, 80);
  EXPECT_EQ(Diamonds(), 79);

  database().gameData.userDiamonds(80);
  const IdleCurrency cells = Cells();
  const Exchange jump = BuyTimeJump(game, 2);
  ASSERT_TRUE(jump.done());
  EXPECT_EQ(jump.seconds, 12000);
  EXPECT_EQ(jump.animation, 2);
  EXPECT_EQ(Diamonds(), 0);
  // 5 cells a second for 12000 seconds make 60000; a boost applied for even the 100 seconds on the
  // timer would give more.
  EXPECT_TRUE(testsupport::AmountNear(Cells() - cells, 5.0 * 12000));
  EXPECT_TRUE(testsupport::AmountNear(Dna(), Cap().RealValue())) << "12000 s of DNA stop at the cap";
  // The exchange reports what was really added: from 40 up to the cap of 300 that is 260, not the
  // 12000 that the seconds alone would give.
  EXPECT_TRUE(testsupport::AmountNear(jump.dna, Cap().RealValue() - 40));
  EXPECT_FLOAT_EQ(database().gameData.timerFor2xValue, 100) << "the 2x timer is not shortened";
  // No diamonds are left by now, yet the answer is NoSuchOffer, so an unknown offer is reported
  // ahead of a missing price.
  EXPECT_EQ(BuyTimeJump(game, 4).outcome, Exchange::Outcome::NoSuchOffer);
}

TEST_F(ExchangesTest, TheFreeJumpIsTakenOnceAndMarksItsTutorialStep) {
  // Started without diamonds, which shows that the jump asks no price.
  GameManager& game = Start(0);
  EXPECT_TRUE(FreeTimeJumpOffered());
  EXPECT_EQ(TakeFreeTimeJump(game).seconds, 150);
  EXPECT_TRUE(DataManager::GetBool("TimeTravelTutorial_2"));
  EXPECT_EQ(TakeFreeTimeJump(game).outcome, Exchange::Outcome::AlreadyTaken);
}

TEST_F(ExchangesTest, PacksAreTheBuiltInTableUnlessMoreThanSixRowsAreConfigured) {
  GameManager& game = Start(49);
  EXPECT_EQ(BuyCellPack(game, 0).outcome, Exchange::Outcome::NotEnoughDiamonds);
  database().gameData.userDiamonds(50);
  const Exchange pack = BuyCellPack(game, 0);
  ASSERT_TRUE(pack.done());
  EXPECT_TRUE(testsupport::AmountNear(pack.cells, 1e8));
  EXPECT_EQ(Diamonds(), 0);

  EXPECT_TRUE(testsupport::AmountNear(CellPacks(*config)[5].cells, 9e12)) << "no rows";
  // A row holds an amount and a price in diamonds. "3-4" is read as 3 times 10 to the 4th, which
  // the last check expects as 30000. Six rows leave the built-in price of 50; with the seventh the
  // configured table takes over and the first pack costs 7.
  config->cellUsingDiamonds.dataArray.assign(6, {"3-4", 7});
  EXPECT_EQ(CellPacks(*config)[0].diamonds, 50) << "six rows: the built-in table";
  config->cellUsingDiamonds.dataArray.assign(7, {"3-4", 7});
  EXPECT_EQ(CellPacks(*config)[0].diamonds, 7);
  EXPECT_TRUE(testsupport::AmountNear(CellPacks(*config)[0].cells, 3e4));
}

TEST_F(ExchangesTest, AWelcomeBackOfferPaysOnceWhicheverClaimComesFirst) {
  GameManager& game = Start(100);
  HeldAds& ads = platform::GameObject::Create("Ads").AddComponent<HeldAds>();
  // Held by a shared pointer because the advert's reward arrives after the claiming call has
  // returned and must still find the offer.
  auto offer = std::make_shared<WelcomeBackOffer>(game.CalculateOfflineEarnings(3600));
  const IdleCurrency cells = Cells();

  // The callback keeps a reference to this list, so the list has to outlive the call to Pay.
  std::vector<Exchange> late;
  EXPECT_EQ(ClaimWelcomeBackWithAdvert(game, offer, [&](const Exchange& e) { late.push_back(e); }).outcome,
            Exchange::Outcome::AdvertPlaying);
  EXPECT_TRUE(ClaimWelcomeBack(game, *offer, WelcomeClaim::Plain).done()) << "taken while the advert plays";
  EXPECT_EQ(ClaimWelcomeBack(game, *offer, WelcomeClaim::Plain).outcome, Exchange::Outcome::AlreadyTaken);
  EXPECT_EQ(ClaimWelcomeBack(game, *offer, WelcomeClaim::Diamonds).outcome, Exchange::Outcome::AlreadyTaken);
  // The reward comes in after the plain claim has closed the offer. The callback still runs, but
  // with AlreadyTaken.
  ads.Pay();
  ASSERT_EQ(late.size(), 1U);
  EXPECT_EQ(late[0].outcome, Exchange::Outcome::AlreadyTaken) << "the late reward pays nothing more";
  // The hour away would be worth 18000 cells at 5 a second, but the plain claim pays 120 seconds'
  // worth, 600.
  EXPECT_TRUE(testsupport::AmountNear(Cells() - cells, 5.0 * 120)) << "the plain amount, once";
  EXPECT_EQ(Diamonds(), 100);
}

TEST_F(ExchangesTest, TheAdvertAndDiamondClaimsPayTheirLargerAmounts) {
  // Exactly the price of one diamond claim, so the last offer below finds the player with none.
  GameManager& game = Start(18);
  platform::GameObject::Create("Ads").AddComponent<DummyAdsIntegration>();
  const IdleCurrency cells = Cells();
  auto advert = std::make_shared<WelcomeBackOffer>(game.CalculateOfflineEarnings(60));
  EXPECT_TRUE(ClaimWelcomeBackWithAdvert(game, advert).done());
  EXPECT_TRUE(testsupport::AmountNear(Cells() - cells, 5.0 * 60 * 1.5));

  WelcomeBackOffer diamonds(game.CalculateOfflineEarnings(60));
  EXPECT_TRUE(ClaimWelcomeBack(game, diamonds, WelcomeClaim::Diamonds).done());
  // Measured from before both claims: 450 from the advert at 1.5 times, and 600 from the diamonds
  // at twice the 300 earned, make 1050, which is 3.5 times 300.
  EXPECT_TRUE(testsupport::AmountNear(Cells() - cells, 5.0 * 60 * 3.5));
  EXPECT_EQ(Diamonds(), 0);
  WelcomeBackOffer poor(game.CalculateOfflineEarnings(60));
  EXPECT_EQ(ClaimWelcomeBack(game, poor, WelcomeClaim::Diamonds).outcome, Exchange::Outcome::NotEnoughDiamonds);
  EXPECT_TRUE(poor.open()) << "a refused claim leaves the offer";
}

// The absence comes back from the saved moment, in UTC.
TEST_F(ExchangesTest, TheOfferIsOpenedOnceForTheAbsenceComeBackFrom) {
  // With the zone two hours off UTC, a moment mistaken for local time would miss the expected 3600
  // seconds by 7200.
  wallClock().SetUtcOffset(2 * 3600);
  GameManager& game = Start(0);
  database().SetGameOfflineTime(UtcNow().AddSeconds(-3600));
  std::shared_ptr<WelcomeBackOffer> offer = OpenWelcomeBackOffer(game);
  ASSERT_TRUE(offer);
  EXPECT_EQ(offer->earnings().seconds, 3600);
  EXPECT_FALSE(OpenWelcomeBackOffer(game)) << "taken: the mark moved to now";

  database().SetGameOfflineTime(UtcNow().AddSeconds(-9));
  EXPECT_FALSE(OpenWelcomeBackOffer(game)) << "under ten seconds";
}

// One absence: the zone before and after it, the time that really passed, and the seconds the game
// must credit.
struct ClockCase {
  std::string name;
  double utcOffsetBefore = 0;  // hours
  double utcOffsetAfter = 0;
  double awaySeconds = 0;  // as the wall clock moves
  std::int64_t credited = 0;
  friend std::ostream& operator<<(std::ostream& out, const ClockCase& c) { return out << c.name; }
};

class ClockTest : public ExchangesTest, public testing::WithParamInterface<ClockCase> {};

// The moment is saved in UTC: a zone change neither fakes nor hides hours, a
// clock moved back is no absence and moves the mark to now.
TEST_P(ClockTest, TheAbsenceIsMeasuredInUtc) {
  const ClockCase& c = GetParam();
  wallClock().SetUtcOffset(c.utcOffsetBefore * 3600);
  GameManager& game = Start(0);
  StepFrame();
  // A posted event is handled in the next frame, hence the StepFrame after it. The save has to
  // come before the clock moves, because it sets the mark from which the absence is measured.
  engine().Post(platform::AppEvent::Background);
  StepFrame();
  DataManager::Save();  // the store's write at the background, which sets the mark
  // The wall clock shows local time, so it also jumps by the change of zone. When summer time
  // begins, 600 seconds away move it by 600 + 7200 - 3600 = 4200, and taking off the new offset
  // leaves 600 in UTC.
  wallClock().Advance(c.awaySeconds + c.utcOffsetAfter * 3600 - c.utcOffsetBefore * 3600);
  wallClock().SetUtcOffset(c.utcOffsetAfter * 3600);
  engine().Post(platform::AppEvent::Foreground);
  StepFrame();
  EXPECT_EQ(static_cast<std::int64_t>(game.OfflineAbsenceSeconds()), c.credited);
  if (c.awaySeconds < 0) {
    // One second of tolerance, as the mark and this reading are taken at different moments.
    EXPECT_NEAR(UtcNow().SecondsSince(database().GetGameOfflineTime()), 0, 1) << "the mark moved to now";
  }
}

INSTANTIATE_TEST_SUITE_P(Clocks, ClockTest,
                         testing::Values(ClockCase{"an hour away", 0, 0, 3600, 3600},
                                         ClockCase{"summer time begins while away", 1, 2, 600, 600},
                                         ClockCase{"summer time ends while away", 2, 1, 7200, 7200},
                                         ClockCase{"the clock moved back", 0, 0, -3600, 0}),
                         testsupport::CaseNames());

TEST_F(ExchangesTest, AMomentSavedInLocalTimeReadsAsUtcByTheZoneNow) {
  wallClock().SetUtcOffset(3 * 3600);
  GameManager& game = Start(0);
  // As an earlier version saved it: local time, no UTC flag.
  DataManager::SetDate("offline_game_time", LocalNow().AddSeconds(-600));
  // Without the flag the moment counts as local time, and the present offset of 3 hours is taken
  // off. Read as UTC it would lie 10200 seconds ahead of now and give no absence of 600.
  DataManager::DeleteKey("offline_game_time_utc");
  EXPECT_EQ(static_cast<std::int64_t>(game.OfflineAbsenceSeconds()), 600);
}

// The state of one DNA track, and whether the advert panel is due for it.
struct AdvertLevelCase {
  std::string name;
  int interval = 4;
  int level = 0;
  int maxLevel = 300;
  bool advertReady = true;
  bool offered = false;
  friend std::ostream& operator<<(std::ostream& out, const AdvertLevelCase& c) { return out << c.name; }
};

class DnaAdvertTest : public ExchangesTest, public testing::WithParamInterface<AdvertLevelCase> {};

TEST_P(DnaAdvertTest, TheAdvertPanelShowsOnlyWhenAnAdvertCanPay) {
  const AdvertLevelCase& c = GetParam();
  config->dNASettings.dna_upgrade_ad_interval = c.interval;
  GameManager& game = Start(0);
  platform::GameObject::Create("Ads").AddComponent<HeldAds>().available = c.advertReady;
  // The 1 passed to DnaOffersAdvert selects the regeneration track. It is held by reference, so
  // the level and limit set here are the ones the check reads.
  IncrementalCostCalculation& track = database().dnaConfigData->regeneration;
  track.currentUpgradeValue = c.level;
  track.maxUpgradePossible = c.maxLevel;
  EXPECT_EQ(DnaOffersAdvert(game, 1), c.offered);
}

// The panel is due at a level above 0 that is a multiple of a positive interval, below the last
// level, with an advert ready. 300 is 75 times 4, so the limit alone rules it out. The interval 0
// must be caught before a remainder is taken, and -4 needs its own check, since 4 % -4 is 0.
INSTANTIATE_TEST_SUITE_P(Levels, DnaAdvertTest,
                         testing::Values(AdvertLevelCase{"level 0", 4, 0, 300, true, false},
                                         AdvertLevelCase{"level 4", 4, 4, 300, true, true},
                                         AdvertLevelCase{"level 5", 4, 5, 300, true, false},
                                         AdvertLevelCase{"level 8 without an advert", 4, 8, 300, false, false},
                                         AdvertLevelCase{"the last level", 4, 300, 300, true, false},
                                         AdvertLevelCase{"interval 0", 0, 4, 300, true, false},
                                         AdvertLevelCase{"interval -4", -4, 4, 300, true, false}),
                         testsupport::CaseNames());

TEST_F(ExchangesTest, AnAdvertBuysOneLevelForNoCells) {
  GameManager& game = Start(0);
  HeldAds& ads = platform::GameObject::Create("Ads").AddComponent<HeldAds>();
  IncrementalCostCalculation& track = database().dnaConfigData->regeneration;
  // Level 4 is one at which an advert is offered. The reward raises it to 5, which is not, so the
  // second attempt at the end is refused.
  track.currentUpgradeValue = 4;
  const IdleCurrency cells = Cells();
  // Starting the advert buys nothing yet; the level rises when Pay delivers the reward.
  EXPECT_EQ(BuyDnaLevelWithAdvert(game, 1).outcome, Exchange::Outcome::AdvertPlaying);
  ads.Pay();
  EXPECT_EQ(track.currentUpgradeValue, 5);
  // The new level is already in the store, with no save called by the test.
  EXPECT_EQ(DataManager::GetInt("DNARegenerationUpgrade"), 5);
  EXPECT_TRUE(testsupport::AmountNear(Cells(), cells.RealValue()));
  EXPECT_EQ(BuyDnaLevelWithAdvert(game, 1).outcome, Exchange::Outcome::NoSuchOffer) << "level 5 is for cells";
}

}  // namespace
