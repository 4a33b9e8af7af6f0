#pragma once
// The balance simulator: the real game core on the built-in content, driven
// second by second without a window by a scripted player, recording what a
// designer needs to judge the pacing: a sample per simulated minute and the
// moments elements and models complete.
//
// Policies:
//   greedy  plays every second: claims the level reward, buys every DNA level
//           worth its price, taps the best affordable element, unlocks the
//           next model as soon as the model is complete and the price is there.
//   casual  the same choices, in sessions of some minutes of play with hours
//           away between them (seeded). The game is closed while away; coming
//           back, the player takes the welcome-back offer's plain amount.
//
// A run is deterministic for its policy, seed and content.
//
// Most seconds of play hold no move: the player waits for cells or DNA to
// reach a price, or for the level bar to fill. Such seconds are stepped as
// their production alone, without the engine's tick, with the same
// arithmetic, so a run's figures and final state are those of stepping every
// second through the engine (the option to do so stays, for comparison).

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/element_type.h"
#include "core/data/model_type.h"

class HeadlessGame;

enum class SimPolicy { Greedy, Casual };

// "greedy", "casual"; nothing for another name.
std::optional<SimPolicy> SimPolicyFromName(std::string_view name);
std::string_view ToString(SimPolicy policy);

struct SimOptions {
  SimPolicy policy = SimPolicy::Greedy;
  std::uint64_t seed = 1;
  double hours = 12;  // of game time
  std::filesystem::path contentDir;
  // The save of the simulated player; emptied first, so every run starts new.
  std::filesystem::path dataDir;
  // Seconds without a possible move stepped as production alone; false: every
  // second through the engine's tick (the same results, slower).
  bool skipQuietSeconds = true;
  // Hears the game as the run leaves it, before it closes.
  std::function<void(HeadlessGame&)> atEnd{};
};

// The state at the end of one simulated minute.
struct SimSample {
  long long second = 0;
  double cells = 0;
  double production = 0;  // cells a second, without boosts
  double dna = 0;
  double dnaCap = 0;
  int elementsCompleted = 0;
  int modelsCompleted = 0;

  friend bool operator==(const SimSample&, const SimSample&) = default;
};

struct SimEvent {
  enum class Kind { ElementCompleted, ModelCompleted, ModelUnlocked };
  Kind kind = Kind::ElementCompleted;
  long long second = 0;
  double production = 0;  // just after the event
  ElementType element = ElementType::MALE_STOMACH;  // for ElementCompleted
  ModelType model = ModelType::Male;

  friend bool operator==(const SimEvent&, const SimEvent&) = default;
};

struct SimResult {
  SimPolicy policy = SimPolicy::Greedy;
  std::vector<SimSample> samples;  // one per simulated minute
  std::vector<SimEvent> events;    // in time order
  long long seconds = 0;           // game seconds simulated
  long long playedSeconds = 0;     // of those, with the game open
  long long engineSeconds = 0;     // of those, stepped through the engine's tick
  // Pacing, in game seconds; nothing when it did not happen in the run.
  std::optional<long long> firstElementCompleted;
  std::optional<long long> fourElementsOpen;
  std::optional<long long> maleCompleted;
  // The longest stretch of open game without a move worth making (an element
  // tap, a DNA level, a model unlock; a level reward does not count).
  long long longestIdle = 0;
  // The longest stretch of game time (away or not) without an element
  // completed, counted from the start.
  long long longestWithoutElement = 0;
  int welcomeBackClaims = 0;  // offline earnings collected on coming back
};

// Runs the whole simulation; `progress` (if set) hears the share done, 0…1,
// about a hundred times: 0 once the game has started, 1 at the end.
SimResult RunBalanceSim(const SimOptions& options, const std::function<void(double)>& progress = {});
