/*
 * Shows or hides the screen's object in one step and calls `done` before returning, so the
 * caller's continuation has already run by then.
 */
#include "ui/framework/u_screen_base_animation.h"

void UScreenBaseAnimation::RunScreenInAnimation(UScreen& /*screen*/, const DataBundle* /*bundle*/,
                                                std::function<void()> done) {
  gameObject().SetActive(true);
  if (done) done();
}

void UScreenBaseAnimation::RunScreenOutAnimation(UScreen& /*screen*/, const DataBundle* /*bundle*/,
                                                 std::function<void()> done) {
  gameObject().SetActive(false);
  if (done) done();
}
