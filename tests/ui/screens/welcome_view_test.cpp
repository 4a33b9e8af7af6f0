// The welcome-back screen in the running game: shown on a relaunch and on a
// return from the background, its claims pressed through the event system.

#include "ui/screens/welcome_view.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include "core/data/date_time.h"
#include "core/game/exchanges.h"
#include "headless/headless_game.h"
#include "platform/input/input.h"
#include "platform/scene/game_object.h"
#include "platform/ui/text.h"
#include "support/headless_press.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"
#include "support/test_screens.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/ui_manager_extension.h"

namespace {

using MyCurrency::IdleCurrency;

// Runs headless games on a temporary data folder and checks when the welcome-back screen appears,
// what it reads and what each way of claiming pays. An absence is made in one of two ways: by
// closing one game and opening a second on the same folder with a later clock, or by sending a
// running game away. The offer on show is held by the game, and the tests compare the screen's
// texts and the wallet with that offer's earnings. Wallet checks take a reading before the press
// and allow for the cells produced while frames run.
constexpr std::string_view kPanel = "Canvas/Screens/WelcomeView/View/Panel";
constexpr std::string_view kBox = "Canvas/Popups/MessageBox";
const platform::DateTime kStart = platform::DateTime::FromParts(2026, 3, 1, 9, 0, 0);

class WelcomeViewTest : public testing::Test {
 protected:
  // Every game of a test gets the same data folder, which is how a second one finds what the first
  // left. pastTutorial_ is read here, so a test has to change it before it builds a game.
  HeadlessOptions Options(platform::DateTime at, double adFill) {
    HeadlessOptions options;
    options.contentDir = QUILLORY_CONTENT_DIR;
    options.dataDir = dir_.path();
    options.settings.adFill = adFill;
    options.settings.adSdkKey = "0123abcd";
    options.settings.socialAppId = "test-app";
    options.settings.adVideoSeconds = 1;
    options.wallClockStart = at;
    options.pastTutorial = pastTutorial_;
    return options;
  }
  void Launch(double adFill = 0) { game_ = std::make_unique<HeadlessGame>(Options(kStart, adFill)); }
  // A game with cells coming in, closed, and opened `away` seconds later.
  void RelaunchAfter(double away, double adFill = 0) {
    platform::DateTime closedAt;
    {
      // The inner scope destroys the first game before the second opens the same folder. closedAt
      // is declared outside it because the second game's clock starts from it.
      HeadlessGame first(Options(kStart, adFill));
      BodyPart& legBones = first.database().GetBodyPart(ElementType::MALE_LEG_BONES);
      // Five taps on the leg bones give the game production, without which an absence would earn
      // no cells to check.
      for (int tap = 0; tap < 5; ++tap) first.game().FillElementByTap(legBones);
      // Read from the game's clock while that game still exists, so the absence is counted from
      // its end and not from kStart.
      closedAt = LocalNow();
    }
    game_ = std::make_unique<HeadlessGame>(Options(closedAt.AddSeconds(away), adFill));
  }

  bool Shown() { return UIManagerExtension::IsScreenActive<WelcomeView>(); }
  // Needs an offer on show, since the pointer is not checked. The offer stays with the game after
  // a claim, closed, so its earnings can still be compared then.
  const OfflineEarnings& Earned() { return game_->game().welcomeBackOfferOnShow->earnings(); }
  // A missing object reads "(absent)" instead of crashing, which lets a test assert that a part is
  // not there yet. An object that exists must carry a Text.
  std::string Text(std::string_view part) {
    platform::GameObject* object = platform::GameObject::FindInScene(std::string(kPanel) + "/" + std::string(part));
    return object != nullptr ? object->GetComponent<platform::Text>()->text : "(absent)";
  }
  void Press(std::string_view part, int after = 1) {
    testsupport::PressObject(*game_, std::string(kPanel) + "/" + std::string(part), after);
  }
  // The key is held for one frame so that the game sees it down; the 30 frames after give a screen
  // time to close or a box time to open.
  void BackKey() {
    game_->engine().input().KeyDown(platform::Key::Back);
    game_->StepFrames(1);
    game_->engine().input().KeyUp(platform::Key::Back);
    game_->StepFrames(30);
  }
  // Half a second more than the delay, at 60 frames a second: a delay of 2 s gives 2.5 * 60 = 150
  // frames.
  void WaitForThePlainClaim() { game_->StepFrames(static_cast<int>((WelcomeView::kCloseButtonDelaySeconds + 0.5) * 60)); }
  bool BoxOpen() { return platform::GameObject::FindInScene(kBox) != nullptr; }

  IdleCurrency Cells() { return game_->database().totalUserCells; }
  IdleCurrency Dna() { return game_->database().dnaConfigData->GetCurrentDNA(); }
  int Diamonds() { return game_->database().gameData.userDiamonds(); }
  void SetDiamonds(int diamonds) { game_->database().gameData.userDiamonds(diamonds); }
  // What reached the wallet since `before`, less the production ticks of
  // the frames in between: as many seconds' worth as `ticks` allows.
  testing::AssertionResult Credited(IdleCurrency before, double expected, int ticks = 2) {
    // With 1000 expected, a tick of 3 and two ticks allowed, anything from 1000 to 1006 passes,
    // give or take rounding. With 0 expected, production alone passes and a loss fails.
    const double got = (Cells() - before).RealValue();
    const double tick = game_->game().CalCulateCellGenerationPerSecond().RealValue();
    if (got >= expected * (1 - 1e-9) && got <= expected + ticks * tick + 1e-9) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "credited " << got << ", expected " << expected << " (a tick is " << tick
                                       << ")";
  }

  // Declared before game_, so it is destroyed after it: the folder outlives the game that uses it.
  testsupport::TempDir dir_;
  std::unique_ptr<HeadlessGame> game_;
  bool pastTutorial_ = true;
};

TEST_F(WelcomeViewTest, ARelaunchAnHourLaterShowsTheHourAndWhatTheAbsenceEarned) {
  RelaunchAfter(3600);
  ASSERT_TRUE(Shown());
  const OfflineEarnings& earned = Earned();
  EXPECT_NEAR(earned.seconds, 3600, 2) << "and the relaunch's loading";
  EXPECT_EQ(Text("Hours/Text"), "1 h");
  EXPECT_EQ(Text("Minutes/Text"), "0 m");
  // Taken from the earnings and not written as "0 s", because loading may add a second or two to
  // the hour.
  EXPECT_EQ(Text("Seconds/Text"), std::to_string(earned.secondsOfMinute) + " s");
  ASSERT_GT(earned.finalCells.RealValue(), 0);
  EXPECT_EQ(Text("Cells/Amount"), "+" + earned.finalCells.ToStringInCurrency());
  EXPECT_EQ(Text("Dna/Amount"), "+" + earned.dnaMade.ToStringInCurrency());
  // An assertion that stops the test, since the next line dereferences the optional amount.
  ASSERT_TRUE(earned.dnaWasted) << "an hour makes more DNA than the cap holds";
  EXPECT_EQ(Text("Wasted"), "Wasted\n" + earned.dnaWasted->ToStringInCurrency());
  EXPECT_EQ(Text("Advert/Caption"), "CLAIM MORE");
  EXPECT_EQ(Text("Advert/Bonus"), "+50%");
  EXPECT_EQ(Text("Diamonds/Bonus"), "+100%");
  EXPECT_EQ(Text("Diamonds/Price"), "18");
  EXPECT_EQ(Text("Claim/Label"), "(absent)") << "the plain claim waits two seconds";

  WaitForThePlainClaim();
  const IdleCurrency cells = Cells();
  Press("Claim", 30);
  EXPECT_TRUE(Credited(cells, earned.finalCells.RealValue()));
  EXPECT_FALSE(Shown());
  EXPECT_FALSE(game_->game().welcomeBackOfferOnShow->open());
}

TEST_F(WelcomeViewTest, ADayAndTwoHoursAwayReadsTwentySixHoursNotTwo) {
  // 93907 s is 26 whole hours with 307 s left, so 5 minutes and 7 seconds: hours do not wrap at
  // 24. The seconds are left unchecked, as loading may move them.
  RelaunchAfter(26 * 3600 + 5 * 60 + 7);
  ASSERT_TRUE(Shown());
  EXPECT_EQ(Text("Hours/Text"), "26 h");
  EXPECT_EQ(Text("Minutes/Text"), "5 m");
}

struct ClaimCase {
  std::string name;
  std::string button;
  double adFill = 0;
  // Set after the relaunch, so the purse is known whatever the game started with.
  int diamondsHeld = 0;
  double cellsFactor = 1;  // of the plain amount
  int diamondsAfter = 0;
  friend std::ostream& operator<<(std::ostream& out, const ClaimCase& c) { return out << c.name; }
};

class WelcomeClaimTest : public WelcomeViewTest, public testing::WithParamInterface<ClaimCase> {};

// A second press during the first one's pop finds the buttons unbound.
TEST_P(WelcomeClaimTest, PressedTwiceAClaimPaysItsAmountOnce) {
  const ClaimCase& c = GetParam();
  RelaunchAfter(3600, c.adFill);
  ASSERT_TRUE(Shown());
  SetDiamonds(c.diamondsHeld);
  WaitForThePlainClaim();
  // The plain amount is the yardstick for all three claims; cellsFactor multiplies it.
  const double plain = Earned().finalCells.RealValue();
  const IdleCurrency cells = Cells();
  // Only two frames pass before the second press, so that it lands while the first one's pop still
  // runs.
  Press(c.button, 2);
  Press(c.button, 2);
  // 90 frames are a second and a half, enough for the one-second advert to end and the screen to
  // close.
  game_->StepFrames(90);  // an advert plays for a second
  EXPECT_TRUE(Credited(cells, c.cellsFactor * plain, 3));
  EXPECT_EQ(Diamonds(), c.diamondsAfter);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(Dna().RealValue(), game_->database().dnaConfigData->maxAmount.maxValue.RealValue())
      << "an hour's offline DNA fills the cap";
}

// The factors match the bonuses on the buttons: +50% pays 1.5 times and +100% twice the plain
// amount. Only the diamond claim touches the purse: 20 - 18 = 2.
INSTANTIATE_TEST_SUITE_P(Claims, WelcomeClaimTest,
                         testing::Values(ClaimCase{"plain", "Claim", 0, 5, 1, 5},
                                         ClaimCase{"advert", "Advert", 1, 5, 1.5, 5},
                                         ClaimCase{"diamonds", "Diamonds", 0, 20, 2, 2}),
                         [](const testing::TestParamInfo<ClaimCase>& info) { return info.param.name; });

TEST_F(WelcomeViewTest, TooFewDiamondsAskToVisitTheStoreAndPayNothing) {
  RelaunchAfter(3600);
  // One short of the price of 18.
  SetDiamonds(17);
  const IdleCurrency cells = Cells();
  Press("Diamonds", 30);
  ASSERT_TRUE(BoxOpen());
  EXPECT_NE(platform::GameObject::FindInScene(std::string(kBox) + "/Panel/Yes"), nullptr);
  testsupport::PressObject(*game_, std::string(kBox) + "/Panel/No", 30);
  EXPECT_FALSE(BoxOpen());
  EXPECT_TRUE(Shown());
  EXPECT_EQ(Diamonds(), 17);
  // Nothing but production may have come in since the press.
  EXPECT_TRUE(Credited(cells, 0));
  EXPECT_TRUE(game_->game().welcomeBackOfferOnShow->open());

  // Without a store in this build, yes logs and the screen stays.
  testsupport::LogCapture log;
  UIManager::GetScreen<WelcomeView>()->storeScreen = "NoStoreView";
  Press("Diamonds", 30);
  testsupport::PressObject(*game_, std::string(kBox) + "/Panel/Yes", 30);
  EXPECT_TRUE(Shown());
  EXPECT_TRUE(log.Contains("no screen NoStoreView"));
}

// The store sent to from the screen, and back: the same absence, still to claim.
TEST_F(WelcomeViewTest, ComingBackFromTheStoreShowsTheSameOffer) {
  RelaunchAfter(3600);
  testsupport::RegisterTestScreens();
  UIManager::Instance()->templateMapping.push_back(
      {.screenType = "AlphaView",
       .template_ = testsupport::ScreenTemplate<testsupport::AlphaView>("Store"),
       .uiParent = platform::GameObject::FindInScene("Canvas/Screens")});
  UIManager::Init();
  UIManager::GetScreen<WelcomeView>()->storeScreen = "AlphaView";
  // Kept to compare identity later: a new offer for the hour spent in the store would read "1 h"
  // too, so the text alone could not tell them apart.
  const std::shared_ptr<WelcomeBackOffer> offer = game_->game().welcomeBackOfferOnShow;
  SetDiamonds(0);

  Press("Diamonds", 30);
  testsupport::PressObject(*game_, std::string(kBox) + "/Panel/Yes", 30);
  EXPECT_FALSE(Shown());
  ASSERT_TRUE(UIManagerExtension::IsScreenActive<testsupport::AlphaView>());
  game_->Away(3600);  // an hour in the store's company: no second screen over it
  game_->StepFrames(30);
  EXPECT_FALSE(Shown());

  BackKey();  // the store closes
  EXPECT_FALSE(UIManagerExtension::IsScreenActive<testsupport::AlphaView>());
  ASSERT_TRUE(Shown());
  EXPECT_EQ(game_->game().welcomeBackOfferOnShow, offer);
  EXPECT_EQ(Text("Hours/Text"), "1 h");
  // Exactly the price, so the claim goes through and leaves 0.
  SetDiamonds(18);
  const IdleCurrency cells = Cells();
  Press("Diamonds", 30);
  EXPECT_TRUE(Credited(cells, 2 * offer->earnings().finalCells.RealValue()));
  EXPECT_EQ(Diamonds(), 0);
}

// The headless console takes the offer on show, the one the screen shows.
TEST_F(WelcomeViewTest, AnOfferClaimedElsewhereTakesTheScreenWithIt) {
  RelaunchAfter(3600);
  ASSERT_TRUE(Shown());
  const std::shared_ptr<WelcomeBackOffer> offer = WelcomeBackOfferOnShow(game_->game());
  EXPECT_EQ(offer, game_->game().welcomeBackOfferOnShow) << "the same offer, not a second one";
  // Claims through the game's own function, with no press on the view; the frames after it let the
  // screen notice that its offer is closed.
  EXPECT_TRUE(ClaimWelcomeBack(game_->game(), *offer, WelcomeClaim::Plain).done());
  game_->StepFrames(30);
  EXPECT_FALSE(Shown());
}

TEST_F(WelcomeViewTest, TheBackKeyLeavesItUpAndDoesNotAskToQuit) {
  RelaunchAfter(3600);
  ASSERT_TRUE(Shown());
  BackKey();
  EXPECT_TRUE(Shown());
  EXPECT_FALSE(BoxOpen());
  EXPECT_TRUE(game_->game().welcomeBackOfferOnShow->open());
}

TEST_F(WelcomeViewTest, AFreshGameOpensWithoutIt) {
  Launch();
  EXPECT_FALSE(Shown());
}

TEST_F(WelcomeViewTest, NotBeforeTheTutorialIsDone) {
  // Both ways in are tried: the relaunch, then a minute in the background, well over the ten
  // seconds that would otherwise bring the screen up.
  pastTutorial_ = false;
  RelaunchAfter(3600);
  EXPECT_FALSE(Shown());
  game_->Away(60);
  game_->StepFrames(WelcomeView::kCheckDelayFrames + 30);
  EXPECT_FALSE(Shown());
}

struct ReturnCase {
  double away = 0;
  bool shown = false;
  friend std::ostream& operator<<(std::ostream& out, const ReturnCase& c) { return out << c.away << " s away"; }
};

class WelcomeReturnTest : public WelcomeViewTest, public testing::WithParamInterface<ReturnCase> {};

TEST_P(WelcomeReturnTest, BackFromTheBackgroundAfterTenSecondsOrMoreShowsIt) {
  Launch();
  game_->Away(GetParam().away);
  // The check for an absence comes some frames after the return, so the wait covers that delay and
  // 30 frames more; a shorter one could pass the hidden cases without testing them.
  game_->StepFrames(WelcomeView::kCheckDelayFrames + 30);
  EXPECT_EQ(Shown(), GetParam().shown);
  if (GetParam().shown) {
    // Fits the single shown case, 10 s; another shown length would need its own text.
    EXPECT_EQ(Text("Seconds/Text"), "10 s");
  }
}

// 9 and 10 stand on either side of the threshold, which shows that ten seconds itself counts.
INSTANTIATE_TEST_SUITE_P(Absences, WelcomeReturnTest,
                         testing::Values(ReturnCase{5, false}, ReturnCase{9, false}, ReturnCase{10, true}),
                         [](const testing::TestParamInfo<ReturnCase>& info) {
                           // The cast drops the fraction: a double would print as "10.000000", and
                           // a test name may not contain a dot.
                           return std::to_string(static_cast<int>(info.param.away)) + "s";
                         });

}  // namespace
