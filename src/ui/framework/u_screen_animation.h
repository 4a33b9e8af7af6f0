#pragma once
// UScreenAnimation: the component on a screen's context object that shows
// and hides it. Every screen carries exactly one (UScreenBaseAnimation for a
// screen without motion); the screen forwards to it, passing itself.

#include <functional>

#include "platform/scene/component.h"
#include "ui/framework/data_bundle.h"

class UScreen;

class UScreenAnimation : public platform::Component {
 public:
  virtual void PrepareForInAnimation(UScreen& screen, const DataBundle* bundle) = 0;
  virtual void PrepareForOutAnimation(UScreen& screen, const DataBundle* bundle) = 0;
  virtual void RunScreenInAnimation(UScreen& screen, const DataBundle* bundle, std::function<void()> done) = 0;
  virtual void RunScreenOutAnimation(UScreen& screen, const DataBundle* bundle, std::function<void()> done) = 0;
  virtual bool IsScreenTransitionRunning(const UScreen& screen) const = 0;
};
