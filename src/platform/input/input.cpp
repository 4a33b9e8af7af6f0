/*
 * Turns events fed between frames into per-frame state. The pointer, wheel and key feeders append
 * to queued_; BeginFrame first ages the touches and keys of the last frame, then applies the queue
 * in order, and only then calls the listeners, which therefore find the frame's state complete. A
 * touch that began and ended between two frames is spread over two by holding its end back in its
 * TouchState.
 */
#include "platform/input/input.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace platform {
namespace {

bool IsEnd(PointerPhase phase) { return phase == PointerPhase::Ended || phase == PointerPhase::Canceled; }

}  // namespace

void Input::Queue(Queued::Kind kind, PointerSample sample, Vec2 steps) { queued_.push_back({kind, sample, steps}); }

void Input::PointerDown(int id, Vec2 screen) { Queue(Queued::Kind::Pointer, {id, screen, PointerPhase::Began}); }

void Input::PointerMove(int id, Vec2 screen) { Queue(Queued::Kind::Pointer, {id, screen, PointerPhase::Moved}); }

void Input::PointerUp(int id, Vec2 screen) { Queue(Queued::Kind::Pointer, {id, screen, PointerPhase::Ended}); }

void Input::PointerCancel(int id) {
  // Where the pointer was last seen: fed since the last frame, else known.
  Vec2 at;
  if (const TouchState* state = Find(id)) at = state->touch.position;
  // Later entries overwrite earlier ones, so the newest queued position wins over the known one.
  for (const Queued& queued : queued_)
    if (queued.kind == Queued::Kind::Pointer && queued.sample.id == id) at = queued.sample.position;
  Queue(Queued::Kind::Pointer, {id, at, PointerPhase::Canceled});
}

// Id and phase are fillers here: BeginFrame uses just the position and the steps of a wheel entry.
void Input::Wheel(Vec2 screen, Vec2 steps) {
  Queue(Queued::Kind::Wheel, {0, screen, PointerPhase::Stationary}, steps);
}

// The key travels in the sample's id, which BeginFrame uses as the index into keys_.
void Input::KeyDown(Key key) {
  Queue(Queued::Kind::KeyDown, {static_cast<int>(key), {}, PointerPhase::Stationary});
}

void Input::KeyUp(Key key) {
  Queue(Queued::Kind::KeyUp, {static_cast<int>(key), {}, PointerPhase::Stationary});
}

const Touch& Input::GetTouch(std::size_t index) const {
  if (index >= states_.size()) {
    throw std::out_of_range("touch " + std::to_string(index) + " asked for, " + std::to_string(states_.size()) +
                            " touches this frame");
  }
  return states_[index].touch;
}

bool Input::GetKeyDown(Key key) const { return StateOf(key).down; }
bool Input::GetKey(Key key) const { return StateOf(key).held; }
bool Input::GetKeyUp(Key key) const { return StateOf(key).up; }

Input::TouchState* Input::Find(int id) {
  for (TouchState& state : states_)
    if (state.touch.fingerId == id) return &state;
  return nullptr;
}

void Input::Apply(const PointerSample& sample) {
  TouchState* state = Find(sample.id);
  if (sample.phase == PointerPhase::Began) {
    // A down for a pointer still known means its up was lost: it starts afresh.
    if (state != nullptr) {
      std::erase_if(states_, [&](const TouchState& s) { return s.touch.fingerId == sample.id; });
    }
    states_.push_back({{sample.id, sample.position, {}, PointerPhase::Began}, false, PointerPhase::Ended, {}});
    return;
  }
  // Samples are dropped for an unknown pointer and for one whose end is already recorded, so a
  // late move cannot revive it.
  if (state == nullptr || state->pendingEnd || IsEnd(state->touch.phase)) return;
  Touch& touch = state->touch;
  if (sample.phase == PointerPhase::Moved) {
    // Deltas add up over the frame: from y 10, moves to 14 and 20 give 4 + 6 = 10.
    touch.deltaPosition += sample.position - touch.position;
    touch.position = sample.position;
    // A touch that moves in its first frame still reads Began.
    if (touch.phase != PointerPhase::Began) touch.phase = PointerPhase::Moved;
  } else if (IsEnd(sample.phase)) {
    if (touch.phase == PointerPhase::Began) {
      // Down and up between two frames: Began now, the end in the next frame.
      state->pendingEnd = true;
      state->endPhase = sample.phase;
      state->endPosition = sample.position;
    } else {
      touch.deltaPosition += sample.position - touch.position;
      touch.position = sample.position;
      touch.phase = sample.phase;
    }
  }
}

// Acts only on a change of held, so a repeated down gives no second press; a tap between frames
// leaves held false with both down and up true.
void Input::Apply(Queued::Kind kind, KeyState& key) {
  if (kind == Queued::Kind::KeyDown && !key.held) {
    key.held = true;
    key.down = true;
  } else if (kind == Queued::Kind::KeyUp && key.held) {
    key.held = false;
    key.up = true;
  }
}

void Input::BeginFrame() {
  // These touches have been readable as ended for a frame, so they go before new samples are
  // applied.
  std::erase_if(states_, [](const TouchState& state) { return IsEnd(state.touch.phase); });
  for (TouchState& state : states_) {
    Touch& touch = state.touch;
    touch.deltaPosition = {};
    touch.phase = PointerPhase::Stationary;
    // The end held back by Apply is delivered now, with the remaining movement as its delta.
    if (state.pendingEnd) {
      state.pendingEnd = false;
      touch.deltaPosition = state.endPosition - touch.position;
      touch.position = state.endPosition;
      touch.phase = state.endPhase;
    }
  }
  for (KeyState& key : keys_) key.down = key.up = false;
  acceleration_ = fedAcceleration_;

  // Listeners may feed more input: that waits for the next frame.
  dispatching_.swap(queued_);
  for (const Queued& queued : dispatching_) {
    if (queued.kind == Queued::Kind::Pointer) {
      Apply(queued.sample);
    } else if (queued.kind != Queued::Kind::Wheel) {
      Apply(queued.kind, keys_[static_cast<std::size_t>(queued.sample.id)]);
    }
  }
  for (const Queued& queued : dispatching_) {
    if (queued.kind == Queued::Kind::Pointer) onPointer.InvokeIsolated("pointer input", queued.sample);
    if (queued.kind == Queued::Kind::Wheel) onWheel.InvokeIsolated("wheel input", queued.sample.position, queued.steps);
  }
  // Emptied for the next swap; otherwise these events would return to queued_ and be applied
  // again.
  dispatching_.clear();
}

}  // namespace platform
