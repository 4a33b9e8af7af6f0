#pragma once
// The command interface of the headless game: one command per line, an
// answer per command on `out`. A command that is unknown or malformed prints
// "error: …" with what to type instead and changes nothing.
//
//   help                       the commands
//   wallet                     cells, DNA, diamonds, boosts, level
//   elements                   the active model's elements, in list order
//   add <element> [taps]       taps an element's fill button (by number or name)
//   mul <1|10|100>             the tap multiplier
//   dna [cap|regen|power|offline] [ad]   the DNA tracks, or buys one level of
//                              one with cells (or for an advert at levels 4, 8, …)
//   boost                      watches an advert for the double-speed boost
//   store [1-6]                the cell packs, or buys one for diamonds
//   jump [1-4|free|ad]         the time jumps, or takes one
//   diamonds ad                free diamonds for an advert
//   away <seconds>             leaves the game and comes back (the wall clock
//                              moves; back, when negative)
//   welcome [plain|ad|diamonds]   the welcome-back offer, or claims it
//   free                       taps the free-cell button
//   claim [ad]                 claims the level reward once the bar is full
//                              (ad: the advert's larger reward, after the video)
//   wait <seconds>             lets game time pass (60 frames a second)
//   export                     prints the game's save code
//   import <code>              replaces the game by the code's (a backup of
//                              the current save kept), and restarts
//   quit                       saves and ends
//
// RunHeadless is the whole program: options, the game, the input loop; the
// end of the input saves and ends like quit.

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/game/exchanges.h"
#include "headless/headless_game.h"

class HeadlessConsole {
 public:
  // The longest wait one command may ask for: a day of game time.
  static constexpr double kMaxWaitSeconds = 86400;
  // The longest absence `away` moves the clock by, either way: a year.
  static constexpr double kMaxAwaySeconds = 365.0 * 86400;

  HeadlessConsole(HeadlessGame& game, std::ostream& out) : game_(game), out_(out) {}

  // Runs one line; false once the player has quit (the game is saved then).
  bool Execute(std::string_view line);
  // The quit's save reached the disk.
  bool saved() const { return saved_; }
  // Shows the welcome-back offer when the absence come back from is due
  // (at launch, after away) and keeps it for `welcome`.
  void OfferWelcomeBack();

 private:
  void Help();
  void Wallet();
  void Elements();
  void Add(std::span<const std::string> args);
  void Multiplier(std::span<const std::string> args);
  void Dna(std::span<const std::string> args);
  void Boost();
  void FreeCells();
  void Claim(std::span<const std::string> args);
  void Wait(std::span<const std::string> args);
  void Store(std::span<const std::string> args);
  void Jump(std::span<const std::string> args);
  void Diamonds(std::span<const std::string> args);
  void Away(std::span<const std::string> args);
  void Welcome(std::span<const std::string> args);
  void Models();
  void Unlock(std::span<const std::string> args);
  void Switch(std::span<const std::string> args);
  // The model a player's words name (its name or its type); a CommandError
  // with `usage` otherwise.
  ModelType ModelNamed(std::span<const std::string> words, const std::string& usage);
  void Export();
  void Import(std::span<const std::string> args);
  void DnaByAdvert(std::size_t track, std::string_view name);
  // Prints what an exchange did (`what` names it: "pack 1"); false when it
  // did nothing, with the reason printed.
  bool Report(const Exchange& exchange, const std::string& what);
  // The reward of an advert still playing, when it pays.
  ExchangeDone PaidLater(std::string what);

  HeadlessGame& game_;
  std::ostream& out_;
  bool saved_ = false;
  std::shared_ptr<WelcomeBackOffer> offer_;
};

// The active model's elements in the order the list shows them.
std::vector<BodyPart*> ListOrder(GameManager& game);

// "quillory --headless [--content DIR] [--data-dir DIR] [--set key=value]…
// [--verbose]": plays the lines of `in`. 0 after quit, the end of the input
// or a stop request (SIGTERM, SIGINT, SIGHUP), each of which saves; 1 when the
// game cannot start or its save cannot be written; 2 for bad options (the
// message on `err`). --help prints the usage on `out`.
int RunHeadless(std::span<const std::string> args, std::istream& in, std::ostream& out, std::ostream& err);
