#include "headless/headless_console.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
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
#include "platform/log/log.h"
#include "platform/settings/command_line.h"
#include "platform/settings/settings.h"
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
};
constexpr std::array<Track, 4> kTracks{{{"cap", 0}, {"regen", 1}, {"power", 2}, {"offline", 3}}};

// Why a tap would do nothing, in the player's words; nothing when it fills.
std::optional<std::string> TapRefusal(GameManager& game, BodyPart& element) {
  const BaseValidation& record = *element.data;
  const std::string name = ToString(element.elementType);
  switch (game.CheckFill(element)) {
    case GameManager::FillRefusal::None: return std::nullopt;
    case GameManager::FillRefusal::NotUnlocked:
      if (record.elementStatus() == ElementStatus::Completed) return name + " is complete";
      game.CheckElementUnlocked(element);
      return name + " is locked: its requirements stand at " + std::to_string(element.unlockProgress.y) + "/" +
             std::to_string(element.unlockProgress.x) + " cells";
    case GameManager::FillRefusal::BaseAhead:
      return name + " may not overtake " + ToString(record.depandentOnThisElement()) + "; fill that first";
    case GameManager::FillRefusal::NothingToAdd: return name + " has no cell left to add";
    case GameManager::FillRefusal::NotEnoughDna: break;
  }
  const CurrencyDNAConfigData& dna = *game.Database().dnaConfigData;
  return "a tap on " + name + " costs " + Amount(game.GetTapCost(element)) +
         " DNA; it needs more than that, you hold " + Amount(dna.GetCurrentDNA());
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
      game_.Save();
      out_ << "saved; bye\n";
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
          "dna <cap|regen|power|offline>   buy one level of a DNA track with cells\n"
          "boost                           watch an advert for the double-speed boost\n"
          "claim                           claim the level reward once the level bar is full\n"
          "wait <seconds>                  let game time pass (at most a day at once)\n"
          "quit                            save and end (the end of the input does the same)\n";
}

void HeadlessConsole::Wallet() {
  GameManager& game = game_.game();
  GameDatabase& database = game_.database();
  const CurrencyDNAConfigData& dna = *database.dnaConfigData;
  out_ << "cells " << Amount(database.totalUserCells) << " (+" << Amount(database.cellPerSecond) << "/sec)\n"
       << "DNA " << Amount(dna.GetCurrentDNA()) << "/" << Amount(dna.maxAmount.maxValue) << " (+"
       << Amount(dna.regeneration.currentValue) << "/sec)\n"
       << "diamonds " << database.gameData.userDiamonds() << "\n"
       << "2x boost " << MyCurrency::FormatGeneral(std::max(0.0F, database.gameData.timerFor2xValue))
       << " s left, speed bonus " << MyCurrency::FormatGeneral(std::max(0.0F, game.circleBonusSystem->m_bonusTime()))
       << " s left\n"
       << "level " << game.levelUpSystem->currentLevel() << " ("
       << std::lround(game.levelUpSystem->currentProgress() * 100) << "% of the bar)\n"
       << "multiplier x" << game.cellAddMultiplier << "\n";
}

void HeadlessConsole::Elements() {
  GameManager& game = game_.game();
  out_ << ToString(game.currentActveModel) << ", " << std::lround(game.TotalModelProgress(game.currentActveModel) * 100)
       << "% built\n";
  int number = 0;
  for (BodyPart* element : ListOrder(game)) {
    const BaseValidation& record = *element->data;
    out_ << ++number << ". " << ToString(element->elementType) << " " << StatusName(record.elementStatus()) << " "
         << record.currentTotalActiveCells << "/" << record.cellMaxLimit();
    if (record.elementStatus() == ElementStatus::Unlocked) {
      out_ << ", a tap adds " << element->cellAddMultiplier << " for " << Amount(game.GetTapCost(*element)) << " DNA";
    }
    out_ << "\n";
  }
}

void HeadlessConsole::Add(std::span<const std::string> args) {
  if (args.empty() || args.size() > 2) throw CommandError("usage: add <element number or name> [taps]");
  GameManager& game = game_.game();
  const std::vector<BodyPart*> list = ListOrder(game);
  BodyPart* element = nullptr;
  if (const std::optional<long long> number = WholeNumber(args[0])) {
    if (*number < 1 || *number > static_cast<long long>(list.size())) {
      throw CommandError("no element " + args[0] + "; the list has 1 to " + std::to_string(list.size()));
    }
    element = list[static_cast<std::size_t>(*number - 1)];
  } else {
    std::string name = args[0];
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const auto found =
        std::find_if(list.begin(), list.end(), [&](const BodyPart* e) { return ToString(e->elementType) == name; });
    if (found == list.end()) throw CommandError("no element '" + args[0] + "' in this model; see elements");
    element = *found;
  }
  long long taps = 1;
  if (args.size() == 2) {
    const std::optional<long long> count = WholeNumber(args[1]);
    if (!count || *count < 1 || *count > 1000) throw CommandError("taps must be a whole number from 1 to 1000");
    taps = *count;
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

  const std::string name = ToString(element->elementType);
  if (added > 0) {
    out_ << name << " +" << added << " cells (" << element->data->currentTotalActiveCells << "/"
         << element->data->cellMaxLimit() << ") for "
         << Amount(dnaBefore - game_.database().dnaConfigData->GetCurrentDNA()) << " DNA\n";
  }
  if (refusal) out_ << (added > 0 ? "then " : "refused: ") << *refusal << "\n";
  if (completed) out_ << name << " is complete\n";
  for (ElementType other : unlocked) out_ << ToString(other) << " is unlocked\n";
  for (ModelType model : models) out_ << "the " << ToString(model) << " model is complete\n";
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
  const std::string wanted = args.size() == 1 ? Lower(args[0]) : std::string();
  const auto track = std::find_if(kTracks.begin(), kTracks.end(), [&](const Track& t) { return t.name == wanted; });
  if (track == kTracks.end()) throw CommandError("usage: dna <cap|regen|power|offline>");
  GameManager& game = game_.game();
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
       << " cells\n";
}

void HeadlessConsole::Boost() {
  GameManager& game = game_.game();
  const float before = game_.database().gameData.timerFor2xValue;
  game.WatchAdForIncreaseTimeFor2X();
  const float after = game_.database().gameData.timerFor2xValue;
  if (after > before) {
    out_ << "2x boost: " << MyCurrency::FormatGeneral(after) << " s left\n";
  } else if (AdsManager::instance() && AdsManager::instance()->onRewardDone) {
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
    out_ << "refused: the level bar is at " << std::lround(bar.currentProgress() * 100) << "%\n";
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

// Where SDL keeps a desktop app's data ($XDG_DATA_HOME or ~/.local/share,
// then the organisation and the app), so both modes share one save.
std::filesystem::path DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
    return std::filesystem::path(xdg) / "Quillory" / "Quillory";
  }
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    return std::filesystem::path(home) / ".local/share/Quillory/Quillory";
  }
  return std::filesystem::current_path() / "quillory-data";
}

void CheckOptions(std::span<const std::string> args) {
  constexpr std::array<std::string_view, 3> withValue{"--content", "--data-dir", "--set"};
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--headless") continue;
    const auto takes = std::find_if(withValue.begin(), withValue.end(), [&](std::string_view name) {
      return arg == name || arg.starts_with(std::string(name) + "=");
    });
    if (takes == withValue.end()) {
      throw std::invalid_argument("unknown option '" + arg +
                                  "'; the headless game takes --content DIR, --data-dir DIR and --set key=value");
    }
    if (arg == *takes) ++i;  // its value follows
  }
}

}  // namespace

int RunHeadless(std::span<const std::string> args, const std::filesystem::path& defaultContentDir, std::istream& in,
                std::ostream& out, std::ostream& err) {
  HeadlessOptions options;
  try {
    CheckOptions(args);
    options.contentDir = platform::OptionValue(args, "--content").value_or(defaultContentDir.string());
    options.dataDir = platform::DataFolderFromArgs(args, DefaultDataDir());
    options.settings = platform::LoadSettings(options.contentDir / "settings.json");
    platform::ApplyOverrides(options.settings, args);
  } catch (const std::invalid_argument& error) {
    err << "quillory: " << error.what() << "\n";
    return 2;
  }
  options.notify = [&out](const std::string& message) { out << "notice: " << message << "\n"; };

  try {
    HeadlessGame game(std::move(options));
    HeadlessConsole console(game, out);
    out << "Quillory, headless: type help for the commands\n";
    for (std::string line; std::getline(in, line);) {
      if (!console.Execute(line)) return 0;
    }
    game.Save();
    out << "end of input; saved\n";
  } catch (const std::exception& error) {
    err << "quillory: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
