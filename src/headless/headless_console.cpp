#include "headless/headless_console.h"

#include <unistd.h>
#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <istream>
#include <optional>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "core/data/constants.h"
#include "core/data/element_type.h"
#include "core/game/player_moves.h"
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

std::vector<std::string> Words(std::string_view line) {
  std::vector<std::string> words;
  std::istringstream in{std::string(line)};
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::optional<long long> WholeNumber(const std::string& text) {
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<double> Number(const std::string& text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::string_view StatusName(ElementStatus status) {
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
  for (const char c : text) folded += c == '_' ? ' ' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return folded;
}

// The active model's elements in the order the list shows them.
std::vector<BodyPart*> ListOrder(GameManager& game) {
  std::vector<BodyPart*> list;
  for (const std::shared_ptr<BodyPart>& element : game.Database().GetModelInfo(game.currentActveModel).bodyPartsData) {
    list.push_back(element.get());
  }
  std::stable_sort(list.begin(), list.end(),
                   [](const BodyPart* a, const BodyPart* b) { return a->data->sortingOrder < b->data->sortingOrder; });
  return list;
}

struct Track {
  std::string_view name;
  std::size_t index;  // in the DNA upgrade system's order
  std::string_view does;
};
constexpr std::array<Track, 4> kTracks{{{"cap", 0, "the most DNA you can hold"},
                                        {"regen", 1, "DNA gained every second"},
                                        {"power", 2, "discount on every element's price"},
                                        {"offline", 3, "DNA gained every second while the game is closed"}}};

// The track's effect at its current level.
std::string EffectOf(const CurrencyDNAConfigData& dna, std::size_t track) {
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
  switch (game.CheckFill(element)) {
    case GameManager::FillRefusal::None: return std::nullopt;
    case GameManager::FillRefusal::NotUnlocked: {
      if (record.elementStatus() == ElementStatus::Completed) return name + " is complete";
      std::string needs;
      for (const BaseValidation::RequiredElements& required : record.GetRequiredElementsToUnlock()) {
        const BaseValidation& other = *game.Database().GetBodyPart(required.elementType).data;
        if (other.currentTotalActiveCells >= required.requiredValue) continue;
        needs += std::string(needs.empty() ? "" : " and ") + Plural(required.requiredValue, "cell") + " of " +
                 NameOf(game, required.elementType) + " (" + std::to_string(other.currentTotalActiveCells) + " now)";
      }
      return name + " is locked: it needs " + (needs.empty() ? std::string("the list to refresh") : needs);
    }
    case GameManager::FillRefusal::BaseAhead:
      return name + " may not overtake " + NameOf(game, record.depandentOnThisElement()) + "; fill that first";
    case GameManager::FillRefusal::NothingToAdd: return name + " has no cell left to add";
    case GameManager::FillRefusal::NotEnoughDna: break;
  }
  const CurrencyDNAConfigData& dna = *game.Database().dnaConfigData;
  const IdleCurrency cost = game.GetTapCost(element);
  if (cost >= dna.maxAmount.maxValue) {
    // DNA never rises above the cap: this tap can never succeed as it stands.
    return "a tap on " + name + " at x" + std::to_string(element.cellAddMultiplier) + " costs " + Amount(cost) +
           " DNA, at least your DNA cap of " + Amount(dna.maxAmount.maxValue) + ": " +
           (game.cellAddMultiplier > 1 ? "choose a smaller multiplier (mul 1)" : "raise the cap first (dna cap)");
  }
  return "a tap on " + name + " costs " + Amount(cost) + " DNA; it needs more than that, you hold " +
         Amount(dna.GetCurrentDNA()) + " (+" + Fine(dna.regeneration.currentValue) + "/sec)";
}

// A share in whole percent, never 100 before it is whole, so the level bar
// shown full can be claimed and a model shown 100 % built is complete.
long long WholePercent(float progress) {
  return progress >= 1.0F ? 100 : std::min(99LL, static_cast<long long>(std::floor(progress * 100)));
}

}  // namespace

bool HeadlessConsole::Execute(std::string_view line) {
  const std::vector<std::string> words = Words(line);
  if (words.empty() || words.front().starts_with('#')) return true;
  const std::string command = Lower(words.front());
  const std::span<const std::string> args(words.data() + 1, words.size() - 1);
  try {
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
    } else if (command == "claim") {
      noArguments();
      Claim();
    } else if (command == "wait") {
      Wait(args);
    } else if (command == "quit") {
      noArguments();
      saved_ = game_.Save();
      out_ << (saved_ ? "saved; bye\n"
                      : "error: the game could not be saved (see the log); progress since the last save is lost\n");
      return false;
    } else {
      throw CommandError("unknown command '" + words.front() + "'; type help for the commands");
    }
  } catch (const CommandError& error) {
    out_ << "error: " << error.what() << "\n";
  }
  return true;
}

void HeadlessConsole::Help() {
  out_ << "help                            this list\n"
          "wallet                          cells, DNA, diamonds, boosts, level\n"
          "elements                        the active model's elements, numbered\n"
          "add <element> [taps]            tap an element's fill button (number or name, taps 1-1000)\n"
          "mul <1|10|100>                  the tap multiplier\n"
          "dna [cap|regen|power|offline]   the DNA tracks, or buy one level of one with cells\n"
          "boost                           watch an advert for the double-speed boost\n"
          "claim                           claim the level reward once the level bar is full\n"
          "wait <seconds>                  let game time pass (at most a day at once)\n"
          "quit                            save and end (the end of the input does the same)\n";
}

void HeadlessConsole::Wallet() {
  GameManager& game = game_.game();
  GameDatabase& database = game_.database();
  const CurrencyDNAConfigData& dna = *database.dnaConfigData;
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
  out_ << "level " << game.levelUpSystem->currentLevel() << " (" << WholePercent(game.levelUpSystem->currentProgress())
       << "% of the bar" << (game.levelUpSystem->currentProgress() >= 1.0F ? ", claim it" : "") << ")\n"
       << "multiplier x" << game.cellAddMultiplier << "\n";
}

void HeadlessConsole::Elements() {
  GameManager& game = game_.game();
  out_ << NameOf(game, game.currentActveModel) << ", " << WholePercent(game.TotalModelProgress(game.currentActveModel))
       << "% built\n";
  int number = 0;
  for (BodyPart* element : ListOrder(game)) {
    const BaseValidation& record = *element->data;
    out_ << ++number << ". " << NameOf(*element) << " " << StatusName(record.elementStatus()) << " "
         << record.currentTotalActiveCells << "/" << record.cellMaxLimit();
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
  if (const std::optional<long long> count = WholeNumber(args.back()); count && args.size() >= 2) {
    if (*count < 1 || *count > 1000) throw CommandError("taps must be a whole number from 1 to 1000");
    taps = *count;
    nameWords = args.first(args.size() - 1);
  }
  std::string wanted;
  for (const std::string& word : nameWords) wanted += (wanted.empty() ? "" : " ") + word;
  BodyPart* element = nullptr;
  if (const std::optional<long long> number = WholeNumber(wanted)) {
    if (*number < 1 || *number > static_cast<long long>(list.size())) {
      throw CommandError("no element " + wanted + "; the list has 1 to " + std::to_string(list.size()));
    }
    element = list[static_cast<std::size_t>(*number - 1)];
  } else {
    const auto found = std::find_if(list.begin(), list.end(), [&](const BodyPart* e) {
      return Folded(NameOf(*e)) == Folded(wanted) || Folded(ToString(e->elementType)) == Folded(wanted);
    });
    if (found == list.end()) throw CommandError("no element '" + wanted + "' in this model; see elements");
    element = *found;
  }

  const IdleCurrency dnaBefore = game_.database().dnaConfigData->GetCurrentDNA();
  int added = 0;
  bool completed = false;
  std::vector<ElementType> unlocked;
  std::vector<ModelType> models;
  std::optional<std::string> refusal;
  for (long long i = 0; i < taps; ++i) {
    if ((refusal = TapRefusal(game, *element))) break;
    TapResult tap = TapElement(game_.game(), *element);
    added += tap.cells;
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
  const auto at = value ? std::find(table.begin(), table.end(), *value) : table.end();
  if (at == table.end()) throw CommandError("usage: mul <1|10|100>");
  GameManager& game = game_.game();
  game.SetCellAddMultiplierIndex(static_cast<int>(at - table.begin()));
  out_ << "multiplier x" << game.cellAddMultiplier << "\n";
}

void HeadlessConsole::Dna(std::span<const std::string> args) {
  GameManager& game = game_.game();
  if (args.empty()) {
    for (const Track& track : kTracks) {
      DnaViewDataBinding& controller = *game.dnaUpgradeSystem->binding[track.index];
      controller.UpdateCalculation();
      const auto [price, levels] = controller.calculatedPriceForUpgrade;
      out_ << track.name << ": " << track.does << "; level " << controller.baseData->currentUpgradeValue << ", "
           << EffectOf(*game.Database().dnaConfigData, track.index) << ", "
           << (levels > 0 ? "next level " + Amount(price) + " cells" : std::string("at its last level")) << "\n";
    }
    return;
  }
  const std::string wanted = args.size() == 1 ? Lower(args[0]) : std::string();
  const auto track = std::find_if(kTracks.begin(), kTracks.end(), [&](const Track& t) { return t.name == wanted; });
  if (track == kTracks.end()) throw CommandError("usage: dna [cap|regen|power|offline]");
  DnaViewDataBinding& controller = *game.dnaUpgradeSystem->binding[track->index];
  controller.UpdateCalculation();
  const auto [price, levels] = controller.calculatedPriceForUpgrade;
  if (levels <= 0) {
    out_ << "DNA " << track->name << " is at its last level\n";
    return;
  }
  if (BuyDnaLevel(game_.game(), track->index) == 0) {
    out_ << "refused: DNA " << track->name << " level " << controller.baseData->currentUpgradeValue + levels
         << " costs " << Amount(price) << " cells, you have " << Amount(game_.database().totalUserCells) << "\n";
    return;
  }
  out_ << "DNA " << track->name << " level " << controller.baseData->currentUpgradeValue << " for " << Amount(price)
       << " cells: " << EffectOf(*game.Database().dnaConfigData, track->index) << "\n";
}

void HeadlessConsole::Boost() {
  GameManager& game = game_.game();
  const auto advertPlaying = [] { return AdsManager::instance() && AdsManager::instance()->onRewardDone; };
  if (advertPlaying()) {
    out_ << "an advert is already playing; the boost starts once it has been watched (wait for it)\n";
    return;
  }
  const float before = game_.database().gameData.timerFor2xValue;
  game.WatchAdForIncreaseTimeFor2X();
  const float after = game_.database().gameData.timerFor2xValue;
  if (after > before) {
    out_ << "2x boost: " << MyCurrency::FormatGeneral(after) << " s left\n";
  } else if (advertPlaying()) {
    out_ << "an advert is playing; the boost starts once it has been watched (wait for it)\n";
  }
}

void HeadlessConsole::Claim() {
  GameManager& game = game_.game();
  LevelUpSystem& bar = *game.levelUpSystem;
  if (!game.Config().levelUpMechanismConfig.enable) {
    out_ << "the level bar is switched off\n";
    return;
  }
  if (bar.currentProgress() < 1.0F) {
    out_ << "refused: the level bar is at " << WholePercent(bar.currentProgress()) << "%\n";
    return;
  }
  const IdleCurrency reward = *ClaimLevelReward(game_.game());
  out_ << "level " << bar.currentLevel() << ", +" << Amount(reward) << " cells\n";
}

void HeadlessConsole::Wait(std::span<const std::string> args) {
  const std::optional<double> seconds = args.size() == 1 ? Number(args[0]) : std::nullopt;
  if (!seconds || *seconds <= 0 || *seconds > kMaxWaitSeconds) {
    throw CommandError("usage: wait <seconds>, above 0 and at most 86400");
  }
  const long long frames = std::max(1LL, std::llround(*seconds * HeadlessGame::kFramesPerSecond));
  game_.StepFrames(frames);
  out_ << "waited " << MyCurrency::FormatGeneral(static_cast<double>(frames) / HeadlessGame::kFramesPerSecond)
       << " s; cells " << Amount(game_.database().totalUserCells) << ", DNA "
       << Amount(game_.database().dnaConfigData->GetCurrentDNA()) << "\n";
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
  cli.add_flag("--headless")->description("the game without a window")->required();
  AddRunOptions(cli, line.run);
  cli.add_flag("--verbose", line.verbose, "every engine log line on standard error, not only warnings and errors");
  ParseCommandLine(cli, args);
  if (line.run.dataDir.empty()) line.run.dataDir = DefaultDataDir();
  return line;
}

}  // namespace

int RunHeadless(std::span<const std::string> args, std::istream& in, std::ostream& out, std::ostream& err) {
  HeadlessOptions options;
  bool verbose = false;
  try {
    const HeadlessCommandLine line = ParseHeadless(args);
    verbose = line.verbose;
    options.contentDir = line.run.contentDir;
    options.dataDir = line.run.dataDir;
    options.settings = LoadRunSettings(line.run);
  } catch (const CommandLineHelp& help) {
    out << help.what();
    return 0;
  } catch (const std::invalid_argument& error) {
    err << "quillory: " << error.what() << "\n";
    return 2;
  }
  if (std::filesystem::exists(options.dataDir) && !std::filesystem::is_directory(options.dataDir)) {
    err << "quillory: the data folder " << options.dataDir << " is a file; choose another with --data-dir\n";
    return 2;
  }
  // The whole log goes to the file in the data folder; the terminal gets
  // what needs attention.
  platform::Log::SetStderrDetail(verbose ? platform::LogLevel::Info : platform::LogLevel::Warning);
  platform::InstallStopRequestHandlers();
  options.notify = [&out](const std::string& message) { out << "notice: " << message << "\n"; };

  try {
    HeadlessGame game(std::move(options));
    if (!game.run().prefs().IsOpen()) {
      err << "quillory: the save " << game.run().prefs().File() << " cannot be opened; choose another --data-dir\n";
      return 1;
    }
    HeadlessConsole console(game, out);
    const bool prompt = &in == &std::cin && isatty(STDIN_FILENO) != 0;
    out << "Quillory, headless: type help for the commands" << std::endl;
    for (std::string line;;) {
      if (prompt) out << "> " << std::flush;
      if (platform::StopRequested() || !std::getline(in, line)) break;
      const bool more = console.Execute(line);
      // Each answer is out before the next command runs (frames, and with
      // them the store's writes, run only inside commands): what the store
      // holds has always been shown.
      out << std::flush;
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
