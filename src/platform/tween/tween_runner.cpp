/*
 * Keeps tweens in reusable slots and moves them forward on each Advance. Make takes a slot and
 * appends its index to order_; the handle's setters then reach that slot by id. Step waits out the
 * delay, reads the start value, writes the eased value and runs the callbacks. Ending a tween only
 * marks its slot: Compact later drops it from order_, gives it a new generation and puts it on
 * free_. While busy_ is set, Cancel leaves that work to a later compaction, so callbacks can
 * cancel freely.
 */
#include "platform/tween/tween_runner.h"

#include <algorithm>
#include <stdexcept>

#include "platform/engine/engine.h"
#include "platform/scene/callback_guard.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"

namespace platform {
namespace {

// Frame times summed in doubles land a hair short of a round duration; a
// tween that close to its end has ended.
constexpr double kEndTolerance = 1e-9;

float& AxisOf(Vec3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }
float& AxisOf(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

}  // namespace

TweenRunner& Tweens() { return Engine::Current().tweens(); }

// ---- making -------------------------------------------------------------------

Tween TweenRunner::Make(Property property, GameObject* object, Object* component, Vec3 to, double seconds) {
  std::uint32_t index = 0;
  // A freed slot was reset by Compact and already carries its next generation, so ids from its
  // former tween no longer match.
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& slot = slots_[index];
  slot.running = true;
  slot.property = property;
  slot.object = object;
  // The pointer alone cannot tell whether the object still exists; TargetAlive asks the key before
  // Step lets anything follow the pointer.
  slot.objectKey = object != nullptr ? ObjectKey(*object) : ObjectKey();
  slot.component = component;
  slot.componentKey = component != nullptr ? ObjectKey(*component) : ObjectKey();
  slot.to = to;
  slot.duration = std::max(0.0, seconds);
  // Step skips the slot while the frame count still equals this, which holds the first step back
  // to a later frame.
  slot.madeInFrame = time_.frameCount;
  order_.push_back(index);
  return Tween(this, {index, slot.generation});
}

Tween TweenRunner::Value(GameObject* owner, float from, float to, double seconds) {
  // A single number travels in x. SetFrom marks the start as given, so Step does not read one from
  // a target.
  return Make(Property::Value, owner, nullptr, {to, 0, 0}, seconds).SetFrom(Vec3{from, 0, 0});
}

Tween TweenRunner::Value(GameObject* owner, Vec3 from, Vec3 to, double seconds) {
  return Make(Property::Vector, owner, nullptr, to, seconds).SetFrom(from);
}

Tween TweenRunner::DelayedCall(GameObject* owner, double seconds, std::function<void()> call) {
  // A delayed call is a tween that writes nothing: its duration is the wait and its completion is
  // the call.
  return Make(Property::Call, owner, nullptr, {}, seconds).OnComplete(std::move(call));
}

Tween TweenRunner::Scale(GameObject& target, Vec3 to, double seconds) {
  return Make(Property::Scale, &target, nullptr, to, seconds);
}

Tween TweenRunner::MoveLocal(GameObject& target, Vec3 to, double seconds) {
  return Make(Property::LocalPosition, &target, nullptr, to, seconds);
}

Tween TweenRunner::MoveLocal(GameObject& target, Axis axis, float to, double seconds) {
  Tween tween = Make(Property::LocalAxis, &target, nullptr, {to, 0, 0}, seconds);
  slots_[tween.id().slot].axis = static_cast<int>(axis);
  return tween;
}

Tween TweenRunner::MoveAnchored(RectTransform& target, Vec2 to, double seconds) {
  return Make(Property::AnchoredPosition, &target.gameObject(), nullptr, {to.x, to.y, 0}, seconds);
}

Tween TweenRunner::MoveAnchored(RectTransform& target, Axis axis, float to, double seconds) {
  // Checked before Make, so a refused call leaves no slot taken.
  if (axis == Axis::Z) throw std::invalid_argument("an anchored position has no z to move");
  Tween tween = Make(Property::AnchoredAxis, &target.gameObject(), nullptr, {to, 0, 0}, seconds);
  slots_[tween.id().slot].axis = static_cast<int>(axis);
  return tween;
}

Tween TweenRunner::Alpha(Graphic& target, float to, double seconds) {
  return Make(Property::GraphicAlpha, &target.gameObject(), &target, {to, 0, 0}, seconds);
}

Tween TweenRunner::Alpha(CanvasGroup& target, float to, double seconds) {
  return Make(Property::GroupAlpha, &target.gameObject(), &target, {to, 0, 0}, seconds);
}

// ---- asking and cancelling ------------------------------------------------------

TweenRunner::Slot* TweenRunner::Find(TweenId id) {
  if (id.slot >= slots_.size()) return nullptr;
  Slot& slot = slots_[id.slot];
  // A default id has generation 0, which no slot carries, so it finds nothing even though its slot
  // number 0 may be in use.
  return slot.running && !slot.ended && slot.generation == id.generation ? &slot : nullptr;
}

const TweenRunner::Slot* TweenRunner::Find(TweenId id) const { return const_cast<TweenRunner*>(this)->Find(id); }

bool TweenRunner::IsRunning(TweenId id) const { return Find(id) != nullptr; }

bool TweenRunner::IsTweening(const GameObject& object) const {
  return std::any_of(order_.begin(), order_.end(), [&](std::uint32_t index) {
    const Slot& slot = slots_[index];
    // Ended slots stay in order_ until the next compaction, so they have to be passed over here.
    return !slot.ended && slot.objectKey.Is(object);
  });
}

std::size_t TweenRunner::runningCount() const {
  return static_cast<std::size_t>(
      std::count_if(order_.begin(), order_.end(), [&](std::uint32_t index) { return !slots_[index].ended; }));
}

void TweenRunner::Cancel(TweenId id) {
  if (Find(id) == nullptr) return;
  // Only marked: the call may come from this tween's own callback, which lives in the slot and
  // must not be released while it runs.
  slots_[id.slot].ended = true;
  if (!busy_) Compact();
}

void TweenRunner::Cancel(const GameObject& object) {
  for (std::uint32_t index : order_)
    if (slots_[index].objectKey.Is(object)) slots_[index].ended = true;
  if (!busy_) Compact();
}

void TweenRunner::Compact() {
  // Releasing a callback runs the destructors of what it captured, which may
  // cancel more tweens: those are only marked, and go at the next compaction.
  busy_ = true;
  std::erase_if(order_, [&](std::uint32_t index) {
    Slot& slot = slots_[index];
    if (!slot.ended) return false;
    // Generation 0 means no tween, so after 4294967295 the count goes on at 1.
    const std::uint32_t generation = slot.generation + 1 == 0 ? 1 : slot.generation + 1;
    // Resetting releases the callbacks and also puts the generation back to 1, so the new one is
    // stored afterwards.
    slot = Slot{};
    slot.generation = generation;
    free_.push_back(index);
    return true;
  });
  busy_ = false;
}

// ---- stepping -------------------------------------------------------------------

bool TweenRunner::TargetAlive(const Slot& slot) const {
  // A null object or component counts as alive; otherwise an ownerless value or call would end at
  // its first step.
  return (slot.object == nullptr || slot.objectKey.Alive()) && (slot.component == nullptr || slot.componentKey.Alive());
}

Vec3 TweenRunner::Read(const Slot& slot) const {
  switch (slot.property) {
    case Property::Scale: return slot.object->transform().localScale;
    case Property::LocalPosition: return slot.object->transform().localPosition;
    case Property::LocalAxis: {
      Vec3 at = slot.object->transform().localPosition;
      return {AxisOf(at, slot.axis), 0, 0};
    }
    case Property::AnchoredPosition:
    case Property::AnchoredAxis: {
      const RectTransform* rect = slot.object->rectTransform();
      // An object without a rectangle reads as zero, and Write leaves it alone.
      Vec2 at = rect != nullptr ? rect->anchoredPosition : Vec2{};
      return slot.property == Property::AnchoredAxis ? Vec3{AxisOf(at, slot.axis), 0, 0} : Vec3{at.x, at.y, 0};
    }
    case Property::GraphicAlpha: return {static_cast<const Graphic*>(slot.component)->alpha(), 0, 0};
    case Property::GroupAlpha: return {static_cast<const CanvasGroup*>(slot.component)->alpha, 0, 0};
    case Property::Value:
    case Property::Vector:
    case Property::Call: break;  // values start where they were told to
  }
  return slot.from;
}

void TweenRunner::Write(Slot& slot, Vec3 value) {
  switch (slot.property) {
    case Property::Scale: slot.object->transform().localScale = value; return;
    case Property::LocalPosition: slot.object->transform().localPosition = value; return;
    case Property::LocalAxis: AxisOf(slot.object->transform().localPosition, slot.axis) = value.x; return;
    case Property::AnchoredPosition:
      if (RectTransform* rect = slot.object->rectTransform()) rect->anchoredPosition = {value.x, value.y};
      return;
    case Property::AnchoredAxis:
      if (RectTransform* rect = slot.object->rectTransform()) AxisOf(rect->anchoredPosition, slot.axis) = value.x;
      return;
    case Property::GraphicAlpha: static_cast<Graphic*>(slot.component)->SetAlpha(value.x); return;
    case Property::GroupAlpha: static_cast<CanvasGroup*>(slot.component)->alpha = value.x; return;
    case Property::Value:
    case Property::Vector:
    case Property::Call: return;
  }
}

void TweenRunner::Step(std::uint32_t index) {
  Slot& slot = slots_[index];
  // A callback earlier in the same Advance may have ended this tween, while its index is still in
  // order_.
  if (!slot.running || slot.ended || slot.madeInFrame == time_.frameCount) return;
  if (!TargetAlive(slot)) {
    slot.ended = true;
    return;
  }
  slot.elapsed += slot.unscaled ? time_.unscaledDeltaTime : time_.deltaTime;
  // elapsed counts the delay too, on the tween's own clock.
  if (slot.elapsed + kEndTolerance < slot.delay) return;
  if (!slot.started) {
    slot.started = true;
    // Read only once the delay is over, so changes made to the target during the wait are picked
    // up.
    if (!slot.fromSet) slot.from = Read(slot);
  }
  const double run = slot.elapsed - slot.delay;
  // With delay 0.5, duration 0.3 and elapsed 0.6, run is 0.1 and the share a third. A zero
  // duration is last at once, so the division below never sees it.
  const bool last = run + kEndTolerance >= slot.duration;
  // A curve that does not end at 1 finishes on its own value through Lerp, not on slot.to.
  const float eased = slot.ease(last ? 1.0f : static_cast<float>(run / slot.duration));
  // The last step lands exactly on the end value, free of rounding.
  const Vec3 value = last && eased == 1.0f ? slot.to : Lerp(slot.from, slot.to, eased);

  // The slot stays in place (and unreused) while its callbacks run; they may
  // make, cancel or destroy anything, this tween included.
  if (slot.property != Property::Call) {
    Write(slot, value);
    // Runs after the write, so the callback sees the target already changed. Single-number tweens
    // carry their value in x.
    const bool ok = Guarded("tween update", slot.object, [&] {
      if (slot.onUpdate) slot.onUpdate(value.x);
      if (slot.onUpdateVector) slot.onUpdateVector(value);
    });
    if (!ok) slot.ended = true;
    // The update may have failed or cancelled this tween; either way there is no completion.
    if (slot.ended) return;
  }
  if (!last) return;
  // Asked again because the update callback may have destroyed the target.
  const bool alive = TargetAlive(slot);
  // Marked before the completion runs, so inside it the tween no longer counts as running and its
  // handle's setters do nothing.
  slot.ended = true;
  if (alive && slot.onComplete) Guarded("tween completion", slot.object, [&] { slot.onComplete(); });
}

void TweenRunner::Advance() {
  // Tweens made meanwhile join order_ but wait for the next frame.
  busy_ = true;
  const std::size_t count = order_.size();
  // Goes by index because a tween made in a callback may reallocate order_. Nothing is removed
  // while busy_ is set, so the first count entries keep their places.
  for (std::size_t i = 0; i < count; ++i) Step(order_[i]);
  busy_ = false;
  Compact();
}

// ---- the handle -------------------------------------------------------------------

template <class F>
Tween& Tween::With(F&& f) {
  // An empty handle has no runner and Find gives null for an ended tween; f is then skipped and
  // the chain carries on.
  if (runner_ != nullptr) {
    if (TweenRunner::Slot* slot = runner_->Find(id_)) f(*slot);
  }
  return *this;
}

Tween& Tween::SetEase(Easing ease) {
  return With([&](TweenRunner::Slot& slot) { slot.ease = std::move(ease); });
}

Tween& Tween::SetDelay(double seconds) {
  return With([&](TweenRunner::Slot& slot) { slot.delay = std::max(0.0, seconds); });
}

Tween& Tween::SetUnscaledTime(bool unscaled) {
  return With([&](TweenRunner::Slot& slot) { slot.unscaled = unscaled; });
}

// Fills all three parts: single-number tweens use x, and a scale starts even on every axis.
Tween& Tween::SetFrom(float value) { return SetFrom(Vec3::All(value)); }

Tween& Tween::SetFrom(Vec3 value) {
  return With([&](TweenRunner::Slot& slot) {
    // On a tween already under way, the new start counts from its next step.
    slot.from = value;
    slot.fromSet = true;
  });
}

Tween& Tween::OnUpdate(std::function<void(float)> onUpdate) {
  // Kept apart from the vector callback: setting one does not replace the other, and Step calls
  // both.
  return With([&](TweenRunner::Slot& slot) { slot.onUpdate = std::move(onUpdate); });
}

Tween& Tween::OnUpdate(std::function<void(Vec3)> onUpdate) {
  return With([&](TweenRunner::Slot& slot) { slot.onUpdateVector = std::move(onUpdate); });
}

Tween& Tween::OnComplete(std::function<void()> onComplete) {
  return With([&](TweenRunner::Slot& slot) { slot.onComplete = std::move(onComplete); });
}

bool Tween::IsRunning() const { return runner_ != nullptr && runner_->IsRunning(id_); }

void Tween::Cancel() {
  if (runner_ != nullptr) runner_->Cancel(id_);
}

}  // namespace platform
