/*
 * Checks how the popup factory picks a template by theme, places the copy under the popup parent,
 * drops a popup once its hide has ended, and answers the back key. A table of getters, each paired
 * with its blue and brown template fields, drives both the theme tests and the test for absent
 * templates. The remaining tests follow one popup from its getter through Display and Hide, with
 * Settle between the steps so that animations finish before the next check.
 */
#include "ui/framework/popup_ui_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "config/config_manager.h"
#include "support/case_name.h"
#include "ui/framework/message_box_kit.h"
#include "ui/framework/popup_test_kit.h"

namespace {

using popuptest::kBox;
using popuptest::MessageBoxTest;

// A template every getter can copy: it holds a message box and a progress popup.
platform::Template AnyKind(std::string name) {
  // The getters differ in the component they return, so the copy carries both kinds. The
  // template's name ends up on the copied object, which lets a test tell which template was used.
  return {.name = std::move(name), .build = [](platform::GameObject& root) {
            popuptest::Lay(root.AddComponent<PopupWithProgressbar>(), root);
            root.AddComponent<MyPopUP>();
          }};
}

// The template fields are pointers to members, so a table built without a factory can later set
// them on the factory of the running test. For the entries in Getters(), the name must be the
// method's own name, because the test for absent templates searches the error text for it.
struct Getter {
  std::string name;
  platform::Template PopupUIManager::*blue;
  platform::Template PopupUIManager::*brown;
  std::function<platform::Component*(PopupUIManager&)> get;
  friend std::ostream& operator<<(std::ostream& out, const Getter& g) { return out << g.name; }
};

// Wraps a getter of whatever popup type in one signature, relying on the conversion from T* to
// Component*, so that different getters fit in one table.
template <class T>
std::function<platform::Component*(PopupUIManager&)> Through(T* (PopupUIManager::*getter)()) {
  return [getter](PopupUIManager& factory) { return (factory.*getter)(); };
}

// GetPopup is handed the theme's template of a pair by its callers.
std::function<platform::Component*(PopupUIManager&)> ThroughGetPopup(platform::Template PopupUIManager::*blue,
                                                                       platform::Template PopupUIManager::*brown) {
  // ForTheme runs inside the lambda, at the call, so it sees the theme and the templates the test
  // has set by then. Choosing earlier would fix the choice before either was set.
  return [blue, brown](PopupUIManager& factory) {
    return factory.GetPopup<AbstractPopup>(PopupUIManager::ForTheme(factory.*blue, factory.*brown));
  };
}

const std::vector<Getter>& Getters() {
  using F = PopupUIManager;
  static const std::vector<Getter> getters = {
      {"getGeneralPopUpInstanceWithDestroyAfterHide", &F::generalPopupTemplate1, &F::generalPopupTemplate2,
       Through(&F::getGeneralPopUpInstanceWithDestroyAfterHide)},
      {"GetModelUnlockPopupInstance", &F::unlockModelViewTemplate1, &F::unlockModelViewTemplate2,
       Through(&F::GetModelUnlockPopupInstance)},
      {"GetDownloadProgressbarPopup", &F::popupWithProgressbar1, &F::popupWithProgressbar2,
       Through(&F::GetDownloadProgressbarPopup)},
      {"GetTimeTravelPopup", &F::timeTravelTemplate1, &F::timeTravelTemplate2, Through(&F::GetTimeTravelPopup)},
      {"GetTimeTraveledPopup", &F::timeTraveledTemplate1, &F::timeTraveledTemplate2,
       Through(&F::GetTimeTraveledPopup)},
      {"GetCharacterSelectionPopup", &F::characterSelectionPopup1, &F::characterSelectionPopup2,
       Through(&F::GetCharacterSelectionPopup)},
  };
  return getters;
}

class PopupUIManagerTest : public MessageBoxTest {};

class ThemeChoiceTest : public PopupUIManagerTest, public testing::WithParamInterface<Getter> {};

TEST_P(ThemeChoiceTest, CopiesTheThemesTemplateUnderThePopupParentAtScaleOne) {
  const Getter& getter = GetParam();
  // Both themes run against the same factory, so the second pass also shows that the choice is
  // made again on each call and not kept from the first.
  for (const bool blue : {true, false}) {
    ConfigManager::Instance().themeIsBlue = blue;
    factory.*getter.blue = AnyKind("Blue");
    factory.*getter.brown = AnyKind("Brown");
    platform::Component* popup = getter.get(factory);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->gameObject().name(), blue ? "Blue" : "Brown");
    EXPECT_EQ(popup->gameObject().parent(), &popups());
    EXPECT_EQ(popup->transform().localScale, platform::Vec3::One());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Getters, ThemeChoiceTest,
    testing::ValuesIn([] {
      // The GetPopup entries are added to a copy of the table, which keeps them out of the test
      // for absent templates: their descriptive names are not names an error would contain.
      std::vector<Getter> all = Getters();
      all.push_back({"GetPopup with the level up pair", &PopupUIManager::levelUpPopupTemplate1,
                     &PopupUIManager::levelUpPopupTemplate2,
                     ThroughGetPopup(&PopupUIManager::levelUpPopupTemplate1, &PopupUIManager::levelUpPopupTemplate2)});
      all.push_back({"GetPopup with the speed bonus pair", &PopupUIManager::SpeedBonusPopup1,
                     &PopupUIManager::SpeedBonusPopup2,
                     ThroughGetPopup(&PopupUIManager::SpeedBonusPopup1, &PopupUIManager::SpeedBonusPopup2)});
      return all;
    }()),
    testsupport::CaseNames());

TEST_F(PopupUIManagerTest, AGetterWithoutATemplateIsAnErrorNamingIt) {
  // Only std::logic_error is caught, so an exception of another type fails the test.
  for (const Getter& getter : Getters()) {
    factory.*getter.blue = {};
    try {
      getter.get(factory);
      ADD_FAILURE() << getter.name << " made a popup without a template";
    } catch (const std::logic_error& error) {
      EXPECT_NE(std::string(error.what()).find(getter.name), std::string::npos) << error.what();
    }
  }
  // The error has to come before an object is placed under the popup parent, or a failed call
  // would leave a child behind.
  EXPECT_EQ(popups().childCount(), 0U);
}

TEST_F(PopupUIManagerTest, AMessageBoxStaysListedUntilItsHideEnds) {
  MyPopUP* box = factory.getGeneralPopUpInstanceWithDestroyAfterHide();
  // Here the answer itself has to hide the box, unlike with AskQuestion, which hides it after
  // running the answer.
  box->Display("Quit?", [box] { box->Hide(); }, [] {});
  Settle();
  Press(std::string(kBox) + "/Panel/Yes");
  // Pressing Yes only starts the hide, so the box still counts as active until the next Settle.
  // After that its object is gone from the popup parent, and only the factory is asked.
  EXPECT_EQ(factory.generalPopupInstance.size(), 1U);
  EXPECT_TRUE(factory.IsAnyPopupActive()) << "animating out";
  Settle();
  EXPECT_TRUE(factory.generalPopupInstance.empty());
  EXPECT_EQ(popups().childCount(), 0U);
  EXPECT_FALSE(factory.IsAnyPopupActive());
}

TEST_F(PopupUIManagerTest, AMessageBoxGoesAfterItsHideWhateverListenersACallerClears) {
  MyPopUP* box = factory.getGeneralPopUpInstanceWithDestroyAfterHide();
  box->Display("Saved.", [] {});
  // Clears the listeners before the hide, so the factory cannot depend on them to drop the box.
  box->ClearAllRegisteredEvents();
  Settle();
  box->Hide();
  Settle();
  EXPECT_FALSE(factory.IsAnyPopupActive());
}

TEST_F(PopupUIManagerTest, APopupGoesAfterItClosesWhateverACallerAssignsToOnClosed) {
  PopupWithProgressbar* popup = factory.GetDownloadProgressbarPopup();
  bool callerRan = false;
  // Assigning replaces whatever onClosed held, so the factory's own removal must not live in that
  // callback. The caller's function still has to run.
  popup->onClosed = [&callerRan] { callerRan = true; };
  popup->Build();
  popup->Display();
  Settle();
  popup->Hide();
  Settle();
  EXPECT_TRUE(callerRan);
  EXPECT_FALSE(factory.IsAnyPopupActive());
  EXPECT_FALSE(AbstractPopup::IsAnyPopupActive());
}

TEST_F(PopupUIManagerTest, AQuestionRunsTheAnswerThenHidesTheBox) {
  int yes = 0;
  const platform::Ref<platform::GameObject> box = factory.AskQuestion("Quit?", [&yes] { ++yes; }, [] {});
  Settle();
  Press(std::string(kBox) + "/Panel/Yes");
  Settle();
  EXPECT_EQ(yes, 1);
  // The Ref turns false once the box is destroyed, which makes it fit to check where a plain
  // pointer would dangle.
  EXPECT_FALSE(box);
}

// The rows below fill these fields by position, so a change in their order changes the meaning of
// the cases.
struct BackKeyCase {
  std::string name;
  bool popup = false;  // a popup of the framework is open
  bool closesOnBackKey = false;
  bool messageBox = false;
  bool taken = false;
  friend std::ostream& operator<<(std::ostream& out, const BackKeyCase& c) { return out << c.name; }
};

class PopupBackKeyTest : public PopupUIManagerTest, public testing::WithParamInterface<BackKeyCase> {};

TEST_P(PopupBackKeyTest, IsTakenByOpenDialogs) {
  const BackKeyCase& c = GetParam();
  AbstractPopup* popup = nullptr;
  if (c.popup) {
    popup = factory.GetDownloadProgressbarPopup();
    popup->isHideUsingEscapeKey = c.closesOnBackKey;
    popup->Build();
    popup->Display();
  }
  if (c.messageBox) factory.ShowMessage("Saved.");
  // Lets the popup finish its show, since the state expected below is Open and not Showing.
  Settle();
  EXPECT_EQ(factory.TakeBackKey(), c.taken);
  if (popup != nullptr) {
    // No frame is stepped after the key, so a popup that closes is still Closing. One that does
    // not close takes the key as well but stays Open. With a message box shown too, the same key
    // press still sets the popup closing.
    EXPECT_EQ(popup->state(), c.closesOnBackKey ? PopupState::Closing : PopupState::Open);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, PopupBackKeyTest,
    testing::Values(BackKeyCase{"nothing open", false, false, false, false},
                    BackKeyCase{"a popup that closes on the back key", true, true, false, true},
                    BackKeyCase{"a popup that does not", true, false, false, true},
                    BackKeyCase{"a message box", false, false, true, true},
                    BackKeyCase{"a message box above a popup", true, true, true, true}),
    testsupport::CaseNames());

}  // namespace
