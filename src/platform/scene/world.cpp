/*
 * Keeps the object tree and drives component callbacks from flags. Changes to activity, parenting,
 * enabling or building first update the flags, then pass through Reconcile, which compares them
 * with what a component has already been told and calls Awake, OnEnable or OnDisable as needed. A
 * component that goes live for the first time is queued for RunStarts, and the update phases skip
 * it until it has started. Destruction marks a whole subtree, runs its callbacks, then parks the
 * memory in dead lists that EndFrame frees. Since callbacks may re-enter the world, loops that
 * call them walk copies or index a growing list.
 */
#include "platform/scene/world.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

#include "platform/log/log.h"
#include "platform/scene/callback_guard.h"

namespace platform {
namespace {

// Destroying from OnDestroy may queue more; a chain longer than this is a loop.
constexpr int kMaxDestroyPasses = 64;

// Lists a parent before its children, so teardown callbacks reach parents first.
void CollectSubtree(GameObject& object, std::vector<GameObject*>& out) {
  out.push_back(&object);
  for (std::size_t i = 0; i < object.childCount(); ++i) CollectSubtree(object.GetChild(i), out);
}

}  // namespace

// Destroys survivors of scene loads too. The flush is explicit so that the parked objects'
// destructors run while the world's members still exist.
World::~World() {
  DestroyAll(false);
  FlushGraveyard();
}

// The counter is shared by all worlds, so a component kind has the same index in each; being
// atomic, it gives distinct indexes even to kinds first used on different threads.
std::size_t World::NextLiveIndex() {
  static std::atomic<std::size_t> next = 0;
  return next++;
}

Engine& World::engine() const {
  if (engine_ == nullptr) throw std::logic_error("this world runs without an engine");
  return *engine_;
}

GameObject& World::CreateObject(std::string name, GameObject* parent, TransformKind kind) {
  if (parent != nullptr) {
    if (parent->world_ != this) throw std::invalid_argument("the parent of '" + name + "' lives in another world");
    if (parent->destroying_) {
      throw std::logic_error("cannot create '" + name + "' under '" + parent->path() + "': it is being destroyed");
    }
  }
  // Inherit follows the parent: under a rect it makes a rect, under a plain transform or as a root
  // it makes a plain one.
  const bool rect = kind == TransformKind::Rect ||
                    (kind == TransformKind::Inherit && parent != nullptr && parent->rectTransform() != nullptr);
  std::unique_ptr<GameObject> owned(new GameObject(*this, std::move(name), rect));
  GameObject& object = *owned;
  object.parent_ = parent;
  object.activeInHierarchy_ = parent == nullptr || parent->activeInHierarchy_;
  // Objects made in a build scope are noted in creation order, which is the order EndBuild wakes
  // them in.
  if (buildDepth_ > 0) {
    object.constructing_ = true;
    built_.push_back(&object);
  }
  (parent != nullptr ? parent->children_ : roots_).push_back(std::move(owned));
  return object;
}

GameObject* World::Find(std::string_view path, bool includeInactive) const {
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  if (path.empty()) return nullptr;
  // "Canvas/Popup/Ok" splits into head "Canvas" and rest "Popup/Ok"; a path without a slash leaves
  // the rest empty and names the root itself.
  const std::size_t cut = path.find('/');
  const std::string_view head = path.substr(0, cut);
  const std::string_view rest = cut == std::string_view::npos ? std::string_view() : path.substr(cut + 1);
  // Roots may share a name: when one has no acceptable match below it, the search goes on to the
  // next.
  for (const auto& root : roots_) {
    if (root->name() != head) continue;
    GameObject* found = rest.empty() ? root.get() : root->Find(rest);
    if (found != nullptr && (includeInactive || found->activeInHierarchy())) return found;
  }
  return nullptr;
}

// ---- lifecycle -------------------------------------------------------------

void World::Reconcile(Component& component) {
  GameObject& object = *component.gameObject_;
  // A component being destroyed can only be switched off; no other callback is run from here.
  if (component.destroying_) {
    if (component.live_) {
      // The flag changes before the callback, so a nested Reconcile from inside OnDisable does not
      // call it again.
      component.live_ = false;
      Guarded("OnDisable", &component, [&] { component.OnDisable(); });
    }
    return;
  }
  // A lambda, because the answer is needed again after Awake, which may deactivate or destroy the
  // object.
  auto awake = [&] {
    return !component.destroying_ && object.activeInHierarchy_ && !object.constructing_ && !object.destroying_;
  };
  // Awake runs once and does not depend on enabled_: a disabled component on an active object
  // still wakes, but gets no OnEnable.
  if (!component.awoken_) {
    if (!awake()) return;
    component.awoken_ = true;
    Guarded("Awake", &component, [&] { component.Awake(); });
  }
  const bool live = awake() && component.enabled_;
  if (live && !component.live_) {
    component.live_ = true;
    Guarded("OnEnable", &component, [&] { component.OnEnable(); });
    // OnEnable may have switched the component off again, hence the second look at live_.
    // pendingStart_ keeps a component that is toggled before its Start from being queued twice.
    if (component.live_ && !component.started_ && !component.pendingStart_) {
      component.pendingStart_ = true;
      pendingStarts_.push_back({ObjectKey(component), &component, nullptr});
    }
  } else if (!live && component.live_) {
    component.live_ = false;
    Guarded("OnDisable", &component, [&] { component.OnDisable(); });
  }
}

void World::ReconcileObject(GameObject& object) {
  // Walks a copy, since a callback may add or remove components and so invalidate iterators into
  // components_.
  Scratch<Component*> components(componentScratch_);
  for (const auto& component : object.components_) components.list.push_back(component.get());
  for (Component* component : components.list) {
    // A callback may have destroyed it meanwhile (its memory lives on until
    // the end of the frame).
    if (component->IsAlive() && component->gameObject_ == &object) Reconcile(*component);
  }
}

void World::RefreshHierarchy(GameObject& object, std::vector<GameObject*>& changed) {
  const bool active = object.activeSelf_ && (object.parent_ == nullptr || object.parent_->activeInHierarchy_);
  // An unchanged state ends the descent, because nothing below can change either. For example, a
  // child switched off itself stays inactive when its parent is activated, and its subtree is
  // skipped.
  if (active == object.activeInHierarchy_) return;
  object.activeInHierarchy_ = active;
  changed.push_back(&object);
  for (const auto& child : object.children_) RefreshHierarchy(*child, changed);
}

Component& World::Attach(GameObject& object, std::unique_ptr<Component> owned) {
  if (object.destroying_) throw std::logic_error("cannot add a component to '" + object.path() + "': it is being destroyed");
  // The back pointer and the list entry must be in place before Reconcile, as Awake may run at
  // once and look at the object.
  owned->gameObject_ = &object;
  Component& component = *owned;
  object.components_.push_back(std::move(owned));
  // A new version tells holders of noted component pointers, such as the layout pass, to search
  // again.
  ++object.componentsVersion_;
  Reconcile(component);
  return component;
}

void World::SetActive(GameObject& object, bool active) {
  if (object.activeSelf_ == active) return;
  object.activeSelf_ = active;
  // Once destruction has begun only the flag is recorded; the teardown handles the callbacks.
  if (object.destroying_) return;
  // Flags are updated for the whole subtree before the first callback, so callbacks see a
  // consistent hierarchy. The list is borrowed because a callback may call SetActive itself.
  Scratch<GameObject*> changed(objectScratch_);
  RefreshHierarchy(object, changed.list);
  for (GameObject* at : changed.list)
    if (at->IsAlive()) ReconcileObject(*at);
}

void World::SetEnabled(Component& component, bool enabled) {
  if (component.enabled_ == enabled) return;
  component.enabled_ = enabled;
  if (!component.destroying_) Reconcile(component);
}

std::vector<std::unique_ptr<GameObject>>& World::SiblingsOf(const GameObject& object) {
  return object.parent_ != nullptr ? object.parent_->children_ : roots_;
}

// The object must still be in the list its parent_ points to. The remaining siblings keep their
// order.
std::unique_ptr<GameObject> World::Detach(GameObject& object) {
  auto& siblings = SiblingsOf(object);
  auto at = std::find_if(siblings.begin(), siblings.end(), [&](const auto& owned) { return owned.get() == &object; });
  std::unique_ptr<GameObject> owned = std::move(*at);
  siblings.erase(at);
  return owned;
}

void World::SetParent(GameObject& object, GameObject* parent) {
  if (parent == object.parent_) return;
  if (object.destroying_) throw std::logic_error("cannot move '" + object.path() + "': it is being destroyed");
  if (parent != nullptr) {
    if (parent->world_ != this) throw std::invalid_argument("cannot move '" + object.path() + "' into another world");
    // Prevents a cycle, which would cut the subtree off from the roots.
    if (parent->IsChildOf(object)) {
      throw std::invalid_argument("cannot move '" + object.path() + "' under its own descendant '" + parent->path() + "'");
    }
    if (parent->destroying_) {
      throw std::logic_error("cannot move '" + object.path() + "' under '" + parent->path() + "': it is being destroyed");
    }
  }
  // All checks come before this point, so a refused move leaves the tree untouched. Detach must
  // run before parent_ changes, because it finds the sibling list through the old parent.
  std::unique_ptr<GameObject> owned = Detach(object);
  object.parent_ = parent;
  (parent != nullptr ? parent->children_ : roots_).push_back(std::move(owned));
  Scratch<GameObject*> changed(objectScratch_);
  RefreshHierarchy(object, changed.list);
  for (GameObject* at : changed.list)
    if (at->IsAlive()) ReconcileObject(*at);
}

// ---- building ---------------------------------------------------------------

World::BuildScope::BuildScope(World& world) : world_(world) { ++world_.buildDepth_; }

// Nested scopes only count down: closing the inner of two takes the depth from 2 to 1 and wakes
// nothing, closing the outer reaches 0 and ends the build.
World::BuildScope::~BuildScope() {
  if (--world_.buildDepth_ == 0) world_.EndBuild();
}

void World::EndBuild() {
  // Taken into a local because an Awake may instantiate a template, and that new scope fills
  // built_ again.
  std::vector<GameObject*> built = std::move(built_);
  built_.clear();
  // Cleared on all objects before any wakes, so a callback that touches another object of the same
  // build does not find it still under construction.
  for (GameObject* object : built) object->constructing_ = false;
  for (GameObject* object : built)
    if (object->IsAlive() && !object->destroying_) ReconcileObject(*object);
}

// ---- destroying -------------------------------------------------------------

void World::Destroy(GameObject& object) {
  if (object.destroying_ || object.destroyQueued_) return;
  object.destroyQueued_ = true;
  // The key lets ProcessDestroyQueue recognise a target that died before its turn.
  destroyQueue_.push_back({ObjectKey(object), nullptr, &object});
}

void World::Destroy(Component& component) {
  if (component.destroying_ || component.destroyQueued_) return;
  component.destroyQueued_ = true;
  destroyQueue_.push_back({ObjectKey(component), &component, nullptr});
}

// Works in passes over the whole subtree: mark, disable, OnDestroy, Kill, detach. Each pass
// finishes before the next begins, so every OnDisable comes before the first OnDestroy.
void World::DestroyImmediate(GameObject& object) {
  if (object.destroying_) return;
  std::vector<GameObject*> subtree;
  CollectSubtree(object, subtree);
  std::vector<Component*> components;
  for (GameObject* at : subtree) {
    // Marking first makes callbacks unable to attach components or create children in the subtree,
    // and turns nested destroy calls on its objects into no-ops.
    at->destroying_ = true;
    for (const auto& component : at->components_) components.push_back(component.get());
  }
  for (Component* component : components) {
    component->destroying_ = true;
    Reconcile(*component);
  }
  for (Component* component : components) {
    // A component that never woke gets no OnDestroy, but componentDestroyed is still told about
    // it.
    if (component->awoken_) Guarded("OnDestroy", component, [&] { component->OnDestroy(); });
    if (componentDestroyed) componentDestroyed(*component);
  }
  for (Component* component : components) component->Kill();
  for (GameObject* at : subtree) at->Kill();
  // Only the top object is moved; its descendants go along because their parents own them.
  deadObjects_.push_back(Detach(object));
}

void World::DestroyImmediate(Component& component) {
  if (component.destroying_) return;
  // Set before Reconcile, which then does nothing but disable.
  component.destroying_ = true;
  Reconcile(component);
  if (component.awoken_) Guarded("OnDestroy", &component, [&] { component.OnDestroy(); });
  if (componentDestroyed) componentDestroyed(component);
  component.Kill();
  auto& owned = component.gameObject_->components_;
  auto at = std::find_if(owned.begin(), owned.end(), [&](const auto& c) { return c.get() == &component; });
  if (at == owned.end()) return;  // its object went first, taking it along
  deadComponents_.push_back(std::move(*at));
  owned.erase(at);
  ++component.gameObject_->componentsVersion_;
}

void World::DestroyAll(bool keepSurvivors) {
  // A copy, since DestroyImmediate erases from roots_. The liveness check below covers a root
  // already destroyed by an earlier one's callbacks.
  std::vector<GameObject*> roots;
  for (const auto& root : roots_)
    if (!keepSurvivors || !root->survivesSceneLoad_) roots.push_back(root.get());
  for (GameObject* root : roots)
    if (root->IsAlive()) DestroyImmediate(*root);
}

void World::ProcessDestroyQueue() {
  // Objects queued by callbacks during one pass are handled in the next. After passes 0 to 63 the
  // remaining entries stay queued.
  for (int pass = 0; !destroyQueue_.empty(); ++pass) {
    if (pass == kMaxDestroyPasses) {
      Log::Error("ENGINE", "objects keep destroying others from OnDestroy; the rest waits for the next frame");
      return;
    }
    // The queue is moved out so that callbacks can append to destroyQueue_ without disturbing this
    // loop.
    std::vector<Pending> queue = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (const Pending& pending : queue) {
      if (!pending.key.Alive()) continue;
      if (pending.object != nullptr) {
        DestroyImmediate(*pending.object);
      } else {
        DestroyImmediate(*pending.component);
      }
    }
  }
}

void World::FlushGraveyard() {
  // Destructors of game code may reach back into the world: let them run on
  // lists the world no longer holds.
  std::vector<std::unique_ptr<Component>> components = std::move(deadComponents_);
  std::vector<std::unique_ptr<GameObject>> objects = std::move(deadObjects_);
  deadComponents_.clear();
  deadObjects_.clear();
}

// ---- frame ------------------------------------------------------------------

void World::RunStarts() {
  // Starts may enable more components; they start in this same pass.
  for (std::size_t i = 0; i < pendingStarts_.size(); ++i) {
    // Copied, because Start may queue more components and reallocate the list.
    const Pending pending = pendingStarts_[i];
    if (!pending.key.Alive()) continue;
    Component& component = *pending.component;
    // Cleared even when Start is skipped below, so a component that is switched off now can be
    // queued again when it is next enabled.
    component.pendingStart_ = false;
    if (!component.live_ || component.started_) continue;
    component.started_ = true;
    Guarded("Start", &component, [&] { component.Start(); });
  }
  pendingStarts_.clear();
}

void World::CollectLive(GameObject& object, std::vector<Component*>& out) const {
  // An inactive or unfinished object hides its whole subtree from the phase.
  if (!object.activeInHierarchy_ || object.constructing_) return;
  for (const auto& component : object.components_)
    if (component->live_) out.push_back(component.get());
  for (const auto& child : object.children_) CollectLive(*child, out);
}

void World::RunPhase(std::string_view callback, void (Component::*phase)()) {
  // The snapshot is one shared member, so a phase must not be started from inside another. Its
  // pointers stay valid because destroyed components are kept until the graveyard is flushed.
  phase_.clear();
  for (const auto& root : roots_) CollectLive(*root, phase_);
  for (Component* component : phase_) {
    // Checked again at each turn: an earlier callback may have disabled this component, and one
    // enabled after RunStarts has not had its Start yet.
    if (!component->live_ || !component->started_) continue;
    Guarded(callback, component, [&] { (component->*phase)(); });
  }
}

void World::UpdateAll() { RunPhase("Update", &Component::Update); }

void World::LateUpdateAll() { RunPhase("LateUpdate", &Component::LateUpdate); }

void World::EndFrame() {
  inFrame_ = false;
  // Must come after all phases, whose snapshots may still point at destroyed components.
  FlushGraveyard();
}

// ---- free functions -----------------------------------------------------------

void Destroy(GameObject& object) { object.world().Destroy(object); }
void Destroy(Component& component) { component.gameObject().world().Destroy(component); }
void DestroyImmediate(GameObject& object) { object.world().DestroyImmediate(object); }
void DestroyImmediate(Component& component) { component.gameObject().world().DestroyImmediate(component); }

}  // namespace platform
