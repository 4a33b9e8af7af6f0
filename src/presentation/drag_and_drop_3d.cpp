/*
 * Follows one press through isTouchDown and cam and passes it on as events. Down sets both, Update
 * raises the hold event while both last, and up or a cancel clears them.
 */
#include "presentation/drag_and_drop_3d.h"

bool DragAndDrop3D::Intractable() const {
  const platform::Collider* collider = OwnCollider();
  return collider != nullptr && collider->enabled();
}

void DragAndDrop3D::SetIntractable(bool value) {
  if (value == m_intractable) return;
  m_intractable = value;
  if (!value) isTouchDown = false;
  if (platform::Collider* collider = OwnCollider()) collider->SetEnabled(value);
}

void DragAndDrop3D::CancelPress() {
  isTouchDown = false;
  cam = nullptr;
}

void DragAndDrop3D::OnPointerDown(const platform::PointerEvent& e) {
  if (!m_intractable) return;
  isTouchDown = true;
  cam = e.camera;
  onTouchDown.Invoke(*this);
}

void DragAndDrop3D::OnPointerUp(const platform::PointerEvent&) {
  if (!m_intractable) return;
  // A press that Intractable or a lost camera already ended has no up.
  if (!isTouchDown) {
    // No up event here, so listeners do not see a release for a press that was cancelled.
    cam = nullptr;
    return;
  }
  isTouchDown = false;
  onTouchUp.Invoke(*this);
  // Cleared after the event, so its listeners can still read the press's camera.
  cam = nullptr;
}

void DragAndDrop3D::OnScroll(const platform::PointerEvent& e) {
  if (m_intractable) onScroll.Invoke(e.position, e.scroll.y);
}

void DragAndDrop3D::Update() {
  if (!cam) {
    isTouchDown = false;
  } else if (isTouchDown && targetTranform) {
    onTouchHold.Invoke(*this);
  }
}
