#pragma once
// TweenRunner: the engine's running tweens and its tween step.
//
// [Kinds]    A value (float or vector) handed to OnUpdate; an object's local
//            scale; its local position, whole or one axis; a UI object's
//            anchored position, whole or one axis; the alpha of an image or
//            text colour, or of a canvas group; a delayed call.
// [Objects]  Every tween but an ownerless value or call belongs to a game
//            object: the one it moves, or the owner given. IsTweening and
//            Cancel(object) ask about that object alone (not its children).
//            Once that object (or the component a tween writes) is destroyed,
//            the tween ends without another update or its completion.
//            Tweens go on while their object is inactive.
// [Time]     Game time by default (scaled, clamped like the frame's time),
//            unscaled time on request. A tween made during a frame takes its
//            first step in the next frame's tween step, so its duration is
//            measured from the frame after it was made, the same way a
//            routine's wait is; ease: linear unless set.
// [Step]     In the order the tweens were made: the value is applied, then
//            OnUpdate; on the last step, OnComplete. An exception from either
//            is logged with the object's path and ends that tween.
// Advancing allocates nothing: slots are reused and handed out by id.
//
// Position moves on UI objects go through the anchored position: the
// layout pass derives a UI object's local position from it.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "platform/math/vector.h"
#include "platform/scene/object.h"
#include "platform/tween/tween.h"

namespace platform {

class CanvasGroup;
class GameObject;
class Graphic;
class RectTransform;
struct Time;

enum class Axis { X, Y, Z };

class TweenRunner {
 public:
  explicit TweenRunner(const Time& time) : time_(time) {}
  TweenRunner(const TweenRunner&) = delete;
  TweenRunner& operator=(const TweenRunner&) = delete;

  // `owner` may be null: then only a cancel by id ends it early.
  Tween Value(GameObject* owner, float from, float to, double seconds);
  Tween Value(GameObject* owner, Vec3 from, Vec3 to, double seconds);
  Tween DelayedCall(GameObject* owner, double seconds, std::function<void()> call);

  Tween Scale(GameObject& target, Vec3 to, double seconds);
  Tween MoveLocal(GameObject& target, Vec3 to, double seconds);
  Tween MoveLocal(GameObject& target, Axis axis, float to, double seconds);
  // Z is not an axis of an anchored position.
  Tween MoveAnchored(RectTransform& target, Vec2 to, double seconds);
  Tween MoveAnchored(RectTransform& target, Axis axis, float to, double seconds);
  Tween Alpha(Graphic& target, float to, double seconds);
  Tween Alpha(CanvasGroup& target, float to, double seconds);

  void Cancel(TweenId id);
  // Every tween of the object.
  void Cancel(const GameObject& object);
  bool IsTweening(const GameObject& object) const;
  bool IsRunning(TweenId id) const;
  std::size_t runningCount() const;

  // The frame loop's tween step.
  void Advance();

 private:
  friend class Tween;

  enum class Property : std::uint8_t {
    Value, Vector, Call, Scale, LocalPosition, LocalAxis, AnchoredPosition, AnchoredAxis, GraphicAlpha, GroupAlpha,
  };

  struct Slot {
    std::uint32_t generation = 1;
    bool running = false;
    bool ended = false;
    bool started = false;
    bool unscaled = false;
    bool fromSet = false;
    Property property = Property::Value;
    int axis = 0;
    // The object IsTweening and Cancel(object) ask about, and its identity.
    GameObject* object = nullptr;
    ObjectKey objectKey;
    // The component written to (a graphic or group), if not the object itself.
    Object* component = nullptr;
    ObjectKey componentKey;
    Vec3 from;
    Vec3 to;
    double delay = 0;
    double duration = 0;
    double elapsed = 0;
    std::int64_t madeInFrame = 0;
    Easing ease;
    std::function<void(float)> onUpdate;
    std::function<void(Vec3)> onUpdateVector;
    std::function<void()> onComplete;
  };

  Tween Make(Property property, GameObject* object, Object* component, Vec3 to, double seconds);
  Slot* Find(TweenId id);
  const Slot* Find(TweenId id) const;
  // Drops ended tweens from the order and frees their slots.
  void Compact();
  bool TargetAlive(const Slot& slot) const;
  Vec3 Read(const Slot& slot) const;
  void Write(Slot& slot, Vec3 value);
  void Step(std::uint32_t index);

  const Time& time_;
  std::deque<Slot> slots_;  // a deque keeps a slot in place while its callback runs
  std::vector<std::uint32_t> free_;
  std::vector<std::uint32_t> order_;  // running slots in the order made
  bool busy_ = false;  // advancing or compacting: ended tweens wait for the next compaction
};

// The current engine's tweens.
TweenRunner& Tweens();

}  // namespace platform
