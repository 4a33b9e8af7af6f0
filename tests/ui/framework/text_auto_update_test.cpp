// The live counters: UserCellTextAutoUpdate, UserCellPerSecTextAutoUpdate,
// UserDiamondsTextAutoUpdate, UserDNATextAutoUpdate and CellTextAutoUpdate.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "platform/scene/template.h"
#include "support/case_name.h"
#include "support/game_world.h"
#include "ui/framework/cell_text_auto_update.h"
#include "ui/framework/user_cell_per_sec_text_auto_update.h"
#include "ui/framework/user_cell_text_auto_update.h"
#include "ui/framework/user_diamonds_text_auto_update.h"
#include "ui/framework/user_dna_text_auto_update.h"

namespace {

using MyCurrency::IdleCurrency;

struct Made {
  // Both pointers refer to components living in the scene; this struct does not own them.
  platform::Component* counter = nullptr;
  platform::Text* text = nullptr;
};

struct CounterCase {
  const char* name;
  // A copy of a template holding a text "-" and the counter pointing at it.
  std::function<Made()> make;
  // What it shows after tick n.
  std::function<std::string(int)> shows;
  // True for a counter that shows the latest known value on being enabled, false for one that
  // keeps its old text until the next update arrives.
  bool showsLastWhenEnabled;
  friend std::ostream& operator<<(std::ostream& os, const CounterCase& c) { return os << c.name; }
};

// The field is a pointer to member given as a template argument, so one function serves counters
// whose text field is named differently (textView or text).
template <class Counter, auto field>
Made Make() {
  Made made;
  // The build function writes to a local by reference, which works because it runs during
  // Instantiate, before Make returns.
  platform::Instantiate(platform::Template{.name = "Counter", .build = [&made](platform::GameObject& root) {
                                             made.text = &root.AddComponent<platform::Text>();
                                             made.text->text = "-";
                                             Counter& counter = root.AddComponent<Counter>();
                                             // The text is wired up inside the build function
                                             // because a counter may write to it on being enabled,
                                             // and the tests do nothing between making it and
                                             // reading the text.
                                             counter.*field = made.text;
                                             made.counter = &counter;
                                           }});
  return made;
}

std::string Cells(int n) { return std::to_string(n) + "K"; }
std::string PerSecond(int n) { return std::to_string(n) + "/sec"; }
std::string Diamonds(int n) { return std::to_string(10 * n); }
// Tick 2 gives 3000. The expected text comes from the currency's own formatter, so these tests
// check that the counter uses it, not how it formats.
IdleCurrency Dna(int n) { return IdleCurrency(1500.0 * n); }
std::string DnaText(int n) { return Dna(n).ToStringInCurrency(); }

class CounterTest : public testsupport::GameWorldTest, public testing::WithParamInterface<CounterCase> {
 protected:
  void SetUp() override { Launch(); }

  // One production tick's worth of news, numbered so each shows differently.
  void Tick(int n) {
    // The stored data is changed before each event is raised, so a listener finds the same numbers
    // in the event's argument and in the stored data.
    UserData& data = game().lastUpdatedData;
    data.totalCoinInText = Cells(n);
    data.cellPerSecondInText = PerSecond(n);
    data.diamondsInText = Diamonds(n);
    GameManager::onUserVirtualCurrencyUpdate().Invoke(game().lastUpdatedData);
    database().dnaConfigData->dnaCurrentValue = Dna(n);
    GameManager::onDNAUpdate().Invoke(*database().dnaConfigData);
  }
};

TEST_P(CounterTest, ShowsTheLastValueWhenEnabledThenEveryUpdate) {
  // This tick comes before the counter exists, so a "1K" on screen can only be the stored value; a
  // counter that waits still shows the template's "-".
  Tick(1);
  const Made made = GetParam().make();
  EXPECT_EQ(made.text->text, GetParam().showsLastWhenEnabled ? GetParam().shows(1) : "-");
  Tick(2);
  EXPECT_EQ(made.text->text, GetParam().shows(2));
}

TEST_P(CounterTest, HearsNothingWhileDisabledAndCatchesUpWhenEnabled) {
  const Made made = GetParam().make();
  Tick(1);
  made.counter->SetEnabled(false);
  Tick(2);
  EXPECT_EQ(made.text->text, GetParam().shows(1));
  made.counter->SetEnabled(true);
  // Tick 2 was missed while disabled. A counter that catches up jumps from "1K" to "2K" here; the
  // other stays at "1K" until tick 3 brings "3K".
  EXPECT_EQ(made.text->text, GetParam().showsLastWhenEnabled ? GetParam().shows(2) : GetParam().shows(1));
  Tick(3);
  EXPECT_EQ(made.text->text, GetParam().shows(3));
}

INSTANTIATE_TEST_SUITE_P(
    Counters, CounterTest,
    testing::Values(
        CounterCase{"cells", Make<UserCellTextAutoUpdate, &UserCellTextAutoUpdate::textView>, Cells, true},
        CounterCase{"cells per second", Make<UserCellPerSecTextAutoUpdate, &UserCellPerSecTextAutoUpdate::textView>,
                    PerSecond, true},
        CounterCase{"diamonds", Make<UserDiamondsTextAutoUpdate, &UserDiamondsTextAutoUpdate::textView>, Diamonds,
                    true},
        CounterCase{"DNA", Make<UserDNATextAutoUpdate, &UserDNATextAutoUpdate::textView>, DnaText, true},
        CounterCase{"cells from the next update", Make<CellTextAutoUpdate, &CellTextAutoUpdate::text>, Cells, false}),
    testsupport::CaseNames());

}  // namespace
