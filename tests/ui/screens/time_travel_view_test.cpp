/*
 * Follows the time-travel popup from its offers to the jump it sells. Choosing an offer pays and
 * grants at once, and a second popup then shows the result while its hourglass spins. The tests
 * set the wallet, open the offers and press a button, then compare the saved amounts with the
 * texts on screen. A saved tutorial flag decides whether the free jump or the paid offers appear,
 * so it has to be set before the offers open.
 */
#include "ui/screens/time_travel_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "support/case_name.h"
#include "ui/screens/store_test_kit.h"

namespace {

using MyCurrency::IdleCurrency;
using storetest::kBoxText;
using storetest::kJump;
using storetest::kOffers;

class TimeTravelTest : public storetest::StoreTest {
 protected:
  // A player past the tutorial's free jump, so the paid offers show.
  GameManager& PlayPaid(int diamonds) {
    GameManager& game = Play(diamonds);
    // The flag must be set after Play() has started the game and before the offers open, as the
    // popup chooses what to show from it.
    DataManager::Set(SavedKeys::tutorialSteps[3], true);
    return game;
  }
  // The open jump popup, or null when there is none. It is looked up at each call because a
  // pointer kept from earlier would dangle once the popup is destroyed.
  TimeTraveledView* Jump() {
    const auto open = AbstractPopup::GetActivePopup<TimeTraveledView>();
    return open.empty() ? nullptr : open.front();
  }
};

TEST_F(TimeTravelTest, ThePaidOffersShowTheirLengthsAndPrices) {
  PlayPaid(0);
  OpenOffers();
  EXPECT_FALSE(Shown(std::string(kOffers) + "/Free"));
  const char* seconds[] = {"1000", "5000", "12000", "30000"};
  const char* prices[] = {"15", "45", "80", "150"};
  for (int i = 0; i < 4; ++i) {
    const std::string offer = std::string(kOffers) + "/Paid/Offer" + std::to_string(i + 1);
    EXPECT_EQ(TextAt(offer + "/Text"), std::string("Time jump for\n<size=45>") + seconds[i] + "</size>sec");
    EXPECT_EQ(TextAt(offer + "/Buy/Label"), prices[i]);
  }
}

TEST_F(TimeTravelTest, AnOfferTheConfigurationDoesNotListIsHidden) {
  // With two lengths and two prices listed, the third and fourth offers have nothing to show. The
  // two lists are matched by position, so they need the same length.
  config->timeTravelConfig.time_travel_value = {1000, 5000};
  config->timeTravelConfig.time_travel_diamond_price = {15, 45};
  PlayPaid(0);
  OpenOffers();
  EXPECT_TRUE(Shown(std::string(kOffers) + "/Paid/Offer2"));
  EXPECT_FALSE(Shown(std::string(kOffers) + "/Paid/Offer3"));
  EXPECT_FALSE(Shown(std::string(kOffers) + "/Paid/Offer4"));
}

TEST_F(TimeTravelTest, TheThirdOfferJumpsWith80DiamondsAndTheSpinShowsTheGrant) {
  PlayPaid(80);
  OpenOffers();
  Press(std::string(kOffers) + "/Paid/Offer3/Buy");
  // Two frames are far too short for the spin to end, so the amounts checked next can't depend on
  // the player waiting for it.
  StepFrames(2);
  // Paid and granted at the jump, both set in the store: 12 000 s of 5 cells
  // a second, and the DNA up to the cap.
  EXPECT_EQ(SavedDiamonds(), 0);
  EXPECT_TRUE(testsupport::AmountNear(SavedCells(), 60000));
  const IdleCurrency cap = database().dnaConfigData->maxAmount.maxValue;
  EXPECT_EQ(database().dnaConfigData->GetCurrentDNA(), cap);
  TimeTraveledView* jump = Jump();
  ASSERT_NE(jump, nullptr);
  EXPECT_EQ(TextAt(std::string(kJump) + "/Cells/Amount"), "+" + IdleCurrency(60000).ToStringInCurrency());
  // DNA starts at 40, so the popup shows only what was added to reach the cap, not the cap itself.
  EXPECT_EQ(TextAt(std::string(kJump) + "/Dna/Amount"), "+" + (cap - IdleCurrency(40)).ToStringInCurrency());
  EXPECT_EQ(TextAt(std::string(kJump) + "/Message"), "You have travelled for\n12000 sec");
  // The index counts from 0, so the third offer is 2.
  EXPECT_EQ(jump->animationIndex, 2);
  Settle();
  EXPECT_FALSE(Shown(kOffers)) << "the offers closed";

  // The spin: OK hidden, the back key held, nothing paid again.
  EXPECT_FALSE(Shown(std::string(kJump) + "/Buttons/Ok"));
  EXPECT_GT(jump->constantRotation->speed, 0);
  // True means the popup took the key, which keeps it from acting on anything else, although the
  // popup stays open.
  EXPECT_TRUE(factory->TakeBackKey());
  StepSeconds(1);
  EXPECT_EQ(Jump(), jump) << "the back key never closes it";
  // The button is hidden during the spin, so its handler is called directly to show that it checks
  // the spin for itself.
  jump->OkButtonClicked();
  StepSeconds(0.5);
  EXPECT_EQ(Jump(), jump) << "OK does nothing before the spin ends";
  StepSeconds(jump->animationTime1);
  EXPECT_TRUE(jump->IsSpinDone());
  EXPECT_FLOAT_EQ(jump->constantRotation->speed, 0);
  const float angle = jump->constantRotation->transform().localEulerAngles().z;
  // An angle of 359.99 is as upright as 0.01. The remainder turns it into -0.01, so both pass.
  EXPECT_NEAR(std::remainder(angle, 360.0F), 0, 0.01) << "the hourglass stops upright";
  EXPECT_TRUE(factory->TakeBackKey());
  Settle();
  ASSERT_EQ(Jump(), jump) << "nor after it: OK closes it";
  Press(std::string(kJump) + "/Buttons/Ok");
  Settle();
  EXPECT_EQ(Jump(), nullptr);
  EXPECT_TRUE(testsupport::AmountNear(database().totalUserCells, 60000)) << "granted once";
  EXPECT_EQ(Diamonds(), 0);
}

// The third offer costs 80, so 79 is one diamond short. The offer is pressed twice, once for each
// answer: No leaves the offers open, Yes swaps them for the store. Neither one spends anything.
TEST_F(TimeTravelTest, With79DiamondsTheOfferSaysSoAndLeadsToTheStore) {
  PlayPaid(79);
  OpenOffers();
  Press(std::string(kOffers) + "/Paid/Offer3/Buy");
  Settle();
  EXPECT_EQ(TextAt(kBoxText), "Not enough diamonds!\nVisit the store to get more?");
  EXPECT_EQ(Diamonds(), 79);
  EXPECT_TRUE(testsupport::AmountNear(SavedCells(), 0));
  EXPECT_EQ(Jump(), nullptr);
  Answer("No");
  EXPECT_TRUE(Shown(kOffers)) << "No only closes the box";
  EXPECT_FALSE(Shown(storetest::kStore));

  Press(std::string(kOffers) + "/Paid/Offer3/Buy");
  Settle();
  Answer("Yes");
  EXPECT_FALSE(Shown(kOffers));
  EXPECT_TRUE(Shown(storetest::kStore));
  EXPECT_EQ(Diamonds(), 79);
}

TEST_F(TimeTravelTest, TheFreeJumpIsOfferedOnceAndThenOnlyThePaidOnes) {
  Play(0);
  const int seconds = config->timeTravelConfig.time_travel_value_using_ad;
  TimeTravelView& offers = OpenOffers();
  EXPECT_TRUE(Shown(std::string(kOffers) + "/Free/Offer"));
  EXPECT_FALSE(Shown(std::string(kOffers) + "/Paid"));
  EXPECT_EQ(TextAt(std::string(kOffers) + "/Free/Offer/Buy/Label"), "FREE");
  ASSERT_NE(offers.FreeJumpButton(), nullptr);
  // Both accessors must return the very buttons found at these paths, so the addresses are
  // compared and not the texts.
  EXPECT_EQ(&offers.FreeJumpButton()->gameObject(), &Object(std::string(kOffers) + "/Free/Offer/Buy"));
  EXPECT_EQ(&offers.CloseButton()->gameObject(), &Object(std::string(kOffers) + "/Close"));

  Press(std::string(kOffers) + "/Free/Offer/Buy");
  Settle();
  EXPECT_TRUE(FreeJumpTaken());
  EXPECT_TRUE(testsupport::AmountNear(SavedCells(), 5.0 * seconds));
  ASSERT_NE(Jump(), nullptr);
  EXPECT_EQ(TextAt(std::string(kJump) + "/Message"), "You have travelled for\n" + std::to_string(seconds) + " sec");
  // Waits out the spin, since OK is hidden until it ends.
  StepSeconds(4);
  Press(std::string(kJump) + "/Buttons/Ok");
  Settle();

  OpenOffers();
  EXPECT_FALSE(Shown(std::string(kOffers) + "/Free"));
  EXPECT_TRUE(Shown(std::string(kOffers) + "/Paid/Offer1"));
}

TEST_F(TimeTravelTest, ClosingMidSpinKeepsTheGrant) {
  PlayPaid(15);
  OpenOffers();
  Press(std::string(kOffers) + "/Paid/Offer1/Buy");
  StepSeconds(1);
  ASSERT_NE(Jump(), nullptr);
  ASSERT_FALSE(Jump()->IsSpinDone());
  // The app goes: the popup with it, the store as the jump left it.
  platform::DestroyImmediate(Jump()->gameObject());
  platform::DestroyImmediate(game().gameObject());
  StepSeconds(3);
  EXPECT_EQ(SavedDiamonds(), 0);
  EXPECT_TRUE(testsupport::AmountNear(SavedCells(), 5000));
}

TEST_F(TimeTravelTest, AnIconIndexPastTheSpritesShowsTheLastSprite) {
  PlayPaid(0);
  TimeTraveledView* popup = factory->GetPopup<TimeTraveledView>(
      PopupUIManager::ForTheme(factory->timeTraveledTemplate1, factory->timeTraveledTemplate2));
  popup->sprites.assign(2, platform::Sprite{});
  popup->sprites[0].name = "first";
  popup->sprites[1].name = "second";
  // Only indices 0 and 1 exist, so 3 must be lowered to 1, the last sprite. It is set before
  // Build() so that the popup can correct it while it is being put together.
  popup->animationIndex = 3;
  popup->Build();
  popup->Display();
  StepFrame();
  EXPECT_EQ(popup->animationIndex, 1);
  EXPECT_EQ(popup->images.front()->sprite.name, "second");
}

}  // namespace
