/*
 * Implements the parts of a scene node that depend on its world or on the tree around it. Changes
 * of activity, parent and components are handed to the world, while paths, ancestry and searches
 * by name follow the parent and child links directly. Sibling order is the order of the list the
 * world returns for the object, so reordering rearranges that list in place.
 */
#include "platform/scene/game_object.h"

#include <algorithm>
#include <stdexcept>

#include "platform/engine/engine.h"
#include "platform/scene/world.h"

namespace platform {

GameObject::GameObject(World& world, std::string name, bool rect) : world_(&world), name_(std::move(name)) {
  if (rect) {
    transform_ = std::make_unique<RectTransform>(*this);
  } else {
    transform_ = std::make_unique<Transform>(*this);
  }
}

GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name, GameObject* parent, TransformKind kind) {
  // A parent decides the world; the current engine is consulted only for a root.
  World& world = parent != nullptr ? parent->world() : Engine::Current().world();
  return world.CreateObject(std::move(name), parent, kind);
}

GameObject* GameObject::FindInScene(std::string_view path) { return Engine::Current().world().Find(path); }

std::string GameObject::path() const {
  std::string result = name_;
  for (const GameObject* at = parent_; at != nullptr; at = at->parent_) result = at->name_ + "/" + result;
  return result;
}

void GameObject::SetActive(bool active) { world_->SetActive(*this, active); }

void GameObject::SetParent(GameObject* parent) { world_->SetParent(*this, parent); }

GameObject& GameObject::root() {
  GameObject* at = this;
  while (at->parent_ != nullptr) at = at->parent_;
  return *at;
}

GameObject& GameObject::GetChild(std::size_t index) const {
  if (index >= children_.size()) {
    throw std::out_of_range("'" + path() + "' has " + std::to_string(children_.size()) + " children, asked for child " +
                            std::to_string(index));
  }
  return *children_[index];
}

std::size_t GameObject::GetSiblingIndex() const {
  const auto& siblings = world_->SiblingsOf(*this);
  for (std::size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == this) return i;
  return 0;
}

void GameObject::SetSiblingIndex(std::size_t index) {
  auto& siblings = world_->SiblingsOf(*this);
  const std::size_t from = GetSiblingIndex();
  // An index past the end means the last place. The subtraction relies on the list holding at
  // least this object.
  const std::size_t to = std::min(index, siblings.size() - 1);
  // Rotating only the span between the two places keeps the others in order: in A B C D, moving B
  // from 1 to 3 gives A C D B, and moving D from 3 to 1 gives A D B C.
  if (from < to) {
    std::rotate(siblings.begin() + static_cast<std::ptrdiff_t>(from),
                siblings.begin() + static_cast<std::ptrdiff_t>(from) + 1,
                siblings.begin() + static_cast<std::ptrdiff_t>(to) + 1);
  } else if (to < from) {
    std::rotate(siblings.begin() + static_cast<std::ptrdiff_t>(to), siblings.begin() + static_cast<std::ptrdiff_t>(from),
                siblings.begin() + static_cast<std::ptrdiff_t>(from) + 1);
  }
}

void GameObject::SetAsLastSibling() { SetSiblingIndex(world_->SiblingsOf(*this).size() - 1); }

bool GameObject::IsChildOf(const GameObject& ancestor) const {
  for (const GameObject* at = this; at != nullptr; at = at->parent_)
    if (at == &ancestor) return true;
  return false;
}

namespace {

// Every child of that name is tried, so equal names along the way do not hide
// a deeper match.
GameObject* FindRelative(const GameObject& from, std::string_view path) {
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  if (path.empty()) return nullptr;
  const std::size_t cut = path.find('/');
  const std::string_view head = path.substr(0, cut);
  // "Panel/Ok" splits into head "Panel" and rest "Ok". Doubled slashes are stripped by the
  // recursive call, and with a single trailing slash, as in "Panel/", the rest is empty and Panel
  // itself matches.
  const std::string_view rest = cut == std::string_view::npos ? std::string_view() : path.substr(cut + 1);
  for (std::size_t i = 0; i < from.childCount(); ++i) {
    GameObject& child = from.GetChild(i);
    if (child.name() != head) continue;
    if (rest.empty()) return &child;
    if (GameObject* found = FindRelative(child, rest)) return found;
  }
  return nullptr;
}

}  // namespace

GameObject* GameObject::Find(std::string_view path) const { return FindRelative(*this, path); }

RectTransform& GameObject::EnsureRectTransform() {
  if (RectTransform* rect = transform_->AsRect()) return *rect;
  // The new transform is built from the old one, so the old one must live until the assignment
  // below destroys it. Any Transform reference taken earlier is invalid after that.
  auto rect = std::make_unique<RectTransform>(*this, *transform_);
  RectTransform& result = *rect;
  transform_ = std::move(rect);
  return result;
}

Component& GameObject::Attach(std::unique_ptr<Component> component) { return world_->Attach(*this, std::move(component)); }

void GameObject::DontDestroyOnLoad() { root().survivesSceneLoad_ = true; }

}  // namespace platform
