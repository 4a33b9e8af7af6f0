#pragma once
// BaseScreen: the base of every screen of the game. A screen is shown
// exactly while its contextObject's own active flag is set (whatever its
// ancestors'), and is shown and hidden by the UScreenAnimation on that
// object. The preparation, creation and after-animation hooks do nothing
// until a screen overrides them.

#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "ui/framework/u_screen.h"
#include "ui/framework/u_screen_animation.h"

class BaseScreen : public UScreen {
 public:
  // The screen's visible root, which carries its animation.
  platform::Ref<platform::GameObject> contextObject;

  bool IsScreenTransitionRunning() const override;
  void OnScreenCreated() override {}
  std::type_index GetScreenType() const override { return typeid(*this); }
  bool IsScreenActive() const override { return contextObject && contextObject->activeSelf(); }
  void PrepareForInAnimation(const DataBundle* /*bundle*/) override {}
  void PrepareForOutAnimation(const DataBundle* /*bundle*/) override {}
  // std::logic_error when the context object has no animation.
  void RunScreenInAnimation(const DataBundle* bundle, std::function<void()> done) override;
  void RunScreenOutAnimation(const DataBundle* bundle, std::function<void()> done) override;
  void AfterScreenInAnimationCompleted() override {}
  void AfterScreenOutAnimationCompleted() override {}

 protected:
  void Awake() override { OnScreenCreated(); }

 private:
  UScreenAnimation* Animation() const;
  UScreenAnimation& RequireAnimation() const;
};
