#pragma once
// Component: behaviour attached to a game object. Subclasses override the
// lifecycle callbacks; the engine calls them in this order:
//
//   Awake      once, when the object is first active in the hierarchy (for a
//              template or scene, after the whole subtree has been built)
//   OnEnable   each time the component becomes enabled on an active object
//   Start      once, before its first Update (at the start of the next
//              update phase)
//   Update     every frame while enabled and active, in tree order
//   LateUpdate every frame, after routines and tweens have run
//   OnDisable  each time it stops being enabled and active (also when destroyed)
//   OnDestroy  once, when destroyed, if Awake ran
//
// A component meets its object in Awake: the constructor runs before it is
// attached, so it must not reach for gameObject().
// An exception escaping a callback is written to the engine log with the
// object's path; the frame goes on.

#include <string>
#include <vector>

#include "platform/routine/routine.h"
#include "platform/scene/object.h"
#include "platform/scene/ref.h"

namespace platform {

class GameObject;
class Transform;
class RectTransform;
class World;

class Component : public Object {
 public:
  ~Component() override;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  RectTransform* rectTransform() const;
  // The object's name.
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled on an object active in the hierarchy, and OnEnable has run.
  bool isActiveAndEnabled() const { return live_; }

  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;

  // Routines owned by this component: the first step runs at once, the rest
  // from the frame loop's routine step; all stop when it is destroyed.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& routine) { routine.Stop(); }
  void StopAllRoutines();

 protected:
  Component() = default;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class World;
  friend class GameObject;

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool live_ = false;  // OnEnable ran without a matching OnDisable
  bool started_ = false;
  bool pendingStart_ = false;
  bool destroying_ = false;
  bool destroyQueued_ = false;
};

}  // namespace platform

// The template members above need GameObject; including either header is enough.
#include "platform/scene/game_object.h"
