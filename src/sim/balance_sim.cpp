#include "sim/balance_sim.h"

#include <algorithm>
#include <map>
#include <random>

#include "core/game/exchanges.h"
#include "core/game/player_moves.h"
#include "headless/headless_game.h"
#include "platform/settings/settings.h"

namespace {

using MyCurrency::IdleCurrency;

// The DNA upgrade system's order of its tracks.
constexpr std::size_t kCapTrack = 0;
constexpr std::size_t kRegenerationTrack = 1;
constexpr std::size_t kPowerTrack = 2;

// Casual sessions: minutes of play, then hours away.
constexpr long long kSessionMin = 5 * 60;
constexpr long long kSessionMax = 20 * 60;
constexpr long long kAwayMin = 2 * 3600;
constexpr long long kAwayMax = 8 * 3600;

// A uniform draw in [low, high] from the generator's raw numbers, so a seed
// means the same sessions with every standard library.
long long Draw(std::mt19937_64& random, long long low, long long high) {
  return low + static_cast<long long>(random() % static_cast<std::uint64_t>(high - low + 1));
}

class Simulation {
 public:
  explicit Simulation(const SimOptions& options) : options_(options), game_(FreshGame(options)), random_(options.seed) {
    for (ModelType model : game_.database().modelTypes) {
      std::vector<BodyPart*>& list = listOrder_[model];
      for (const auto& element : game_.database().GetModelInfo(model).bodyPartsData) list.push_back(element.get());
      std::stable_sort(list.begin(), list.end(), [](const BodyPart* a, const BodyPart* b) {
        return a->data->sortingOrder < b->data->sortingOrder;
      });
    }
    NoteOpenElements();
  }

  SimResult Run(const std::function<void(double)>& progress) {
    const long long total = std::max(1LL, static_cast<long long>(options_.hours * 3600));
    long long sessionLeft = options_.policy == SimPolicy::Greedy ? total : Draw(random_, kSessionMin, kSessionMax);
    long long awayLeft = 0;
    const long long reportStep = std::max(1LL, total / 100);
    long long nextReport = reportStep;
    long long awayTotal = 0;
    if (progress) progress(0.0);
    for (long long second = 1; second <= total; ++second) {
      now_ = second;
      if (awayLeft > 0) {
        // The game is closed: nothing runs. Coming back, the player collects.
        if (--awayLeft == 0) {
          ComeBack(awayTotal);
          sessionLeft = Draw(random_, kSessionMin, kSessionMax);
        }
      } else {
        // The last second of a session and of the run goes through the
        // engine, so what is saved or left holds every effect of its tick.
        const bool closing = sessionLeft == 1 || second == total;
        const Step step = closing ? Step::Engine : StepSecond();
        if (step == Step::Engine) {
          EndWait();
          game_.AdvanceSecond();
          ++result_.engineSeconds;
        }
        ++result_.playedSeconds;
        if (step != Step::Quiet) {
          Play();
          if (options_.skipQuietSeconds) wait_ = Waiting();
        }
        if (--sessionLeft == 0) {
          game_.Save();  // as the app does when it goes to the background
          awayLeft = awayTotal = Draw(random_, kAwayMin, kAwayMax);
        }
      }
      if (second % 60 == 0) Sample();
      if (progress && second >= nextReport && second < total) {
        progress(static_cast<double>(second) / static_cast<double>(total));
        nextReport += reportStep;
      }
    }
    EndWait();
    result_.seconds = total;
    result_.policy = options_.policy;
    if (!AllModelsCompleted()) {
      result_.longestIdle = std::max(result_.longestIdle, result_.playedSeconds - lastMovePlayed_);
      result_.longestWithoutElement = std::max(result_.longestWithoutElement, total - lastElementAt_);
    }
    if (progress) progress(1.0);
    if (options_.atEnd) options_.atEnd(game_);
    return std::move(result_);
  }

 private:
  // A new player: the save folder emptied first.
  static HeadlessOptions FreshGame(const SimOptions& options) {
    std::filesystem::remove_all(options.dataDir);
    std::filesystem::create_directories(options.dataDir);
    return {.contentDir = options.contentDir,
            .dataDir = options.dataDir,
            .settings = platform::LoadSettings(options.contentDir / "settings.json"),
            .notify = [](const std::string&) {},
            // A fixed calendar: the run does not depend on the day it is made.
            .wallClockStart = platform::DateTime::FromParts(2026, 1, 1, 0, 0, 0),
            // The economy after the first steps: no hand to follow here.
            .pastTutorial = true};
  }

  // The player opens the game again after `seconds` away and takes the
  // plain offline earnings, as the welcome-back screen's close button does.
  void ComeBack(long long seconds) {
    EndWait();  // the wait was worked out on the wallet the offer changes
    game_.MoveWallClock(static_cast<double>(seconds));
    if (const std::shared_ptr<WelcomeBackOffer> offer = OpenWelcomeBackOffer(game())) {
      if (ClaimWelcomeBack(game(), *offer, WelcomeClaim::Plain).done()) ++result_.welcomeBackClaims;
    }
  }

  GameManager& game() { return game_.game(); }
  GameDatabase& database() { return game_.database(); }
  CurrencyDNAConfigData& dna() { return *database().dnaConfigData; }

  // One second of the player's attention: every move worth making now.
  void Play() {
    ClaimLevelReward(game_.game());  // free cells, not a move that shapes the pacing
    const bool unlocked = UnlockNextModel();
    bool moved = unlocked;
    if (!ActiveModelCompleted()) moved = BuyDnaLevels() || moved;
    const bool tapped = TapElements();
    moved = tapped || moved;
    // Production changes with the elements' fills alone. A tap stores the
    // production of the fills it leaves; a model's preparation may fill its
    // completed elements without doing so.
    if (tapped) {
      production_ = database().cellPerSecond;
    } else if (unlocked) {
      production_.reset();
    }
    if (moved) {
      result_.longestIdle = std::max(result_.longestIdle, result_.playedSeconds - lastMovePlayed_);
      lastMovePlayed_ = result_.playedSeconds;
    }
  }

  bool ActiveModelCompleted() {
    return database().gameData.getStatusForModel(game().currentActveModel).modelBodyCompletedStatus ==
           CompletedStatus::Completed;
  }

  bool AllModelsCompleted() {
    return std::all_of(database().modelTypes.begin(), database().modelTypes.end(), [this](ModelType model) {
      return database().gameData.getStatusForModel(model).modelBodyCompletedStatus == CompletedStatus::Completed;
    });
  }

  // The first locked model of the catalogue; nothing when every one is open.
  std::optional<ModelType> NextLockedModel() {
    for (ModelType model : database().modelTypes) {
      if (database().gameData.getStatusForModel(model).modelUnlockStatus != LockStatus::Unlocked) return model;
    }
    return std::nullopt;
  }

  // Once the model is complete, the next locked model of the catalogue is
  // bought with cells as soon as they suffice, and played.
  bool UnlockNextModel() {
    if (!ActiveModelCompleted()) return false;
    const std::optional<ModelType> model = NextLockedModel();
    if (!model) return false;
    const ModelUnlockPrice* price = game().Config().modelUnlockPriceData.Find(*model);
    if (price == nullptr || !database().IsLowerThenTotalCells(price->cellPrice())) return false;
    database().SubtractFromTotalUserCoin(price->cellPrice());
    database().gameData.getStatusForModel(*model).modelUnlockStatus = LockStatus::Unlocked;
    database().SaveGameData();
    game().SetMode(*model);
    game().PrepareModelElements(*model);
    game().UpdateCellMultiplier(game().cellAddMultiplier);
    Note(SimEvent::Kind::ModelUnlocked, *model);
    NoteOpenElements();
    return true;
  }

  // Regeneration and discount levels by what they add to the DNA a second
  // buys per cell spent; a cap level whenever the cap holds DNA back.
  bool BuyDnaLevels() {
    bool bought = false;
    for (int guard = 0; guard < 1000; ++guard) {
      std::optional<std::size_t> best;
      double bestScore = 0;
      const auto consider = [&](std::size_t track, double gain) {
        DnaViewDataBinding& controller = *game().dnaUpgradeSystem->binding[track];
        controller.UpdateCalculation();
        const auto& [price, levels] = controller.calculatedPriceForUpgrade;
        if (levels <= 0 || !database().IsLowerThenTotalCells(price)) return;
        const double score = gain / std::max(price.RealValue(), 1e-300);
        if (!best || score > bestScore) {
          best = track;
          bestScore = score;
        }
      };
      const DNARegeneration& regeneration = dna().regeneration;
      const double now = regeneration.CalculateValueFor(regeneration.currentUpgradeValue).RealValue();
      const double next = regeneration.CalculateValueFor(regeneration.currentUpgradeValue + 1).RealValue();
      consider(kRegenerationTrack, now > 0 ? next / now - 1.0 : 1.0);
      const DNAPower& power = dna().power;
      const double factorNow = (100.0 - power.CalculateValueFor(power.currentUpgradeValue).RealValue()) / 100.0;
      const double factorNext = (100.0 - power.CalculateValueFor(power.currentUpgradeValue + 1).RealValue()) / 100.0;
      if (factorNext > 0) consider(kPowerTrack, factorNow / factorNext - 1.0);
      if (CapHoldsBack()) {
        DnaViewDataBinding& cap = *game().dnaUpgradeSystem->binding[kCapTrack];
        cap.UpdateCalculation();
        if (cap.calculatedPriceForUpgrade.second > 0 &&
            database().IsLowerThenTotalCells(cap.calculatedPriceForUpgrade.first)) {
          best = kCapTrack;
        }
      }
      if (!best || BuyDnaLevel(game_.game(), *best) == 0) break;
      bought = true;
    }
    return bought;
  }

  // The cap is full, or no open element's next tap fits twice under it (a
  // tap near the cap leaves the player waiting for the cap to refill).
  bool CapHoldsBack() { return DnaFull(dna()) || TapsOutgrowCap(); }
  static bool DnaFull(const CurrencyDNAConfigData& dna) { return dna.GetCurrentDNA() >= dna.maxAmount.maxValue; }
  bool TapsOutgrowCap() {
    const IdleCurrency cap = dna().maxAmount.maxValue;
    bool anyOpen = false;
    for (BodyPart* element : listOrder_[game().currentActveModel]) {
      if (element->data->elementStatus() != ElementStatus::Unlocked) continue;
      anyOpen = true;
      if (game().GetTapCost(*element) * 2 < cap) return false;
    }
    return anyOpen;
  }

  // The affordable tap that adds the most production per DNA, again and
  // again while one is affordable; ties go to the element higher in the list.
  bool TapElements() {
    bool tapped = false;
    for (;;) {
      BodyPart* best = nullptr;
      double bestScore = 0;
      for (BodyPart* element : listOrder_[game().currentActveModel]) {
        if (game().CheckFill(*element) != GameManager::FillRefusal::None) continue;
        const double gain = element->data->cellsBoostPerUpgrade.ToDouble() * element->cellAddMultiplier;
        const double score = gain / std::max(game().GetTapCost(*element).RealValue(), 1e-300);
        if (best == nullptr || score > bestScore) {
          best = element;
          bestScore = score;
        }
      }
      if (best == nullptr) return tapped;
      const TapResult tap = TapElement(game_.game(), *best);
      if (tap.cells == 0) return tapped;
      tapped = true;
      if (tap.completed) {
        ++elementsCompleted_;
        result_.longestWithoutElement = std::max(result_.longestWithoutElement, now_ - lastElementAt_);
        lastElementAt_ = now_;
        SimEvent& event = Note(SimEvent::Kind::ElementCompleted, game().currentActveModel);
        event.element = best->elementType;
        if (!result_.firstElementCompleted) result_.firstElementCompleted = now_;
      }
      for (ModelType model : tap.modelsCompleted) {
        ++modelsCompleted_;
        Note(SimEvent::Kind::ModelCompleted, model);
        if (model == ModelType::Male && !result_.maleCompleted) result_.maleCompleted = now_;
      }
      if (!tap.unlocked.empty()) NoteOpenElements();
    }
  }

  // What the player waits for once a second's moves are made. Until one of
  // it arrives, Play() does nothing (each is tested as Play() tests it).
  struct Wait {
    GameDatabase* database = nullptr;
    CurrencyDNAConfigData* dna = nullptr;
    IdleCurrency production;               // of the elements as they stand
    IdleCurrency tick;                     // the cells a second adds
    std::vector<IdleCurrency> prices{};    // bought with cells once they suffice
    std::optional<IdleCurrency> capPrice{};  // a cap level, bought when the cap holds DNA back
    bool tapsOutgrowCap = false;
    std::vector<IdleCurrency> tapCosts{};  // tapped once the DNA exceeds one
    LevelUpSystem* bar = nullptr;        // null when the bar is off
    float fill = 0;                      // the bar's fill, ahead of the store while `filled`
    bool filled = false;
  };

  // Nothing when a move can be made now or a boost runs (its timers count
  // down in the engine's tick).
  std::optional<Wait> Waiting() {
    GameManager& manager = game();
    if (database().gameData.timerFor2xValue != 0 || GameManager::TIME_SCALE_FOR_COIN() != 1 ||
        manager.SpeedBonusRunning()) {
      return std::nullopt;
    }
    if (!production_) production_ = manager.ProductionPerSecond();
    // As the tick pays it: production at the boost factor.
    Wait wait{.database = &database(),
              .dna = &dna(),
              .production = *production_,
              .tick = *production_ * manager.ProductionFactor()};
    if (manager.Config().levelUpMechanismConfig.enable) {
      wait.bar = manager.levelUpSystem.get();
      wait.fill = wait.bar->currentProgress();
      if (!(wait.fill < 1.0F)) return std::nullopt;
    }
    if (ActiveModelCompleted()) {
      const std::optional<ModelType> model = NextLockedModel();
      const ModelUnlockPrice* price = model ? manager.Config().modelUnlockPriceData.Find(*model) : nullptr;
      if (price != nullptr) wait.prices.push_back(price->cellPrice());
    } else {
      const auto priceOf = [&](std::size_t track) -> std::optional<IdleCurrency> {
        const DnaViewDataBinding& controller = *manager.dnaUpgradeSystem->binding[track];
        const auto [price, levels] = DnaViewDataBinding::CalculatePrice(*controller.baseData, controller.multiplierValue);
        return levels > 0 ? std::optional(price) : std::nullopt;
      };
      for (std::size_t track : {kRegenerationTrack, kPowerTrack}) {
        if (const auto price = priceOf(track)) wait.prices.push_back(*price);
      }
      wait.capPrice = priceOf(kCapTrack);
      wait.tapsOutgrowCap = TapsOutgrowCap();
    }
    for (BodyPart* element : listOrder_[manager.currentActveModel]) {
      const GameManager::FillRefusal refusal = manager.CheckFill(*element);
      if (refusal == GameManager::FillRefusal::None) return std::nullopt;
      if (refusal == GameManager::FillRefusal::NotEnoughDna) wait.tapCosts.push_back(manager.GetTapCost(*element));
    }
    return wait;
  }

  // How a played second is stepped.
  enum class Step {
    Quiet,   // the tick's arithmetic alone: nothing has arrived
    Moves,   // the tick's arithmetic, then the player's moves
    Engine,  // the engine's tick, then the player's moves
  };

  // With a wait known, the second's tick by its own arithmetic, without the
  // engine: the production stored, the cells and the DNA by the tick's own
  // steps, the bar's fill by its own sum (kept here until it is read). The
  // tick's other work, the wallet snapshot and its listeners, is for display
  // only: no move and no figure reads it, and a closing second refreshes it.
  Step StepSecond() {
    if (!wait_) return Step::Engine;
    Wait& wait = *wait_;
    wait.database->SetCellPerSecond(wait.production);
    wait.database->AddIntoTotalUserCoin(wait.tick);
    wait.dna->DoDNAEarnPerSec();
    if (wait.bar != nullptr) {
      wait.fill = wait.bar->Filled(wait.fill, 1.0F);
      wait.filled = true;
    }
    if (!Arrives(wait)) return Step::Quiet;
    EndWait();
    return Step::Moves;
  }

  static bool Arrives(const Wait& wait) {
    // A full bar is claimed; a fill outside the bar is stored clamped.
    if (wait.bar != nullptr && !(wait.fill >= 0 && wait.fill < 1.0F)) return true;
    const auto affordable = [&](const IdleCurrency& price) { return wait.database->IsLowerThenTotalCells(price); };
    if (std::any_of(wait.prices.begin(), wait.prices.end(), affordable)) return true;
    const CurrencyDNAConfigData& dna = *wait.dna;
    if (wait.capPrice && affordable(*wait.capPrice) && (wait.tapsOutgrowCap || DnaFull(dna))) return true;
    return std::any_of(wait.tapCosts.begin(), wait.tapCosts.end(),
                       [&](const IdleCurrency& cost) { return !dna.IsHigherThenTotalDNA(cost); });
  }

  // The bar's fill into the store (kept within the bar, as a frame keeps it),
  // before anything reads it there.
  void EndWait() {
    if (wait_ && wait_->filled) wait_->bar->currentProgress(wait_->fill);
    wait_.reset();
  }

  SimEvent& Note(SimEvent::Kind kind, ModelType model) {
    SimEvent& event = result_.events.emplace_back();
    event.kind = kind;
    event.second = now_;
    event.model = model;
    event.production = database().cellPerSecond.RealValue();
    return event;
  }

  void NoteOpenElements() {
    if (result_.fourElementsOpen) return;
    int open = 0;
    for (const auto& [model, list] : listOrder_) {
      for (const BodyPart* element : list) open += element->data->elementStatus() != ElementStatus::Locked ? 1 : 0;
    }
    if (open >= 4) result_.fourElementsOpen = now_;
  }

  void Sample() {
    SimSample& sample = result_.samples.emplace_back();
    sample.second = now_;
    sample.cells = database().totalUserCells.RealValue();
    sample.production = database().cellPerSecond.RealValue();
    sample.dna = dna().GetCurrentDNA().RealValue();
    sample.dnaCap = dna().maxAmount.maxValue.RealValue();
    sample.elementsCompleted = elementsCompleted_;
    sample.modelsCompleted = modelsCompleted_;
  }

  SimOptions options_;
  HeadlessGame game_;
  std::mt19937_64 random_;
  std::map<ModelType, std::vector<BodyPart*>> listOrder_;
  SimResult result_;
  std::optional<Wait> wait_;
  std::optional<IdleCurrency> production_;  // of the elements as they stand; reset when they change
  long long now_ = 0;
  long long lastMovePlayed_ = 0;
  long long lastElementAt_ = 0;
  int elementsCompleted_ = 0;
  int modelsCompleted_ = 0;
};

}  // namespace

std::optional<SimPolicy> SimPolicyFromName(std::string_view name) {
  if (name == "greedy") return SimPolicy::Greedy;
  if (name == "casual") return SimPolicy::Casual;
  return std::nullopt;
}

std::string_view ToString(SimPolicy policy) { return policy == SimPolicy::Greedy ? "greedy" : "casual"; }

SimResult RunBalanceSim(const SimOptions& options, const std::function<void(double)>& progress) {
  return Simulation(options).Run(progress);
}
