#pragma once
// UScreenBaseAnimation: the animation of a screen without motion, and the
// base of the animated kinds. It sits on the screen's context object and
// shows or hides that object at once: in activates it, out deactivates it,
// then `done` runs. It never calls the screen's after hooks, and no
// transition is ever running. The preparation hooks do nothing (in the
// animated kinds too).

#include "ui/framework/u_screen_animation.h"

class UScreenBaseAnimation : public UScreenAnimation {
 public:
  void PrepareForInAnimation(UScreen& /*screen*/, const DataBundle* /*bundle*/) override {}
  void PrepareForOutAnimation(UScreen& /*screen*/, const DataBundle* /*bundle*/) override {}
  void RunScreenInAnimation(UScreen& screen, const DataBundle* bundle, std::function<void()> done) override;
  void RunScreenOutAnimation(UScreen& screen, const DataBundle* bundle, std::function<void()> done) override;
  bool IsScreenTransitionRunning(const UScreen& /*screen*/) const override { return false; }
};
