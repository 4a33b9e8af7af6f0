#pragma once
// CameraZoom: the body camera's controller. Spreading two fingers moves the
// camera's target forward (closing them moves it back), and the closer it
// is, the more it looks at the height between the fingers instead of the
// body's middle; the mouse wheel over the body does the same on a desktop.
// After every frame's updates the target is held within zoomRange (z) and
// zoomRangeForY (y) and the camera glides a tenth of a second towards it.
// Its turn is never changed.
//
// A gesture that is not sound (fingers that started on one point, distances
// or hits that are not finite) leaves the target as it is.

#include "platform/math/vector.h"
#include "platform/render3d/camera.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "presentation/pinch_zoom.h"

class CameraZoom final : public platform::Component {
 public:
  // The live controller (nullptr while none lives).
  static platform::Ref<CameraZoom>& instance();

  static constexpr float kZoomPerRatio = -20;  // target z per change of the fingers' distance ratio
  static constexpr float kWheelZoom = 1;       // target z per wheel step away from the player
  static constexpr float kBodyMiddleY = 0.9f;  // where the camera looks from afar

  // The home position and turn; the camera's own when not set.
  platform::Ref<platform::GameObject> resetValues;
  // Casts the rays; the camera on this object when not set.
  platform::Ref<platform::Camera> camera;
  float previousDistance = 1;
  platform::Vec3 pos;
  platform::Quat rotation;
  // Where the whole body is in view.
  platform::Vec3 fullBodyView{0, 0.43f, -26};
  platform::Vec2 zoomRange{-26, -8};
  platform::Vec2 zoomRangeForY{-6, 6};

  void StartZoom(const PinchZoom::PinchZoomData& d);
  void Look(const PinchZoom::PinchZoomData& d);
  void EndZoom(const PinchZoom::PinchZoomData& d);
  // Wheel steps at a screen point over the body (> 0 away from the player:
  // closer), looking at the height under the pointer as a pinch there would.
  void Wheel(platform::Vec2 screen, float steps);
  void ResetCamera();
  // At once to the whole body in view, the target with it.
  void SetZoomForFullBodyView();

 protected:
  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  platform::Camera* Cam();
  // Target y for a ray through the screen point, when it meets a collider.
  void LookAt(platform::Vec2 screen);
};
