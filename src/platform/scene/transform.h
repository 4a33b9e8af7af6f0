#pragma once
// Where a game object sits: local position, rotation and scale relative to its
// parent. World values are composed through the parent chain on demand (the
// scene is small; nothing is cached that could go stale).
//
// Objects under a canvas carry a RectTransform instead: the same local values
// plus the anchor/pivot/size data that the UI layout pass resolves into a
// rectangle.

#include <cstdint>

#include "platform/math/matrix.h"
#include "platform/math/vector.h"

namespace platform {

class Component;
class GameObject;
class RectTransform;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  virtual ~Transform() = default;
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  Vec3 localPosition;
  Quat localRotation;
  Vec3 localScale = Vec3::One();

  GameObject& gameObject() const { return *owner_; }
  // The parent's transform, or nullptr for a root.
  Transform* parent() const;

  Vec3 localEulerAngles() const { return localRotation.EulerAngles(); }
  void SetLocalEulerAngles(Vec3 degrees) { localRotation = Quat::Euler(degrees); }

  Vec3 position() const { return parent() != nullptr ? parent()->TransformPoint(localPosition) : localPosition; }
  void SetPosition(Vec3 world);
  Quat rotation() const;
  void SetRotation(Quat world);
  // Product of the scales up the chain; exact while no rotated parent scales unevenly.
  Vec3 lossyScale() const;

  // From this transform's local space to world space and back.
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  // The same as matrices (exact under any scale; the inverse is zero for a
  // transform scaled to nothing).
  Mat4 localToWorldMatrix() const;
  Mat4 worldToLocalMatrix() const { return localToWorldMatrix().Inverse(); }

  // The world directions of the local axes.
  Vec3 right() const { return rotation() * Vec3::Right(); }
  Vec3 up() const { return rotation() * Vec3::Up(); }
  Vec3 forward() const { return rotation() * Vec3::Forward(); }
  // Turns the transform so that its forward points at the world point.
  void LookAt(Vec3 target, Vec3 worldUp = Vec3::Up()) { SetRotation(Quat::LookRotation(target - position(), worldUp)); }

  virtual RectTransform* AsRect() { return nullptr; }
  virtual const RectTransform* AsRect() const { return nullptr; }

 protected:
  // Copies the local values of another transform (used when an object turns
  // into a UI object).
  void CopyLocal(const Transform& other);

 private:
  friend class GameObject;
  GameObject* owner_;
};

// The data of a UI rectangle. Anchors are fractions of the parent's rectangle
// (min = max pins a point, min != max stretches); the pivot is a fraction of
// this rectangle; anchoredPosition places the pivot relative to the anchors;
// sizeDelta is the size beyond the anchors' span. The layout pass writes the
// resolved rectangle into `rect` (in this transform's local space, relative
// to the pivot) and derives localPosition from it.
class RectTransform final : public Transform {
 public:
  explicit RectTransform(GameObject& owner) : Transform(owner) {}
  RectTransform(GameObject& owner, const Transform& from) : Transform(owner) { CopyLocal(from); }

  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition;
  Vec2 sizeDelta{100, 100};

  // Written by the layout pass; read by drawing and hit testing.
  Rect rect;

  // The layout pass's note of the object's components that take part in
  // layout (ui_layout.h), kept while GameObject::componentsVersion stays:
  // the pass runs every frame and would otherwise search them each time.
  struct LayoutComponents {
    std::uint32_t version = UINT32_MAX;  // none noted yet
    Component* fitter = nullptr;
    Component* group = nullptr;
    Component* scroll = nullptr;
    Component* element = nullptr;
    Component* text = nullptr;
  };
  mutable LayoutComponents layoutComponents;

  RectTransform* AsRect() override { return this; }
  const RectTransform* AsRect() const override { return this; }
};

}  // namespace platform
