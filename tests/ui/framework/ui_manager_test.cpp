/*
 * Tests how UIManager finds, makes, removes and switches screens. It keeps screens found in the
 * scene and copies made from template rows in registries by class, which are filled by Init,
 * either called directly or set off by the first operation. A fetch returns the known instance or
 * makes a hidden copy from its row. A switch hides one screen, then shows the next, and holds
 * input from start to finish. The tests add rows or scene screens first, since the registries are
 * built from what exists at that moment, and then step time where an animation or a destruction
 * has to finish.
 */
#include "ui/framework/ui_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/log/my_debug.h"
#include "platform/scene/ref.h"
#include "platform/scene/world.h"
#include "support/case_name.h"
#include "support/log_capture.h"
#include "support/test_screens.h"
#include "ui/framework/pop_up_screen_animation.h"
#include "ui/framework/ui_input_switch.h"
#include "ui/framework/ui_manager_extension.h"

namespace {

using platform::GameObject;
using platform::Ref;
using testsupport::AlphaView;
using testsupport::BetaView;
using testsupport::GammaView;
using Kinds = UIManager::Kinds;

class UIManagerTest : public testsupport::ScreenManagerTest {};

// The race is reported as its own line, and nothing else went wrong.
void ExpectOnlyTheRace(const testsupport::LogCapture& log, const std::string& screen) {
  // Stops here unless there is exactly one error, so the search below is sure to find a line
  // before it is dereferenced.
  ASSERT_EQ(log.Count(platform::LogLevel::Error), 1);
  const auto error = std::ranges::find(log.lines(), platform::LogLevel::Error, &platform::LogLine::level);
  EXPECT_EQ(error->message, "Race Condition : " + screen);
}

TEST_F(UIManagerTest, InitFindsTheScenesShownObjectsScreensAndReadsTheRows) {
  AlphaView& alpha = SceneScreen<AlphaView>("AlphaView");
  platform::Instantiate(testsupport::ScreenTemplate<GammaView>("GammaView"), &scripts()).SetActive(false);
  AddRow<BetaView>("BetaView");
  // Switched on before Init, whose info line listing the rows is checked at the end.
  platform::MyDebug::IsDebugOn() = true;
  testsupport::LogCapture log;

  UIManager::Init();

  AlphaView* found = nullptr;
  EXPECT_TRUE(UIManager::HasInstance<AlphaView>(&found));
  EXPECT_EQ(found, &alpha);
  EXPECT_FALSE(UIManager::HasInstance<GammaView>()) << "a screen on a hidden object is not found";
  EXPECT_FALSE(UIManager::HasInstance<BetaView>()) << "a row makes nothing until fetched";
  EXPECT_TRUE(UIManager::HasTemplate<BetaView>());
  // Alpha comes from the scene and has no row, so having an instance does not imply having a
  // template.
  EXPECT_FALSE(UIManager::HasTemplate<AlphaView>());
  EXPECT_TRUE(log.Has(platform::LogLevel::Info, "Screen Added \n*************\nBetaView\n*************"));
}

TEST_F(UIManagerTest, TheFirstOperationInitsAfterBeforeInitHasChangedTheRows) {
  int calls = 0;
  // Set before any operation has run. GetScreen then sets off Init, which must take up the row
  // added here, and the count shows that later calls do not run the hook again.
  UIManager::beforeInit() = [&](std::vector<ScreenTemplateInfo>& rows) {
    ++calls;
    rows.push_back({.screenType = "GammaView",
                    .template_ = testsupport::ScreenTemplate<GammaView>("GammaView"),
                    .uiParent = &canvas()});
  };
  EXPECT_NE(UIManager::GetScreen<GammaView>(), nullptr);
  EXPECT_TRUE(UIManager::HasTemplate<GammaView>());
  EXPECT_EQ(calls, 1);
}

TEST_F(UIManagerTest, AFetchMakesOneHiddenCopyUnderTheRowsParent) {
  // The template is given half scale on purpose; the check for scale one further down shows that a
  // new copy's scale is reset under its parent.
  GameObject& parent = AddRow<BetaView>("BetaView", nullptr, [](BetaView& screen) {
    screen.transform().localScale = {0.5f, 0.5f, 1};
  });

  BetaView* screen = UIManager::GetScreen<BetaView>();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(UIManager::GetScreen<BetaView>(), screen);
  EXPECT_EQ(&UIManager::GetOrCreateInstance<BetaView>(), screen);
  BetaView* registered = nullptr;
  EXPECT_TRUE(UIManager::HasInstance<BetaView>(&registered));
  EXPECT_EQ(registered, screen);
  // One child after several fetches: the later ones returned the same copy.
  EXPECT_EQ(parent.childCount(), 1U);
  EXPECT_EQ(&screen->gameObject(), &parent.GetChild(0));
  EXPECT_EQ(screen->transform().localScale, platform::Vec3::One());
  EXPECT_FALSE(screen->IsScreenActive()) << "a copy is not shown by being made";
  EXPECT_EQ(screen->hooks.created, 1);
}

TEST_F(UIManagerTest, InitAgainKeepsTheCopiesAlreadyMade) {
  GameObject& parent = AddRow<BetaView>("BetaView");
  BetaView* screen = UIManager::GetScreen<BetaView>();
  UIManager::Init();
  EXPECT_EQ(UIManager::GetScreen<BetaView>(), screen);
  EXPECT_EQ(parent.childCount(), 1U);
}

TEST_F(UIManagerTest, AScreenDestroyedFromOutsideIsForgottenAndMadeAfresh) {
  AddRow<BetaView>("BetaView");
  Ref<BetaView> first = UIManager::GetScreen<BetaView>();
  // Destroyed at once and behind the manager's back, so the very next query has to notice that its
  // entry is dead.
  platform::DestroyImmediate(first->gameObject());
  EXPECT_FALSE(UIManager::HasInstance<BetaView>());
  BetaView* second = UIManager::GetScreen<BetaView>();
  ASSERT_NE(second, nullptr);
  // The hooks belong to the new object, so its count starts afresh and reads 1, not 2.
  EXPECT_EQ(second->hooks.created, 1);
}

// A scene loaded afresh brings its own manager, whose rows are read anew.
TEST_F(UIManagerTest, TheNextManagerBuildsItsOwnRegistries) {
  AddRow<BetaView>("BetaView");
  ASSERT_NE(UIManager::GetScreen<BetaView>(), nullptr);
  // The static calls work on whichever manager is current, so the old one must be gone before the
  // next is made.
  platform::DestroyImmediate(manager().gameObject());

  auto& next = GameObject::Create("NextUIManager").AddComponent<UIManager>();
  GameObject& parent = Place(canvas(), "NextParent", ui::Stretch());
  next.templateMapping.push_back({.screenType = "GammaView",
                                  .template_ = testsupport::ScreenTemplate<GammaView>("GammaView"),
                                  .uiParent = &parent});
  // This first query makes the new manager read its rows; Beta, which only the old manager knew,
  // must not carry over.
  EXPECT_FALSE(UIManager::HasTemplate<BetaView>());
  ASSERT_NE(UIManager::GetScreen<GammaView>(), nullptr);
  EXPECT_EQ(parent.childCount(), 1U);
}

struct BadRows {
  std::string description;
  std::vector<std::string> names;
  std::string message;
};

// GoogleTest uses this to print the parameter, so a failure shows the description instead of raw
// bytes.
void PrintTo(const BadRows& rows, std::ostream* os) { *os << rows.description; }

class UIManagerBadRowsTest : public testsupport::ScreenManagerTest, public testing::WithParamInterface<BadRows> {};

TEST_P(UIManagerBadRowsTest, InitThrowsAndTheRegistriesStayAbsent) {
  for (const std::string& name : GetParam().names) {
    // The template itself is valid in each row, which leaves the name as the one thing that can be
    // wrong.
    manager().templateMapping.push_back(
        {.screenType = name, .template_ = testsupport::ScreenTemplate<BetaView>("BetaView"), .uiParent = &canvas()});
  }
  // The second attempt must fail in the same way. If the first had left half-filled registries
  // behind, the second would find them and return quietly.
  for (int attempt = 0; attempt < 2; ++attempt) {
    try {
      UIManager::HasTemplate<BetaView>();
      ADD_FAILURE() << "no error";
    } catch (const std::invalid_argument& error) {
      EXPECT_EQ(std::string(error.what()), GetParam().message);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, UIManagerBadRowsTest,
    testing::Values(BadRows{"empty name", {"BetaView", ""}, "Empty string info for UI Screen"},
                    BadRows{"unknown name", {"NoSuchView"}, "Invalid type info for UI Screen : NoSuchView"},
                    BadRows{"twice", {"BetaView", "BetaView"}, "UI Screen BetaView has two template rows; keep one"}),
    testsupport::CaseNames());

TEST_F(UIManagerTest, AClassWithNeitherInstanceNorRowCannotBeFetched) {
  try {
    UIManager::GetScreen<GammaView>();
    ADD_FAILURE() << "no error";
  } catch (const std::invalid_argument& error) {
    EXPECT_NE(std::string(error.what()).find("GammaView: neither an instance nor a template was found"),
              std::string::npos)
        << error.what();
  }
}

// A fetch that threw leaves no mark: the next one throws again instead of
// reporting a race.
TEST_F(UIManagerTest, AFetchThatThrewLeavesNoRaceBehind) {
  testsupport::LogCapture log;
  EXPECT_THROW(UIManager::GetScreen<GammaView>(), std::invalid_argument);
  // If the first fetch had left its mark, this one would be taken for a fetch of a screen still
  // being made, and would log a race instead of throwing.
  EXPECT_THROW(UIManager::GetScreen<GammaView>(), std::invalid_argument);
  EXPECT_FALSE(log.Contains("Race Condition"));
}

TEST_F(UIManagerTest, ATemplateWithoutTheRowsScreenIsRefused) {
  GameObject& parent = AddRow<BetaView>("BetaView");
  // Swapped before any operation has read the rows, so Init sees a row named BetaView whose
  // template builds an AlphaView.
  manager().templateMapping.back().template_ = testsupport::ScreenTemplate<AlphaView>("AlphaView");
  EXPECT_THROW(UIManager::GetScreen<BetaView>(), std::logic_error);
  // A frame is stepped so that a copy made and then refused has time to be destroyed before the
  // children are counted.
  StepFrame();
  EXPECT_EQ(parent.childCount(), 0U);
  EXPECT_FALSE(UIManager::HasInstance<BetaView>());
}

TEST_F(UIManagerTest, AScreenFetchingItselfWhileMadeGetsNoneAndARaceIsLogged) {
  BetaView* inner = nullptr;
  // Needed because the inner pointer starts as null: without this flag, a hook that never ran
  // would look the same as a fetch that gave none.
  bool innerRan = false;
  GameObject& parent = AddRow<BetaView>("BetaView", nullptr, [&](BetaView& screen) {
    screen.onCreated = [&] {
      innerRan = true;
      inner = UIManager::GetScreen<BetaView>();
    };
  });
  testsupport::LogCapture log;
  EXPECT_NE(UIManager::GetScreen<BetaView>(), nullptr);
  EXPECT_TRUE(innerRan);
  EXPECT_EQ(inner, nullptr);
  ExpectOnlyTheRace(log, "BetaView");
  // A second child here would mean that the inner fetch had made its own copy while the outer one
  // was still at work.
  EXPECT_EQ(parent.childCount(), 1U);
}

// The screen being made fetches another screen first; its own fetch of
// itself after that is still caught.
TEST_F(UIManagerTest, ANestedFetchOfAnotherScreenKeepsTheOuterOneMarked) {
  AddRow<GammaView>("GammaView");
  GammaView* other = nullptr;
  BetaView* self = nullptr;
  GameObject& parent = AddRow<BetaView>("BetaView", nullptr, [&](BetaView& screen) {
    screen.onCreated = [&] {
      // The order matters. When this fetch finishes it must clear its own mark and not Beta's;
      // otherwise the next line would start making a second Beta.
      other = UIManager::GetScreen<GammaView>();
      self = UIManager::GetScreen<BetaView>();
    };
  });
  testsupport::LogCapture log;
  EXPECT_NE(UIManager::GetScreen<BetaView>(), nullptr);
  EXPECT_NE(other, nullptr);
  EXPECT_EQ(self, nullptr);
  ExpectOnlyTheRace(log, "BetaView");
  EXPECT_EQ(parent.childCount(), 1U);
}

TEST_F(UIManagerTest, RemovingACopyDestroysItAloneAndTheNextFetchMakesAnother) {
  // Both rows use one parent, so removing a screen by destroying its parent would take the other
  // screen with it.
  GameObject& shared = Place(canvas(), "Shared", ui::Stretch());
  AddRow<AlphaView>("AlphaView", &shared);
  AddRow<BetaView>("BetaView", &shared);
  Ref<AlphaView> alpha = UIManager::GetScreen<AlphaView>();
  Ref<BetaView> beta = UIManager::GetScreen<BetaView>();

  EXPECT_TRUE(UIManager::RemoveInstance<AlphaView>());
  EXPECT_FALSE(UIManager::HasInstance<AlphaView>());
  // The registry forgets the screen at once, but the object itself is gone only after a frame.
  StepFrame();
  EXPECT_FALSE(alpha);
  EXPECT_TRUE(beta) << "a screen sharing the parent is destroyed with it";
  EXPECT_TRUE(UIManager::HasInstance<BetaView>());
  AlphaView* again = UIManager::GetScreen<AlphaView>();
  ASSERT_NE(again, nullptr);
  // The surviving Beta and the new Alpha make two.
  EXPECT_EQ(shared.childCount(), 2U);
}

TEST_F(UIManagerTest, RemovingASceneScreenOrAnAbsentOneDestroysNothing) {
  Ref<AlphaView> alpha = &SceneScreen<AlphaView>("AlphaView");
  GameObject& parent = AddRow<BetaView>("BetaView");

  EXPECT_FALSE(UIManager::RemoveInstance<BetaView>());
  // False although an instance exists: a scene screen is not a copy and has no row to make it
  // again, so it must stay registered.
  EXPECT_FALSE(UIManager::RemoveInstance<AlphaView>());
  StepFrame();
  EXPECT_TRUE(alpha);
  EXPECT_EQ(UIManager::GetScreen<AlphaView>(), alpha.get()) << "the scene's screen stays fetchable";
  EXPECT_EQ(parent.childCount(), 0U);
}

TEST_F(UIManagerTest, ActiveScreensComeInRegistryOrder) {
  AlphaView& alpha = SceneScreen<AlphaView>("AlphaView");
  AddRow<GammaView>("GammaView");
  AddRow<BetaView>("BetaView");
  // Beta is fetched before Gamma although its row comes after, so the result can tell the order of
  // making from the order of rows.
  BetaView* beta = UIManager::GetScreen<BetaView>();
  GammaView* gamma = UIManager::GetScreen<GammaView>();

  EXPECT_EQ(UIManager::GetScreenActiveScreens(), Kinds{});
  EXPECT_FALSE(UIManager::IsScreenActiveExcept({}));

  UIManagerExtension::Display(gamma);
  // Shown after Gamma, yet listed before it below: the list follows the registry, with the scene's
  // screen first, and not the order of showing.
  UIManagerExtension::Display(&alpha);
  EXPECT_EQ(UIManager::GetScreenActiveScreens(), (Kinds{typeid(AlphaView), typeid(GammaView)}));
  // Alpha and Gamma are showing. Excepting both leaves nothing, so the answer is false; excepting
  // Alpha alone leaves Gamma, so it is true.
  EXPECT_FALSE(UIManager::IsScreenActiveExcept({typeid(AlphaView), typeid(GammaView)}));
  EXPECT_TRUE(UIManager::IsScreenActiveExcept({typeid(AlphaView)}));

  UIManagerExtension::Display(beta);
  EXPECT_EQ(UIManager::GetScreenActiveScreens(), (Kinds{typeid(AlphaView), typeid(BetaView), typeid(GammaView)}))
      << "copies in the order they were made";
  // Alpha and Gamma are showing too, and with the first list alone they would make this true; the
  // second list turns the answer to false.
  EXPECT_FALSE(UIManager::IsScreenActiveExcept({typeid(BetaView)}, {typeid(BetaView)}));
}

// Switches between a screen of the scene and copies, with pop-up animations
// (0.2 s out, then 0.2 s in).
class UIManagerSwitchTest : public testsupport::ScreenManagerTest {
 protected:
  // Shows Alpha and waits 0.3 s, longer than the 0.2 s it takes to appear, so each test starts
  // with a settled screen.
  UIManagerSwitchTest() {
    alpha = &SceneScreen<AlphaView, PopUpScreenAnimation>("AlphaView");
    AddRow<BetaView, PopUpScreenAnimation>("BetaView");
    UIManagerExtension::Display(alpha.get());
    StepSeconds(0.3);
  }

  // A Ref, so that a test can ask whether the scene's screen is still alive after a switch.
  Ref<AlphaView> alpha;
  int doneCalls = 0;
};

TEST_F(UIManagerSwitchTest, HidesThenShowsWithTheBundleAndHoldsInputMeanwhile) {
  DataBundle bundle;
  bundle.Set("value", 7);
  UIManager::Switch<AlphaView, BetaView>(&bundle, [&] {
    // The check of input sits inside the callback because afterwards it could not tell whether
    // input came back before or after the call.
    ++doneCalls;
    EXPECT_TRUE(UIInputSwitch::IsInputActive()) << "input is back before done";
  });
  BetaView* beta = nullptr;
  // The next screen's copy already exists right after the call, though nothing has been shown yet.
  ASSERT_TRUE(UIManager::HasInstance<BetaView>(&beta));
  EXPECT_FALSE(UIInputSwitch::IsInputActive());
  EXPECT_EQ(alpha->hooks.preparedOut, 1);
  EXPECT_EQ(beta->hooks.preparedIn, 0) << "the next screen waits for the hide";

  // Stops on the frame where the hide ends; by then the next screen must have been prepared with
  // the bundle, while input is still held for its animation.
  ASSERT_TRUE(StepUntil([&] { return alpha->hooks.afterOut == 1; }));
  EXPECT_EQ(beta->hooks.preparedIn, 1);
  EXPECT_EQ(beta->hooks.bundleValue, 7);
  EXPECT_FALSE(UIInputSwitch::IsInputActive());

  ASSERT_TRUE(StepUntil([&] { return doneCalls == 1; }));
  EXPECT_TRUE(UIInputSwitch::IsInputActive());
  EXPECT_EQ(UIManager::GetScreenActiveScreens(), Kinds{typeid(BetaView)});
  EXPECT_TRUE(alpha) << "a screen of the scene is never destroyed";
}

TEST_F(UIManagerSwitchTest, TheHiddenCopyIsRemovedUnlessAskedToKeepIt) {
  // Each round ends with Alpha showing, so the second starts from the same state as the first. The
  // 0.5 s steps cover the 0.4 s that hiding and showing take together.
  for (const bool remove : {true, false}) {
    SCOPED_TRACE(remove ? "removed" : "kept");
    UIManager::Switch<AlphaView, BetaView>();
    StepSeconds(0.5);
    Ref<BetaView> beta = UIManager::GetScreen<BetaView>();
    UIManager::Switch<BetaView, AlphaView>(nullptr, {}, remove);
    StepSeconds(0.5);
    EXPECT_EQ(UIManager::HasInstance<BetaView>(), !remove);
    EXPECT_EQ(static_cast<bool>(beta), !remove);
    EXPECT_EQ(UIManager::GetScreenActiveScreens(), Kinds{typeid(AlphaView)});
  }
}

TEST_F(UIManagerSwitchTest, FromAScreenWithoutInstanceThrowsBeforeTakingInput) {
  try {
    // Gamma has neither an instance nor a row. The checks below show that the failure comes before
    // input is held and before a copy of Beta is made.
    UIManager::Switch<GammaView, BetaView>();
    ADD_FAILURE() << "no error";
  } catch (const std::logic_error& error) {
    EXPECT_NE(std::string(error.what()).find("GammaView has no instance"), std::string::npos) << error.what();
  }
  EXPECT_TRUE(UIInputSwitch::IsInputActive());
  EXPECT_FALSE(UIManager::HasInstance<BetaView>());
}

TEST_F(UIManagerSwitchTest, ToItselfHidesAndShowsTheSameCopy) {
  UIManager::Switch<AlphaView, BetaView>();
  StepSeconds(0.5);
  Ref<BetaView> beta = UIManager::GetScreen<BetaView>();

  // Removal is left at its default, which would destroy a hidden copy. Here the hidden screen is
  // also the next one, so it has to be spared.
  UIManager::Switch<BetaView, BetaView>(nullptr, [&] { ++doneCalls; });
  StepSeconds(0.5);
  EXPECT_EQ(doneCalls, 1);
  ASSERT_TRUE(beta);
  EXPECT_EQ(UIManager::GetScreen<BetaView>(), beta.get());
  EXPECT_TRUE(beta->IsScreenActive());
  EXPECT_EQ(beta->hooks.afterOut, 1);
  // Once for the switch from Alpha and once for the switch to itself.
  EXPECT_EQ(beta->hooks.afterIn, 2);
  EXPECT_TRUE(UIInputSwitch::IsInputActive());
}

// However a switch is cut short, it leaves no hold of input behind.
TEST_F(UIManagerSwitchTest, ASwitchCutShortGivesInputBack) {
  // The cuts are lambdas without captures, so they fit into a plain function pointer.
  struct Cut {
    const char* what;
    void (*cut)();
  };
  const Cut cuts[] = {
      {"the hidden screen shown again", [] { UIManagerExtension::Display(UIManager::GetScreen<AlphaView>()); }},
      {"the next screen destroyed", [] { UIManager::RemoveInstance<BetaView>(); }},
  };
  for (const Cut& cut : cuts) {
    SCOPED_TRACE(cut.what);
    UIManager::Switch<AlphaView, BetaView>(nullptr, [&] { ++doneCalls; });
    // Three frames are about 0.05 s, well inside the 0.2 s hide, so the cut falls while Alpha is
    // still going out.
    StepFrames(3);
    cut.cut();
    StepSeconds(0.5);
    EXPECT_TRUE(UIInputSwitch::IsInputActive());
    // A switch that was cut short gives input back but does not report that it is done.
    EXPECT_EQ(doneCalls, 0);
    // Clears away the copy left by the first cut, so the next round makes a new one; after the
    // second cut there is nothing left to remove, and the call just returns false.
    UIManager::RemoveInstance<BetaView>();
  }
}

}  // namespace
