// Frames of a busy effects layer: floating texts, icon pops, zooms and coin
// bursts from the pool, toasts merging and giving way, and the five live
// counters hearing a wallet and a DNA update every frame. Once the pool and
// the engine's lists have grown to what the load needs, a frame should
// allocate nothing.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "core/data/currency_dna_config_data.h"
#include "core/game/game_manager.h"
#include "core/game/user_data.h"
#include "platform/scene/template.h"
#include "platform/ui/canvas.h"
#include "platform/ui/sprite_source.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_object.h"
#include "support/allocation_counter.h"
#include "support/bench_engine.h"
#include "support/figures.h"
#include "ui/framework/cell_text_auto_update.h"
#include "ui/framework/effect_templates.h"
#include "ui/framework/ui_effects.h"
#include "ui/framework/user_cell_per_sec_text_auto_update.h"
#include "ui/framework/user_cell_text_auto_update.h"
#include "ui/framework/user_diamonds_text_auto_update.h"
#include "ui/framework/user_dna_text_auto_update.h"

namespace {

using namespace platform;

// The effects in Frame() start every 6, 10, 15, 20 or 30 frames, and all of these divide 60. So
// 600 frames hold ten moments when every kind starts at once, at frames 0, 60 and on to 540.
constexpr int kWarmUpFrames = 600;  // every kind of effect has peaked several times
constexpr int kFrames = 3000;

// The member pointer lets one function wire counters whose text fields have different names: four
// call it textView, the fifth text. The Text is added first, so its address can be stored in the
// counter.
template <class Counter, auto field>
void AddCounter(GameObject& parent, float top) {
  Instantiate(Template{.name = "Counter",
                       .build =
                           [top](GameObject& root) {
                             ApplyPlacement(root.EnsureRectTransform(), ui::At(40, top, 600, 60));
                             auto& text = root.AddComponent<Text>();
                             root.AddComponent<Counter>().*field = &text;
                           }},
              &parent);
}

UserData Wallet(const std::string& cells, const std::string& perSecond, const std::string& diamonds) {
  UserData data;
  data.totalCoinInText = cells;
  data.cellPerSecondInText = perSecond;
  data.diamondsInText = diamonds;
  return data;
}

// The constructor builds the whole scene and runs the warm-up, so a finished scene is ready to be
// measured. The frame number runs on from there: the first measured frame is 600.
class EffectsScene {
 public:
  EffectsScene() {
    Canvas::SetScreenSize({1080, 1920});
    GameObject& canvas = GameObject::Create("Canvas", nullptr, TransformKind::Rect);
    canvas.AddComponent<Canvas>();
    GameObject& hud = ui::Place(canvas, "Hud", ui::Stretch());
    AddCounter<UserCellTextAutoUpdate, &UserCellTextAutoUpdate::textView>(hud, 40);
    AddCounter<UserCellPerSecTextAutoUpdate, &UserCellPerSecTextAutoUpdate::textView>(hud, 110);
    AddCounter<UserDiamondsTextAutoUpdate, &UserDiamondsTextAutoUpdate::textView>(hud, 180);
    AddCounter<UserDNATextAutoUpdate, &UserDNATextAutoUpdate::textView>(hud, 250);
    AddCounter<CellTextAutoUpdate, &CellTextAutoUpdate::text>(hud, 320);
    GameObject& layer = ui::Place(canvas, "Effects", ui::Stretch());
    effects_ = &GameObject::Create("UIEffects").AddComponent<UIEffects>();
    ui::UseEffectTemplates(*effects_, ui::Theme::Blue());
    effects_->targetParent = &layer;
    icon_ = SpriteSource::Current().Find("ui/icon_cell");
    dna_[0].dnaCurrentValue = MyCurrency::IdleCurrency(1250.0);
    dna_[1].dnaCurrentValue = MyCurrency::IdleCurrency(987654.0);
    for (int i = 0; i < kWarmUpFrames; ++i) Frame();
  }

  void Frame() {
    const int f = frame_++;
    // The remainders by 7 and 5 give 35 starting points, x from 200 to 800 and y from 600 to 1200.
    // Effects due every 10, 15 or 20 frames always have f % 5 at 0 and so start at y 600; the
    // texts, due every 6, also move down.
    const Vec3 at{200.0F + static_cast<float>(f % 7) * 100, 600.0F + static_cast<float>(f % 5) * 150, 0};
    if (f % 6 == 0) effects_->DoScoreFloatingEffectForText(kGains[(f / 6) % kGains.size()], at);
    if (f % 10 == 0) effects_->DoScoreFloatingEffectForImage(icon_, at);
    if (f % 15 == 0) effects_->DoZoomAndPumpEffectForImage(icon_, at);
    if (f % 20 == 0) effects_->DoCoinSprentEffect(at);
    // Repeats merge; four different ones in two seconds make the oldest give way.
    if (f % 30 == 0) effects_->DisplayToastMessage(kToasts[(f / 30) % kToasts.size()]);
    // The two wallets differ in all three texts and the two DNA records in their value, so no
    // frame repeats what the counters heard in the one before.
    GameManager::onUserVirtualCurrencyUpdate().Invoke(wallet_[f % 2]);
    GameManager::onDNAUpdate().Invoke(dna_[f % 2]);
    bench_.Frame();
  }

  std::size_t pooled() const { return effects_->pool().size(); }

 private:
  static constexpr std::array<const char*, 4> kGains{"+1", "+25", "+1.5K", "+12.75M"};
  static constexpr std::array<const char*, 5> kToasts{"Saved", "Saved", "Not enough DNA", "Offline", "Loaded"};

  // Declared first, so it is built before the scene's objects and destroyed after the other
  // members.
  benchsupport::BenchEngine bench_;
  UIEffects* effects_ = nullptr;
  Sprite icon_;
  // Built once with the scene: making these strings inside Frame() could allocate and be counted
  // against the effects.
  const std::array<UserData, 2> wallet_{Wallet("1.25K", "12/sec", "40"), Wallet("987.65K", "1.5K/sec", "41")};
  std::array<CurrencyDNAConfigData, 2> dna_;
  int frame_ = 0;
};

// Each repetition builds a scene of its own; the warm-up lies before the state loop and so outside
// the measured time.
void BM_UiEffectsFrame(benchmark::State& state) {
  EffectsScene scene;
  // Without a working counter the difference below would be 0, which reads like a perfect result.
  if (!benchsupport::AllocationCounterWorks()) {
    state.SkipWithError("the allocation counter is not installed");
    return;
  }
  const std::size_t pooled = scene.pooled();
  const std::uint64_t before = benchsupport::AllocationCount();
  for (auto _ : state) scene.Frame();
  const std::uint64_t allocations = benchsupport::AllocationCount() - before;
  // Growth during the measured frames would mix one-time allocations into the average, so the run
  // is reported as an error.
  if (scene.pooled() != pooled) state.SkipWithError("the pool was still growing after the warm-up");
  // An average per frame: 1500 allocations in 3000 frames give 0.5, so even rare ones show as a
  // fraction above 0.
  state.counters["allocations"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
  state.counters["pooled"] = static_cast<double>(pooled);
}
// The fixed count keeps the library from choosing its own, so every run averages over the same
// frames.
BENCHMARK(BM_UiEffectsFrame)->Unit(benchmark::kMicrosecond)->Iterations(kFrames)->Repetitions(3)->ReportAggregatesOnly(true);
QUILLORY_FIGURE({.name = "ui_effects_frame_allocations", .benchmark = "BM_UiEffectsFrame", .unit = "count",
                 .counter = "allocations"});

}  // namespace
