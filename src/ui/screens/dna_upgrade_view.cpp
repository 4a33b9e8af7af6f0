/*
 * Connects the game's long-lived DNA controllers to the rows of one showing of the screen.
 * PrepareForInAnimation runs Init, which makes a binding per track, hooks it to its controller and
 * asks the system to recalculate; the controllers' callbacks then run UpdateView, which writes
 * texts and the affordability test. customUpdate runs with the game's updates and chooses faces
 * and pressable buttons, using faces_, pressable_ and faceShown_ to skip unchanged ones. A
 * purchase goes through the core and comes back to OnAnyUpgradeButtonClicked.
 * PrepareForOutAnimation undoes the hooks, which must not outlast the screen.
 */
#include "ui/screens/dna_upgrade_view.h"

#include <utility>

#include "core/data/dna_tracks.h"
#include "core/data/game_database.h"
#include "core/game/exchanges.h"
#include "core/game/game_manager.h"
#include "core/game/player_moves.h"
#include "core/numbers/currency_converter.h"
#include "core/numbers/number_pattern.h"
#include "core/progression/dna_upgrade_system.h"
#include "core/progression/dna_view_data_binding.h"
#include "ui/framework/ui_manager_extension.h"
#include "ui/screens/bar_fill.h"
#include "ui/screens/game_play_view.h"

using MyCurrency::IdleCurrency;

namespace {

// The owner's old action is removed first, otherwise a button bound at two showings would buy
// twice for one tap.
void Bind(const platform::Ref<platform::Button>& button, const platform::Object* owner, std::function<void()> action) {
  if (!button) return;
  button->onClick.Remove(owner);
  button->onClick.Add(owner, std::move(action));
}

std::string Green(const std::string& value) { return "<color='#00FF00'>" + value + "</color>"; }

// Rates below a thousand keep two decimals: the short form would show a
// regeneration of 1.5 as "2".
std::string Rate(IdleCurrency value) {
  // 1.5 gives "1.5" and 2 gives "2", as the pattern drops unused decimals; from 1000 on the short
  // form takes over.
  return value < IdleCurrency(1000) ? MyCurrency::FormatDouble(value.RealValue(), "0.##") : value.ToStringInCurrency();
}

// The price change as the player reads it: a discount of 2.5 % is "-2.5%",
// no discount "0%".
std::string PriceChange(float discount) {
  // Zero is passed as it is rather than negated, which keeps a minus sign off "0%".
  return MyCurrency::CurrencyConverter::ToPercentage(discount > 0 ? -discount : 0.0F);
}

void SetTexts(const platform::Ref<platform::Text>& first, const platform::Ref<platform::Text>& second,
              const std::string& text) {
  if (first) first->text = text;
  if (second) second->text = text;
}

}  // namespace

// [row bindings] -------------------------------------------------------------------

void DNAUpgradeView::ViewModelBinding::Init() {
  if (!view) return;
  // The owner key is the row view, not this binding. A later showing makes a new binding for the
  // same view, and the shared key lets its action replace the one that points to the old binding.
  Bind(view->upgradeButton1, view.get(), [this] { DoUpgradeUsingCells(); });
  Bind(view->upgradeButton2, view.get(), [this] { DoUpgradeUsingAd(); });
}

void DNAUpgradeView::ViewModelBinding::DoUpgradeUsingCells() {
  // A result of 0 means no level was bought, so nothing is refreshed or saved.
  if (BuyDnaLevel(GameManager::Live(), track) > 0 && onUpgradeDone) onUpgradeDone();
}

void DNAUpgradeView::ViewModelBinding::DoUpgradeUsingAd() {
  // The purchase may finish at once, reported by the return value, or later through the callback.
  // The callback holds a copy of onLateUpgrade and not `this`, because the binding may be gone by
  // the time the advert has paid.
  const Exchange bought = BuyDnaLevelWithAdvert(GameManager::Live(), track, [late = onLateUpgrade](const Exchange& paid) {
    if (paid.done() && late) late();
  });
  if (bought.done() && onUpgradeDone) onUpgradeDone();
}

void DNAUpgradeView::ViewModelBinding::Show(const std::string& subtitle, const std::string& label,
                                            const std::function<std::string(int)>& valueAt) {
  if (!view || controller == nullptr) return;
  DnaViewScrollElement& row = *view;
  const IncrementalCostCalculation& levels = *controller->baseData;
  const int level = levels.currentUpgradeValue;
  const int last = levels.maxUpgradePossible;
  // The count is how many levels the price buys. At level 3 with a count of 1 the row shows the
  // value at 4 as next; a count of 0 reads "Last level".
  const auto [price, count] = controller->calculatedPriceForUpgrade;
  SetTexts(row.subtitleText1, row.subtitleText2, subtitle);
  SetTexts(row.titleText1, row.titleText2, label + Green(valueAt(level)));
  SetTexts(row.nextText1, row.nextText2, count > 0 ? "Next: " + valueAt(level + count) : "Last level");
  SetTexts(row.levelText1, row.levelText2, "Lv " + std::to_string(level) + "/" + std::to_string(last));
  // The cast avoids integer division, which would give 0 for 3/100 instead of 0.03. A track with
  // no levels shows an empty bar and is never divided by.
  const float progress = last > 0 ? FillFraction(static_cast<double>(level) / last) : 0.0F;
  if (row.progressImage1) row.progressImage1->fillAmount = progress;
  if (row.progressImage2) row.progressImage2->fillAmount = progress;
  if (row.upgradeButtoText1) row.upgradeButtoText1->text = price.ToStringInCurrency();
  // The core's rule: a price equal to the cells held is paid.
  buttonToggleCondition = [database = database](const DnaViewDataBinding& bound) {
    const auto& [cost, levelsBought] = bound.calculatedPriceForUpgrade;
    return levelsBought > 0 && database != nullptr && database->IsLowerThenTotalCells(cost);
  };
}

namespace {

// A row whose value is a rate of the track's amount curve.
std::function<std::string(int)> RateAt(const IncrementalCostCalculation& track) {
  // The track is captured by reference, which is enough because Show calls the function before
  // returning and does not keep it.
  return [&track](int level) { return Rate(track.CalculateValueFor(level)) + "/sec"; };
}

}  // namespace

class DNAUpgradeView::DnaMaxAmountUpgrade final : public ViewModelBinding {
 public:
  void UpdateView() override {
    const IncrementalCostCalculation& cap = *controller->baseData;
    Show("Increase Max Limit of DNA", "Max amount: ",
         [&cap](int level) { return cap.CalculateValueFor(level).ToStringInCurrency(); });
  }
};

class DNAUpgradeView::RegenerationUpgrade final : public ViewModelBinding {
 public:
  void UpdateView() override { Show("Upgrade DNA Production", "Regeneration rate: ", RateAt(*controller->baseData)); }
};

class DNAUpgradeView::PowerUpgrade final : public ViewModelBinding {
 public:
  void UpdateView() override {
    // The cast is unchecked: this row must be paired with the controller whose data is a DNAPower,
    // which Init does by position.
    const auto& power = static_cast<const DNAPower&>(*controller->baseData);
    Show("Decrease organ price", "Organ Price: ", [&power](int level) { return PriceChange(power.ValueAt(level)); });
  }
};

class DNAUpgradeView::OfflineGenerationUpgrade final : public ViewModelBinding {
 public:
  void UpdateView() override {
    Show("Upgrade offline DNA Production", "Offline rate: ", RateAt(*controller->baseData));
  }
};

// [the screen] ----------------------------------------------------------------------

void DNAUpgradeView::PrepareForInAnimation(const DataBundle* /*bundle*/) {
  // The locks stay as the tutorial set them: a fresh copy starts unlocked.
  Bind(closeButton, this, [this] { Close(); });
  Init();
  GameManager& game = GameManager::Live();
  // Removing first keeps a repeated showing from running the update twice a frame.
  game.customUpdate.Remove(this);
  game.customUpdate.Add(this, [this] { customUpdate(); });
  HighlightDnaBar(true);
}

void DNAUpgradeView::PrepareForOutAnimation(const DataBundle* /*bundle*/) {
  GameManager& game = GameManager::Live();
  game.Database().SaveDNA();
  // Drops the close action at the start of the hide, so taps during the animation do nothing.
  if (closeButton) closeButton->onClick.Clear();
  game.customUpdate.Remove(this);
  Detach();
  HighlightDnaBar(false);
  if (GamePlayView* gameplay = UIManagerExtension::GetScreenIfActive<GamePlayView>()) gameplay->RefreshUI();
}

void DNAUpgradeView::OnDestroy() {
  // At shutdown the game manager may be gone first, and the controllers with it; the stored
  // pointers may then not be touched.
  if (GameManager::Instance()) Detach();
}

void DNAUpgradeView::Init() {
  GameManager& game = GameManager::Live();
  DNAUpgradeSystem& system = *game.dnaUpgradeSystem;
  const platform::Ref<DNAUpgradeView> self = this;
  // The position is the track: it selects the controller, the row view and the sprite below, so
  // these four must stay in the order of the system's bindings.
  std::vector<std::unique_ptr<ViewModelBinding>> rows;
  rows.push_back(std::make_unique<DnaMaxAmountUpgrade>());
  rows.push_back(std::make_unique<RegenerationUpgrade>());
  rows.push_back(std::make_unique<PowerUpgrade>());
  rows.push_back(std::make_unique<OfflineGenerationUpgrade>());
  for (std::size_t i = 0; i < kTracks; ++i) {
    ViewModelBinding& row = *rows[i];
    binding[i] = system.binding[i].get();
    row.track = i;
    row.controller = binding[i];
    row.view = Row(i);
    row.database = &game.Database();
    if (row.view) {
      if (row.view->itemImage1) row.view->itemImage1->sprite = sprites[i];
      if (row.view->itemImage2) row.view->itemImage2->sprite = sprites[i];
    }
    // The controllers outlive the screen: their callbacks find it by Ref.
    binding[i]->onCalculationUpdated = [self, i] {
      // The size check covers a callback that arrives before the new rows are stored, when the
      // vector may still be empty.
      if (self && i < self->viewModelBindings.size()) self->viewModelBindings[i]->UpdateView();
    };
    row.onUpgradeDone = [this] { OnAnyUpgradeButtonClicked(); };
    // An advert can pay after the screen has closed. The Ref and the active check make that late
    // purchase skip the refresh.
    row.onLateUpgrade = [self] {
      if (self && self->IsScreenActive()) self->OnAnyUpgradeButtonClicked();
    };
    row.Init();
  }
  // The rows are stored before the recalculation, because the controllers' callbacks reach them
  // through this vector and are what calls UpdateView. The faces come last, as they need the
  // conditions set there.
  viewModelBindings = std::move(rows);
  system.UpdateCalculation();
  ToggleUpgradeMode();
}

void DNAUpgradeView::customUpdate() {
  if (viewModelBindings.size() != kTracks) return;
  GameManager& game = GameManager::Live();
  for (std::size_t i = 0; i < kTracks; ++i) {
    const ViewModelBinding& row = *viewModelBindings[i];
    const IncrementalCostCalculation& levels = *row.controller->baseData;
    // The last level is tested first, so a finished track shows "MAX" even if an advert were on
    // offer.
    const Face face = levels.currentUpgradeValue >= levels.maxUpgradePossible ? Face::Maxed
                      : DnaOffersAdvert(game, i)                              ? Face::Advert
                                                                              : Face::Cells;
    if (!faceShown_ || face != faces_[i]) ShowFace(i, face);
    // With no condition set yet the button stays unpressable. A row showing an advert or "MAX"
    // also counts as unpressable.
    const bool pressable = face == Face::Cells && allowed_[i] && row.buttonToggleCondition &&
                           row.buttonToggleCondition(*row.controller);
    DnaViewScrollElement* view = Row(i);
    if (view == nullptr) continue;
    if (!faceShown_ || pressable != pressable_[i]) {
      pressable_[i] = pressable;
      if (view->upgradeButton1) view->upgradeButton1->interactable = pressable;
      if (view->buttonLooks) view->buttonLooks->DoEffect(pressable ? DnaViewScrollElement::kEnabledLook
                                                                   : DnaViewScrollElement::kDisabledLook);
    }
    // The advert button has no remembered state, so it is simply set on each pass; affordability
    // plays no part in it.
    if (view->upgradeButton2) view->upgradeButton2->interactable = allowed_[i];
  }
  // Set after the loop, so a forced pass redraws all four rows and not just the first.
  faceShown_ = true;
}

void DNAUpgradeView::ToggleUpgradeMode() {
  // Forgetting what was shown forces faces, buttons and looks to be applied again even where they
  // have not changed.
  faceShown_ = false;
  customUpdate();
}

void DNAUpgradeView::OnAnyUpgradeButtonClicked() {
  GameManager& game = GameManager::Live();
  // Recalculated before the faces are chosen, since the old price and count would otherwise decide
  // whether the next level can be bought.
  game.dnaUpgradeSystem->UpdateCalculation();
  game.PlayButtonClickSound();
  ToggleUpgradeMode();
  game.Database().SaveDNA();
  if (GamePlayView* gameplay = UIManagerExtension::GetScreenIfActive<GamePlayView>()) gameplay->RefreshUI();
}

void DNAUpgradeView::Close() {
  // The lock is checked here as well as on the button, so a direct call to Close is refused too.
  if (closeLocked_ || !IsScreenActive()) return;
  GameManager::Live().PlayButtonClickSound();
  UIManagerExtension::HideAndDestroy(this);
}

platform::Button* DNAUpgradeView::UpgradeButton(std::size_t track) const {
  // The range is checked here because Row throws for an index past the end. The button returned
  // may be hidden, when the row shows an advert or "MAX".
  DnaViewScrollElement* row = track < kTracks ? Row(track) : nullptr;
  return row != nullptr ? row->upgradeButton1.get() : nullptr;
}

void DNAUpgradeView::SetTrackAllowed(std::size_t track, bool allowed) {
  if (track >= kTracks) return;
  allowed_[track] = allowed;
  // While the screen is not active the flag is only stored; the next showing applies it.
  if (IsScreenActive()) ToggleUpgradeMode();
}

void DNAUpgradeView::LockCloseButton(bool locked) {
  closeLocked_ = locked;
  if (closeButton) closeButton->interactable = !locked;
}

DnaViewScrollElement* DNAUpgradeView::Row(std::size_t track) const {
  // Track order again; at() throws std::out_of_range for 4 or more.
  const std::array<const platform::Ref<DnaViewScrollElement>*, kTracks> rows{&maxAmaountView, &regenerationView,
                                                                             &powerView, &offlineView};
  return rows.at(track)->get();
}

void DNAUpgradeView::ShowFace(std::size_t track, Face face) {
  // Recorded before the view is checked, so FaceOf answers even for a row without one.
  faces_[track] = face;
  DnaViewScrollElement* row = Row(track);
  if (row == nullptr) return;
  // "MAX" is part of the cell panel: for Maxed, panel 1 stays on, its button goes off and the
  // plate comes on.
  if (row->panel1) row->panel1->SetActive(face != Face::Advert);
  if (row->panel2) row->panel2->SetActive(face == Face::Advert);
  if (row->upgradeButton1) row->upgradeButton1->gameObject().SetActive(face == Face::Cells);
  if (row->maxedPanel) row->maxedPanel->SetActive(face == Face::Maxed);
}

void DNAUpgradeView::Detach() {
  for (DnaViewDataBinding* controller : binding) {
    if (controller != nullptr) controller->onCalculationUpdated = nullptr;
  }
  // Clearing the pointers makes a second call harmless, as when OnDestroy follows a normal hide.
  binding.fill(nullptr);
}

void DNAUpgradeView::HighlightDnaBar(bool highlight) {
  // With no gameplay screen active there is no bar to highlight and nothing happens.
  GamePlayView* gameplay = UIManagerExtension::GetScreenIfActive<GamePlayView>();
  if (gameplay != nullptr && gameplay->dNAProgressBar) gameplay->dNAProgressBar->HightLight(highlight);
}
