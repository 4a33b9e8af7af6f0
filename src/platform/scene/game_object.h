#pragma once
// GameObject: a named node of the scene tree. It owns its children and its
// components, and carries a Transform (a RectTransform when it is a UI object).
//
// - activeSelf is the object's own flag; activeInHierarchy is true when it and
//   every ancestor are active. Only objects active in the hierarchy update.
// - Children and components keep the order in which they were added; that is
//   the tree order of Update and of searches.
// - Destroy (platform/scene/world.h) takes effect at the end of the frame;
//   DestroyImmediate at once. Either way every Ref to the object empties.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"

namespace platform {

class World;

enum class TransformKind {
  Inherit,  // a UI object under a UI parent, else a plain one
  Plain,
  Rect,
};

class GameObject final : public Object {
 public:
  // A new object under `parent`, or a root of the current engine's scene.
  static GameObject& Create(std::string name, GameObject* parent = nullptr,
                            TransformKind kind = TransformKind::Inherit);
  GameObject& AddChild(std::string name, TransformKind kind = TransformKind::Inherit) {
    return Create(std::move(name), this, kind);
  }
  // An active object of the current engine's scene by path from a root
  // ("Canvas/Popup/Ok"), or nullptr.
  static GameObject* FindInScene(std::string_view path);

  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  // Names from the root down, joined by '/': how logs and tests name an object.
  std::string path() const;

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  GameObject* parent() const { return parent_; }
  // Keeps the local position, rotation and scale (they now read relative to
  // the new parent). A null parent makes the object a root.
  void SetParent(GameObject* parent);
  GameObject& root();
  std::size_t childCount() const { return children_.size(); }
  GameObject& GetChild(std::size_t index) const;
  std::size_t GetSiblingIndex() const;
  void SetSiblingIndex(std::size_t index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  // True for the object itself and for any descendant of `ancestor`.
  bool IsChildOf(const GameObject& ancestor) const;
  // A descendant by name or relative path ("Panel/Ok"), inactive ones included.
  GameObject* Find(std::string_view path) const;

  Transform& transform() const { return *transform_; }
  RectTransform* rectTransform() const { return transform_->AsRect(); }
  // Turns the transform into a RectTransform, keeping the local values.
  RectTransform& EnsureRectTransform();

  // The component is attached, then (outside a template build) woken at once
  // if the object is active.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a Component type");
    return static_cast<T&>(Attach(std::make_unique<T>(std::forward<Args>(args)...)));
  }

  std::size_t componentCount() const { return components_.size(); }
  // Moves on whenever a component is added or removed, so a note of which
  // components the object has can tell when it has gone stale.
  std::uint32_t componentsVersion() const { return componentsVersion_; }
  Component& GetComponentAt(std::size_t index) const { return *components_.at(index); }

  template <class T>
  T* GetComponent() const {
    for (const auto& component : components_)
      if (auto* found = dynamic_cast<T*>(component.get())) return found;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    CollectOwn(found);
    return found;
  }
  // Depth-first from this object; by default only objects active in the hierarchy.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (const auto& child : children_)
      if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive);
    return found;
  }
  // This object first, then its ancestors.
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const {
    for (const GameObject* at = this; at != nullptr; at = at->parent_) {
      if (!includeInactive && !at->activeInHierarchy_) continue;
      if (T* found = at->GetComponent<T>()) return found;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInParent(bool includeInactive = false) const {
    std::vector<T*> found;
    for (const GameObject* at = this; at != nullptr; at = at->parent_)
      if (includeInactive || at->activeInHierarchy_) at->CollectOwn(found);
    return found;
  }

  // Marks this object's root to survive scene loads.
  void DontDestroyOnLoad();
  bool survivesSceneLoad() const { return survivesSceneLoad_; }

  // True from the call of Destroy or DestroyImmediate on.
  bool isDestroying() const { return destroying_ || destroyQueued_; }

  World& world() const { return *world_; }

 private:
  friend class World;

  GameObject(World& world, std::string name, bool rect);

  Component& Attach(std::unique_ptr<Component> component);

  template <class T>
  void CollectOwn(std::vector<T*>& found) const {
    for (const auto& component : components_)
      if (auto* typed = dynamic_cast<T*>(component.get())) found.push_back(typed);
  }
  template <class T>
  void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    CollectOwn(found);
    for (const auto& child : children_) child->CollectInChildren(found, includeInactive);
  }

  World* world_;
  std::string name_;
  GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  std::uint32_t componentsVersion_ = 0;
  std::unique_ptr<Transform> transform_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool constructing_ = false;  // built by a template or scene that has not finished
  bool destroying_ = false;
  bool destroyQueued_ = false;
  bool survivesSceneLoad_ = false;
};

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
  return gameObject_->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
  return gameObject_->GetComponentInParent<T>(includeInactive);
}

}  // namespace platform
