/*
 * Drives the gameplay screen on a running game and checks what a press changes in the database, in
 * the row and in the effects layer. A case sets saved values and elements after Launch and before
 * Open, because Open builds the screen from them and launches the game itself only if none runs.
 * HoldDna then fixes the DNA, and a few stepped frames let the add buttons take their enabled or
 * disabled look before anything is pressed. Presses and the stepped clock run through the engine,
 * while some events and view methods are called directly where the route to them is not under
 * test.
 */
#include "ui/screens/game_play_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "core/data/data_manager.h"
#include "core/data/saved_keys.h"
#include "services/localization/localization_manager.h"
#include "support/catalogue.h"
#include "ui/framework/ui_input_switch.h"
#include "ui/screens/gameplay_test_kit.h"

namespace {

using gameplaytest::GamePlayViewTest;
using MyCurrency::IdleCurrency;

// [taps] ------------------------------------------------------------------------

struct RowTapCase {
  const char* name;
  // GoogleTest finds this by argument-dependent lookup and prints the case's name; without it a
  // failure would show the struct as raw bytes.
  friend void PrintTo(const RowTapCase& c, std::ostream* out) { *out << c.name; }
  // Position in the multiplier table, where 0, 1 and 2 stand for 1, 10 and 100 cells a tap.
  int multiplierIndex;
  int cellsBefore;  // of the stomach (40 cells)
  // Cells the tap really places, which is fewer than the multiplier when the element has less room
  // left.
  int added;
};

class RowTapTest : public GamePlayViewTest, public testing::WithParamInterface<RowTapCase> {};

// The price is read before the press, so the DNA left is compared with what the row offered and
// not with the price of the next tap.
TEST_P(RowTapTest, LowersDnaByTheShownPriceAndPlacesTheCells) {
  Launch();
  SetElement(ElementType::MALE_STOMACH, GetParam().cellsBefore);
  // Saved before Open, since the screen takes its multiplier from this value when it opens.
  DataManager::Set(SavedKeys::cellAddMultiplierIndex, GetParam().multiplierIndex);
  Open();
  HoldDna(IdleCurrency(100000));
  StepFrames(7);  // the buttons' enabling has run
  ScrollViewElementItemView& row = Row(ElementType::MALE_STOMACH);
  // Stops the test here if the row is still disabled, as the tap would be refused and the later
  // failures would hide the cause.
  ASSERT_TRUE(row.buttonView->gameObject().activeSelf());
  const std::string shownPrice = row.buttionSmallTextView->text;
  const IdleCurrency price = game().GetTapCost(*row.bodyPart);
  EXPECT_EQ(shownPrice, price.ToStringInCurrency());

  PressAdd(ElementType::MALE_STOMACH);

  EXPECT_EQ(database().dnaConfigData->GetCurrentDNA(), IdleCurrency(100000) - price);
  EXPECT_EQ(row.bodyPart->data->currentTotalActiveCells, GetParam().cellsBefore + GetParam().added);
  // Searched for the amount and not compared whole, because other texts may float on the same
  // layer.
  const std::vector<std::string> floating = FloatingTexts();
  EXPECT_NE(std::find(floating.begin(), floating.end(), "+" + std::to_string(GetParam().added)), floating.end());
}

// With 3 of 40 cells filled a tap of 100 has room for 37, so 37 are placed, 37 are charged for and
// "+37" floats. The x10 case goes from 5 to 15 cells.
INSTANTIATE_TEST_SUITE_P(Multipliers, RowTapTest,
                         testing::Values(RowTapCase{"x1", 0, 0, 1}, RowTapCase{"x10", 1, 5, 10},
                                         RowTapCase{"x100_with_37_left", 2, 3, 37}),
                         [](const testing::TestParamInfo<RowTapCase>& info) { return info.param.name; });

// DNA equal to the price refuses the tap (the core's rule), so the button
// shows its disabled look there too, and a tap on it tells why.
struct DnaCase {
  const char* name;
  friend void PrintTo(const DnaCase& c, std::ostream* out) { *out << c.name; }
  // Added to the price to get the DNA held, so -1 falls one short of it and 0 matches it exactly.
  double aboveThePrice;
  // Expected look of the button, and also whether the tap places a cell.
  bool enabled;
};

class AffordableTest : public GamePlayViewTest, public testing::WithParamInterface<DnaCase> {};

// The same press goes to the row's "Add" object in each case, so it reaches whichever of the two
// looks is active. Exactly one look may show. No multiplier is saved here and the stomach is
// empty, so an accepted tap leaves 1 cell and a refused one leaves 0.
TEST_P(AffordableTest, TheButtonIsEnabledExactlyWhenTheTapWouldFill) {
  Open();
  ScrollViewElementItemView& row = Row(ElementType::MALE_STOMACH);
  const IdleCurrency price = game().GetTapCost(*row.bodyPart);
  const IdleCurrency dna = price + IdleCurrency(GetParam().aboveThePrice);
  HoldDna(dna);
  StepFrames(7);
  EXPECT_EQ(row.buttonView->gameObject().activeSelf(), GetParam().enabled);
  EXPECT_EQ(row.buttonViewForDisable->gameObject().activeSelf(), !GetParam().enabled);

  PressAdd(ElementType::MALE_STOMACH);
  EXPECT_EQ(row.bodyPart->data->currentTotalActiveCells, GetParam().enabled ? 1 : 0);
  if (!GetParam().enabled) {
    EXPECT_EQ(database().dnaConfigData->GetCurrentDNA(), dna);
    // The whole list is compared, so a second toast for the same tap would fail as well.
    EXPECT_EQ(ToastTexts(), std::vector<std::string>{"Not enough DNA"});
  }
}

// The limit is strict: at the price itself the tap is refused, and one DNA more makes it go
// through.
INSTANTIATE_TEST_SUITE_P(Dna, AffordableTest,
                         testing::Values(DnaCase{"below", -1, false}, DnaCase{"equal", 0, false},
                                         DnaCase{"above", 1, true}),
                         [](const testing::TestParamInfo<DnaCase>& info) { return info.param.name; });

TEST_F(GamePlayViewTest, ATapOnAnElementItsBaseHoldsBackShowsTheDependencyText) {
  Launch();
  // The heart may not overtake the lungs, level with it at 20 cells.
  SetElement(ElementType::MALE_STOMACH, 40, ElementStatus::Completed);
  SetElement(ElementType::MALE_LUNGS, 20);
  SetElement(ElementType::MALE_HEART, 20);
  Open();
  // Far more DNA than the tap needs, so the only thing left to refuse it is the dependency on the
  // lungs.
  HoldDna(IdleCurrency(1e9));
  StepFrames(7);
  ScrollViewElementItemView& heart = Row(ElementType::MALE_HEART);
  EXPECT_FALSE(heart.buttonView->gameObject().activeSelf());
  PressAdd(ElementType::MALE_HEART);
  EXPECT_EQ(heart.bodyPart->data->currentTotalActiveCells, 20);
  // The expected text comes from the heart's own data, which tells this refusal apart from the one
  // for lack of DNA.
  EXPECT_EQ(ToastTexts(), std::vector<std::string>{heart.bodyPart->data->depandentTextForValidation});
}

// [the list] ----------------------------------------------------------------------

class ShippedModelsTest : public GamePlayViewTest {
 protected:
  // Replaced in the constructor, which runs before the test body, so that Launch already builds
  // the game from this catalogue.
  ShippedModelsTest() { catalogue = testsupport::ContentCatalogue(); }
};

TEST_F(ShippedModelsTest, SixUnlockedShowFourAndCompletingOneRevealsTheFifth) {
  Launch();
  std::vector<std::shared_ptr<BaseValidation>> rules = database().GetModelInfo(ModelType::Male).validationsData;
  // Sorts a copy of the list, so the database keeps its own order. The pointers still lead to the
  // live elements, and the stable sort leaves elements of equal order as the catalogue has them.
  std::stable_sort(rules.begin(), rules.end(), [](const auto& a, const auto& b) { return a->sortingOrder < b->sortingOrder; });
  std::vector<ElementType> six;
  for (std::size_t i = 0; i < 6; ++i) {
    six.push_back(rules[i]->elementType);
    SetElement(six.back(), 0);
  }
  // A reference to the live data, so the status read after the press is the one the tap has set.
  // One cell below the limit means a single tap completes the element.
  BaseValidation& first = *Element(six[0]).data;
  first.currentTotalActiveCells = static_cast<std::int32_t>(first.cellMaxLimit()) - 1;
  Open();
  EXPECT_EQ(ShownRows(), std::vector<ElementType>(six.begin(), six.begin() + 4));

  HoldDna(IdleCurrency(1e12));
  StepFrames(7);
  PressAdd(six[0]);
  ASSERT_EQ(first.elementStatus(), ElementStatus::Completed);
  // The completed first row leaves the list and the fifth takes the free place, so rows two to
  // five show. The sixth stays hidden, because four rows are already up.
  EXPECT_EQ(ShownRows(), std::vector<ElementType>(six.begin() + 1, six.begin() + 5));
}

TEST_F(ShippedModelsTest, ALanguageChangeRenamesTheRows) {
  Open();
  ScrollViewElementItemView& legBones = Row(ElementType::MALE_LEG_BONES);
  EXPECT_EQ(legBones.titleTextView->text, "LEG BONES");
  // The rows are not rebuilt by the test: the title is read again through the same row, so the
  // open screen itself has to follow the change.
  LocalizationManager::Live().ChangeLanguage(1);
  EXPECT_EQ(legBones.titleTextView->text, LocalizationManager::Live().GetText("element_male_leg_bones_upper"));
  // Needed beside the check above, which would also pass if the language had not changed and both
  // sides still gave the old text.
  EXPECT_NE(legBones.titleTextView->text, "LEG BONES");
}

// The visibility rule ran only when the list was built and when an element
// completed, so a row unlocked meanwhile stayed hidden with room to spare.
TEST_F(GamePlayViewTest, ARowUnlockedWhileFewerThanFourShowAppearsAtOnce) {
  Launch();
  // At 9 cells, one tap of a single cell reaches the 10 that unlock the lungs.
  SetElement(ElementType::MALE_STOMACH, 9);  // the lungs need 10
  Open();
  EXPECT_EQ(ShownRows(), (std::vector<ElementType>{ElementType::MALE_STOMACH, ElementType::MALE_JEANS}));
  HoldDna(IdleCurrency(1e9));
  StepFrames(7);
  PressAdd(ElementType::MALE_STOMACH);
  EXPECT_EQ(Element(ElementType::MALE_LUNGS).data->elementStatus(), ElementStatus::Unlocked);
  // The new row stands between the two others, at its place in the list order, and is not added at
  // the end.
  EXPECT_EQ(ShownRows(), (std::vector<ElementType>{ElementType::MALE_STOMACH, ElementType::MALE_LUNGS,
                                                   ElementType::MALE_JEANS}));
}

// The routine after an unlock gave input back that it never held; with holds
// per owner it must leave input to whoever holds it.
TEST_F(GamePlayViewTest, AnUnlockLeavesUiInputAsOthersHoldIt) {
  Launch();
  SetElement(ElementType::MALE_STOMACH, 9);
  Open();
  HoldDna(IdleCurrency(1e9));
  StepFrames(7);
  platform::GameObject& popup = platform::GameObject::Create("AnimatingPopup");
  // Raised directly, so that the routine after an unlock starts without a press. The popup takes
  // its hold next, before the frames in which that routine runs, so a release by the routine would
  // show as active input.
  game().onNewElementUnlocked(Element(ElementType::MALE_LUNGS));
  UIInputSwitch::SetActiveInput(false, popup);
  StepFrames(3);
  EXPECT_FALSE(UIInputSwitch::IsInputActive());
  // Proves that the unlock was handled, without which the check on input would say nothing.
  EXPECT_EQ(database().gameData.elementUnlockCount, 1);
  UIInputSwitch::SetActiveInput(true, popup);
  // Input returns as soon as the popup lets go, so the unlock routine has left no hold of its own
  // behind.
  EXPECT_TRUE(UIInputSwitch::IsInputActive());
}

// A locked row's bar shows how far its requirements are met; a locked
// element with nothing required (progress 0 of 0) showed NaN.
struct LockedCase {
  const char* name;
  friend void PrintTo(const LockedCase& c, std::ostream* out) { *out << c.name; }
  int stomachCells;      // the lungs need 10
  bool neverChecked;     // its progress as before any check: 0 of 0
  // Share of the requirements met, from 0 to 1: 4 of the 10 cells give 0.4.
  float bar;
};

class LockedBarTest : public GamePlayViewTest, public testing::WithParamInterface<LockedCase> {};

TEST_P(LockedBarTest, ShowsTheShareOfTheRequirementsMet) {
  Launch();
  SetElement(ElementType::MALE_STOMACH, GetParam().stomachCells);
  Open();
  ScrollViewElementItemView& lungs = Row(ElementType::MALE_LUNGS);
  if (GetParam().neverChecked) lungs.bodyPart->unlockProgress = {};
  // Refreshed by hand, because the progress was reset after the row had been drawn. The check then
  // reads the row's fillAmount, which holds the target, and not the bar's own value, which eases
  // towards it. A NaN fails it, since NaN equals nothing.
  view->RefreshElementItemView(lungs, true);
  EXPECT_FLOAT_EQ(lungs.fillAmount, GetParam().bar);
}

INSTANTIATE_TEST_SUITE_P(Locked, LockedBarTest,
                         testing::Values(LockedCase{"four_of_ten", 4, false, 0.4F},
                                         LockedCase{"nothing_required", 0, true, 0.0F}),
                         [](const testing::TestParamInfo<LockedCase>& info) { return info.param.name; });

// Bars eased by a share of the remaining distance never arrived, so the
// screen was redrawn every frame for ever; they settle within half a pixel.
TEST_F(GamePlayViewTest, ARowsBarSettlesExactlyOnItsTarget) {
  Launch();
  SetElement(ElementType::MALE_STOMACH, 10);
  Open();
  ScrollViewElementItemView& stomach = Row(ElementType::MALE_STOMACH);
  // 10 of 40 cells is 0.25, reached without easing because the row has only just appeared.
  EXPECT_FLOAT_EQ(stomach.progressBarView->fillAmount, 0.25F) << "shown at once when the row appears";
  HoldDna(IdleCurrency(1e9));
  StepFrames(7);
  PressAdd(ElementType::MALE_STOMACH);
  const float target = 11.0F / 40;
  ASSERT_FLOAT_EQ(stomach.fillAmount, target);
  // Compared with == on purpose: a bar that merely comes close to 11/40 = 0.275 has not settled.
  EXPECT_TRUE(StepUntil([&] { return stomach.progressBarView->fillAmount == target; }, 120));
}

TEST_F(GamePlayViewTest, TheModelsListIsForgottenOnceDestroyed) {
  Open();
  GameDatabase::ModelInfo& male = database().GetModelInfo(ModelType::Male);
  ASSERT_TRUE(male.uiInstance == view->elementsView);
  view->DestroyUI();
  // A frame passes before the checks, so that a destruction put off to the end of the frame is
  // done too. Both the model's handle to its list and the element's handle to its row must then
  // read as empty, or later code would reach into destroyed objects.
  StepFrame();
  EXPECT_FALSE(male.uiInstance);
  EXPECT_FALSE(Element(ElementType::MALE_STOMACH).scrollViewElementItemView);

  view->InstanciateUI(ModelType::Male);
  EXPECT_TRUE(male.uiInstance == view->elementsView);
  // The elements were not touched, so the rebuilt list shows the same two rows as a new game.
  EXPECT_EQ(ShownRows(), (std::vector<ElementType>{ElementType::MALE_STOMACH, ElementType::MALE_JEANS}));
}

// [the multiplier] ----------------------------------------------------------------

struct MultiplierCase {
  const char* name;
  friend void PrintTo(const MultiplierCase& c, std::ostream* out) { *out << c.name; }
  int savedIndex;  // before the screen opens
  int presses;
  const char* text;
  // Index found in the saved data after the presses; without a press it stays as it was, even when
  // it lies outside the table.
  int savedAfter;
};

class MultiplierTest : public GamePlayViewTest, public testing::WithParamInterface<MultiplierCase> {};

TEST_P(MultiplierTest, CyclesSavesItsPlaceAndShowsItAfterARelaunch) {
  Launch();
  DataManager::Set(SavedKeys::cellAddMultiplierIndex, GetParam().savedIndex);
  Open();
  for (int i = 0; i < GetParam().presses; ++i) Press(view->cellAddMulButtonView->gameObject());
  EXPECT_EQ(view->cellAddMulTextView->text, GetParam().text);
  EXPECT_EQ(DataManager::Get(SavedKeys::cellAddMultiplierIndex), GetParam().savedAfter);

  // Only the screen is replaced, so the text it shows now can come only from the saved index.
  Reopen();
  EXPECT_EQ(view->cellAddMulTextView->text, GetParam().text);
}

// Three presses go 0, 1, 2 and back to 0. A saved 7 is shown as the last entry and -3 as the
// first, but neither is written back, so the saved value survives opening the screen.
INSTANTIATE_TEST_SUITE_P(Cycle, MultiplierTest,
                         testing::Values(MultiplierCase{"one_tap", 0, 1, "x10", 1},
                                         MultiplierCase{"two_taps", 0, 2, "x100", 2},
                                         MultiplierCase{"round", 0, 3, "x1", 0},
                                         MultiplierCase{"saved_beyond_the_table", 7, 0, "x100", 7},
                                         MultiplierCase{"saved_below_it", -3, 0, "x1", -3}),
                         [](const testing::TestParamInfo<MultiplierCase>& info) { return info.param.name; });

// [free cells and the timers] -------------------------------------------------------

TEST_F(GamePlayViewTest, FreeCellsJoinTheWalletAtOnceWithTheirAmountFloating) {
  Open();
  // Read after opening, so the difference measured is that of the press alone.
  const IdleCurrency before = database().totalUserCells;
  Press(view->freeCellButtonView->gameObject());
  EXPECT_EQ(database().totalUserCells, before + IdleCurrency(100));
  EXPECT_EQ(game().lastUpdatedData.totalCoin, database().totalUserCells) << "the counters hear it at once";
  const std::vector<std::string> floating = FloatingTexts();
  EXPECT_NE(std::find(floating.begin(), floating.end(), "+100"), floating.end());
}

TEST_F(GamePlayViewTest, TheOneSecondTimerTicksProductionAndTheTwoXButtonOnceASecond) {
  // Set before Open, so the button's text is made from it: 300 seconds read as "FOR 5 MIN".
  config->speed2XConfig.increase_timer_value_by_for_2x = 300;
  Open();
  game().ThorwTutorialCompleted();
  ASSERT_TRUE(view->speed2XComponenet->gameObject().activeSelf());
  EXPECT_EQ(view->speed2XComponenet->desciption->text, "FOR 5 MIN");
  // Time left on the doubling. Three seconds bring 125 down to 122, shown as "2 m:2 s", while
  // production pays three ticks at double rate, six times cellPerSecond.
  database().gameData.timerFor2xValue = 125;
  const IdleCurrency before = database().totalUserCells;
  StepSeconds(3);
  EXPECT_EQ(database().totalUserCells, before + database().cellPerSecond * IdleCurrency(6)) << "three doubled ticks";
  EXPECT_EQ(view->speed2XComponenet->desciption->text, "2 m:2 s");
}

TEST_F(GamePlayViewTest, TheStoreTwoXAndModelButtonsWaitForTheTutorialsEnd) {
  Open();
  EXPECT_FALSE(view->storeButtonView->gameObject().activeSelf());
  EXPECT_FALSE(view->speed2XComponenet->gameObject().activeSelf());
  EXPECT_FALSE(view->modelSwitchButtonView->gameObject().activeSelf());
  // No frame is stepped before the checks below, so the buttons have to appear within this call.
  game().ThorwTutorialCompleted();
  EXPECT_TRUE(view->storeButtonView->gameObject().activeSelf());
  EXPECT_TRUE(view->speed2XComponenet->gameObject().activeSelf());
  EXPECT_TRUE(view->modelSwitchButtonView->gameObject().activeSelf()) << "two models";
}

TEST_F(GamePlayViewTest, TheDnaButtonsStarShowsWhileSomeUpgradeCostsLessThanTheCellsHeld) {
  Open();
  database().SetTotalUserCells(IdleCurrency(0));
  // The star is given just over two seconds after each change of the cells before it is read, and
  // it is tested in both directions so that one stuck on or off fails.
  StepSeconds(2.1);
  EXPECT_FALSE(view->dnaButtonUpgradeSign->activeSelf());
  database().SetTotalUserCells(IdleCurrency(1e12));
  StepSeconds(2.1);
  EXPECT_TRUE(view->dnaButtonUpgradeSign->activeSelf());
}

// [drag over the body] --------------------------------------------------------------

struct DragCase {
  const char* name;
  friend void PrintTo(const DragCase& c, std::ostream* out) { *out << c.name; }
  float from;
  float to;  // shares of the screen width
  // Expected angle about the vertical axis in degrees; a drag over the full width is one turn of
  // 360, against the finger's direction.
  float turn;
  // Speed expected at the spinBody hook on release; a tap without movement still passes on 5.
  float spin;
};

class DragTest : public GamePlayViewTest, public testing::WithParamInterface<DragCase> {};

TEST_P(DragTest, TurnsTheBodyWithTheFingerAndSpinsItOnRelease) {
  Open();
  // No case expects 0, so a hook that is not called fails each of them.
  float spun = 0;
  game().presentation.spinBody = [&](platform::GameObject&, float speed) { spun = speed; };
  platform::GameObject& body = platform::GameObject::Create("Body");
  // Read after Open, which sets the screen size the shares are taken from.
  const float width = platform::Canvas::ScreenSize().x;
  engine().input().PointerDown(0, {GetParam().from * width, 900});
  // Each pointer change is followed by a frame before the view's handler is called, so the handler
  // finds the new position in the input.
  StepFrame();
  view->OnTouchdownOverHumanBody(body);
  engine().input().PointerMove(0, {GetParam().to * width, 900});
  StepFrame();
  view->OnTouchOverHumanBody(body);
  // Compares angles a whole turn apart as equal: if -144 is stored as 216, the difference is 360
  // and the remainder 0.
  EXPECT_NEAR(std::remainder(body.transform().localEulerAngles().y - GetParam().turn, 360.0F), 0.0F, 1e-3F);
  view->OnTouchUpOverHumanBody(body);
  EXPECT_NEAR(spun, GetParam().spin, 1e-3F);
}

// From 0.3 to 0.7 is 0.4 of the width, and 0.4 × 360 gives 144 degrees, negative to the right and
// positive to the left.
INSTANTIATE_TEST_SUITE_P(Swipes, DragTest,
                         testing::Values(DragCase{"right", 0.3F, 0.7F, -144, -203},
                                         DragCase{"left", 0.7F, 0.3F, 144, 203},
                                         DragCase{"tap", 0.5F, 0.5F, 0, 5}),
                         [](const testing::TestParamInfo<DragCase>& info) { return info.param.name; });

}  // namespace
