// The gameplay screen of a fresh game, the game itself running:
//   BM_RenderGameplayFrame         a full redraw at 1080 × 1920 offscreen (the
//                                  game's own rasteriser), the screen settled
//   BM_GameplayFrameAllocations    frames of the game without a window, its
//                                  timers running (production every second,
//                                  the add buttons every 0.1 s, the DNA hint
//                                  every 2 s), the level bar filling: heap
//                                  allocations per frame, the frames of the
//                                  store's periodic write left out
//   BM_IdleGameplayRedraws         a minute of app frames of an idle game
//                                  whose bars have settled: how many are drawn
// Goals: a redraw under 4 ms; no allocation; a redraw only when a counter or
// a timer's text changes (the cells held, once a second).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "headless/headless_game.h"
#include "support/allocation_counter.h"
#include "support/figures.h"
#include "support/offscreen_app.h"

namespace {

constexpr int kFramesPerSecond = 60;
// Long enough for the DNA bar to fill to the cap it starts at and settle.
constexpr int kSettleFrames = 15 * kFramesPerSecond;
// Long enough for every list of the frame loop to have grown to what the
// game needs (the first bonus bubble's ring is the first tween of a run).
constexpr int kWarmUpFrames = 120 * kFramesPerSecond;

class GameplayOnScreen {
 public:
  GameplayOnScreen() : offscreen_("gameplay", benchsupport::OffscreenApp::Runs::Game) {
    for (int i = 0; i < kSettleFrames; ++i) offscreen_.app().Frame();
  }
  app::App& app() { return offscreen_.app(); }

 private:
  benchsupport::OffscreenApp offscreen_;
};

// The process's processor time: the drawing thread and the band workers.
double ProcessCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

void BM_RenderGameplayFrame(benchmark::State& state) {
  GameplayOnScreen screen;
  app::UiRenderer& renderer = screen.app().renderer();
  const double cpuBefore = ProcessCpuMs();
  for (auto _ : state) {
    renderer.Invalidate();
    benchmark::DoNotOptimize(renderer.DrawWorld(screen.app().engine().world()));
  }
  // What the frame costs whatever else the machine runs: every band's time.
  state.counters["cpu_ms"] = (ProcessCpuMs() - cpuBefore) / static_cast<double>(state.iterations());
}

void BM_IdleGameplayRedraws(benchmark::State& state) {
  GameplayOnScreen screen;
  int drawn = 0;
  for (auto _ : state) {
    for (int i = 0; i < 60 * kFramesPerSecond; ++i) {
      screen.app().Frame();
      drawn += screen.app().drawn() ? 1 : 0;
    }
  }
  state.counters["redraws"] = benchmark::Counter(drawn, benchmark::Counter::kAvgIterations);
}

void BM_GameplayFrameAllocations(benchmark::State& state) {
  const std::filesystem::path data =
      std::filesystem::temp_directory_path() / ("quillory-bench-gameplay-headless-" + std::to_string(getpid()));
  {
    HeadlessOptions options;
    options.contentDir = QUILLORY_CONTENT_DIR;
    options.dataDir = data;
    HeadlessGame game(std::move(options));
    game.StepFrames(kWarmUpFrames);
    if (!benchsupport::AllocationCounterWorks()) {
      state.SkipWithError("the allocation counter is not installed");
    } else {
      // The store's write every few seconds serialises the whole game (its own
      // cost, measured with the store); the frames between are the steady ones.
      int writes = 0;
      game.run().prefs().beforeWrite.Add(&writes, [&writes] { ++writes; });
      std::uint64_t steadyAllocations = 0;
      std::int64_t steadyFrames = 0;
      for (auto _ : state) {
        const int writesBefore = writes;
        const std::uint64_t before = benchsupport::AllocationCount();
        game.StepFrames(1);
        if (writes != writesBefore) continue;
        steadyAllocations += benchsupport::AllocationCount() - before;
        ++steadyFrames;
      }
      game.run().prefs().beforeWrite.Remove(&writes);
      state.counters["allocations"] = static_cast<double>(steadyAllocations) / static_cast<double>(steadyFrames);
      state.counters["write_frames"] = static_cast<double>(state.iterations() - steadyFrames);
    }
  }
  std::filesystem::remove_all(data);
}

BENCHMARK(BM_RenderGameplayFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_GameplayFrameAllocations)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(120 * kFramesPerSecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_IdleGameplayRedraws)->Unit(benchmark::kMillisecond)->Iterations(1);
QUILLORY_FIGURE({.name = "render_gameplay_frame_ms", .benchmark = "BM_RenderGameplayFrame", .unit = "ms", .counter = ""});
QUILLORY_FIGURE({.name = "gameplay_frame_allocations",
                 .benchmark = "BM_GameplayFrameAllocations",
                 .unit = "count",
                 .counter = "allocations"});
QUILLORY_FIGURE(
    {.name = "idle_redraws_per_minute", .benchmark = "BM_IdleGameplayRedraws", .unit = "count", .counter = "redraws"});

}  // namespace
