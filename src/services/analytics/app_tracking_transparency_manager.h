#pragma once
// The step before the game initialises its outside services. It shows no
// tracking-permission prompt itself: the scene wires onGameReadyToInit to
// whatever comes next (the platform prompt, then the loading sequence).

#include "platform/scene/component.h"
#include "platform/scene/event.h"
#include "platform/scene/ref.h"

class AppTrackingTransparencyManager final : public platform::Component {
 public:
  static inline platform::Ref<AppTrackingTransparencyManager> Instance;

  // Raised when the component starts and on every MoveToGameInit().
  platform::Event<> onGameReadyToInit;

  void MoveToGameInit() { onGameReadyToInit.Invoke(); }

 protected:
  void Awake() override { Instance = this; }
  void Start() override { MoveToGameInit(); }
};
