/*
 * Plays through the store in a running game: buying cells with diamonds, and watching adverts for
 * diamonds or a time jump. Play() must come first, as it starts the game and sets the wallet; the
 * tests then open the store, press its buttons by path and answer the message boxes. Results are
 * read from the live database, from the saved values or from both. The test decides whether an
 * advert is available and when its reward arrives.
 */
#include "ui/screens/store_view.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "support/case_name.h"
#include "ui/screens/store_test_kit.h"

namespace {

using MyCurrency::IdleCurrency;
using storetest::kBoxText;
using storetest::kStore;

class StoreViewTest : public storetest::StoreTest {};

TEST_F(StoreViewTest, ShowsTheSixBuiltInPacksAtTheirPricesAndWhatAnAdvertPays) {
  Play(0);
  OpenStore();
  const char* cells[] = {"+100M", "+1B", "+10B", "+5T", "+7T", "+9T"};
  const char* prices[] = {"50", "150", "500", "750", "1000", "1250"};
  for (int i = 0; i < 6; ++i) {
    const std::string pack = std::string(kStore) + "/Pack" + std::to_string(i + 1);
    SCOPED_TRACE(pack);
    EXPECT_EQ(TextAt(pack + "/Title"), "Pack " + std::to_string(i + 1));
    EXPECT_EQ(TextAt(pack + "/Cells"), cells[i]);
    EXPECT_EQ(TextAt(pack + "/Buy/Label"), prices[i]);
  }
  EXPECT_EQ(TextAt(std::string(kStore) + "/FreeDiamonds/Amount"), "+5");
  EXPECT_EQ(TextAt(std::string(kStore) + "/FreeTimeJump/Amount"), "300 sec");
}

struct PackCase {
  std::string name;
  int diamonds;
  const char* answer;  // to the first box
  std::string firstBox;
  int diamondsAfter;
  // Zero also means that no box announcing a purchase is expected.
  double cellsAdded;
  friend std::ostream& operator<<(std::ostream& out, const PackCase& c) { return out << c.name; }
};

class PackTest : public storetest::StoreTest, public testing::WithParamInterface<PackCase> {};

TEST_P(PackTest, TheFirstPackIsBoughtOnlyWithItsDiamondsAndOnlyOnYes) {
  const PackCase& c = GetParam();
  // The 100 cells at the start show that a refused purchase leaves the amount alone instead of
  // clearing it.
  Play(c.diamonds, 100);
  OpenStore();
  Press(std::string(kStore) + "/Pack1/Buy");
  Settle();
  EXPECT_EQ(TextAt(kBoxText), c.firstBox);
  Answer(c.answer);
  EXPECT_EQ(Diamonds(), c.diamondsAfter);
  EXPECT_EQ(SavedDiamonds(), c.diamondsAfter);
  EXPECT_TRUE(testsupport::AmountNear(database().totalUserCells, 100 + c.cellsAdded));
  EXPECT_TRUE(testsupport::AmountNear(SavedCells(), 100 + c.cellsAdded)) << "both sides set in the store";
  // A purchase brings a second box that names the grant and has to be dismissed. In the other
  // cases the first answer must already have closed everything.
  if (c.cellsAdded > 0) {
    EXPECT_EQ(TextAt(kBoxText), "You got 100M cells");
    Answer("Ok");
  }
  EXPECT_FALSE(Shown(featuretest::kMessageBox));
}

const std::string kNotEnough = "Not enough diamonds!\nVisit the store to get more?";

// Pack 1 costs 50, so 50 diamonds are just enough and 49 are one short. Too few diamonds bring
// another question, and neither answer to it may change the wallet.
INSTANTIATE_TEST_SUITE_P(
    Packs, PackTest,
    testing::Values(PackCase{"with50", 50, "Yes", "Buy 100M cells for 50 diamonds?", 0, 1e8},
                    PackCase{"with50SaysNo", 50, "No", "Buy 100M cells for 50 diamonds?", 50, 0},
                    PackCase{"with49", 49, "Yes", kNotEnough, 49, 0},
                    PackCase{"with49SaysNo", 49, "No", kNotEnough, 49, 0}),
    testsupport::CaseNames());

TEST_F(StoreViewTest, AnAdvertPaysItsDiamondsEvenWhenItsRewardComesAfterTheStoreHasClosed) {
  Play(10);
  const int perAdvert = config->gameDefaultSettings.diamonds_get_value_using_ad;
  // With a payment of zero the checks below would pass without anything being paid.
  ASSERT_GT(perAdvert, 0);
  StoreView& store = OpenStore();
  Press(std::string(kStore) + "/FreeDiamonds/Watch");
  Settle();
  EXPECT_EQ(Diamonds(), 10 + perAdvert);
  EXPECT_EQ(TextAt(kBoxText), "You got " + std::to_string(perAdvert) + " diamonds!");
  Answer("Ok");

  // From here the advert holds its reward back until OnRewardReceived() is called, which leaves
  // time to close the store in between. At 5 diamonds an advert, the wallet goes from 10 to 15 and
  // then to 20.
  ads->rewardAtOnce = false;
  Press(std::string(kStore) + "/FreeDiamonds/Watch");
  store.OnClose();
  Settle();
  ASSERT_FALSE(Shown(kStore));
  ads->OnRewardReceived(0);
  Settle();
  EXPECT_EQ(SavedDiamonds(), 10 + 2 * perAdvert);
  EXPECT_EQ(TextAt(kBoxText), "You got " + std::to_string(perAdvert) + " diamonds!");
}

TEST_F(StoreViewTest, WithoutAnAdvertNothingIsGrantedAndTheNoticeShows) {
  Play(10);
  ads->available = false;
  OpenStore();
  for (const char* card : {"FreeDiamonds", "FreeTimeJump"}) {
    SCOPED_TRACE(card);
    // Taken anew for each card, so that each is compared with the amount just before its own
    // press.
    const IdleCurrency cells = database().totalUserCells;
    Press(std::string(kStore) + "/" + card + "/Watch");
    Settle();
    EXPECT_EQ(Diamonds(), 10);
    EXPECT_EQ(database().totalUserCells, cells);
    EXPECT_FALSE(Shown(storetest::kJump));
    EXPECT_TRUE(Shown(featuretest::kMessageBox)) << "the no-advert notice";
    Answer("Ok");
  }
}

TEST_F(StoreViewTest, TheAdvertJumpShowsWhatItGranted) {
  Play(0);
  const int seconds = config->gameDefaultSettings.time_travel_value_using_ad;
  OpenStore();
  Press(std::string(kStore) + "/FreeTimeJump/Watch");
  Settle();
  ASSERT_TRUE(Shown(storetest::kJump));
  // The player starts with no cells and makes 5 a second, so a jump of 300 seconds grants 1500.
  EXPECT_TRUE(testsupport::AmountNear(SavedCells(), 5.0 * seconds));
  EXPECT_EQ(TextAt(std::string(storetest::kJump) + "/Message"),
            "You have travelled for\n" + std::to_string(seconds) + " sec");
  EXPECT_EQ(TextAt(std::string(storetest::kJump) + "/Cells/Amount"), "+" + IdleCurrency(5.0 * seconds).ToStringInCurrency());
}

TEST_F(StoreViewTest, ClosingRaisesOnStoreClosedOnceAndTheNextOpeningIsAFreshStore) {
  Play(0);
  StoreView& store = OpenStore();
  int closed = 0;
  // The counter is captured by reference and outlives both stores. It stays at 1 when the second
  // store closes, because a fresh store carries no callback over.
  store.onStoreClosed = [&closed] { ++closed; };
  Press(std::string(kStore) + "/Close");
  Settle();
  EXPECT_FALSE(Shown(kStore));
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(UIManager::HasInstance<StoreView>()) << "destroyed once closed";
  StoreView& again = OpenStore();
  EXPECT_FALSE(again.onStoreClosed);
  UIManagerExtension::HideAndDestroy(&again);
  Settle();
  EXPECT_EQ(closed, 1);
}

}  // namespace
