#pragma once
// DragAndDrop3D: the touch source on the body's collider. The event system
// hands it presses on the collider that no UI above took: down raises
// onTouchDown, every frame while held (with a target set) onTouchHold, up
// onTouchUp. The wheel over the collider goes to onScroll (the camera's
// zoom on a desktop).
//
// Intractable: reading says whether the collider is enabled; switching it
// off ends a press without an up event and disables the collider, so no
// press reaches it until it is switched on again. Losing the pressing
// camera ends a press too.

#include "platform/render3d/camera.h"
#include "platform/render3d/collider.h"
#include "platform/scene/event.h"
#include "platform/scene/ref.h"
#include "platform/ui/pointer_handler.h"

class DragAndDrop3D final : public platform::PointerHandler {
 public:
  platform::Ref<platform::Camera> cam;                    // the current press's camera
  platform::Ref<platform::GameObject> targetTranform;     // must be set for hold events
  platform::Vec3 previousPosition;
  platform::Event<DragAndDrop3D&> onTouchDown;
  platform::Event<DragAndDrop3D&> onTouchUp;
  platform::Event<DragAndDrop3D&> onTouchHold;
  // Wheel steps at a screen point (> 0 away from the player).
  platform::Event<platform::Vec2, float> onScroll;
  bool isTouchDown = false;

  bool Intractable() const;
  void SetIntractable(bool value);
  // Ends a press without an up (a second finger made it a pinch).
  void CancelPress();

  bool TakesPress() const override { return m_intractable; }
  bool TakesScroll() const override { return m_intractable; }
  void OnPointerDown(const platform::PointerEvent& e) override;
  void OnPointerUp(const platform::PointerEvent& e) override;
  void OnScroll(const platform::PointerEvent& e) override;

 protected:
  void Update() override;

 private:
  platform::Collider* OwnCollider() const { return gameObject().GetComponent<platform::Collider>(); }

  bool m_intractable = true;
};
