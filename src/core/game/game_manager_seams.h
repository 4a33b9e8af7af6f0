#pragma once
// What the screens and the body plug into the game manager: the popup
// framework and the tutorial (ScreenSeams), the model presentation
// (PresentationSeams). The scene builder fills them; each member left empty
// makes the game manager do without it, as said per member.

#include <functional>
#include <string>
#include <vector>

#include "core/data/model_type.h"
#include "platform/routine/routine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

struct ScreenSeams {
  // A message box with one button that hides it. Empty: the message goes to
  // the engine log.
  std::function<void(const std::string& message)> showMessage;
  // A message box with Yes and No; the box hides itself after running either
  // action. Returns the box, which reads empty once it is gone. Empty: no
  // box opens (logged), so nothing waits for an answer.
  std::function<platform::Ref<platform::GameObject>(const std::string& message, std::function<void()> yes,
                                                    std::function<void()> no)>
      askQuestion;
  // The back key's turn for popups and screens: hide the first popup that
  // hides on the back key, leave message boxes alone, close the screens
  // above the gameplay screen. False when only the gameplay screen is up:
  // the back key then opens the quit confirmation. Empty: false.
  std::function<bool()> backKeyTakenByUi;
  // Whether the tutorial has finished in this run. Empty: not finished, so
  // the back key does nothing.
  std::function<bool()> isTutorialCompleted;
  // The welcome-back check started when the app returns to the foreground.
  // Empty: no check.
  std::function<platform::Routine()> welcomeBackCheck;
  // The welcome-back screen for an absence of that many seconds, which the
  // start-up shows when the absence earns it. Empty: there is no such
  // screen, and nothing shows.
  std::function<void(double absenceSeconds)> showWelcomeBack;
};

// A model's body in the scene.
struct ModelRoot {
  ModelType modelType = ModelType::Male;
  platform::Ref<platform::GameObject> root;
};

struct PresentationSeams {
  // The presentation has its models ready to show (the start-up waits for
  // it, for a bounded time). Empty: ready at once.
  std::function<bool()> isInitialized;
  // The parent of the body meshes, shown with the gameplay screen. Empty:
  // no body to show.
  platform::Ref<platform::GameObject> bodyMashParent;
  // One entry per model whose body exists in the scene.
  std::vector<ModelRoot> models;
  // Unloads every loaded model archive, keeping the objects already made
  // from them. Empty: nothing is loaded.
  std::function<void()> releaseModelArchives;
  // The body rotation's shared speed factor, set every frame. Empty: no body rotates.
  std::function<void(float)> setRotationSpeed;
  // A swipe over the body has ended: its spin about the vertical axis becomes
  // this many degrees a second, easing back to the steady spin from there.
  // Empty: the body keeps the turn the finger gave it.
  std::function<void(platform::GameObject& body, float degreesPerSecond)> spinBody;
};
