#pragma once
// The economy's exchanges, each whole in one call for every front end (the
// screens, the headless console, the balance simulator): time jumps, cell
// packs, free diamonds, the welcome-back claims and the DNA level by advert.
//
// Every exchange sets both of its sides in the store before it returns (what
// is paid and what is granted), and none writes the store half-way, so the
// store's next write, whenever it comes, holds both or neither. Each returns
// what happened for the caller to show.

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>

#include "config/game_config.h"
#include "core/game/offline_earnings.h"
#include "core/numbers/idle_currency.h"

class GameManager;

// What an exchange did, or why it did nothing.
struct Exchange {
  enum class Outcome {
    Done,
    NotEnoughDiamonds,  // `diamondsPaid` holds the price asked
    NoSuchOffer,        // an offer number the configuration does not have
    AlreadyTaken,       // a one-time offer already used
    AdvertPlaying,      // the advert shows; the grant comes with its reward
    NoAdvert,           // none ready: the no-advert notice was shown, one requested
  };
  Outcome outcome = Outcome::Done;
  int diamondsPaid = 0;    // the price, paid when Done
  int diamondsEarned = 0;
  MyCurrency::IdleCurrency cells;  // granted
  MyCurrency::IdleCurrency dna;    // granted, as far as the cap let it in
  int seconds = 0;                 // of a time jump
  int animation = 0;               // a time jump's icon
  int levels = 0;                  // DNA levels bought

  bool done() const { return outcome == Outcome::Done; }
};

// Called when an advert's reward has paid (possibly long after the call that
// showed it, and after the screen that asked is gone).
using ExchangeDone = std::function<void(const Exchange&)>;

// [time jumps] -----------------------------------------------------------------

// The cells of `seconds` of production without boosts and the DNA of as
// many seconds of regeneration (never above the cap), granted at once:
// a jump is paid the moment it is taken, so closing the game during its
// animation loses nothing. Nothing for seconds ≤ 0. Logs "time_travel".
Exchange DoTimeTravel(GameManager& game, int seconds, int animation = 0);

// The paid offers in button order: min of the two configured lists' lengths
// (the configuration refuses lists of different lengths).
std::size_t TimeJumpOffers(const GameConfig& config);
// Paid offer `offer`: `time_travel_diamond_price`[offer] diamonds for a jump
// of `time_travel_value`[offer] seconds, animation `offer`.
Exchange BuyTimeJump(GameManager& game, std::size_t offer);
// The tutorial's free jump of `time_travel_value_using_ad` seconds, once: it
// marks the time-travel step done, after which only the paid offers remain.
bool FreeTimeJumpOffered();
Exchange TakeFreeTimeJump(GameManager& game);
// The store's jump for an advert (the default settings' seconds).
Exchange WatchAdForTimeJump(GameManager& game, ExchangeDone onDone = {});

// [store] ------------------------------------------------------------------------

struct CellPack {
  MyCurrency::IdleCurrency cells;
  int diamonds = 0;
};
// The six packs shown: the built-in table, unless the configuration lists
// more than six rows, whose first six are then used.
std::array<CellPack, 6> CellPacks(const GameConfig& config);
// Pack `pack` (0-5) for its diamonds.
Exchange BuyCellPack(GameManager& game, std::size_t pack);
// `diamonds_get_value_using_ad` diamonds for an advert.
Exchange WatchAdForDiamonds(GameManager& game, ExchangeDone onDone = {});

// [welcome back] -----------------------------------------------------------------

enum class WelcomeClaim { Plain, Advert, Diamonds };

// What one absence earns, offered once: the first claim that pays takes it,
// and every claim after that (a second tap, a late advert reward) pays
// nothing.
class WelcomeBackOffer {
 public:
  explicit WelcomeBackOffer(OfflineEarnings earnings) : earnings_(earnings) {}
  const OfflineEarnings& earnings() const { return earnings_; }
  bool open() const { return open_; }

 private:
  friend Exchange ClaimWelcomeBack(GameManager&, WelcomeBackOffer&, WelcomeClaim);
  friend Exchange ClaimWelcomeBackWithAdvert(GameManager&, std::shared_ptr<WelcomeBackOffer>, ExchangeDone);
  OfflineEarnings earnings_;
  bool open_ = true;
};

// The offer for the absence the player came back from (at launch, or from
// the background), when it lasted at least the shortest absence that counts;
// taken from the game manager, so it is offered once. Nothing otherwise.
std::shared_ptr<WelcomeBackOffer> OpenWelcomeBackOffer(GameManager& game);
// The offer on show for the absence come back from, one for everyone who
// shows it (the welcome-back screen, the headless console): the one still
// open, else a new one as OpenWelcomeBackOffer makes it. So a claim made in
// one place is the claim of the other, and a return from the background
// while it is open does not recompute it.
std::shared_ptr<WelcomeBackOffer> WelcomeBackOfferOnShow(GameManager& game);
// The plain amount, or twice over for `spend_diamond_for_offline_screen`
// diamonds. An Advert claim goes through ClaimWelcomeBackWithAdvert.
Exchange ClaimWelcomeBack(GameManager& game, WelcomeBackOffer& offer, WelcomeClaim claim);
// The advert amount, paid when the advert's reward comes, if the offer is
// still open then.
Exchange ClaimWelcomeBackWithAdvert(GameManager& game, std::shared_ptr<WelcomeBackOffer> offer,
                                    ExchangeDone onDone = {});

// [DNA levels] -------------------------------------------------------------------

// The track's level is a positive multiple of `dna_upgrade_ad_interval` and a
// level is left: the next one is offered for an advert. An interval of 0 or
// less offers none.
bool DnaAdvertLevel(GameManager& game, std::size_t track);
// What the upgrade screen shows: the advert panel exactly while the next
// level is an advert level and an advert can be shown now; otherwise the
// cell panel (also at the last level, where an advert could pay nothing).
bool DnaOffersAdvert(GameManager& game, std::size_t track);
// One level for an advert at an advert level, no cells taken.
Exchange BuyDnaLevelWithAdvert(GameManager& game, std::size_t track, ExchangeDone onDone = {});
