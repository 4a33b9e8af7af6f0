#pragma once
// UScreen: what the screen manager asks of a full-screen view. Showing and
// hiding run through the screen's animation, with a preparation hook before
// each (wire buttons, subscribe, refresh; and undo that again) and a hook
// after each animation ends. BaseScreen implements it with defaults.
//
// A bundle of nullptr means none was given. `done` may be empty.
// It is a scene component so that the manager's registry and every pending
// completion can hold it by Ref.

#include <functional>
#include <typeindex>

#include "platform/scene/component.h"
#include "ui/framework/data_bundle.h"

class UScreen : public platform::Component {
 public:
  virtual void PrepareForInAnimation(const DataBundle* bundle) = 0;
  virtual void PrepareForOutAnimation(const DataBundle* bundle) = 0;
  virtual void RunScreenInAnimation(const DataBundle* bundle, std::function<void()> done) = 0;
  virtual void RunScreenOutAnimation(const DataBundle* bundle, std::function<void()> done) = 0;
  virtual void AfterScreenInAnimationCompleted() = 0;
  virtual void AfterScreenOutAnimationCompleted() = 0;
  virtual bool IsScreenActive() const = 0;
  virtual bool IsScreenTransitionRunning() const = 0;
  // The class the screen is registered and looked up under.
  virtual std::type_index GetScreenType() const = 0;
  // Runs once, when the screen's object is made (first wakes).
  virtual void OnScreenCreated() = 0;
};
