#pragma once
// The step before the game initialises its outside services. It shows no
// tracking-permission prompt itself: the scene wires onGameReadyToInit to
// whatever comes next (the platform prompt, then the loading sequence).

#include "platform/engine/run_context.h"
#include "platform/scene/component.h"
#include "platform/scene/event.h"
#include "platform/scene/ref.h"

class AppTrackingTransparencyManager final : public platform::Component {
  struct LiveManager {
    platform::Ref<AppTrackingTransparencyManager> instance;
  };

 public:
  // The live manager of the run.
  static platform::Ref<AppTrackingTransparencyManager>& Instance() {
    return platform::RunContext::Get<LiveManager>().instance;
  }

  // Raised when the component starts and on every MoveToGameInit().
  platform::Event<> onGameReadyToInit;

  void MoveToGameInit() { onGameReadyToInit.Invoke(); }

 protected:
  void Awake() override { Instance() = this; }
  void Start() override { MoveToGameInit(); }
};
