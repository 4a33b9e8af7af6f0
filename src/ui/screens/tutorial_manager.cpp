/*
 * Runs the tutorial by polling: on each pass Loop looks up the step of the saved state, calls its
 * hooks, and lets the saved number decide what comes next. Steps place the hand through PointAt
 * and DisplayHand, and the caption then follows the hand's visibility. Init has to come first, as
 * it builds the steps, repairs the saved state and starts the loop. Whether the end was already
 * saved, is reached by the loop or is forced, ThrowTutorialCompleteEvent announces it.
 */
#include "ui/screens/tutorial_manager.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

#include "core/data/data_manager.h"
#include "core/data/saved_keys.h"
#include "core/game/game_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/run_context.h"
#include "platform/log/log.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_object.h"
#include "ui/framework/popup_ui_manager.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/ui_manager_extension.h"
#include "ui/screens/game_play_view.h"
#include "ui/screens/tutorial_steps.h"

namespace {

constexpr std::string_view kModule = "TUTORIAL";

struct TutorialRunState {
  bool completed = false;
};

// Kept in the run context and not in the component, so the static IsTutorialCompleted can answer
// without a TutorialManager at hand.
bool& CompletedThisRun() { return platform::RunContext::Get<TutorialRunState>().completed; }

// The states in play order, each with its "done" flag's key.
constexpr std::array<TutorialState, 7> kPlayOrder = {
    TutorialState::CellAddTutorial,
    TutorialState::FreeCellButtonTutorial,
    TutorialState::DNAUpgradeTutorial_1,
    TutorialState::DNAUpgradeTutorial_2,
    TutorialState::TimeTravelTutorial_1,
    TutorialState::TimeTravelTutorial_2,
    TutorialState::END,
};

// SavedKeys::tutorialSteps must hold a key for each state passed here, because the search result
// is used with no fallback. A new state therefore needs its entry there as well as in
// TutorialStateName and kPlayOrder.
const BoolKey& DoneKey(TutorialState state) {
  const std::string_view name = TutorialStateName(state);
  const auto key = std::find_if(SavedKeys::tutorialSteps.begin(), SavedKeys::tutorialSteps.end(),
                                [&](const BoolKey& step) { return step.name == name; });
  return *key;
}

}  // namespace

std::string_view TutorialStateName(TutorialState state) {
  switch (state) {
    case TutorialState::CellAddTutorial: return "CellAddTutorial";
    case TutorialState::FreeCellButtonTutorial: return "FreeCellButtonTutorial";
    case TutorialState::TimeTravelTutorial_1: return "TimeTravelTutorial_1";
    case TutorialState::TimeTravelTutorial_2: return "TimeTravelTutorial_2";
    case TutorialState::DNAUpgradeTutorial_1: return "DNAUpgradeTutorial_1";
    case TutorialState::DNAUpgradeTutorial_2: return "DNAUpgradeTutorial_2";
    case TutorialState::END: return "END";
  }
  return "END";
}

// Goes by the enum's numbers, not by play position: 2 is TimeTravelTutorial_1 although it is
// played fifth, and 6 gives none.
std::optional<TutorialState> TutorialStateFromSaved(int saved) {
  for (const TutorialState state : kPlayOrder) {
    if (static_cast<int>(state) == saved) return state;
  }
  return std::nullopt;
}

// [the step's base] ---------------------------------------------------------------

TutorialBase::TutorialBase(TutorialManager& owner, TutorialState state, TutorialState next)
    : stateName(state), nextStateName(next), tutorialManager(&owner), screenTypeArray{typeid(GamePlayView)} {}

bool TutorialBase::IsCompleted() { return DataManager::Get(DoneKey(stateName)); }

void TutorialBase::SetCompleted(bool flag) { DataManager::Set(DoneKey(stateName), flag); }

void TutorialBase::OnCompleted() {
  SetCompleted(true);
  // Saving the next state is the whole transition; Loop finds the step for it on a later pass.
  TutorialManager::SetTutorialState(nextStateName);
  tutorialManager->wait = TutorialManager::kPause;
}

bool TutorialBase::IsAnyPopupActive() const {
  const PopupUIManager* popups = tutorialManager->popups.get();
  return popups != nullptr && popups->IsAnyPopupActive();
}

GamePlayView* TutorialBase::Gameplay() const {
  GamePlayView* screen = nullptr;
  return UIManager::HasInstance(&screen) ? screen : nullptr;
}

bool TutorialBase::OnlyAllowedScreens() const { return !UIManager::IsScreenActiveExcept(screenTypeArray); }

bool TutorialBase::UsualGuard() const {
  return !IsAnyPopupActive() && UIManagerExtension::IsScreenActive<GamePlayView>() && OnlyAllowedScreens();
}

void TutorialBase::DisplayHand(platform::Vec2 pos, bool right) {
  TutorialManager& manager = *tutorialManager;
  platform::GameObject* hand = manager.handTransform.get();
  if (hand == nullptr) return;
  if (manager.rightSide) manager.rightSide->SetActive(right);
  if (manager.leftSide) manager.leftSide->SetActive(!right);
  platform::RectTransform& rect = hand->EnsureRectTransform();
  // The fingertip is the hand's pivot, at the image's edge that faces the target.
  rect.pivot.x = right ? 0.0F : 1.0F;
  hand->SetActive(true);
  // A gentle nudge towards the target, on unscaled time, draws the eye.
  const double period = TutorialManager::kNudgeSeconds;
  // phase runs from 0 to 1 in each period, and 1 - cos makes the movement smooth: the nudge is 0
  // at phase 0, 6 at 0.25, the full 12 at 0.5, and then goes back.
  const double phase = std::fmod(platform::Engine::Current().time().unscaledTime, period) / period;
  const float nudge = TutorialManager::kNudge * 0.5F * static_cast<float>(1 - std::cos(2 * std::numbers::pi * phase));
  // For a hand on the right at two units, pos is 60 right of the target's centre, and the
  // fingertip moves between 30 and 18 right of it.
  const float back = (TutorialManager::kHandUnit + nudge) * (right ? -1.0F : 1.0F);
  platform::SetCanvasPosition(rect, {pos.x + back, pos.y});
  rect.SetLocalEulerAngles({});
}

// Loop hides the hand before each OnUpdate, so an early return here is enough to leave it hidden.
void TutorialBase::PointAt(const platform::GameObject* target, float units, bool right) {
  if (target == nullptr || !target->activeInHierarchy() || target->rectTransform() == nullptr) return;
  const platform::RectTransform& rect = *target->rectTransform();
  // Uses the middle of the rect, not its pivot, so a control with an off-centre pivot is still
  // pointed at in its middle.
  const platform::Vec2 centre = platform::CanvasMatrix(rect).Apply(rect.rect.center());
  const platform::GameObject* hand = tutorialManager->handTransform.get();
  if (hand == nullptr) return;
  const float width = hand->rectTransform() != nullptr ? hand->rectTransform()->sizeDelta.x : 0;
  const platform::Canvas* canvas = platform::RootCanvas(*hand);
  const float canvasWidth = canvas != nullptr ? canvas->size().x : 1080;
  const float unit = TutorialManager::kHandUnit;
  // A hand that would stand off the canvas points from the other side (a
  // target at the screen's edge).
  const float tip = centre.x + units * unit + (right ? -unit : unit);
  // On a 1080 canvas, a target centred at 1000 with units 2 on the right has its tip at 1000 + 60
  // - 30 = 1030. A hand 200 wide would reach 1230, so it changes sides and DisplayHand gets x =
  // 940 with right false.
  if ((right && tip + width > canvasWidth) || (!right && tip - width < 0)) {
    units = -units;
    right = !right;
  }
  DisplayHand({centre.x + units * unit, centre.y}, right);
}

// [the manager] ----------------------------------------------------------------------

bool TutorialManager::IsTutorialCompleted() { return CompletedThisRun(); }

int TutorialManager::tutorialState() { return DataManager::Get(SavedKeys::tutorialState); }

void TutorialManager::SetTutorialState(TutorialState state) {
  DataManager::Set(SavedKeys::tutorialState, static_cast<int>(state));
}

// Compares the raw number, so a saved value that names no state counts as not ended until
// SavedState has mapped it.
bool TutorialManager::IsTutorialCompletedCheck() { return tutorialState() == static_cast<int>(TutorialState::END); }

TutorialBase* TutorialManager::Step(TutorialState state) const {
  const auto step = std::find_if(tutorials.begin(), tutorials.end(),
                                 [state](const std::unique_ptr<TutorialBase>& s) { return s->stateName == state; });
  return step != tutorials.end() ? step->get() : nullptr;
}

TutorialState TutorialManager::SavedState() {
  const int saved = tutorialState();
  if (const std::optional<TutorialState> state = TutorialStateFromSaved(saved)) return *state;
  // With 7 saved and the flags of the first two steps set, the result is DNAUpgradeTutorial_1,
  // stored as 4. END is left out of the search because it is the answer when the other six are
  // done.
  TutorialState mapped = TutorialState::END;
  for (const TutorialState state : kPlayOrder) {
    if (state != TutorialState::END && !DataManager::Get(DoneKey(state))) {
      mapped = state;
      break;
    }
  }
  SetTutorialState(mapped);
  if (!warnedUnknownState_) {
    warnedUnknownState_ = true;
    platform::Log::Warning(kModule, "the saved tutorial state " + std::to_string(saved) +
                                        " names no step; the tutorial goes on at " +
                                        std::string(TutorialStateName(mapped)));
  }
  return mapped;
}

void TutorialManager::Init() {
  isTutorialCompleted = false;
  CompletedThisRun() = false;
  wait = 0;
  // Both point into the old step list, which the assignment to tutorials destroys; the loop that
  // uses them is stopped before that too.
  previousState = currentState = nullptr;
  loop_.Stop();
  tutorials = MakeTutorialSteps(*this);
  HideHand();

  TutorialState saved = SavedState();
  // A finished tutorial needs no loop, but the event is still raised, since the completed flag
  // belongs to the run and was cleared above.
  if (saved == TutorialState::END) {
    RemoveTutorialTextObj();
    ThrowTutorialCompleteEvent();
    return;
  }
  for (const auto& step : tutorials) step->DoPreparaton();

  // The screen or popup a second step works on does not survive a restart:
  // the step that opens it comes again.
  if (saved == TutorialState::TimeTravelTutorial_2) {
    // The opening step's flag is cleared as well: left set, the base IsCompleted would report that
    // step done on the loop's first pass and move on with nothing opened.
    DataManager::Set(DoneKey(TutorialState::TimeTravelTutorial_1), false);
    SetTutorialState(TutorialState::TimeTravelTutorial_1);
  } else if (saved == TutorialState::DNAUpgradeTutorial_2) {
    SetTutorialState(TutorialState::DNAUpgradeTutorial_1);
    DataManager::Set(DoneKey(TutorialState::DNAUpgradeTutorial_1), false);
  }

  // The steps up to the saved one show their controls, the later ones keep
  // theirs hidden.
  bool passed = false;
  for (const auto& step : tutorials) {
    if (passed) {
      step->DoPreparaton();
    } else {
      step->AlreadyCompleted();
    }
    // Tested after the call, so the saved step itself counts as reached; saved still holds the
    // state from before the step back above. This relies on tutorials being in play order.
    // TutorialStateUpdate then prepares the step that really starts.
    if (step->stateName == saved) passed = true;
  }
  TutorialStateUpdate();
  loop_ = StartRoutine(Loop());
}

void TutorialManager::TutorialStateUpdate() {
  const int saved = tutorialState();
  for (const auto& step : tutorials) {
    if (static_cast<int>(step->stateName) == saved) {
      step->DoPreparaton();
      return;
    }
  }
}

platform::Routine TutorialManager::Loop() {
  co_await platform::NextFrame();
  while (!isTutorialCompleted) {
    co_await platform::NextFrame();
    HideHand();
    // Any positive wait costs one extra frame, whatever its size; the 30 of kPause is not counted
    // down.
    if (wait > 0) {
      co_await platform::NextFrame();
      wait = 0;
    }
    // A forced end during one of the waits above has already cleared the step pointers, and no
    // step may be entered after it.
    if (isTutorialCompleted) break;
    // MakeTutorialSteps has to supply a step for each state, END included, because the pointer is
    // used below without a test.
    currentState = Step(SavedState());
    // A completed step gets its OnExit here, on the pass that enters the next one, and not beside
    // OnCompleted. On the first pass there is no previous step and only OnEnter runs.
    if (currentState != previousState) {
      if (previousState != nullptr) previousState->OnExit();
      currentState->OnEnter();
    }
    currentState->OnUpdate();
    // Has to follow OnUpdate, which decides whether the hand is up in this pass.
    ShowCaptionWithHand();
    if (currentState->IsCompleted()) currentState->OnCompleted();
    previousState = currentState;
  }
  HideHand();
  // A forced end has raised the event already.
  if (!IsTutorialCompleted()) ThrowTutorialCompleteEvent();
}

void TutorialManager::DoForceTutorialCompleted() {
  // Comes before the pointers are cleared, while the running step can still be reached to undo
  // what it did on entering.
  if (currentState != nullptr && !isTutorialCompleted) currentState->OnExit();
  previousState = currentState = nullptr;
  for (const auto& step : tutorials) {
    step->SetCompleted(true);
    step->AlreadyCompleted();
  }
  wait = 0;
  isTutorialCompleted = true;
  // Saved as ended: with every flag done under an earlier state, the next
  // launch would hide the controls and run the steps again.
  SetTutorialState(TutorialState::END);
  RemoveTutorialTextObj();
  HideHand();
  ThrowTutorialCompleteEvent();
}

void TutorialManager::ThrowTutorialCompleteEvent() {
  // Set before the game manager is told, so a handler that asks IsTutorialCompleted already gets
  // true. Without a game manager the flag alone is set.
  CompletedThisRun() = true;
  if (GameManager* game = GameManager::Instance().get()) game->ThorwTutorialCompleted();
}

platform::Text& TutorialManager::GetTutorialTextObj() {
  if (tutorialText) return *tutorialText;
  platform::Text* text = platform::Instantiate<platform::Text>(tutorialTextTemplate, rectTransformOfEffectPanel.get());
  if (text == nullptr) throw std::logic_error("TutorialManager: the caption template holds no Text");
  tutorialText = text;
  return *text;
}

// Climbs from the Text to its ancestor directly under the effect panel: for panel, frame, text it
// returns the frame. The copy must stay under that panel; elsewhere the climb would end at a root
// object, and RemoveTutorialTextObj would destroy that.
platform::GameObject* TutorialManager::CaptionCopy() const {
  platform::Text* text = tutorialText.get();
  if (text == nullptr) return nullptr;
  // The caption is its template's whole copy: the text and what frames it.
  platform::GameObject* copy = &text->gameObject();
  while (copy->parent() != nullptr && copy->parent() != rectTransformOfEffectPanel.get()) copy = copy->parent();
  return copy;
}

void TutorialManager::RemoveTutorialTextObj() {
  platform::GameObject* copy = CaptionCopy();
  if (copy == nullptr) return;
  platform::Destroy(*copy);
  // Reset so that the next GetTutorialTextObj makes a new copy.
  tutorialText = nullptr;
}

// The caption goes with the hand: over another screen or a popup, where the
// hand is hidden, it would ask for a tap that cannot be made there.
void TutorialManager::ShowCaptionWithHand() {
  platform::GameObject* copy = CaptionCopy();
  if (copy != nullptr) copy->SetActive(handTransform && handTransform->activeSelf());
}

void TutorialManager::HideHand() {
  if (handTransform) handTransform->SetActive(false);
}
