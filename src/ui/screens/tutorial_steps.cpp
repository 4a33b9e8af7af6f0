/*
 * Builds the guided first-play sequence as a chain of step objects, each constructed with its own
 * state and the state that follows it. Steps about a gameplay button share ButtonStep, which hides
 * the button beforehand, shows it on entry and completes on a click. Steps on a further screen
 * share TargetStep, which reaches that screen through the manager's targets and counts as
 * completed when the screen is missing. Click handlers are keyed by the step itself, so a handler
 * added on entry or on engaging can be taken off again on exit.
 */
#include "ui/screens/tutorial_steps.h"

#include <string>
#include <string_view>

#include "core/data/body_part.h"
#include "core/data/element_type.h"
#include "core/game/game_manager.h"
#include "platform/log/log.h"
#include "platform/scene/kind_registry.h"
#include "ui/framework/popup_ui_manager.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/ui_manager_extension.h"
#include "ui/screens/game_play_view.h"

namespace {

constexpr std::string_view kModule = "TUTORIAL";

using State = TutorialState;
using GameplayButton = platform::Ref<platform::Button> GamePlayView::*;

// Turns a null button into a null object instead of dereferencing it; PointAt is then handed that
// null.
platform::GameObject* ObjectOf(platform::Button* button) { return button != nullptr ? &button->gameObject() : nullptr; }

class TutorialForCellGeneration final : public TutorialBase {
 public:
  // The leg bones entry is looked up once and kept by reference, so the game manager and its
  // database must be ready before the steps are made, and the entry must outlive this step.
  explicit TutorialForCellGeneration(TutorialManager& owner)
      : TutorialBase(owner, State::CellAddTutorial, State::FreeCellButtonTutorial),
        legBones_(GameManager::Live().Database().GetBodyPart(ElementType::MALE_LEG_BONES)) {}

  bool IsEnable() override { return true; }
  // One active cell is not enough: 1 > 1 fails, 2 > 1 passes. An entry without data counts as not
  // completed.
  bool IsCompleted() override { return legBones_.data != nullptr && legBones_.data->currentTotalActiveCells > 1; }
  void OnEnter() override { tutorialManager->GetTutorialTextObj().text = "TAP HERE TO START HUMAN CREATION"; }
  void OnUpdate() override {
    if (!UsualGuard()) return;
    // Read afresh on each update, because the row may be absent or hidden in the hierarchy; then
    // nothing is pointed at this time.
    const ScrollViewElementItemView* row = legBones_.scrollViewElementItemView.get();
    if (row == nullptr || !row->gameObject().activeInHierarchy()) return;
    PointAt(row->tutorialPosition.get(), 2, true);
  }

 private:
  BodyPart& legBones_;
};

// A gameplay button that stays hidden until its step, which points at it
// until it is tapped.
struct ButtonStepLook {
  // A pointer to a GamePlayView member, not a button, so a step can be described before that
  // screen exists.
  GameplayButton button;
  // Handed to PointAt together with `right`; in the steps here a positive value goes with right =
  // true and a negative one with false.
  float units;
  bool right;
  const char* caption = nullptr;  // said while the step runs; none: the caption is left as it is
};

class ButtonStep : public TutorialBase {
 public:
  ButtonStep(TutorialManager& owner, State state, State next, ButtonStepLook look)
      : TutorialBase(owner, state, next), look_(look) {}

  bool IsEnable() override { return true; }
  void DoPreparaton() override { Show(false); }
  // Counterpart of DoPreparaton for a step that is already behind the player: without it the
  // button hidden there would wait for an OnEnter to show it.
  void AlreadyCompleted() override { Show(true); }
  void OnEnter() override {
    Show(true);
    if (platform::Button* button = Button()) {
      // Removing first keeps a second entry from stacking two handlers for the same step.
      button->onClick.Remove(this);
      // The handler captures `this`, so it must not outlive the step; OnExit takes it off.
      button->onClick.Add(this, [this] { SetCompleted(true); });
    }
    if (look_.caption != nullptr) tutorialManager->GetTutorialTextObj().text = look_.caption;
  }
  void OnUpdate() override {
    if (UsualGuard()) PointAt(ObjectOf(Button()), look_.units, look_.right);
  }
  void OnExit() override {
    if (platform::Button* button = Button()) button->onClick.Remove(this);
  }

 private:
  // Applies the member pointer to the gameplay screen as it is at this call. A missing screen or
  // an unset button gives null, which the callers in this class allow for.
  platform::Button* Button() const {
    GamePlayView* screen = Gameplay();
    return screen != nullptr ? (screen->*look_.button).get() : nullptr;
  }
  void Show(bool shown) const {
    if (platform::Button* button = Button()) button->gameObject().SetActive(shown);
  }

  ButtonStepLook look_;
};

class TutorialForFreeCells final : public ButtonStep {
 public:
  explicit TutorialForFreeCells(TutorialManager& owner)
      : ButtonStep(owner, State::FreeCellButtonTutorial, State::DNAUpgradeTutorial_1,
                   {.button = &GamePlayView::freeCellButtonView,
                    .units = -2,
                    .right = false,
                    .caption = "TAP TAP TAP\nTO CREATE CELLS\n (cells are required to upgrade DNA generation)"}) {}
  // The DNA button step that follows has no caption of its own and would leave this text standing,
  // so it is removed here.
  void OnExit() override {
    ButtonStep::OnExit();
    tutorialManager->RemoveTutorialTextObj();
  }
};

class TutorialForDNAUpgradePanel final : public ButtonStep {
 public:
  explicit TutorialForDNAUpgradePanel(TutorialManager& owner)
      : ButtonStep(owner, State::DNAUpgradeTutorial_1, State::DNAUpgradeTutorial_2,
                   {.button = &GamePlayView::dnaButton, .units = 2.5F, .right = true}) {}
};

class TutorialForTimeTravelPanel final : public ButtonStep {
 public:
  explicit TutorialForTimeTravelPanel(TutorialManager& owner)
      : ButtonStep(owner, State::TimeTravelTutorial_1, State::TimeTravelTutorial_2,
                   {.button = &GamePlayView::timeTravelButton, .units = 2.5F, .right = true}) {}
  void OnCompleted() override {
    ButtonStep::OnCompleted();
    tutorialManager->RemoveTutorialTextObj();
  }
};

// A step on a screen of its own that this build may not have: without it
// there is nothing to point at, and the step is passed (logged) so the
// tutorial still ends.
class TargetStep : public TutorialBase {
 public:
  using TutorialBase::TutorialBase;
  bool IsEnable() override { return true; }
  // IsEnable stays true, so a missing screen is passed by way of completion; with the screen
  // present the base class decides.
  bool IsCompleted() override {
    if (!Missing()) return TutorialBase::IsCompleted();
    platform::Log::Warning(kModule, std::string("this build has no screen for the step ") +
                                        std::string(TutorialStateName(stateName)) + "; it is passed");
    return true;
  }

 protected:
  virtual bool Missing() const = 0;
  // Returned by reference from the manager at each call, so targets filled in after the steps were
  // built are still seen.
  const TutorialTargets& Targets() const { return tutorialManager->targets; }
};

class TutorialForDNAUpgradeButton final : public TargetStep {
 public:
  explicit TutorialForDNAUpgradeButton(TutorialManager& owner)
      : TargetStep(owner, State::DNAUpgradeTutorial_2, State::TimeTravelTutorial_1) {}

  void OnEnter() override { Engage(); }
  void OnUpdate() override {
    // The DNA screen may open after this step is entered, so engaging is retried on each update;
    // once it succeeds, engaged_ makes further calls return at once.
    Engage();
    if (IsAnyPopupActive() || !DnaScreenShown() || !OnlyAllowedScreens()) return;
    PointAt(ObjectOf(Upgrade()), -2.5F, false);
  }
  // The handler comes off the remembered button rather than a freshly looked-up one, so it leaves
  // the very button it was put on. The track and close locks are released before the screen is
  // hidden and destroyed, and only if Engage got through.
  void OnExit() override {
    if (platform::Button* button = upgrade_.get()) button->onClick.Remove(this);
    upgrade_ = nullptr;
    if (engaged_) Release();
    if (UScreen* screen = DnaScreen()) UIManagerExtension::HideAndDestroy(screen);
  }

 protected:
  bool Missing() const override { return !Targets().HasDnaScreen() || !Kind(); }

 private:
  // The screen is known by a registered name alone, which spares this code its class. An
  // unregistered name gives no kind, and Missing() then passes the step.
  std::optional<std::type_index> Kind() const { return platform::KindRegistry::Find(Targets().dnaScreenKind); }
  // Asks for an instance, where DnaScreenShown asks for an active screen; OnExit uses this one so
  // that an existing screen is taken down even if it is not showing.
  UScreen* DnaScreen() const {
    const std::optional<std::type_index> kind = Kind();
    UScreen* screen = nullptr;
    return kind && UIManager::HasInstance(*kind, &screen) ? screen : nullptr;
  }
  bool DnaScreenShown() const {
    const std::optional<std::type_index> kind = Kind();
    return kind && UIManagerExtension::IsScreenActive(*kind);
  }
  platform::Button* Upgrade() const {
    return Targets().dnaUpgradeButton ? Targets().dnaUpgradeButton(TutorialTargets::kRegenerationTrack) : nullptr;
  }
  // On the open DNA screen: only the regeneration track's first upgrade may
  // be pressed, and the screen cannot be closed.
  void Engage() {
    // Nothing changes until both the screen and its upgrade button are there, so a failed try
    // leaves no partial lock behind and can simply be repeated.
    if (engaged_ || !DnaScreenShown()) return;
    platform::Button* button = Upgrade();
    if (button == nullptr) return;
    if (const std::optional<std::type_index> kind = Kind()) {
      // The search keeps the kind from being listed twice in the step's screens.
      if (std::find(screenTypeArray.begin(), screenTypeArray.end(), *kind) == screenTypeArray.end()) {
        screenTypeArray.push_back(*kind);
      }
    }
    upgrade_ = button;
    button->onClick.Remove(this);
    button->onClick.Add(this, [this] { SetCompleted(true); });
    for (std::size_t track = 0; track < TutorialTargets::kDnaTracks; ++track) {
      Allow(track, track == TutorialTargets::kRegenerationTrack);
    }
    if (Targets().lockDnaClose) Targets().lockDnaClose(true);
    engaged_ = true;
  }
  // Allows all tracks again, whatever each one was before Engage; earlier settings are not
  // remembered.
  void Release() {
    for (std::size_t track = 0; track < TutorialTargets::kDnaTracks; ++track) Allow(track, true);
    if (Targets().lockDnaClose) Targets().lockDnaClose(false);
    engaged_ = false;
  }
  void Allow(std::size_t track, bool allowed) const {
    if (Targets().setDnaTrackAllowed) Targets().setDnaTrackAllowed(track, allowed);
  }

  // The button that carries this step's click handler, null until Engage succeeds and again after
  // OnExit.
  platform::Ref<platform::Button> upgrade_;
  bool engaged_ = false;
};

class TutorialForTimeTravelButton final : public TargetStep {
 public:
  explicit TutorialForTimeTravelButton(TutorialManager& owner)
      : TargetStep(owner, State::TimeTravelTutorial_2, State::END) {}

  void OnEnter() override { Engage(); }
  void OnUpdate() override {
    // Must come first: timeTravelPopupOpen and timeTravelFreeButton are called below without a
    // check of their own.
    if (Missing()) return;
    Engage();
    // The popup alone over the gameplay screen alone.
    if (!Targets().timeTravelPopupOpen() || !OnlyPopup()) return;
    if (!UIManagerExtension::IsScreenActive<GamePlayView>() || !OnlyAllowedScreens()) return;
    PointAt(ObjectOf(Targets().timeTravelFreeButton()), 2, true);
  }

 protected:
  bool Missing() const override { return !Targets().HasTimeTravelPopup(); }

 private:
  // With no popup manager or no popup parent there is nothing to count and the test passes.
  // Otherwise exactly one child is required: a second dialog makes the count 2 and stops the
  // pointing.
  bool OnlyPopup() const {
    const PopupUIManager* popups = tutorialManager->popups.get();
    return popups == nullptr || popups->popupParentTransform == nullptr ||
           popups->popupParentTransform->childCount() == 1;
  }
  // The jump is taken, not declined: the popup's close button goes.
  void Engage() {
    // Missing() stands before the call to timeTravelPopupOpen, so short-circuiting skips that call
    // when there is no popup to ask about.
    if (closeHidden_ || Missing() || !Targets().timeTravelPopupOpen()) return;
    if (Targets().hideTimeTravelClose) Targets().hideTimeTravelClose();
    closeHidden_ = true;
  }
  bool closeHidden_ = false;
};

class TutorialEnd final : public TutorialBase {
 public:
  // END names itself as its successor, which closes the chain.
  explicit TutorialEnd(TutorialManager& owner) : TutorialBase(owner, State::END, State::END) {
    screenTypeArray.clear();
  }
  void OnEnter() override { SetCompleted(true); }
  void OnCompleted() override { tutorialManager->isTutorialCompleted = true; }
};

}  // namespace

// The order matches the successor states given in the constructors, so inserting a step means
// changing its predecessor's next state as well as this list. The steps reach back into the
// manager while they run, so it must outlive them.
std::vector<std::unique_ptr<TutorialBase>> MakeTutorialSteps(TutorialManager& manager) {
  std::vector<std::unique_ptr<TutorialBase>> steps;
  steps.push_back(std::make_unique<TutorialForCellGeneration>(manager));
  steps.push_back(std::make_unique<TutorialForFreeCells>(manager));
  steps.push_back(std::make_unique<TutorialForDNAUpgradePanel>(manager));
  steps.push_back(std::make_unique<TutorialForDNAUpgradeButton>(manager));
  steps.push_back(std::make_unique<TutorialForTimeTravelPanel>(manager));
  steps.push_back(std::make_unique<TutorialForTimeTravelButton>(manager));
  steps.push_back(std::make_unique<TutorialEnd>(manager));
  return steps;
}
