/*
 * Opens the DNA upgrade screen through the gameplay screen's button and checks what its rows show,
 * what they buy and what closing saves. A test launches the game, usually sets levels, cells or
 * adverts, and then calls OpenDna. It presses the row's controls and reads the outcome from the
 * database, the saved keys and the view. Parameterized tests cover buying, panel choice and texts;
 * the others cover the advert purchase, tutorial locks, cells lost between frames and closing.
 */
#include "ui/screens/dna_upgrade_view.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "core/data/data_manager.h"
#include "core/data/saved_keys.h"
#include "core/progression/dna_upgrade_system.h"
#include "gameplay_test_kit.h"
#include "platform/scene/world.h"
#include "platform/ui/sorting_override.h"
#include "services/ads/dummy_ads_integration.h"
#include "ui/framework/ui_manager.h"
#include "ui/screens/dna_upgrade_templates.h"
#include "ui/screens/tutorial_manager.h"

namespace {

using MyCurrency::IdleCurrency;

// The same index picks a track in the config's Tracks(), the upgrade system's binding and the
// view's rows, so the three must keep one order: cap 0, regeneration 1, power 2, offline 3.
constexpr std::size_t kRegeneration = 1;

// The DNA screen opened as a player opens it: the DNA button of the
// gameplay screen, with the screen manager holding the DNA screen's row.
class DnaUpgradeViewTest : public gameplaytest::GamePlayViewTest {
 protected:
  // No production: the cells held are the test's.
  DnaUpgradeViewTest() { config->gameDefaultSettings.default_cell_generaion_per_second = 0; }
  // May be called again in the same test: the gameplay view and the screen manager are created
  // only when absent, and a later call just presses the DNA button. Launch must have run first.
  DNAUpgradeView& OpenDna() {
    if (view == nullptr) Open();
    platform::GameObject& screens = *view->gameObject().parent();
    if (UIManager::Instance() == nullptr) {
      auto& manager = platform::GameObject::Create("ScreenManager").AddComponent<UIManager>();
      // The parent and the DNA screen's row are set before Init, so the manager has both when it
      // starts.
      manager.uiScriptsParent = &screens;
      ui::UseDnaUpgradeScreen(manager, ui::Theme::Blue(), screens, tutorialTargets);
      UIManager::Init();
    }
    Press(view->dnaButton->gameObject());
    StepFrames(20);  // the panel has grown in
    DNAUpgradeView* dna = UIManagerExtension::GetScreenIfActive<DNAUpgradeView>();
    EXPECT_NE(dna, nullptr) << "the DNA button opens the DNA screen";
    return *dna;
  }
  TutorialTargets tutorialTargets;
  IncrementalCostCalculation& Track(std::size_t track) { return *database().dnaConfigData->Tracks()[track]; }
  void SetLevel(std::size_t track, int level) {
    Track(track).currentUpgradeValue = level;
    // Writing the level field does not refresh the value derived from it, so that is recalculated
    // here.
    Track(track).CalculateNextValue();
  }
  // Cells held, as an offset from the track's next price.
  void HoldCells(std::size_t track, double overPrice) {
    // The price depends on the level, so it is brought up to date before it is read. An offset of
    // 0 then holds exactly the price, and -1 holds the price minus one. Call this after SetLevel,
    // or the cells will match the price of another level.
    game().dnaUpgradeSystem->UpdateCalculation();
    const IdleCurrency price = game().dnaUpgradeSystem->binding[track]->calculatedPriceForUpgrade.first;
    database().totalUserCells = overPrice >= 0 ? price + IdleCurrency(overPrice) : price - IdleCurrency(-overPrice);
  }
  DnaViewScrollElement& RowOf(DNAUpgradeView& dna, std::size_t track) {
    // The view exposes only the button here, so the row is found by walking up from it.
    return *dna.UpgradeButton(track)->gameObject().GetComponentInParent<DnaViewScrollElement>();
  }
};

// The core's rule decides equality: a price equal to the cells held is paid.
struct BuyCase {
  const char* name;
  friend void PrintTo(const BuyCase& c, std::ostream* out) { *out << c.name; }
  std::size_t track;
  double overPrice;  // cells held above the price
  bool buys;
};

class BuyTest : public DnaUpgradeViewTest, public testing::WithParamInterface<BuyCase> {};

TEST_P(BuyTest, TheButtonIsPressableExactlyWhenTheShownPriceIsPaid) {
  const BuyCase& c = GetParam();
  Launch();
  SetLevel(c.track, 2);
  HoldCells(c.track, c.overPrice);
  // Taken before the screen opens. The fixture turns production off, so the frames stepped while
  // opening add nothing and the later comparisons can be exact.
  const IdleCurrency cells = database().totalUserCells;
  DNAUpgradeView& dna = OpenDna();
  const IdleCurrency price = game().dnaUpgradeSystem->binding[c.track]->calculatedPriceForUpgrade.first;
  platform::Button& button = *dna.UpgradeButton(c.track);
  EXPECT_EQ(RowOf(dna, c.track).upgradeButtoText1->text, price.ToStringInCurrency());
  EXPECT_EQ(button.interactable, c.buys);

  // Pressed in the refused case too, where the level must stay 2 and the cells must not move.
  Press(button.gameObject());

  EXPECT_EQ(Track(c.track).currentUpgradeValue, c.buys ? 3 : 2);
  EXPECT_EQ(database().totalUserCells, c.buys ? cells - price : cells);
  // The fallback of -1 makes a missing save visible. In the equal_to_the_price case the cells left
  // are 0, which a fallback of 0 could not tell from nothing saved.
  if (c.buys) {
    // Both sides are in the store before any write.
    EXPECT_EQ(DataManager::Get(SavedKeys::userTotalCell, IdleCurrency(-1)), cells - price);
    EXPECT_EQ(RowOf(dna, c.track).levelText1->text, "Lv 3/100");
  }
}

// The offsets sit on both sides of the limit: 100 above, exactly equal, and one below. Each case
// uses a different track.
INSTANTIATE_TEST_SUITE_P(Cells, BuyTest,
                         testing::Values(BuyCase{"above_the_price", 0, 100, true},
                                         BuyCase{"equal_to_the_price", kRegeneration, 0, true},
                                         BuyCase{"one_short", 3, -1, false}),
                         [](const testing::TestParamInfo<BuyCase>& info) { return info.param.name; });

// Which panel a row shows: the advert panel only at an advert level while
// an advert can be shown, the maxed panel at the last level.
struct FaceCase {
  const char* name;
  friend void PrintTo(const FaceCase& c, std::ostream* out) { *out << c.name; }
  int level;
  bool advertReady;
  DNAUpgradeView::Face face;
};

class FaceTest : public DnaUpgradeViewTest, public testing::WithParamInterface<FaceCase> {};

TEST_P(FaceTest, TheRowShowsOneFace) {
  const FaceCase& c = GetParam();
  Launch();
  // The advert manager exists in every case, so isLoaded alone decides whether a video can be
  // shown. It is set before the screen opens.
  platform::GameObject::Create("Ads").AddComponent<DummyAdsIntegration>().isLoaded = c.advertReady;
  SetLevel(kRegeneration, c.level);
  // A large holding, so that a shortage of cells is not what separates the cases.
  database().totalUserCells = IdleCurrency(1e30);
  DNAUpgradeView& dna = OpenDna();
  const DnaViewScrollElement& row = RowOf(dna, kRegeneration);

  EXPECT_EQ(dna.FaceOf(kRegeneration), c.face);
  // panel1 holds both the cell button and the maxed panel, and panel2 holds the advert. At the
  // last level, panel1 therefore stays active while its button gives way to maxedPanel.
  EXPECT_EQ(row.panel2->activeSelf(), c.face == DNAUpgradeView::Face::Advert);
  EXPECT_EQ(row.panel1->activeSelf(), c.face != DNAUpgradeView::Face::Advert);
  EXPECT_EQ(row.upgradeButton1->gameObject().activeSelf(), c.face == DNAUpgradeView::Face::Cells);
  EXPECT_EQ(row.maxedPanel->activeSelf(), c.face == DNAUpgradeView::Face::Maxed);
  EXPECT_EQ(dna.FaceOf(0), DNAUpgradeView::Face::Cells) << "the other rows stay at level 0";
}

// Level 4 is tried with and without a video, since both the level and the video are needed for the
// advert panel. Level 5 has a video but is not an advert level, and level 100 shows the maxed
// panel even with one ready.
INSTANTIATE_TEST_SUITE_P(
    Levels, FaceTest,
    testing::Values(FaceCase{"level_0", 0, true, DNAUpgradeView::Face::Cells},
                    FaceCase{"level_4_with_an_advert", 4, true, DNAUpgradeView::Face::Advert},
                    FaceCase{"level_4_without_an_advert", 4, false, DNAUpgradeView::Face::Cells},
                    FaceCase{"level_5", 5, true, DNAUpgradeView::Face::Cells},
                    FaceCase{"the_last_level", 100, true, DNAUpgradeView::Face::Maxed}),
    [](const testing::TestParamInfo<FaceCase>& info) { return info.param.name; });

TEST_F(DnaUpgradeViewTest, TheAdvertBuysTheLevelForNoCellsAndTheCellPanelComesBack) {
  Launch();
  platform::GameObject::Create("Ads").AddComponent<DummyAdsIntegration>();
  SetLevel(kRegeneration, 4);
  database().totalUserCells = IdleCurrency(50);
  DNAUpgradeView& dna = OpenDna();
  ASSERT_EQ(dna.FaceOf(kRegeneration), DNAUpgradeView::Face::Advert);

  Press(RowOf(dna, kRegeneration).upgradeButton2->gameObject());

  EXPECT_EQ(Track(kRegeneration).currentUpgradeValue, 5);
  EXPECT_EQ(database().totalUserCells, IdleCurrency(50));
  // Level 5 is not an advert level, so the row returns to cells although the advert manager is
  // still there.
  EXPECT_EQ(dna.FaceOf(kRegeneration), DNAUpgradeView::Face::Cells);
  EXPECT_EQ(DataManager::Get(SavedKeys::dnaRegenerationUpgrade), 5);
}

// Each row's texts at level 1 of the built-in tracks, in both panels.
struct TextCase {
  const char* name;
  friend void PrintTo(const TextCase& c, std::ostream* out) { *out << c.name; }
  std::size_t track;
  // The subtitle comes before the title in each case. The title carries the current value and is
  // checked in both panels, while the subtitle says what the track improves.
  std::string subtitle;
  std::string title;
  std::string next;
};

class TextTest : public DnaUpgradeViewTest, public testing::WithParamInterface<TextCase> {};

TEST_P(TextTest, TheRowShowsTheValueNowAndNext) {
  const TextCase& c = GetParam();
  Launch();
  SetLevel(c.track, 1);
  DNAUpgradeView& dna = OpenDna();
  const DnaViewScrollElement& row = RowOf(dna, c.track);
  for (const auto* panel : {&row.titleText1, &row.titleText2}) EXPECT_EQ((*panel)->text, c.title);
  EXPECT_EQ(row.subtitleText1->text, c.subtitle);
  EXPECT_EQ(row.nextText2->text, c.next);
  EXPECT_EQ(row.levelText1->text, "Lv 1/100");
  // Level 1 of 100 fills 1/100 of the bar.
  EXPECT_FLOAT_EQ(row.progressImage1->fillAmount, 0.01F);
}

// Each case pairs the value at level 1 with the one at level 2: the cap goes from 120 to 140,
// regeneration from 1.5 to 2 per second, the organ price from -0.5% to -1%, and the offline rate
// from 0.2 to 0.3. Whole numbers are written without decimals.
INSTANTIATE_TEST_SUITE_P(
    Tracks, TextTest,
    testing::Values(TextCase{"cap", 0, "Increase Max Limit of DNA", "Max amount: <color='#00FF00'>120</color>",
                             "Next: 140"},
                    TextCase{"regeneration", kRegeneration, "Upgrade DNA Production",
                             "Regeneration rate: <color='#00FF00'>1.5/sec</color>", "Next: 2/sec"},
                    TextCase{"power", 2, "Decrease organ price", "Organ Price: <color='#00FF00'>-0.5%</color>",
                             "Next: -1%"},
                    TextCase{"offline", 3, "Upgrade offline DNA Production",
                             "Offline rate: <color='#00FF00'>0.2/sec</color>", "Next: 0.3/sec"}),
    [](const testing::TestParamInfo<TextCase>& info) { return info.param.name; });

// The tutorial's locks: a track not allowed stays unpressable however many
// cells are held (the per-frame update never overrides it), and a locked
// close button keeps the screen open.
TEST_F(DnaUpgradeViewTest, ALockedTrackAndALockedCloseHoldWhileAffordable) {
  Launch();
  database().totalUserCells = IdleCurrency(1e30);
  DNAUpgradeView& dna = OpenDna();
  for (std::size_t track = 0; track < DNAUpgradeView::kTracks; ++track) dna.SetTrackAllowed(track, track == kRegeneration);
  dna.LockCloseButton(true);
  StepFrames(5);

  EXPECT_FALSE(dna.UpgradeButton(0)->interactable);
  EXPECT_TRUE(dna.UpgradeButton(kRegeneration)->interactable);
  Press(dna.UpgradeButton(0)->gameObject());
  EXPECT_EQ(Track(0).currentUpgradeValue, 0) << "a locked track buys nothing";
  Press(dna.CloseButton()->gameObject());
  StepFrames(20);
  EXPECT_TRUE(dna.IsScreenActive()) << "a locked close keeps the screen";
  // The one allowed track still buys while its neighbours and the close button are locked.
  Press(dna.UpgradeButton(kRegeneration)->gameObject());
  EXPECT_EQ(Track(kRegeneration).currentUpgradeValue, 1);

  // The locks belong to the view and showing it does not reset them, so whoever sets a lock must
  // also lift it.
  UIManagerExtension::Display(&dna);  // shown again: the locks hold
  StepFrames(20);
  EXPECT_FALSE(dna.UpgradeButton(0)->interactable);
  EXPECT_FALSE(dna.CloseButton()->interactable);

  dna.SetTrackAllowed(0, true);
  // The button becomes pressable in the per-frame update, so a frame must pass after the track is
  // allowed.
  StepFrames(1);
  EXPECT_TRUE(dna.UpgradeButton(0)->interactable);
}

TEST_F(DnaUpgradeViewTest, CellsThatFallShortBetweenFramesBuyNothing) {
  Launch();
  HoldCells(kRegeneration, 0);
  DNAUpgradeView& dna = OpenDna();
  ASSERT_TRUE(dna.UpgradeButton(kRegeneration)->interactable);
  // No frame is stepped after this, so the button still has the state it was given when the price
  // could be paid.
  HoldCells(kRegeneration, -1);
  const IdleCurrency cells = database().totalUserCells;

  // Calling the binding directly goes past the button, so the purchase itself must compare the
  // cells with the price.
  dna.viewModelBindings[kRegeneration]->DoUpgradeUsingCells();  // before the next frame's update

  EXPECT_EQ(Track(kRegeneration).currentUpgradeValue, 0);
  EXPECT_EQ(database().totalUserCells, cells);
}

TEST_F(DnaUpgradeViewTest, TheCloseButtonHidesTheScreenSavesTheDnaAndDimsTheBarAgain) {
  Launch();
  DNAUpgradeView& dna = OpenDna();
  DNAProgressBar& bar = *view->dNAProgressBar;
  EXPECT_NE(bar.gameObject().GetComponent<platform::SortingOverride>(), nullptr) << "the bar is drawn above";
  EXPECT_TRUE(bar.glowImage->activeSelf());
  SetLevel(0, 7);  // set elsewhere, unsaved
  database().dnaConfigData->dnaCurrentValue = IdleCurrency(33);

  Press(dna.CloseButton()->gameObject());
  StepFrames(20);

  EXPECT_EQ(UIManagerExtension::GetScreenIfActive<DNAUpgradeView>(), nullptr);
  // SetLevel and the direct write above change only the database, so finding 7 and 33 in the store
  // shows that closing saved them.
  EXPECT_EQ(DataManager::Get(SavedKeys::dnaMaxAmountUpgrade), 7);
  EXPECT_EQ(DataManager::Get(SavedKeys::dnaCurrentValue, IdleCurrency(-1)), IdleCurrency(33));
  EXPECT_EQ(bar.gameObject().GetComponent<platform::SortingOverride>(), nullptr);
  EXPECT_FALSE(bar.glowImage->activeSelf());
  // With no callback left on the track, a later recalculation does not reach the rows of the
  // closed screen.
  EXPECT_FALSE(game().dnaUpgradeSystem->binding[0]->onCalculationUpdated) << "the controllers let the rows go";

  // The gameplay view and the manager already exist, so this only presses the button; the check
  // inside OpenDna is the assertion.
  OpenDna();  // a fresh copy opens again
}

}  // namespace
