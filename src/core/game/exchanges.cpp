/*
 * Carries out trades between diamonds, cells, DNA and rewarded adverts on the live game. A diamond
 * trade checks its offer, lets Pay take the price, then grants; when Pay refuses, its result goes
 * straight back and nothing is granted. An advert trade hands WithAdvert a function that pays once
 * the reward comes, so whatever may change while the advert plays is checked again inside that
 * function. The welcome-back claims share one offer object whose open flag is closed before the
 * grant.
 */
#include "core/game/exchanges.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/data/constants.h"
#include "core/data/data_manager.h"
#include "core/data/saved_keys.h"
#include "core/game/game_manager.h"
#include "platform/scene/ref.h"
#include "services/ads/ads_manager.h"
#include "services/analytics/analytics_manager.h"
#include "services/analytics/analytics_manager_extension.h"

namespace {

using MyCurrency::IdleCurrency;

// The tutorial step whose flag says the free jump was taken.
constexpr const BoolKey& kFreeJumpTaken = SavedKeys::tutorialSteps[3];
// Ties the index to the step's name: reordering the tutorial steps fails the build instead of
// making the free jump read another step's flag.
static_assert(SavedKeys::tutorialSteps[3].name == "TimeTravelTutorial_2");

const std::array<CellPack, 6>& BuiltInPacks() {
  static const std::array<CellPack, 6> packs{{
      {IdleCurrency(1.0, 8), 50},
      {IdleCurrency(1.0, 9), 150},
      {IdleCurrency(1.0, 10), 500},
      {IdleCurrency(5.0, 12), 750},
      {IdleCurrency(7.0, 12), 1000},
      {IdleCurrency(9.0, 12), 1250},
  }};
  return packs;
}

Exchange Refused(Exchange::Outcome outcome) {
  Exchange refused;
  refused.outcome = outcome;
  return refused;
}

// Cells and DNA in, both set in the store; the DNA never above the cap.
void Grant(GameManager& game, IdleCurrency cells, IdleCurrency dna, Exchange& exchange) {
  GameDatabase& database = game.Database();
  database.AddIntoTotalUserCoin(cells);
  // Measured before and after, because the cap may take in less than was asked: with room for 3
  // and 10 offered, exchange.dna reports 3.
  const IdleCurrency dnaBefore = database.dnaConfigData->GetCurrentDNA();
  database.dnaConfigData->AddDNA(dna);
  exchange.cells = cells;
  exchange.dna = database.dnaConfigData->GetCurrentDNA() - dnaBefore;
  database.SaveUserTotalCells();
  database.SaveDNA();
  // Comes after both values are set in the store, so a listener that reads them sees the finished
  // grant.
  game.ThrowDNAChanged();
}

// Diamonds out (never below zero), set in the store.
bool Pay(GameManager& game, int price, Exchange& exchange) {
  GameData& data = game.Database().gameData;
  // Filled in before the balance check, so that a refusal carries the price as well.
  exchange.diamondsPaid = price;
  if (data.userDiamonds() < price) {
    exchange.outcome = Exchange::Outcome::NotEnoughDiamonds;
    return false;
  }
  data.userDiamonds(std::max(0, data.userDiamonds() - price));
  game.Database().SaveGameData();
  return true;
}

// A rewarded advert that pays `pay()` when its reward comes. An advert that
// pays during this call answers with the payment; one that pays later answers
// AdvertPlaying now and reports the payment to `onDone` then. The reward
// finds the game through a Ref, so a reward after the game is gone pays nothing.
Exchange WithAdvert(GameManager& game, std::function<Exchange(GameManager&)> pay, ExchangeDone onDone) {
  // Shared between this call and the callback, which may outlive it. `returned` tells the callback
  // which way to report: while it is false the payment goes into `paid` and becomes the return
  // value, afterwards it goes to `onDone`. The caller thus hears of a payment by one way, not
  // both.
  struct Call {
    bool returned = false;
    bool noAdvert = false;
    std::optional<Exchange> paid;
  };
  auto call = std::make_shared<Call>();
  game.WatchAdOrDisplayNoAdPopup(
      [call, pay = std::move(pay), onDone = std::move(onDone), live = platform::Ref<GameManager>(&game)](bool rewarded) {
        if (!rewarded) {
          // Read by the return statement below, so it matters when the refusal comes during the
          // call; `onDone` is for payments and is not told.
          call->noAdvert = true;
          return;
        }
        if (!live) return;
        Exchange paid = pay(*live);
        if (!call->returned) {
          call->paid = std::move(paid);
        } else if (onDone) {
          onDone(paid);
        }
      });
  // Must follow the advert request: set earlier, a reward paid during the request would go to
  // `onDone` while the caller was told AdvertPlaying.
  call->returned = true;
  if (call->paid) return *call->paid;
  return Refused(call->noAdvert ? Exchange::Outcome::NoAdvert : Exchange::Outcome::AdvertPlaying);
}

// Called from inside the paying functions, so it counts adverts whose reward came, not adverts
// asked for.
void AdvertWatched(const std::string& placement) {
  AnalyticsManager::LogCustomEvent(placement);
  AnalyticsManagerExtension::TriggerEventForRewardVideo(placement);
}

}  // namespace

// [time jumps] -------------------------------------------------------------------

Exchange DoTimeTravel(GameManager& game, int seconds, int animation) {
  Exchange jump;
  jump.seconds = std::max(0, seconds);
  jump.animation = animation;
  // Zero or negative seconds still answer Done, with 0 seconds and nothing granted or logged.
  if (seconds <= 0) return jump;
  AnalyticsManager::LogCustomEvent("time_travel");
  // This rate leaves out the doubling timer and the speed bonus: at 5 cells per second a 60-second
  // jump pays 300, even while production is doubled.
  const IdleCurrency production = game.CalCulateCellGenerationPerSecond();
  const IdleCurrency span(static_cast<double>(seconds));
  Grant(game, production * span, game.Database().dnaConfigData->regeneration.currentValue * span, jump);
  return jump;
}

std::size_t TimeJumpOffers(const GameConfig& config) {
  return std::min(config.timeTravelConfig.time_travel_value.size(),
                  config.timeTravelConfig.time_travel_diamond_price.size());
}

Exchange BuyTimeJump(GameManager& game, std::size_t offer) {
  const TimeTravelConfig& offers = game.Config().timeTravelConfig;
  if (offer >= TimeJumpOffers(game.Config())) return Refused(Exchange::Outcome::NoSuchOffer);
  Exchange paid;
  if (!Pay(game, offers.time_travel_diamond_price[offer], paid)) return paid;
  AnalyticsManager::LogCustomEvent("time_travel_using_diamonds");
  Exchange jump = DoTimeTravel(game, offers.time_travel_value[offer], static_cast<int>(offer));
  // DoTimeTravel fills a fresh Exchange that knows nothing of the price, so the amount paid is
  // carried over by hand.
  jump.diamondsPaid = paid.diamondsPaid;
  return jump;
}

bool FreeTimeJumpOffered() { return !DataManager::Get(kFreeJumpTaken); }

Exchange TakeFreeTimeJump(GameManager& game) {
  if (!FreeTimeJumpOffered()) return Refused(Exchange::Outcome::AlreadyTaken);
  // Marked before the jump, because the grant runs the DNA listeners: one that called back here
  // would find the jump already taken.
  DataManager::Set(kFreeJumpTaken, true);
  return DoTimeTravel(game, game.Config().timeTravelConfig.time_travel_value_using_ad, 0);
}

Exchange WatchAdForTimeJump(GameManager& game, ExchangeDone onDone) {
  return WithAdvert(
      game,
      [](GameManager& live) {
        AdvertWatched("time_travel_using_ad");
        // Reads gameDefaultSettings, whereas TakeFreeTimeJump reads the field of the same name in
        // timeTravelConfig; changing one does not change the other.
        return DoTimeTravel(live, live.Config().gameDefaultSettings.time_travel_value_using_ad, 0);
      },
      std::move(onDone));
}

// [store] --------------------------------------------------------------------------

std::array<CellPack, 6> CellPacks(const GameConfig& config) {
  const std::vector<CellShopByDiamondsSetting::Data>& rows = config.cellUsingDiamonds.dataArray;
  // Exactly six rows still give the built-in table. With seven, rows 0 to 5 are used and the last
  // is ignored, so the loop below has a row for each pack.
  if (rows.size() <= BuiltInPacks().size()) return BuiltInPacks();
  std::array<CellPack, 6> packs;
  for (std::size_t i = 0; i < packs.size(); ++i) packs[i] = {rows[i].GetCurrency(), rows[i].diamondsPrice};
  return packs;
}

Exchange BuyCellPack(GameManager& game, std::size_t pack) {
  const std::array<CellPack, 6> packs = CellPacks(game.Config());
  if (pack >= packs.size()) return Refused(Exchange::Outcome::NoSuchOffer);
  Exchange bought;
  if (!Pay(game, packs[pack].diamonds, bought)) return bought;
  const std::string cellsText = packs[pack].cells.ToStringInCurrency();
  AnalyticsManager::LogCustomEvent("cells_using_diamonds");
  Grant(game, packs[pack].cells, IdleCurrency::Zero, bought);
  // The event name joins the formatted amount and the price, so the first built-in pack's name
  // ends in "_50".
  AnalyticsManagerExtension::TriggerEventForDiamondsSpent("cells_" + cellsText + "_" +
                                                          std::to_string(packs[pack].diamonds));
  return bought;
}

Exchange WatchAdForDiamonds(GameManager& game, ExchangeDone onDone) {
  return WithAdvert(
      game,
      [](GameManager& live) {
        AdvertWatched("diamonds_using_ad");
        Exchange earned;
        earned.diamondsEarned = live.Config().gameDefaultSettings.diamonds_get_value_using_ad;
        GameData& data = live.Database().gameData;
        data.userDiamonds(data.userDiamonds() + earned.diamondsEarned);
        live.Database().SaveGameData();
        return earned;
      },
      std::move(onDone));
}

// [welcome back] -------------------------------------------------------------------

std::shared_ptr<WelcomeBackOffer> OpenWelcomeBackOffer(GameManager& game) {
  // The check leaves the absence in place, while TakeAbsence uses it up; an absence too short to
  // count is therefore not consumed here.
  if (!game.ShouldINeedToDisplayOfflineCellGeneration()) return nullptr;
  return std::make_shared<WelcomeBackOffer>(game.CalculateOfflineEarnings(game.TakeAbsence()));
}

std::shared_ptr<WelcomeBackOffer> WelcomeBackOfferOnShow(GameManager& game) {
  // A reference to the game's own slot, so the assignment below stores the new offer for the next
  // caller. The slot becomes null when no absence is due.
  std::shared_ptr<WelcomeBackOffer>& shown = game.welcomeBackOfferOnShow;
  if (!shown || !shown->open()) shown = OpenWelcomeBackOffer(game);
  return shown;
}

Exchange ClaimWelcomeBack(GameManager& game, WelcomeBackOffer& offer, WelcomeClaim claim) {
  if (claim == WelcomeClaim::Advert) return Refused(Exchange::Outcome::NoSuchOffer);
  if (!offer.open_) return Refused(Exchange::Outcome::AlreadyTaken);
  const OfflineEarnings& earned = offer.earnings_;
  Exchange claimed;
  if (claim == WelcomeClaim::Diamonds) {
    const int price = game.Config().welcomeScreenConfig.spend_diamond_for_offline_screen;
    if (!Pay(game, price, claimed)) return claimed;
    AnalyticsManagerExtension::TriggerEventForDiamondsSpent("offline_cell_more_" + std::to_string(price));
  }
  // Closed after the payment, so that too few diamonds leave the offer open for a plain or advert
  // claim, and before Grant, so that a listener it runs cannot claim a second time.
  offer.open_ = false;
  const bool plain = claim == WelcomeClaim::Plain;
  Grant(game, plain ? earned.finalCells : earned.finalCellsAfterDiamondSpent,
        plain ? earned.finalDNA : earned.finalDNAAfterDiamondSpent, claimed);
  return claimed;
}

Exchange ClaimWelcomeBackWithAdvert(GameManager& game, std::shared_ptr<WelcomeBackOffer> offer, ExchangeDone onDone) {
  if (!offer) return Refused(Exchange::Outcome::NoSuchOffer);
  if (!offer->open_) return Refused(Exchange::Outcome::AlreadyTaken);
  // The paying function shares ownership of the offer, which therefore outlives the screen and
  // stays valid even if the game's slot has moved on to another one.
  return WithAdvert(
      game,
      [offer](GameManager& live) {
        // A plain or diamond claim may have closed the offer while the advert played; the reward
        // then grants nothing and reports AlreadyTaken.
        if (!offer->open_) return Refused(Exchange::Outcome::AlreadyTaken);
        offer->open_ = false;
        Exchange claimed;
        Grant(live, offer->earnings_.finalCellsAfterAd, offer->earnings_.finalDNAAfterAd, claimed);
        AdvertWatched("offline_cell_more_ad");
        return claimed;
      },
      std::move(onDone));
}

// [DNA levels] ---------------------------------------------------------------------

bool DnaAdvertLevel(GameManager& game, std::size_t track) {
  const int interval = game.Config().dNASettings.dna_upgrade_ad_interval;
  const IncrementalCostCalculation& levels = *game.dnaUpgradeSystem->binding.at(track)->baseData;
  const int level = levels.currentUpgradeValue;
  // With an interval of 5 and a maximum of 10, level 5 qualifies; 0, 7 and 10 do not. The interval
  // is tested first because a remainder by zero is undefined.
  return interval > 0 && level > 0 && level % interval == 0 && level < levels.maxUpgradePossible;
}

bool DnaOffersAdvert(GameManager& game, std::size_t track) {
  AdsManager* ads = AdsManager::instance().get();
  // This decides what to show. BuyDnaLevelWithAdvert tests the level alone and leaves a missing
  // advert to WithAdvert, which answers NoAdvert.
  return DnaAdvertLevel(game, track) && ads != nullptr && ads->HasRewardAdAvailable();
}

Exchange BuyDnaLevelWithAdvert(GameManager& game, std::size_t track, ExchangeDone onDone) {
  if (!DnaAdvertLevel(game, track)) return Refused(Exchange::Outcome::NoSuchOffer);
  return WithAdvert(
      game,
      [track](GameManager& live) {
        // Another reward may have bought this level meanwhile.
        if (!DnaAdvertLevel(live, track)) return Refused(Exchange::Outcome::AlreadyTaken);
        live.dnaUpgradeSystem->binding.at(track)->UpgradOneLevel();
        live.dnaUpgradeSystem->UpdateCalculation();
        live.Database().SaveDNA();
        // Sent last, so listeners run after the level was raised, UpdateCalculation has run and
        // the DNA was set in the store.
        live.ThrowDNAChanged();
        Exchange bought;
        bought.levels = 1;
        return bought;
      },
      std::move(onDone));
}
