/*
 * Plays the game from text commands: RunHeadless parses the options, builds the game and hands
 * each input line to Execute, which picks a handler by the first word and prints its answer. A
 * usage mistake is thrown as CommandError and becomes an error line, while a refusal by the game's
 * rules is ordinary output; the session goes on after both. An advert started by one command may
 * be answered during a later one, so its callbacks own what they need and print when they run.
 */
#include "headless/headless_console.h"

#include <unistd.h>
#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <istream>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "core/data/constants.h"
#include "core/data/element_type.h"
#include "core/game/model_moves.h"
#include "core/game/game_restart.h"
#include "core/game/player_moves.h"
#include "core/game/save_code.h"
#include "core/numbers/number_pattern.h"
#include "platform/device/device.h"
#include "platform/device/stop_request.h"
#include "platform/log/log.h"
#include "platform/settings/settings.h"
#include "run/run_command_line.h"
#include "services/ads/ads_manager.h"

namespace {

using MyCurrency::IdleCurrency;

// A command's mistake: printed as "error: …", nothing changed.
class CommandError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Splits on whitespace, so repeated blanks give no empty words and a blank line gives an empty
// list. There is no quoting: a name of several words arrives in pieces, and the handlers join them
// again with single spaces.
std::vector<std::string> Words(std::string_view line) {
  std::vector<std::string> words;
  std::istringstream in{std::string(line)};
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

std::string Lower(std::string text) {
  // tolower is defined only for unsigned char values and EOF, so a byte of a non-ASCII name, which
  // may be negative as a plain char, is converted first.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::optional<long long> WholeNumber(const std::string& text) {
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text has to be used up: "12" is a number, while "12x", "1.5", "+5", an empty text
  // and a value too large for long long are not. Negative numbers do pass, so the callers check
  // the range themselves.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<double> Number(const std::string& text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars also reads "inf" and "nan", which would slip through or upset later range checks,
  // hence the test for a finite value. Exponents are accepted: "1e3" is 1000.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::string_view StatusName(ElementStatus status) {
  // There is no default case, so a compiler that warns about unhandled enumerators points here
  // when a status is added. The return below serves only a value outside the enumeration.
  switch (status) {
    case ElementStatus::Locked: return "locked";
    case ElementStatus::Unlocked: return "open";
    case ElementStatus::Completed: return "complete";
    case ElementStatus::LockedAndNeedToActivate: return "to activate";
  }
  return "?";
}

std::string Amount(IdleCurrency value) { return value.ToStringInCurrency(); }

// A small amount with the decimals that show a level's gain (1.05, not 1).
std::string Fine(IdleCurrency value) {
  return value < IdleCurrency(1000) ? MyCurrency::FormatGeneral(value.RealValue()) : Amount(value);
}

std::string Plural(long long count, std::string_view one) {
  // Only a count of exactly 1 is singular, so 0 gives "0 cells". The noun must form its plural
  // with a plain s.
  return std::to_string(count) + " " + std::string(one) + (count == 1 ? "" : "s");
}

// The element's name in the chosen language; its type name where the
// language file has none.
std::string NameOf(const BodyPart& element) {
  return element.elementNameInTitle.empty() ? ToString(element.elementType) : element.elementNameInTitle;
}

std::string NameOf(GameManager& game, ModelType model) {
  const std::string& name = game.Database().GetModelInfo(model).modelName;
  return name.empty() ? std::string(ToString(model)) : name;
}

std::string NameOf(GameManager& game, ElementType type) { return NameOf(game.Database().GetBodyPart(type)); }

// "leg bones", "Leg_Bones" and "LEG BONES" all read alike.
std::string Folded(std::string_view text) {
  std::string folded;
  // Both sides of a comparison have to be folded. Runs of blanks are not merged here; typed names
  // have already been joined with single blanks by then.
  for (const char c : text) folded += c == '_' ? ' ' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return folded;
}

struct Track {
  std::string_view name;
  std::size_t index;  // in the DNA upgrade system's order
  std::string_view does;
};
// The indexes have to match the order in which DNAUpgradeSystem::Init fills its binding array, and
// EffectOf switches on the same numbers. The names are compared with lower-cased input, so a name
// with a capital letter would never be found.
constexpr std::array<Track, 4> kTracks{{{"cap", 0, "the most DNA you can hold"},
                                        {"regen", 1, "DNA gained every second"},
                                        {"power", 2, "discount on every element's price"},
                                        {"offline", 3, "DNA gained every second while the game is closed"}}};

// The track's effect at its current level.
std::string EffectOf(const CurrencyDNAConfigData& dna, std::size_t track) {
  // The cap's effect is its maxValue, whereas the other three tracks show their currentValue. The
  // default case is the offline track, index 3, so a further track would need a case of its own.
  switch (track) {
    case 0: return Amount(dna.maxAmount.maxValue) + " DNA";
    case 1: return Fine(dna.regeneration.currentValue) + " DNA/sec";
    case 2: return MyCurrency::FormatGeneral(dna.power.currentValue) + " % off";
    default: return Fine(dna.offlineGeneration.currentValue) + " DNA/sec";
  }
}

// Why a tap would do nothing, in the player's words; nothing when it fills.
std::optional<std::string> TapRefusal(GameManager& game, BodyPart& element) {
  const BaseValidation& record = *element.data;
  const std::string name = NameOf(element);
  // CheckFill makes the decision and this function only finds the words for it, so the console
  // cannot disagree with the game about whether a tap is allowed.
  switch (game.CheckFill(element)) {
    case GameManager::FillRefusal::None: return std::nullopt;
    case GameManager::FillRefusal::NotUnlocked: {
      // A complete element is reported as NotUnlocked too, because its status is no longer
      // Unlocked; it has to be told apart before the list of missing requirements is built.
      if (record.elementStatus() == ElementStatus::Completed) return name + " is complete";
      std::string needs;
      for (const BaseValidation::RequiredElements& required : record.GetRequiredElementsToUnlock()) {
        const BaseValidation& other = *game.Database().GetBodyPart(required.elementType).data;
        // Requirements already met are left out, so the player reads only what is still missing:
        // 50 cells needed with 30 present gives "50 cells of ... (30 now)". When all are met but
        // the status is still locked, `needs` stays empty and the wording below falls back to the
        // refresh.
        if (other.currentTotalActiveCells >= required.requiredValue) continue;
        needs += std::string(needs.empty() ? "" : " and ") + Plural(required.requiredValue, "cell") + " of " +
                 NameOf(game, required.elementType) + " (" + std::to_string(other.currentTotalActiveCells) + " now)";
      }
      return name + " is locked: it needs " + (needs.empty() ? std::string("the list to refresh") : needs);
    }
    case GameManager::FillRefusal::BaseAhead:
      return name + " may not overtake " + NameOf(game, record.depandentOnThisElement()) + "; fill that first";
    case GameManager::FillRefusal::NothingToAdd: return name + " has no cell left to add";
    // Leaves the switch for the two DNA wordings below: one for a cost that waiting cannot meet,
    // one for a cost that it can.
    case GameManager::FillRefusal::NotEnoughDna: break;
  }
  const CurrencyDNAConfigData& dna = *game.Database().dnaConfigData;
  const IdleCurrency cost = game.GetTapCost(element);
  // A tap needs more DNA than it costs, so a cost equal to the cap is already out of reach: with a
  // cap of 100, a cost of 100 can never be paid, while a cost of 90 only needs time.
  if (cost >= dna.maxAmount.maxValue) {
    // DNA never rises above the cap: this tap can never succeed as it stands.
    return "a tap on " + name + " at x" + std::to_string(element.cellAddMultiplier) + " costs " + Amount(cost) +
           " DNA, at least your DNA cap of " + Amount(dna.maxAmount.maxValue) + ": " +
           (game.cellAddMultiplier > 1 ? "choose a smaller multiplier (mul 1)" : "raise the cap first (dna cap)");
  }
  return "a tap on " + name + " costs " + Amount(cost) + " DNA; it needs more than that, you hold " +
         Amount(dna.GetCurrentDNA()) + " (+" + Fine(dna.regeneration.currentValue) + "/sec)";
}

// An advert's reward is still awaited (the stand-in's video plays).
bool AdvertPlaying() { return AdsManager::instance() && AdsManager::instance()->onRewardDone; }

// "1 h 0 min 5 s": every hour of the absence.
std::string Duration(const OfflineEarnings& earned) {
  return std::to_string(earned.hours) + " h " + std::to_string(earned.minutes) + " min " +
         std::to_string(earned.secondsOfMinute) + " s";
}

// A share in whole percent, never 100 before it is whole, so the level bar
// shown full can be claimed and a model shown 100 % built is complete.
long long WholePercent(float progress) {
  // Rounds down, so 0.996 shows 99 where ordinary rounding would show 100. The minimum holds the
  // result at 99 even if the float product should come out as 100.
  return progress >= 1.0F ? 100 : std::min(99LL, static_cast<long long>(std::floor(progress * 100)));
}

}  // namespace

// Elements prints its numbers in this order and Add looks numbers up in it, so both must keep
// calling this function. The pointers are borrowed from the database's model and are meant for use
// within one command, not for keeping across a restart.
std::vector<BodyPart*> ListOrder(GameManager& game) {
  std::vector<BodyPart*> list;
  for (const std::shared_ptr<BodyPart>& element : game.Database().GetModelInfo(game.currentActveModel).bodyPartsData) {
    list.push_back(element.get());
  }
  // Stable, so elements with equal sortingOrder keep their database order and a number means the
  // same element from one command to the next.
  std::stable_sort(list.begin(), list.end(),
                   [](const BodyPart* a, const BodyPart* b) { return a->data->sortingOrder < b->data->sortingOrder; });
  return list;
}

// Returns false only for quit. Mistakes and unknown commands return true, so a script fed through
// standard input carries on after a bad line.
bool HeadlessConsole::Execute(std::string_view line) {
  const std::vector<std::string> words = Words(line);
  // Lines starting with # are skipped like blank ones, which lets a file of commands carry
  // remarks.
  if (words.empty() || words.front().starts_with('#')) return true;
  const std::string command = Lower(words.front());
  // A view into `words`, valid only until Execute returns. A callback that may run later has to
  // copy whatever it needs from it.
  const std::span<const std::string> args(words.data() + 1, words.size() - 1);
  try {
    // Called before the handlers that take no arguments, so that "wallet now" is reported as a
    // mistake instead of having its second word silently dropped.
    const auto noArguments = [&] {
      if (!args.empty()) throw CommandError(command + " takes no arguments");
    };
    if (command == "help") {
      noArguments();
      Help();
    } else if (command == "wallet") {
      noArguments();
      Wallet();
    } else if (command == "elements") {
      noArguments();
      Elements();
    } else if (command == "add") {
      Add(args);
    } else if (command == "mul") {
      Multiplier(args);
    } else if (command == "dna") {
      Dna(args);
    } else if (command == "boost") {
      noArguments();
      Boost();
    } else if (command == "free") {
      noArguments();
      FreeCells();
    } else if (command == "claim") {
      Claim(args);
    } else if (command == "wait") {
      Wait(args);
    } else if (command == "store") {
      Store(args);
    } else if (command == "jump") {
      Jump(args);
    } else if (command == "diamonds") {
      Diamonds(args);
    } else if (command == "away") {
      Away(args);
    } else if (command == "welcome") {
      Welcome(args);
    } else if (command == "models") {
      noArguments();
      Models();
    } else if (command == "unlock") {
      Unlock(args);
    } else if (command == "switch") {
      Switch(args);
    } else if (command == "export") {
      noArguments();
      Export();
    } else if (command == "import") {
      Import(args);
    } else if (command == "quit") {
      noArguments();
      // The result is kept because RunHeadless derives the exit code from it after the loop has
      // ended.
      saved_ = game_.Save();
      out_ << (saved_ ? "saved; bye\n"
                      : "error: the game could not be saved (see the log); progress since the last save is lost\n");
      return false;
    } else {
      throw CommandError("unknown command '" + words.front() + "'; type help for the commands");
    }
  } catch (const CommandError& error) {
    // Only CommandError is handled here. Any other exception passes up to RunHeadless, which ends
    // the session with exit code 1.
    out_ << "error: " << error.what() << "\n";
  }
  return true;
}

void HeadlessConsole::Help() {
  // The limits quoted in this text are enforced elsewhere, for instance the taps in Add and the
  // seconds in Wait, and the command names in Execute, so a change there has to be repeated here
  // by hand.
  out_ << "help                            this list\n"
          "wallet                          cells, DNA, diamonds, boosts, level\n"
          "elements                        the active model's elements, numbered\n"
          "add <element> [taps]            tap an element's fill button (number or name, taps 1-1000)\n"
          "mul <1|10|100>                  the tap multiplier\n"
          "dna [cap|regen|power|offline]   the DNA tracks, or buy one level of one with cells\n"
          "dna <track> ad                  buy the level offered for an advert (levels 4, 8, ...)\n"
          "boost                           watch an advert for the double-speed boost\n"
          "store [1-6]                     the cell packs, or buy one for diamonds\n"
          "jump [1-4|free|ad]              the time jumps, or take one (for diamonds, the free one, an advert)\n"
          "diamonds ad                     watch an advert for free diamonds\n"
          "away <seconds>                  leave the game and come back that much later (negative: the clock goes back)\n"
          "welcome [plain|ad|diamonds]     the welcome-back offer, or claim it\n"
          "models                          the models: built, unlocked or their price\n"
          "unlock <model> <cells|diamonds> unlock a model, paid in cells or diamonds\n"
          "switch <model>                  play an unlocked model\n"
          "free                            tap the free-cell button\n"
          "claim [ad]                      claim the level reward once the level bar is full (ad: watch an\n"
          "                                advert for the larger reward)\n"
          "wait <seconds>                  let game time pass (at most a day at once)\n"
          "export                          the save code of this game, to play it elsewhere\n"
          "import <code>                   replace this game by a save code's (the current save is kept\n"
          "                                as a backup file in the data folder), then restart\n"
          "quit                            save and end (the end of the input does the same)\n";
}

void HeadlessConsole::Models() {
  GameManager& game = game_.game();
  for (const CharacterSelectionData& model : SelectableModels(game)) {
    out_ << NameOf(game, model.modelType) << (model.modelType == game.currentActveModel ? " (playing)" : "") << ": ";
    if (IsModelUnlocked(game, model.modelType)) {
      out_ << ProgressPercentText(model.progress) << " built\n";
      continue;
    }
    const ModelUnlockPrice& price = *game.Config().modelUnlockPriceData.Find(model.modelType);
    out_ << "locked, " << Amount(price.cellPrice()) << " cells or " << price.diamondsPrice << " diamonds\n";
  }
}

// Finds a model by its displayed name or its type name, and the first match in database order
// wins. It searches every model in the database, not just the list that Models prints. Without
// words it throws the caller's usage text.
ModelType HeadlessConsole::ModelNamed(std::span<const std::string> words, const std::string& usage) {
  std::string wanted;
  for (const std::string& word : words) wanted += (wanted.empty() ? "" : " ") + word;
  GameManager& game = game_.game();
  for (const std::shared_ptr<GameDatabase::ModelInfo>& model : game.Database().modelsDataArray) {
    if (!wanted.empty() && (Folded(NameOf(game, model->modelType)) == Folded(wanted) ||
                            Folded(ToString(model->modelType)) == Folded(wanted))) {
      return model->modelType;
    }
  }
  throw CommandError(wanted.empty() ? usage : "no model '" + wanted + "'; see models");
}

void HeadlessConsole::Unlock(std::span<const std::string> args) {
  const std::string usage = "usage: unlock <model> <cells|diamonds>";
  // The last word is the currency and all words before it form the model's name, so a long name
  // needs no quotes. Asking for two words ensures that something is left for the name.
  const std::string currency = args.size() >= 2 ? Lower(args.back()) : std::string();
  if (currency != "cells" && currency != "diamonds") throw CommandError(usage);
  const ModelType model = ModelNamed(args.first(args.size() - 1), usage);
  GameManager& game = game_.game();
  const std::string name = NameOf(game, model);
  const ModelUnlockPrice* price = game.Config().modelUnlockPriceData.Find(model);
  // UnlockModel both decides and pays. `price` is dereferenced only for answers that imply a price
  // exists; NoPrice and AlreadyUnlocked leave the pointer alone.
  switch (UnlockModel(game, model, currency == "cells" ? ModelUnlockType::Cell : ModelUnlockType::Diamond)) {
    case ModelUnlock::Done:
      out_ << name << " unlocked for "
           << (currency == "cells" ? Amount(price->cellPrice()) + " cells" : std::to_string(price->diamondsPrice) + " diamonds")
           << "; switch " << Lower(std::string(ToString(model))) << " to play it\n";
      break;
    case ModelUnlock::AlreadyUnlocked: out_ << name << " is already unlocked\n"; break;
    case ModelUnlock::NoPrice: out_ << "refused: " << name << " has no price\n"; break;
    case ModelUnlock::NotEnoughCells:
      out_ << "refused: " << name << " needs more than " << Amount(price->cellPrice()) << " cells, you have "
           << Amount(game.Database().totalUserCells) << "\n";
      break;
    case ModelUnlock::NotEnoughDiamonds:
      out_ << "refused: " << name << " costs " << price->diamondsPrice << " diamonds, you have "
           << game.Database().gameData.userDiamonds() << "\n";
      break;
  }
}

void HeadlessConsole::Switch(std::span<const std::string> args) {
  const ModelType model = ModelNamed(args, "usage: switch <model>");
  GameManager& game = game_.game();
  if (!IsModelUnlocked(game, model)) {
    out_ << "refused: " << NameOf(game, model) << " is locked; unlock it first\n";
    return;
  }
  // As the gameplay screen's switch: the body, the list's opening rules, the taps.
  game.SetMode(model);
  game.PrepareModelElements(model);
  // Passes the current multiplier again on purpose: each element carries a cellAddMultiplier of
  // its own, and those of the model just entered have to follow the game's.
  game.UpdateCellMultiplier(game.cellAddMultiplier);
  out_ << "playing " << NameOf(game, model) << "\n";
}

void HeadlessConsole::Export() { out_ << "save code: " << ExportSave() << "\n"; }

void HeadlessConsole::Import(std::span<const std::string> args) {
  if (args.empty()) throw CommandError("import takes a save code (from export)");
  // Blanks inside a pasted code do not count.
  std::string code;
  for (const std::string& word : args) code += word;
  // The code is read and checked in full before the current save is touched, so a mistyped code
  // leaves the running game as it was.
  SaveCodeRead read = SaveCode::Read(code);
  if (!read.state) throw CommandError(read.error);
  // Counted now because the state is moved into ImportSave below and must not be read afterwards.
  const std::size_t values = read.state->entries.size();
  const std::optional<std::filesystem::path> backup =
      ImportSave(std::move(*read.state), game_.run().device().DataFolder());
  // An empty result means that no backup exists, and the import stops there; the restart below is
  // reached only with the old save kept.
  if (!backup) throw CommandError("the current save could not be backed up (see the log); nothing was changed");
  game_.StepFrames(1);  // the restart, on the imported save
  out_ << "imported " << Plural(static_cast<long long>(values), "saved value") << "; the game restarted on them"
       << " (the previous save is in " << backup->string() << ")\n";
  OfferWelcomeBack();  // the imported game may have been away
}

void HeadlessConsole::Wallet() {
  GameManager& game = game_.game();
  GameDatabase& database = game_.database();
  const CurrencyDNAConfigData& dna = *database.dnaConfigData;
  // The stored production excludes the boosts, so the rate shown is multiplied: 50 per second with
  // a factor of 2 is printed as 100, followed by the note "x2 while boosted".
  const float factor = game.ProductionFactor();
  out_ << "cells " << Amount(database.totalUserCells) << " (+" << Amount(database.cellPerSecond * factor) << "/sec"
       << (factor > 1 ? ", x" + MyCurrency::FormatGeneral(factor) + " while boosted" : std::string()) << ")\n"
       << "DNA " << Amount(dna.GetCurrentDNA()) << "/" << Amount(dna.maxAmount.maxValue) << " (+"
       << Fine(dna.regeneration.currentValue) << "/sec)\n"
       << "diamonds " << database.gameData.userDiamonds() << "\n";
  if (database.gameData.timerFor2xValue > 0) {
    out_ << "2x boost: " << MyCurrency::FormatGeneral(database.gameData.timerFor2xValue) << " s left\n";
  }
  if (game.SpeedBonusRunning()) {
    out_ << "speed bonus: " << MyCurrency::FormatGeneral(game.circleBonusSystem->m_bonusTime()) << " s left\n";
  }
  // The hint to claim uses the same test as Claim, progress of at least 1, so it never appears
  // while Claim would still refuse the bar as not full.
  out_ << "level " << game.levelUpSystem->currentLevel() << " (" << WholePercent(game.levelUpSystem->currentProgress())
       << "% of the bar" << (game.levelUpSystem->currentProgress() >= 1.0F ? ", claim it" : "") << ")\n"
       << "multiplier x" << game.cellAddMultiplier << "\n";
}

void HeadlessConsole::Elements() {
  GameManager& game = game_.game();
  out_ << NameOf(game, game.currentActveModel) << ", " << WholePercent(game.TotalModelProgress(game.currentActveModel))
       << "% built\n";
  int number = 0;
  // Numbered from 1; this is the number that the add command accepts.
  for (BodyPart* element : ListOrder(game)) {
    const BaseValidation& record = *element->data;
    out_ << ++number << ". " << NameOf(*element) << " " << StatusName(record.elementStatus()) << " "
         << record.currentTotalActiveCells << "/" << record.cellMaxLimit();
    // A price is given only for open elements, since CheckFill refuses the others whatever the
    // DNA. The multiplier shown is the element's own, the one that TapRefusal quotes with the
    // cost.
    if (record.elementStatus() == ElementStatus::Unlocked) {
      out_ << ", a tap adds " << element->cellAddMultiplier << " for " << Amount(game.GetTapCost(*element)) << " DNA";
    }
    out_ << "\n";
  }
}

void HeadlessConsole::Add(std::span<const std::string> args) {
  if (args.empty()) throw CommandError("usage: add <element number or name> [taps]");
  GameManager& game = game_.game();
  const std::vector<BodyPart*> list = ListOrder(game);
  // A name may have several words; a number after it is the taps.
  std::span<const std::string> nameWords = args;
  long long taps = 1;
  // The last word counts as taps only when something stands before it: "add 3" taps element 3
  // once, "add 3 5" taps it five times, and "add leg bones 20" taps the named element twenty
  // times.
  if (const std::optional<long long> count = WholeNumber(args.back()); count && args.size() >= 2) {
    if (*count < 1 || *count > 1000) throw CommandError("taps must be a whole number from 1 to 1000");
    taps = *count;
    nameWords = args.first(args.size() - 1);
  }
  std::string wanted;
  for (const std::string& word : nameWords) wanted += (wanted.empty() ? "" : " ") + word;
  BodyPart* element = nullptr;
  // Once the taps are split off, a purely numeric rest is a position in the list; anything else is
  // taken as a name.
  if (const std::optional<long long> number = WholeNumber(wanted)) {
    if (*number < 1 || *number > static_cast<long long>(list.size())) {
      throw CommandError("no element " + wanted + "; the list has 1 to " + std::to_string(list.size()));
    }
    element = list[static_cast<std::size_t>(*number - 1)];
  } else {
    // The type name is accepted beside the displayed one, so a script works whichever language the
    // game is set to.
    const auto found = std::find_if(list.begin(), list.end(), [&](const BodyPart* e) {
      return Folded(NameOf(*e)) == Folded(wanted) || Folded(ToString(e->elementType)) == Folded(wanted);
    });
    if (found == list.end()) throw CommandError("no element '" + wanted + "' in this model; see elements");
    element = *found;
  }

  // The DNA spent is reported as the difference over all taps. The loop steps no frames, so no
  // regeneration is mixed into it.
  const IdleCurrency dnaBefore = game_.database().dnaConfigData->GetCurrentDNA();
  int added = 0;
  bool completed = false;
  std::vector<ElementType> unlocked;
  std::vector<ModelType> models;
  std::optional<std::string> refusal;
  for (long long i = 0; i < taps; ++i) {
    // Checked before each tap, because every tap changes the cells, the DNA and possibly the
    // status. With 10 taps asked for and DNA for 4, the four are made and reported, and the reason
    // for stopping follows after "then".
    if ((refusal = TapRefusal(game, *element))) break;
    TapResult tap = TapElement(game_.game(), *element);
    added += tap.cells;
    // Unlocks and completions are gathered across the taps and printed once after the total, so a
    // thousand taps do not give a thousand lines.
    completed = completed || tap.completed;
    unlocked.insert(unlocked.end(), tap.unlocked.begin(), tap.unlocked.end());
    models.insert(models.end(), tap.modelsCompleted.begin(), tap.modelsCompleted.end());
  }

  const std::string name = NameOf(*element);
  if (added > 0) {
    out_ << name << " +" << Plural(added, "cell") << " (" << element->data->currentTotalActiveCells << "/"
         << element->data->cellMaxLimit() << ") for "
         << Amount(dnaBefore - game_.database().dnaConfigData->GetCurrentDNA()) << " DNA\n";
  }
  // A tap after the completing one is refused as complete: said once below.
  if (refusal && !completed) out_ << (added > 0 ? "then " : "refused: ") << *refusal << "\n";
  if (completed) out_ << name << " is complete\n";
  for (ElementType other : unlocked) out_ << NameOf(game, other) << " is unlocked\n";
  for (ModelType model : models) out_ << "the " << NameOf(game, model) << " model is complete\n";
}

void HeadlessConsole::Multiplier(std::span<const std::string> args) {
  const std::optional<long long> value = args.size() == 1 ? WholeNumber(args[0]) : std::nullopt;
  const auto& table = Constants::cellAddMultiplayerArray;
  // A missing, malformed or unlisted value ends at table.end(), so one usage message serves them
  // all.
  const auto at = value ? std::find(table.begin(), table.end(), *value) : table.end();
  if (at == table.end()) throw CommandError("usage: mul <1|10|100>");
  GameManager& game = game_.game();
  // The setter takes the position in the table, not the multiplier: with a table of 1, 10 and 100,
  // "mul 10" passes 1.
  game.SetCellAddMultiplierIndex(static_cast<int>(at - table.begin()));
  out_ << "multiplier x" << game.cellAddMultiplier << "\n";
}

void HeadlessConsole::Dna(std::span<const std::string> args) {
  GameManager& game = game_.game();
  if (args.empty()) {
    for (const Track& track : kTracks) {
      DnaViewDataBinding& controller = *game.dnaUpgradeSystem->binding[track.index];
      // Repriced before showing, because the stored price may date from before the last purchase.
      controller.UpdateCalculation();
      // A copy of the stored pair, so a later recalculation in the controller does not change what
      // is printed.
      const auto [price, levels] = controller.calculatedPriceForUpgrade;
      const std::string next = DnaOffersAdvert(game, track.index)
                                   ? "next level for an advert (dna " + std::string(track.name) + " ad)"
                                   : "next level " + Amount(price) + " cells";
      out_ << track.name << ": " << track.does << "; level " << controller.baseData->currentUpgradeValue << ", "
           << EffectOf(*game.Database().dnaConfigData, track.index) << ", "
           << (levels > 0 ? next : std::string("at its last level")) << "\n";
    }
    return;
  }
  // More than two words leave `wanted` empty, which matches no track and so ends in the usage
  // message.
  const std::string wanted = args.size() <= 2 ? Lower(args[0]) : std::string();
  const auto track = std::find_if(kTracks.begin(), kTracks.end(), [&](const Track& t) { return t.name == wanted; });
  const bool advert = args.size() == 2 && Lower(args[1]) == "ad";
  if (track == kTracks.end() || (args.size() == 2 && !advert)) {
    throw CommandError("usage: dna [cap|regen|power|offline] [ad]");
  }
  DnaViewDataBinding& controller = *game.dnaUpgradeSystem->binding[track->index];
  controller.UpdateCalculation();
  const auto [price, levels] = controller.calculatedPriceForUpgrade;
  // Tested before the advert and cell branches, so a finished track gives the same answer
  // whichever way the player tries to pay.
  if (levels <= 0) {
    out_ << "DNA " << track->name << " is at its last level\n";
    return;
  }
  if (advert) {
    DnaByAdvert(track->index, track->name);
    return;
  }
  // As the upgrade screen: its cell panel gives way to the advert panel.
  if (DnaOffersAdvert(game, track->index)) {
    out_ << "refused: DNA " << track->name << " level " << controller.baseData->currentUpgradeValue + 1
         << " is offered for an advert: dna " << track->name << " ad\n";
    return;
  }
  if (BuyDnaLevel(game_.game(), track->index) == 0) {
    // A refused purchase changes nothing, so the level that was asked for is the current one plus
    // `levels`. In the success line below, the current level has already risen and is printed as
    // it is.
    out_ << "refused: DNA " << track->name << " level " << controller.baseData->currentUpgradeValue + levels
         << " costs " << Amount(price) << " cells, you have " << Amount(game_.database().totalUserCells) << "\n";
    return;
  }
  out_ << "DNA " << track->name << " level " << controller.baseData->currentUpgradeValue << " for " << Amount(price)
       << " cells: " << EffectOf(*game.Database().dnaConfigData, track->index) << "\n";
}

void HeadlessConsole::Boost() {
  GameManager& game = game_.game();
  if (AdvertPlaying()) {
    out_ << "an advert is already playing; the boost starts once it has been watched (wait for it)\n";
    return;
  }
  // The call returns no result, so the boost time is compared around it. A longer time means that
  // the reward has already been given; otherwise an advert still awaiting its answer means that it
  // comes later.
  const float before = game_.database().gameData.timerFor2xValue;
  game.WatchAdForIncreaseTimeFor2X();
  const float after = game_.database().gameData.timerFor2xValue;
  if (after > before) {
    out_ << "2x boost: " << MyCurrency::FormatGeneral(after) << " s left\n";
  } else if (AdvertPlaying()) {
    out_ << "an advert is playing; the boost starts once it has been watched (wait for it)\n";
  }
}

void HeadlessConsole::FreeCells() {
  const IdleCurrency cells = TakeFreeCells(game_.game());
  out_ << "+" << Amount(cells) << " cells; cells " << Amount(game_.database().totalUserCells) << "\n";
}

void HeadlessConsole::Claim(std::span<const std::string> args) {
  const bool advert = args.size() == 1 && Lower(args[0]) == "ad";
  if (!args.empty() && !advert) throw CommandError("usage: claim [ad]");
  GameManager& game = game_.game();
  LevelUpSystem& bar = *game.levelUpSystem;
  // A bar that is switched off is answered first, since its saved progress says nothing about
  // whether a reward can be had.
  if (!game.Config().levelUpMechanismConfig.enable) {
    out_ << "the level bar is switched off\n";
    return;
  }
  if (bar.currentProgress() < 1.0F) {
    out_ << "refused: the level bar is at " << WholePercent(bar.currentProgress()) << "%\n";
    return;
  }
  if (!advert) {
    // The reward is dereferenced without a test, relying on the two checks above that the bar is
    // enabled and full. They have to stay ahead of this line.
    const IdleCurrency reward = *ClaimLevelReward(game_.game());
    out_ << "level " << bar.currentLevel() << ", +" << Amount(reward) << " cells\n";
    return;
  }
  if (AdvertPlaying()) {
    out_ << "an advert is already playing; claim again once it has been watched (wait for it)\n";
    return;
  }
  // The reward is the one offered now, paid whenever the advert ends.
  const std::optional<LevelUpSystem::Reward> offer = LevelRewardOnOffer(game);
  // Set by the advert's answer, which may come long after this command.
  const auto answered = std::make_shared<bool>(false);
  // The callback can run long after Claim has returned, so it holds the offer by value and the
  // flag through a shared pointer; references to locals would dangle. It asks for
  // GameManager::Live() instead of capturing `game`, because an import may have restarted the game
  // in between.
  game.WatchAdOrDisplayNoAdPopup([this, offer, answered](bool rewarded) {
    *answered = true;
    if (!rewarded) {
      out_ << "refused: no advert is ready for the level reward\n";
    } else if (const std::optional<IdleCurrency> paid = ClaimLevelRewardForAdvert(GameManager::Live(), offer)) {
      out_ << "level " << GameManager::Live().levelUpSystem->currentLevel() << ", +" << Amount(*paid)
           << " cells (the advert's reward)\n";
    }
  });
  // When the callback ran inside the call, it has already printed the outcome. This line is for
  // the other case, an advert still to be watched.
  if (!*answered && AdvertPlaying()) {
    out_ << "an advert is playing; the level reward comes once it has been watched (wait for it)\n";
  }
}

void HeadlessConsole::Wait(std::span<const std::string> args) {
  const std::optional<double> seconds = args.size() == 1 ? Number(args[0]) : std::nullopt;
  if (!seconds || *seconds <= 0 || *seconds > kMaxWaitSeconds) {
    throw CommandError("usage: wait <seconds>, above 0 and at most 86400");
  }
  // The time is rounded to whole frames, with at least one. At 60 frames per second, 0.5 s would
  // be 30 frames, while 0.001 s would round to 0 and is raised to 1.
  const long long frames = std::max(1LL, std::llround(*seconds * HeadlessGame::kFramesPerSecond));
  game_.StepFrames(frames);
  // Reports the time really stepped, which may differ slightly from the time asked for because of
  // that rounding.
  out_ << "waited " << MyCurrency::FormatGeneral(static_cast<double>(frames) / HeadlessGame::kFramesPerSecond)
       << " s; cells " << Amount(game_.database().totalUserCells) << ", DNA "
       << Amount(game_.database().dnaConfigData->GetCurrentDNA()) << "\n";
}

void HeadlessConsole::DnaByAdvert(std::size_t track, std::string_view name) {
  GameManager& game = game_.game();
  // Taken as a plain number before the purchase, so the messages name the level being bought even
  // after the track has moved on to it.
  const int level = game.dnaUpgradeSystem->binding[track]->baseData->currentUpgradeValue;
  if (!DnaAdvertLevel(game, track)) {
    const int interval = game.Config().dNASettings.dna_upgrade_ad_interval;
    out_ << "refused: DNA " << name << " level " << level + 1 << " is bought with cells (dna " << name
         << "); an advert buys the level after every " << interval << "th\n";
    return;
  }
  if (AdvertPlaying()) {
    out_ << "an advert is already playing; wait for it\n";
    return;
  }
  const std::string what = "DNA " + std::string(name) + " level " + std::to_string(level + 1);
  // Report is true only when the level was gained at once, and only then is the new effect
  // printed. When the advert is still playing, the callback from PaidLater announces the level
  // later.
  if (Report(BuyDnaLevelWithAdvert(game, track, PaidLater(what)), what)) {
    out_ << "DNA " << name << ": " << EffectOf(*game.Database().dnaConfigData, track) << "\n";
  }
}

// The common wording for purchases and advert rewards; true only when the exchange was carried
// out.
bool HeadlessConsole::Report(const Exchange& exchange, const std::string& what) {
  using Outcome = Exchange::Outcome;
  switch (exchange.outcome) {
    case Outcome::Done: break;
    case Outcome::NotEnoughDiamonds:
      // For this outcome diamondsPaid holds the price asked, although nothing has been paid.
      out_ << "refused: " << what << " costs " << Plural(exchange.diamondsPaid, "diamond") << ", you have "
           << game_.database().gameData.userDiamonds() << "\n";
      return false;
    case Outcome::NoSuchOffer: out_ << "refused: " << what << " is not offered\n"; return false;
    case Outcome::AlreadyTaken: out_ << "refused: " << what << " has been taken\n"; return false;
    case Outcome::AdvertPlaying:
      out_ << "an advert is playing; " << what << " comes once it has been watched (wait for it)\n";
      return false;
    case Outcome::NoAdvert: out_ << "refused: no advert is ready for " << what << "\n"; return false;
  }
  // The line is built from whichever fields are set. For `what` "pack 2" and 20 diamonds paid, it
  // begins "pack 2, for 20 diamonds:", and the gains and the remaining diamonds follow.
  out_ << what;
  if (exchange.seconds > 0) out_ << ", " << exchange.seconds << " s of production";
  if (exchange.diamondsPaid > 0) out_ << ", for " << Plural(exchange.diamondsPaid, "diamond");
  out_ << ":";
  // An exchange measured in seconds prints its cells and DNA even when both are zero, so a time
  // jump that brought nothing says so.
  if (exchange.cells > IdleCurrency::Zero || exchange.dna > IdleCurrency::Zero || exchange.seconds > 0) {
    out_ << " +" << Amount(exchange.cells) << " cells +" << Amount(exchange.dna) << " DNA";
  }
  if (exchange.diamondsEarned > 0) out_ << " +" << Plural(exchange.diamondsEarned, "diamond");
  if (exchange.levels > 0) out_ << " +" << Plural(exchange.levels, "level");
  out_ << "; diamonds " << game_.database().gameData.userDiamonds() << "\n";
  return true;
}

ExchangeDone HeadlessConsole::PaidLater(std::string what) {
  // The function owns its copy of `what`, because the command that made it has normally ended by
  // the time the advert is answered. The added words show that the line belongs to that earlier
  // command.
  return [this, what = std::move(what)](const Exchange& exchange) { Report(exchange, what + " (the advert's reward)"); };
}

void HeadlessConsole::Store(std::span<const std::string> args) {
  GameManager& game = game_.game();
  const std::array<CellPack, 6> packs = CellPacks(game.Config());
  if (args.empty()) {
    for (std::size_t i = 0; i < packs.size(); ++i) {
      out_ << "pack " << i + 1 << ": " << Amount(packs[i].cells) << " cells for "
           << Plural(packs[i].diamonds, "diamond") << "\n";
    }
    out_ << "diamonds " << game_.database().gameData.userDiamonds() << " (diamonds ad: more for an advert)\n";
    return;
  }
  const std::optional<long long> pack = args.size() == 1 ? WholeNumber(args[0]) : std::nullopt;
  // The player counts from 1 and the array from 0: pack 6 is index 5, and 0 or 7 is refused here
  // before BuyCellPack sees it.
  if (!pack || *pack < 1 || *pack > static_cast<long long>(packs.size())) throw CommandError("usage: store [1-6]");
  Report(BuyCellPack(game, static_cast<std::size_t>(*pack - 1)), "pack " + std::to_string(*pack));
}

void HeadlessConsole::Jump(std::span<const std::string> args) {
  GameManager& game = game_.game();
  const TimeTravelConfig& offers = game.Config().timeTravelConfig;
  // This count bounds both the listing, which reads the seconds and diamond prices side by side,
  // and the numbers accepted at the end.
  const std::size_t count = TimeJumpOffers(game.Config());
  if (args.empty()) {
    for (std::size_t i = 0; i < count; ++i) {
      out_ << "jump " << i + 1 << ": " << offers.time_travel_value[i] << " s for "
           << Plural(offers.time_travel_diamond_price[i], "diamond") << "\n";
    }
    if (FreeTimeJumpOffered()) out_ << "jump free: " << offers.time_travel_value_using_ad << " s, once\n";
    // The advert jump takes its seconds from gameDefaultSettings, whereas the free jump above
    // takes a field of the same name from timeTravelConfig. They are two separate settings and may
    // differ.
    out_ << "jump ad: " << game.Config().gameDefaultSettings.time_travel_value_using_ad << " s for an advert\n";
    return;
  }
  const std::string wanted = args.size() == 1 ? Lower(args[0]) : std::string();
  if (wanted == "free") {
    Report(TakeFreeTimeJump(game), "the free time jump");
    return;
  }
  if (wanted == "ad") {
    if (AdvertPlaying()) {
      out_ << "an advert is already playing; wait for it\n";
      return;
    }
    Report(WatchAdForTimeJump(game, PaidLater("the time jump")), "the time jump");
    return;
  }
  // Too many words left `wanted` empty, and an empty text is not a number, so that mistake also
  // ends in the usage message.
  const std::optional<long long> offer = WholeNumber(wanted);
  if (!offer || *offer < 1 || *offer > static_cast<long long>(count)) {
    throw CommandError("usage: jump [1-" + std::to_string(count) + "|free|ad]");
  }
  Report(BuyTimeJump(game, static_cast<std::size_t>(*offer - 1)), "time jump " + std::to_string(*offer));
}

void HeadlessConsole::Diamonds(std::span<const std::string> args) {
  if (args.size() != 1 || Lower(args[0]) != "ad") throw CommandError("usage: diamonds ad");
  // Asked before requesting an advert, so a second request is not made while the first still
  // awaits its answer.
  if (AdvertPlaying()) {
    out_ << "an advert is already playing; wait for it\n";
    return;
  }
  Report(WatchAdForDiamonds(game_.game(), PaidLater("free diamonds")), "free diamonds");
}

void HeadlessConsole::Away(std::span<const std::string> args) {
  const std::optional<double> seconds = args.size() == 1 ? Number(args[0]) : std::nullopt;
  // Unlike wait, this accepts zero and negative values, so only the size is limited, the same in
  // both directions.
  if (!seconds || std::abs(*seconds) > kMaxAwaySeconds) {
    throw CommandError("usage: away <seconds>, at most a year either way");
  }
  game_.Away(*seconds);
  out_ << "away " << MyCurrency::FormatGeneral(*seconds) << " s; back\n";
  OfferWelcomeBack();
}

// Called at the start, after an absence and after an import, the moments at which the game may
// have been away. It prints an offer once and keeps it for the welcome command.
void HeadlessConsole::OfferWelcomeBack() {
  GameManager& game = game_.game();
  if (offer_ && offer_->open()) return;  // the offer shown is still open: it is not recomputed
  std::shared_ptr<WelcomeBackOffer> offer = WelcomeBackOfferOnShow(game);
  if (!offer) return;
  // Kept as a shared pointer because a claim by advert holds the same offer until the advert is
  // answered.
  offer_ = std::move(offer);
  const OfflineEarnings& earned = offer_->earnings();
  out_ << "welcome back after " << Duration(earned) << " (welcome plain, ad or diamonds):\n"
       << "  plain +" << Amount(earned.finalCells) << " cells +" << Amount(earned.finalDNA) << " DNA\n"
       << "  ad +" << Amount(earned.finalCellsAfterAd) << " cells +" << Amount(earned.finalDNAAfterAd) << " DNA\n"
       << "  diamonds +" << Amount(earned.finalCellsAfterDiamondSpent) << " cells +"
       << Amount(earned.finalDNAAfterDiamondSpent) << " DNA for "
       << Plural(game.Config().welcomeScreenConfig.spend_diamond_for_offline_screen, "diamond") << "\n";
  if (earned.dnaWasted) out_ << "  wasted " << Amount(*earned.dnaWasted) << " DNA over the cap\n";
}

void HeadlessConsole::Welcome(std::span<const std::string> args) {
  const std::string wanted = args.size() == 1 ? Lower(args[0]) : std::string();
  // `wanted` is empty both without words and with too many, so the number of words has to be
  // tested separately.
  if (args.size() > 1 || (!args.empty() && wanted != "plain" && wanted != "ad" && wanted != "diamonds")) {
    throw CommandError("usage: welcome [plain|ad|diamonds]");
  }
  // A closed offer is treated like a missing one, so an absence already claimed is not claimed
  // again from here.
  if (!offer_ || !offer_->open()) {
    out_ << "refused: no welcome-back offer is open (one comes after 10 s or more away)\n";
    return;
  }
  if (args.empty()) {
    out_ << "welcome back after " << Duration(offer_->earnings()) << ": welcome plain, ad or diamonds\n";
    return;
  }
  GameManager& game = game_.game();
  if (wanted == "ad") {
    if (AdvertPlaying()) {
      out_ << "an advert is already playing; wait for it\n";
      return;
    }
    // Hands over the shared pointer itself, whereas the immediate claims below pass only a
    // reference: the advert's answer may come after offer_ has been replaced.
    Report(ClaimWelcomeBackWithAdvert(game, offer_, PaidLater("the welcome-back claim")), "the welcome-back claim");
    return;
  }
  Report(ClaimWelcomeBack(game, *offer_, wanted == "plain" ? WelcomeClaim::Plain : WelcomeClaim::Diamonds),
         "the welcome-back claim");
}

// [the program] -----------------------------------------------------------------

namespace {

struct HeadlessCommandLine {
  RunCommandLine run;
  bool verbose = false;
};

HeadlessCommandLine ParseHeadless(std::span<const std::string> args) {
  HeadlessCommandLine line;
  CLI::App cli(
      "Quillory without a window: the game played from standard input, one command per line "
      "(type help for the commands).",
      "quillory --headless");
  cli.set_help_flag("--help,-h", "this text");
  // Nothing reads this flag's value, but the arguments arrive with it still among them, and CLI11
  // rejects an option it has not been told about.
  cli.add_flag("--headless")->description("the game without a window")->required();
  AddRunOptions(cli, line.run);
  cli.add_flag("--verbose", line.verbose, "every engine log line on standard error, not only warnings and errors");
  // The options write straight into `line` through references, so its fields hold the user's
  // choices only from here on.
  ParseCommandLine(cli, args);
  // Filled in after parsing, when an empty folder means that none was given.
  if (line.run.dataDir.empty()) line.run.dataDir = DefaultDataDir();
  return line;
}

}  // namespace

// Returns 0 after a saved game or the help text, 1 when the game fails or cannot be saved, and 2
// for a bad command line or data folder.
int RunHeadless(std::span<const std::string> args, std::istream& in, std::ostream& out, std::ostream& err) {
  HeadlessOptions options;
  bool verbose = false;
  try {
    const HeadlessCommandLine line = ParseHeadless(args);
    verbose = line.verbose;
    options.contentDir = line.run.contentDir;
    options.dataDir = line.run.dataDir;
    options.settings = LoadRunSettings(line.run);
    options.pastTutorial = true;  // the console has no hand to follow
  } catch (const CommandLineHelp& help) {
    // The help text arrives as an exception that ends parsing early. It was asked for, so it goes
    // to standard output with exit code 0.
    out << help.what();
    return 0;
  } catch (const std::invalid_argument& error) {
    err << "quillory: " << error.what() << "\n";
    return 2;
  }
  // A folder that does not exist yet passes this test; only something else standing under that
  // name is refused.
  if (std::filesystem::exists(options.dataDir) && !std::filesystem::is_directory(options.dataDir)) {
    err << "quillory: the data folder " << options.dataDir << " is a file; choose another with --data-dir\n";
    return 2;
  }
  // The whole log goes to the file in the data folder; the terminal gets
  // what needs attention.
  platform::Log::SetStderrDetail(verbose ? platform::LogLevel::Info : platform::LogLevel::Warning);
  // Installed before the game is built, so that a stop requested while it loads is noticed at the
  // first turn of the loop.
  platform::InstallStopRequestHandlers();
  options.notify = [&out](const std::string& message) { out << "notice: " << message << "\n"; };

  try {
    HeadlessGame game(std::move(options));
    // Checked before the first command, so nobody plays a session whose progress has nowhere to
    // go.
    if (!game.run().prefs().IsOpen()) {
      err << "quillory: the save " << game.run().prefs().File() << " cannot be opened; choose another --data-dir\n";
      return 1;
    }
    HeadlessConsole console(game, out);
    // The prompt is for a person at a terminal and would only clutter the output of a script.
    // isatty tells about the process's standard input, so it counts only when `in` really is
    // std::cin.
    const bool prompt = &in == &std::cin && isatty(STDIN_FILENO) != 0;
    out << "Quillory, headless: type help for the commands" << std::endl;
    console.OfferWelcomeBack();
    out << std::flush;
    for (std::string line;;) {
      if (prompt) out << "> " << std::flush;
      // The stop request is tested before each read. A stop and the end of the input both leave
      // the loop here and share the save below.
      if (platform::StopRequested() || !std::getline(in, line)) break;
      const bool more = console.Execute(line);
      // Each answer is out before the next command runs (frames, and with
      // them the store's writes, run only inside commands): what the store
      // holds has always been shown.
      out << std::flush;
      // Execute has already saved for quit, so this returns its result directly instead of saving
      // a second time.
      if (!more) return console.saved() ? 0 : 1;
    }
    const bool saved = game.Save();
    out << (platform::StopRequested() ? "stopped" : "end of input")
        << (saved ? "; saved\n" : "; the game could not be saved (see the log)\n");
    return saved ? 0 : 1;
  } catch (const std::exception& error) {
    err << "quillory: " << error.what() << "\n";
    return 1;
  }
}
