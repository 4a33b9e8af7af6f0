#pragma once
// World: the live scene tree of one engine and the rules of its lifecycle.
//
// [Ownership]  The world owns the roots; an object owns its children and
//   components. Destroyed objects leave the tree at once but stay in memory
//   until the end of the frame, so a traversal in progress never touches
//   freed memory; every Ref to them is already empty.
// [Building]   While a BuildScope is open (a template or scene being built),
//   new objects wake nothing: Awake and OnEnable run when the outermost scope
//   closes, once the values a level editor would set are in place.
// [Frame]      The engine calls RunStarts, UpdateAll, LateUpdateAll and
//   ProcessDestroyQueue in its frame order. Each phase walks a snapshot of the
//   live components taken in tree order; components that stop being live
//   during the phase are skipped, new ones wait for the next frame.

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/game_object.h"

namespace platform {

class Engine;

class World {
 public:
  explicit World(Engine* engine = nullptr) : engine_(engine) {}
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The engine that runs this world (throws when there is none).
  Engine& engine() const;

  GameObject& CreateObject(std::string name, GameObject* parent = nullptr, TransformKind kind = TransformKind::Inherit);

  std::size_t rootCount() const { return roots_.size(); }
  GameObject& GetRoot(std::size_t index) const { return *roots_.at(index); }
  // By path from a root ("Canvas/Popup/Ok"); by default only an object active
  // in the hierarchy is found.
  GameObject* Find(std::string_view path, bool includeInactive = false) const;

  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> found;
    for (const auto& root : roots_) {
      for (T* component : root->GetComponentsInChildren<T>(includeInactive)) found.push_back(component);
    }
    return found;
  }
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (const auto& root : roots_)
      if (T* found = root->GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
  }

  // Components of a kind that lists itself while live (from its OnEnable to
  // its OnDisable), in the order they went live: what renderers and ray
  // casts look up every frame instead of walking the tree. The list of a
  // kind is made on its first use in this world; after that nothing
  // allocates unless the list outgrows its room.
  template <class T>
  void AddLive(T& component) {
    LiveList<T>().push_back(&component);
  }
  template <class T>
  void RemoveLive(T& component) {
    std::erase(LiveList<T>(), &component);
  }
  template <class T>
  std::span<T* const> Live() const {
    const std::size_t index = LiveIndex<T>();
    if (index >= live_.size() || live_[index] == nullptr) return {};
    return static_cast<const LiveOf<T>&>(*live_[index]).list;
  }

  // At the end of the frame (Refs still read the object until then).
  void Destroy(GameObject& object);
  void Destroy(Component& component);
  // Now: OnDisable and OnDestroy run, Refs empty, the object leaves the tree.
  void DestroyImmediate(GameObject& object);
  void DestroyImmediate(Component& component);
  // Every root, or every root not marked to survive scene loads.
  void DestroyAll(bool keepSurvivors);

  class BuildScope {
   public:
    explicit BuildScope(World& world);
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

   private:
    World& world_;
  };

  // Frame phases, called by the engine.
  void BeginFrame() { inFrame_ = true; }
  void RunStarts();
  void UpdateAll();
  void LateUpdateAll();
  void ProcessDestroyQueue();
  void EndFrame();
  bool inFrame() const { return inFrame_; }

  // Told about every component being destroyed, after its OnDestroy (the
  // engine stops the component's routines here).
  std::function<void(Component&)> componentDestroyed;

 private:
  friend class GameObject;
  friend class Component;

  // Reusable lists for walks that call out to game code (which may start
  // walks of its own), so that steady frames allocate nothing.
  template <class T>
  class ScratchPool {
   public:
    std::vector<T>& Borrow() {
      if (used_ == lists_.size()) lists_.emplace_back();
      std::vector<T>& list = lists_[used_++];
      list.clear();
      return list;
    }
    void Return() { --used_; }

   private:
    std::deque<std::vector<T>> lists_;  // a deque keeps borrowed lists in place
    std::size_t used_ = 0;
  };
  template <class T>
  class Scratch {
   public:
    explicit Scratch(ScratchPool<T>& pool) : pool_(pool), list(pool.Borrow()) {}
    ~Scratch() { pool_.Return(); }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

   private:
    ScratchPool<T>& pool_;

   public:
    std::vector<T>& list;
  };

  struct LiveBase {
    virtual ~LiveBase() = default;
  };
  template <class T>
  struct LiveOf final : LiveBase {
    std::vector<T*> list;
  };
  static std::size_t NextLiveIndex();
  template <class T>
  static std::size_t LiveIndex() {
    static const std::size_t index = NextLiveIndex();
    return index;
  }
  template <class T>
  std::vector<T*>& LiveList() {
    const std::size_t index = LiveIndex<T>();
    if (index >= live_.size()) live_.resize(index + 1);
    if (live_[index] == nullptr) live_[index] = std::make_unique<LiveOf<T>>();
    return static_cast<LiveOf<T>&>(*live_[index]).list;
  }

  struct Pending {
    ObjectKey key;
    Component* component = nullptr;
    GameObject* object = nullptr;
  };

  Component& Attach(GameObject& object, std::unique_ptr<Component> component);
  void SetActive(GameObject& object, bool active);
  void SetParent(GameObject& object, GameObject* parent);
  void SetEnabled(Component& component, bool enabled);

  void Reconcile(Component& component);
  void ReconcileObject(GameObject& object);
  void RefreshHierarchy(GameObject& object, std::vector<GameObject*>& changed);
  std::unique_ptr<GameObject> Detach(GameObject& object);
  std::vector<std::unique_ptr<GameObject>>& SiblingsOf(const GameObject& object);
  void CollectLive(GameObject& object, std::vector<Component*>& out) const;
  void RunPhase(std::string_view callback, void (Component::*phase)());
  void EndBuild();
  void FlushGraveyard();

  Engine* engine_;
  std::vector<std::unique_ptr<LiveBase>> live_;  // by LiveIndex; outlives the roots' OnDisable
  std::vector<std::unique_ptr<GameObject>> roots_;
  std::vector<Pending> pendingStarts_;
  std::vector<Pending> destroyQueue_;
  std::vector<GameObject*> built_;  // objects made inside the open build scopes
  int buildDepth_ = 0;
  bool inFrame_ = false;
  std::vector<Component*> phase_;
  ScratchPool<GameObject*> objectScratch_;
  ScratchPool<Component*> componentScratch_;
  std::vector<std::unique_ptr<GameObject>> deadObjects_;
  std::vector<std::unique_ptr<Component>> deadComponents_;
};

// The deferred and immediate destroy, on the object's own world.
void Destroy(GameObject& object);
void Destroy(Component& component);
void DestroyImmediate(GameObject& object);
void DestroyImmediate(Component& component);

}  // namespace platform
