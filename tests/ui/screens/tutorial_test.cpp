// The tutorial in the real game scene: a headless game on a data folder
// whose store a test may fill first, presses where the hand points.

#include "ui/screens/tutorial_manager.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/data/data_manager.h"
#include "core/data/element_type.h"
#include "core/data/saved_keys.h"
#include "core/game/exchanges.h"
#include "core/game/game_manager.h"
#include "headless/headless_game.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/game_object.h"
#include "platform/ui/event_system.h"
#include "platform/ui/ui_layout.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"
#include "support/test_screens.h"
#include "ui/framework/ui_look.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/ui_manager_extension.h"
#include "ui/screens/dna_upgrade_view.h"
#include "ui/screens/game_play_view.h"
#include "ui/screens/setting_view.h"
#include "ui/screens/time_travel_view.h"

namespace {

using platform::Vec2;

constexpr const char* kCellAddCaption = "TAP HERE TO START HUMAN CREATION";
constexpr const char* kFreeCellCaption =
    "TAP TAP TAP\nTO CREATE CELLS\n (cells are required to upgrade DNA generation)";

class TutorialTest : public testing::Test {
 protected:
  // The game on a data folder whose store `seed` fills first.
  void Start(const std::function<void(platform::Prefs&)>& seed = {}) {
    if (seed) {
      platform::Prefs prefs(dir_.path() / platform::Prefs::kFileName);
      seed(prefs);
      prefs.Save();
    }
    HeadlessOptions options;
    options.contentDir = QUILLORY_CONTENT_DIR;
    options.dataDir = dir_.path();
    options.settings.adFill = 0;
    game_ = std::make_unique<HeadlessGame>(std::move(options));
    game_->StepFrames(3);
  }

  TutorialManager& Tutorial() {
    return *platform::GameObject::FindInScene("Canvas/Tutorial")->GetComponent<TutorialManager>();
  }
  GamePlayView& View() { return *UIManager::GetScreen<GamePlayView>(); }
  int Saved() const { return TutorialManager::tutorialState(); }
  std::string Caption() { return Tutorial().tutorialText ? Tutorial().tutorialText->text : ""; }
  bool HandShown() { return Tutorial().handTransform->activeInHierarchy(); }
  // The fingertip in screen pixels (the hand's pivot).
  Vec2 Fingertip() { return platform::ScreenMatrix(*Tutorial().handTransform->rectTransform()).Apply({}); }
  static bool Shown(const platform::Ref<platform::Button>& button) {
    return button && button->gameObject().activeInHierarchy();
  }
  // The hand is up and its fingertip on the object.
  bool PointsAt(const platform::GameObject& target) {
    if (!HandShown()) return false;
    const platform::RectTransform& rect = *target.rectTransform();
    const platform::Rect drawn = platform::BoundingRect(platform::ScreenMatrix(rect), rect.rect);
    return drawn.Contains(Fingertip());
  }
  // A finger where the hand points, as a player's.
  void PressWhereTheHandPoints() {
    ASSERT_TRUE(HandShown());
    PressAt(Fingertip());
  }
  void PressAt(Vec2 at) {
    platform::EventSystem::current()->Refresh();
    game_->engine().input().PointerDown(0, at);
    game_->StepFrames(1);
    game_->engine().input().PointerUp(0, at);
    game_->StepFrames(12);
  }
  platform::GameObject& LegBonesAdd() {
    return *game_->database()
                .GetBodyPart(ElementType::MALE_LEG_BONES)
                .scrollViewElementItemView->buttonView->gameObject()
                .parent();
  }

  testsupport::TempDir dir_;
  std::unique_ptr<HeadlessGame> game_;
};

// [a whole first session] ----------------------------------------------------

// A whole first session, every step the player's press: the DNA screen's on
// the real screen, the last on the real time-travel popup's free jump.
TEST_F(TutorialTest, ANewPlayerFollowsTheHandFromTheLegBonesToTheEnd) {
  Start();
  GamePlayView& view = View();
  EXPECT_FALSE(Shown(view.freeCellButtonView));
  EXPECT_FALSE(Shown(view.dnaButton));
  EXPECT_FALSE(Shown(view.timeTravelButton));
  EXPECT_FALSE(Shown(view.storeButtonView));
  EXPECT_FALSE(TutorialManager::IsTutorialCompleted());
  EXPECT_EQ(Caption(), kCellAddCaption);
  EXPECT_TRUE(PointsAt(LegBonesAdd()));

  PressWhereTheHandPoints();
  EXPECT_EQ(Saved(), static_cast<int>(TutorialState::CellAddTutorial)) << "one cell is not yet two";
  EXPECT_FALSE(Shown(view.freeCellButtonView));
  PressWhereTheHandPoints();
  EXPECT_EQ(game_->database().GetBodyPart(ElementType::MALE_LEG_BONES).data->currentTotalActiveCells, 2);
  EXPECT_EQ(Caption(), kFreeCellCaption);
  EXPECT_TRUE(Shown(view.freeCellButtonView));
  EXPECT_TRUE(PointsAt(view.freeCellButtonView->gameObject()));

  const MyCurrency::IdleCurrency before = game_->database().totalUserCells;
  PressWhereTheHandPoints();
  EXPECT_GT(game_->database().totalUserCells, before) << "the press reached the free-cell button";
  // The DNA screen's step needs the regeneration track's first level
  // affordable by now, or its only pressable button would be dead.
  GameManager& game = game_->game();
  game.dnaUpgradeSystem->UpdateCalculation();
  const auto& [price, levels] =
      game.dnaUpgradeSystem->binding[TutorialTargets::kRegenerationTrack]->calculatedPriceForUpgrade;
  EXPECT_GT(levels, 0);
  EXPECT_LT(price, game_->database().totalUserCells) << "the free cells pay the first regeneration level";
  EXPECT_EQ(Caption(), "");
  EXPECT_TRUE(Shown(view.dnaButton));
  EXPECT_TRUE(PointsAt(view.dnaButton->gameObject()));

  PressWhereTheHandPoints();
  game_->StepFrames(30);  // the DNA screen has grown in
  ASSERT_TRUE(UIManagerExtension::IsScreenActive<DNAUpgradeView>());
  PressWhereTheHandPoints();  // the regeneration track's first level
  game_->StepFrames(30);
  EXPECT_EQ(game.dnaUpgradeSystem->binding[TutorialTargets::kRegenerationTrack]->baseData->currentUpgradeValue, 1);
  EXPECT_FALSE(UIManagerExtension::IsScreenActive<DNAUpgradeView>()) << "closed by the tutorial";
  EXPECT_TRUE(DataManager::GetBool("DNAUpgradeTutorial_1"));
  EXPECT_TRUE(Shown(view.timeTravelButton));
  EXPECT_TRUE(PointsAt(view.timeTravelButton->gameObject()));
  EXPECT_FALSE(Shown(view.storeButtonView));

  PressWhereTheHandPoints();
  game_->StepFrames(30);  // the popup has scaled in
  EXPECT_EQ(Saved(), static_cast<int>(TutorialState::TimeTravelTutorial_2));
  PressWhereTheHandPoints();
  game_->StepFrames(6);
  EXPECT_FALSE(FreeTimeJumpOffered()) << "the press took the free jump";
  EXPECT_EQ(Saved(), static_cast<int>(TutorialState::END));
  EXPECT_TRUE(TutorialManager::IsTutorialCompleted());
  EXPECT_FALSE(HandShown());
  for (const auto* button :
       {&view.freeCellButtonView, &view.dnaButton, &view.timeTravelButton, &view.storeButtonView}) {
    EXPECT_TRUE(Shown(*button));
  }
}

// [what a launch resumes] ----------------------------------------------------

enum class Target { None, LegBones, FreeCells, Dna, TimeTravel };

struct ResumeCase {
  const char* name;
  int saved;
  std::vector<const char*> done;
  int resumed;                // the saved state once the tutorial has started
  std::array<bool, 3> shown;  // the free-cell, DNA and time-travel buttons
  Target pointed;
  bool completed;
  bool logged;  // a warning names the saved number
};

void PrintTo(const ResumeCase& c, std::ostream* os) { *os << c.name; }

class TutorialResumeTest : public TutorialTest, public testing::WithParamInterface<ResumeCase> {};

TEST_P(TutorialResumeTest, ALaunchResumesAtTheStepThatOpensWhatItWorksOn) {
  const ResumeCase& c = GetParam();
  testsupport::LogCapture log;
  Start([&](platform::Prefs& prefs) {
    prefs.SetInt(SavedKeys::tutorialState.name, c.saved);
    for (const char* step : c.done) prefs.SetInt(step, 1);  // a saved "done" flag
  });
  GamePlayView& view = View();
  EXPECT_EQ(Saved(), c.resumed);
  EXPECT_EQ(Shown(view.freeCellButtonView), c.shown[0]);
  EXPECT_EQ(Shown(view.dnaButton), c.shown[1]);
  EXPECT_EQ(Shown(view.timeTravelButton), c.shown[2]);
  EXPECT_EQ(TutorialManager::IsTutorialCompleted(), c.completed);
  EXPECT_EQ(Shown(view.storeButtonView), c.completed);
  switch (c.pointed) {
    case Target::None: EXPECT_FALSE(HandShown()); break;
    case Target::LegBones: EXPECT_TRUE(PointsAt(LegBonesAdd())); break;
    case Target::FreeCells: EXPECT_TRUE(PointsAt(view.freeCellButtonView->gameObject())); break;
    case Target::Dna: EXPECT_TRUE(PointsAt(view.dnaButton->gameObject())); break;
    case Target::TimeTravel: EXPECT_TRUE(PointsAt(view.timeTravelButton->gameObject())); break;
  }
  const std::string number = "state " + std::to_string(c.saved) + " names no step";
  game_->StepFrames(30);
  int warnings = 0;
  for (const platform::LogLine& line : log.lines()) warnings += line.message.find(number) != std::string::npos;
  EXPECT_EQ(warnings, c.logged ? 1 : 0) << "once, not every frame";
}

const std::vector<const char*> kBeforeDna = {"CellAddTutorial", "FreeCellButtonTutorial"};
const std::vector<const char*> kBeforeTimeTravel = {"CellAddTutorial", "FreeCellButtonTutorial", "DNAUpgradeTutorial_1",
                                                    "DNAUpgradeTutorial_2"};

INSTANTIATE_TEST_SUITE_P(
    Saved, TutorialResumeTest,
    testing::Values(
        ResumeCase{"FreeCells", 1, {"CellAddTutorial"}, 1, {true, false, false}, Target::FreeCells, false, false},
        // The popup and the screen a second step works on are gone after a
        // restart: the step that opens them comes again.
        ResumeCase{
            "TimeJumpBackToItsButton", 3, kBeforeTimeTravel, 2, {true, true, true}, Target::TimeTravel, false, false},
        ResumeCase{"DnaUpgradeBackToItsButton", 5, kBeforeDna, 4, {true, true, false}, Target::Dna, false, false},
        ResumeCase{"End", 100, {}, 100, {true, true, true}, Target::None, true, false},
        // A number that names no step: the first step not done, or the end.
        ResumeCase{"UnknownOnAFreshGame", 42, {}, 0, {false, false, false}, Target::LegBones, false, true},
        ResumeCase{
            "UnknownPastTheDnaButton", -3, kBeforeTimeTravel, 2, {true, true, true}, Target::TimeTravel, false, true},
        ResumeCase{"UnknownWithEveryStepDone",
                   7,
                   {"CellAddTutorial", "FreeCellButtonTutorial", "DNAUpgradeTutorial_1", "DNAUpgradeTutorial_2",
                    "TimeTravelTutorial_1", "TimeTravelTutorial_2"},
                   100,
                   {true, true, true},
                   Target::None,
                   true,
                   true}),
    [](const testing::TestParamInfo<ResumeCase>& info) { return std::string(info.param.name); });

// [the DNA upgrade screen's step] ---------------------------------------------

// The DNA upgrade screen as the tutorial reaches it: each track's first
// upgrade button is pressable when affordable and allowed, set every frame
// as the screen does; a close button that can be locked. What it was told
// outlives it (the tutorial closes it).
struct DnaTracks {
  std::array<platform::Button*, TutorialTargets::kDnaTracks> upgrades{};
  std::array<bool, TutorialTargets::kDnaTracks> affordable{true, true, true, true};
  std::array<bool, TutorialTargets::kDnaTracks> allowed{true, true, true, true};
  std::array<int, TutorialTargets::kDnaTracks> bought{};
  bool closeLocked = false;
};

class FakeDnaScreen final : public platform::Component {
 public:
  explicit FakeDnaScreen(DnaTracks& tracks) : tracks_(tracks) {}

 protected:
  void Update() override {
    for (std::size_t t = 0; t < tracks_.upgrades.size(); ++t) {
      tracks_.upgrades[t]->interactable = tracks_.affordable[t] && tracks_.allowed[t];
    }
  }

 private:
  DnaTracks& tracks_;
};

TEST_F(TutorialTest, OnTheDnaScreenOnlyTheRegenerationUpgradeIsAllowedAndTheScreenCannotBeClosed) {
  Start([](platform::Prefs& prefs) {
    prefs.SetInt(SavedKeys::tutorialState.name, static_cast<int>(TutorialState::DNAUpgradeTutorial_1));
    for (const char* step : kBeforeDna) prefs.SetInt(step, 1);
  });
  // The DNA button opens a stand-in screen with four tracks, in place of
  // the real one.
  const platform::Ref<testsupport::AlphaView> alpha = &testsupport::AddAlphaViewToTheGame();
  View().dnaButton->onClick.Remove(&View());
  View().dnaButton->onClick.Add(this, [alpha] { UIManagerExtension::Display(alpha.get()); });
  platform::GameObject& panel = *alpha->gameObject().Find("Context/Panel");
  DnaTracks dna;
  const platform::Ref<FakeDnaScreen> screen = &panel.AddComponent<FakeDnaScreen>(dna);
  for (std::size_t t = 0; t < TutorialTargets::kDnaTracks; ++t) {
    platform::GameObject& button =
        ui::Place(panel, "Upgrade" + std::to_string(t), ui::At(400, 100 + 220 * t, 400, 160));
    ui::Paint(button, platform::Color::White());
    dna.upgrades[t] = &button.AddComponent<platform::Button>();
    dna.upgrades[t]->onClick.Add(this, [&dna, t] { ++dna.bought[t]; });
  }
  TutorialTargets& targets = Tutorial().targets;
  targets.dnaScreenKind = "AlphaView";
  targets.dnaUpgradeButton = [&dna, screen](std::size_t track) -> platform::Button* {
    return screen && UIManagerExtension::IsScreenActive<testsupport::AlphaView>() ? dna.upgrades[track] : nullptr;
  };
  targets.setDnaTrackAllowed = [&dna](std::size_t track, bool allowed) { dna.allowed[track] = allowed; };
  targets.lockDnaClose = [&dna](bool locked) { dna.closeLocked = locked; };

  PressWhereTheHandPoints();
  game_->StepFrames(30);
  ASSERT_TRUE(UIManagerExtension::IsScreenActive<testsupport::AlphaView>());
  EXPECT_EQ(Saved(), static_cast<int>(TutorialState::DNAUpgradeTutorial_2));
  EXPECT_EQ(dna.allowed, (std::array<bool, 4>{false, true, false, false}));
  EXPECT_TRUE(dna.closeLocked);
  EXPECT_TRUE(PointsAt(dna.upgrades[TutorialTargets::kRegenerationTrack]->gameObject()));

  // Affordability stays the screen's: the tutorial only allows.
  dna.affordable[1] = false;
  game_->StepFrames(1);
  EXPECT_FALSE(dna.upgrades[1]->interactable);
  dna.affordable[1] = true;
  game_->StepFrames(1);
  EXPECT_TRUE(dna.upgrades[1]->interactable);

  PressAt(platform::ScreenCenter(*dna.upgrades[0]->rectTransform()));
  EXPECT_EQ(dna.bought[0], 0) << "another track does not react";
  EXPECT_EQ(Saved(), static_cast<int>(TutorialState::DNAUpgradeTutorial_2));

  PressWhereTheHandPoints();
  EXPECT_EQ(dna.bought[1], 1);
  game_->StepFrames(30);
  EXPECT_EQ(Saved(), static_cast<int>(TutorialState::TimeTravelTutorial_1));
  EXPECT_EQ(dna.allowed, (std::array<bool, 4>{true, true, true, true}));
  EXPECT_FALSE(dna.closeLocked);
  EXPECT_FALSE(UIManagerExtension::IsScreenActive<testsupport::AlphaView>()) << "closed by the tutorial";
  EXPECT_FALSE(screen) << "and destroyed";
  EXPECT_TRUE(PointsAt(View().timeTravelButton->gameObject()));
}

// [the time-travel popup's step] ---------------------------------------------

TEST_F(TutorialTest, TheTimeTravelPopupsFreeJumpEndsTheTutorialWithItsCloseButtonGone) {
  Start([](platform::Prefs& prefs) {
    prefs.SetInt(SavedKeys::tutorialState.name, static_cast<int>(TutorialState::TimeTravelTutorial_1));
    for (const char* step : kBeforeTimeTravel) prefs.SetInt(step, 1);
  });
  PressWhereTheHandPoints();
  game_->StepFrames(30);  // the popup has scaled in
  const std::vector<TimeTravelView*> open = AbstractPopup::GetActivePopup<TimeTravelView>();
  ASSERT_EQ(open.size(), 1U);
  EXPECT_EQ(Saved(), static_cast<int>(TutorialState::TimeTravelTutorial_2));
  EXPECT_FALSE(open.front()->CloseButton()->gameObject().activeSelf());
  EXPECT_TRUE(PointsAt(open.front()->FreeJumpButton()->gameObject()));

  const MyCurrency::IdleCurrency before = game_->database().totalUserCells;
  PressWhereTheHandPoints();
  game_->StepFrames(6);
  EXPECT_GT(game_->database().totalUserCells, before) << "the free jump was taken";
  EXPECT_FALSE(FreeTimeJumpOffered());
  EXPECT_EQ(Saved(), static_cast<int>(TutorialState::END));
  EXPECT_TRUE(TutorialManager::IsTutorialCompleted());
  EXPECT_TRUE(Shown(View().storeButtonView));
}

// Over another screen the hand is hidden, and the caption with it: it would
// ask for a tap that cannot be made there.
TEST_F(TutorialTest, TheCaptionGoesWithTheHandWhileAnotherScreenIsUp) {
  Start();
  auto captionShown = [&] {
    return Tutorial().tutorialText && Tutorial().tutorialText->gameObject().activeInHierarchy();
  };
  ASSERT_TRUE(captionShown());
  UIManagerExtension::Display(UIManager::GetScreen<SettingView>());
  game_->StepFrames(30);
  EXPECT_FALSE(HandShown());
  EXPECT_FALSE(captionShown());
  EXPECT_EQ(Caption(), kCellAddCaption) << "kept for when the player comes back";
  UIManagerExtension::Hide(UIManager::GetScreen<SettingView>());
  game_->StepFrames(30);
  EXPECT_TRUE(HandShown());
  EXPECT_TRUE(captionShown());
}

// The debug panel's finish: every step done, the controls shown, the hand
// and the caption gone, the event raised once, the end saved.
TEST_F(TutorialTest, AForcedEndShowsEveryControlAndRaisesTheEventOnce) {
  Start();
  int events = 0;
  GameManager& game = game_->game();
  const std::function<void()> screen = game.onTutorialCompleted;
  game.onTutorialCompleted = [&] {
    ++events;
    screen();
  };
  Tutorial().DoForceTutorialCompleted();
  game_->StepFrames(10);
  EXPECT_EQ(events, 1);
  EXPECT_TRUE(TutorialManager::IsTutorialCompleted());
  EXPECT_FALSE(HandShown());
  EXPECT_EQ(Caption(), "");
  GamePlayView& view = View();
  for (const auto* button :
       {&view.freeCellButtonView, &view.dnaButton, &view.timeTravelButton, &view.storeButtonView}) {
    EXPECT_TRUE(Shown(*button));
  }
  EXPECT_EQ(Saved(), static_cast<int>(TutorialState::END)) << "and stays finished at the next launch";
}

}  // namespace
