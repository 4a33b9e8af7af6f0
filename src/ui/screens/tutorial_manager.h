#pragma once
// TutorialManager: a new player's first steps, a linear state machine over
// six steps and an end. The current step is the saved int "tutorialState"
// (read and written straight through the key-value store) and every step
// has a saved "done" flag keyed by its state's name, so an interrupted
// tutorial resumes where it stopped. While a step runs, a pointing hand
// stands next to the control to tap and a caption may say what to do; the
// free-cell, DNA and time-travel buttons stay hidden until their step.
//
//   CellAddTutorial → FreeCellButtonTutorial → DNAUpgradeTutorial_1 →
//   DNAUpgradeTutorial_2 → TimeTravelTutorial_1 → TimeTravelTutorial_2 → END
//
// The start-up calls Init once per launch after the gameplay screen is
// shown. Init resumes a step that works on a screen or popup (the DNA
// upgrade screen, the time-travel popup) at the step that opens it, since
// neither survives a restart; a saved number that names no step is taken
// for the first step not done yet (the end once all are done), logged once.
//
// The loop runs one pass a frame: the hand is hidden, then shown again by
// the current step while its guard holds, so it goes as soon as a popup or
// another screen opens. A completed step leaves one frame without a step.
//
// The steps on the DNA upgrade screen and the time-travel popup reach them
// through TutorialTargets; a build without one of them passes its step.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/math/vector.h"
#include "platform/routine/routine.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "platform/scene/template.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

class GamePlayView;
class PopupUIManager;
class TutorialManager;

enum class TutorialState {
  CellAddTutorial = 0,
  FreeCellButtonTutorial = 1,
  TimeTravelTutorial_1 = 2,
  TimeTravelTutorial_2 = 3,
  DNAUpgradeTutorial_1 = 4,
  DNAUpgradeTutorial_2 = 5,
  END = 100,
};

// The state's name, which is also the key of its "done" flag.
std::string_view TutorialStateName(TutorialState state);
// The state a saved number stands for; none for a number that names none.
std::optional<TutorialState> TutorialStateFromSaved(int saved);

// What the tutorial reaches on screens of their own: the DNA upgrade screen
// (its tracks in order: 0 cap, 1 regeneration, 2 price, 3 offline) and the
// time-travel popup. An empty entry is a screen this build does not have.
struct TutorialTargets {
  static constexpr std::size_t kDnaTracks = 4;
  static constexpr std::size_t kRegenerationTrack = 1;

  // The DNA upgrade screen's registered kind name.
  std::string dnaScreenKind = "DNAUpgradeView";
  // The first upgrade button of a track on the open DNA screen; null when
  // that screen is not open.
  std::function<platform::Button*(std::size_t track)> dnaUpgradeButton;
  // Whether the tutorial lets a track's upgrade be pressed. The screen makes
  // a button pressable when it is affordable and allowed; the tutorial
  // never sets a button's pressable flag itself.
  std::function<void(std::size_t track, bool allowed)> setDnaTrackAllowed;
  // Locks or frees the DNA screen's close button.
  std::function<void(bool locked)> lockDnaClose;

  // Exactly one time-travel popup is open.
  std::function<bool()> timeTravelPopupOpen;
  // The open popup's free-jump button; null when none is open.
  std::function<platform::Button*()> timeTravelFreeButton;
  // Hides the open popup's close button.
  std::function<void()> hideTimeTravelClose;

  bool HasDnaScreen() const { return static_cast<bool>(dnaUpgradeButton); }
  bool HasTimeTravelPopup() const { return timeTravelPopupOpen && timeTravelFreeButton; }
};

// One step. The operations are the state machine's hooks; the base does
// nothing in each, reads and writes the step's "done" flag, and is not
// enabled (the end state keeps that).
class TutorialBase {
 public:
  TutorialBase(TutorialManager& owner, TutorialState state, TutorialState next);
  virtual ~TutorialBase() = default;
  TutorialBase(const TutorialBase&) = delete;
  TutorialBase& operator=(const TutorialBase&) = delete;

  TutorialState stateName;
  TutorialState nextStateName;
  TutorialManager* tutorialManager;
  // The screens that may be shown while the step points (the gameplay
  // screen unless the step says more).
  std::vector<std::type_index> screenTypeArray;

  virtual bool IsCompleted();
  virtual void SetCompleted(bool flag);
  virtual void OnUpdate() {}
  virtual void OnEnter() {}
  virtual void OnExit() {}
  // Saves the next state and asks for the one-frame pause (the end state
  // overrides it).
  virtual void OnCompleted();
  virtual void DoPreparaton() {}
  virtual void AlreadyCompleted() {}
  virtual bool IsEnable() { return false; }
  virtual void Init() {}

  // A dialog of the popup factory exists.
  bool IsAnyPopupActive() const;
  // Hand next to the point (canvas units): on the target's right when
  // `right`, else on its left.
  void DisplayHand(platform::Vec2 pos, bool right);

 protected:
  // No popup open, the gameplay screen shown and no screen shown that the
  // step does not allow.
  bool UsualGuard() const;
  bool OnlyAllowedScreens() const;
  // The hand beside the target's centre, `units` hand units along x (see
  // TutorialManager::kHandUnit), on the given side; a target that is not
  // shown gets no hand.
  void PointAt(const platform::GameObject* target, float units, bool right);
  GamePlayView* Gameplay() const;
};

class TutorialManager final : public platform::Component {
 public:
  // One unit of the hand's offsets is this many canvas units (of the
  // 1080 × 1920 reference): the hand stands two units beside its target's
  // centre and its fingertip one unit back towards it.
  static constexpr float kHandUnit = 30;
  static constexpr float kPause = 30;
  // The hand nudges this far towards its target and back, once a period.
  static constexpr float kNudge = 12;
  static constexpr double kNudgeSeconds = 0.9;

  // [editor fields]
  platform::Ref<platform::GameObject> handTransform;
  platform::Ref<platform::GameObject> rightSide;  // the hand on a target's right, pointing left
  platform::Ref<platform::GameObject> leftSide;   // the hand on a target's left, pointing right
  platform::Ref<platform::GameObject> rectTransformOfEffectPanel;
  platform::Template tutorialTextTemplate;
  platform::Ref<PopupUIManager> popups;
  TutorialTargets targets;

  // [run time]
  platform::Ref<platform::Text> tutorialText;
  bool isTutorialCompleted = false;
  std::vector<std::unique_ptr<TutorialBase>> tutorials;
  float wait = 0;
  TutorialBase* previousState = nullptr;
  TutorialBase* currentState = nullptr;

  // False from Init until ThrowTutorialCompleteEvent, in this run.
  static bool IsTutorialCompleted();
  // The saved state's number (not checked).
  static int tutorialState();
  static void SetTutorialState(TutorialState state);

  // Builds the steps and starts the loop.
  void Init();
  // The saved state is the end.
  static bool IsTutorialCompletedCheck();
  // Every step done and shown as done, the end saved; the loop ends at its
  // next pass. A step that locked a screen lets it go.
  void DoForceTutorialCompleted();
  // IsTutorialCompleted from now on, and the game manager's
  // tutorial-completed event (the gameplay screen's extra buttons).
  static void ThrowTutorialCompleteEvent();
  // The current step's DoPreparaton.
  void TutorialStateUpdate();
  // The caption, made from its template when there is none.
  platform::Text& GetTutorialTextObj();
  void RemoveTutorialTextObj();
  void HideHand();

  // The step of a state; null for none.
  TutorialBase* Step(TutorialState state) const;

 private:
  platform::Routine Loop();
  // The caption's copy under the effect panel; null without a caption.
  platform::GameObject* CaptionCopy() const;
  void ShowCaptionWithHand();
  // The saved state as a step's; a number that names none is mapped to the
  // first step not done (the end once all are), saved and logged once.
  TutorialState SavedState();

  platform::RoutineHandle loop_;
  bool warnedUnknownState_ = false;
};
