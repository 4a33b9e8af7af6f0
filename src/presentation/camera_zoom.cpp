#include "presentation/camera_zoom.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/run_context.h"
#include "platform/render3d/collider.h"

namespace {

struct CameraZoomRunState {
  platform::Ref<CameraZoom> instance;
};

// Within the two limits, whichever way round they were given.
float Clamp(float value, platform::Vec2 range) {
  return std::clamp(value, std::min(range.x, range.y), std::max(range.x, range.y));
}

// The fingers' distance now over their distance at the start; false when
// the start was a point or a value is not finite.
bool Ratio(const PinchZoom::PinchZoomData& d, float& ratio) {
  const float d0 = Length(d.initialPosition1 - d.initialPosition2);
  const float d1 = Length(d.currentPosition1 - d.currentPosition2);
  if (!std::isfinite(d0) || !std::isfinite(d1) || d0 < PinchZoom::kSmallestSpread) return false;
  ratio = d1 / d0;
  return true;
}

}  // namespace

platform::Ref<CameraZoom>& CameraZoom::instance() { return platform::RunContext::Get<CameraZoomRunState>().instance; }

void CameraZoom::Awake() { instance() = this; }

void CameraZoom::Start() { ResetCamera(); }

void CameraZoom::OnDestroy() {
  if (instance().get() == this) instance() = nullptr;
}

platform::Camera* CameraZoom::Cam() {
  if (!camera) camera = gameObject().GetComponent<platform::Camera>();
  return camera.get();
}

void CameraZoom::StartZoom(const PinchZoom::PinchZoomData& d) {
  float ratio = 1;
  if (Ratio(d, ratio)) previousDistance = ratio;
}

void CameraZoom::Look(const PinchZoom::PinchZoomData& d) {
  platform::Camera* cam = Cam();
  float ratio = 1;
  if (cam == nullptr || !Ratio(d, ratio)) return;
  const float d0 = Length(d.initialPosition1 - d.initialPosition2);
  const float d1 = Length(d.currentPosition1 - d.currentPosition2);
  if (std::abs(d1 - d0) > 0.1f * cam->pixelSize().x) {
    pos.z += (previousDistance - ratio) * kZoomPerRatio;
    previousDistance = ratio;
  }
  LookAt((d.initialPosition1 + d.initialPosition2) * 0.5f);
}

void CameraZoom::EndZoom(const PinchZoom::PinchZoomData&) {}

void CameraZoom::Wheel(platform::Vec2 screen, float steps) {
  if (!std::isfinite(steps)) return;
  pos.z += steps * kWheelZoom;
  LookAt(screen);
}

void CameraZoom::LookAt(platform::Vec2 screen) {
  platform::Camera* cam = Cam();
  platform::RaycastHit hit;
  if (cam == nullptr || !platform::Physics::Raycast(gameObject().world(), cam->ScreenPointToRay(screen), hit)) return;
  // A range that ends at 0 counts as being at its far end: looking at the middle.
  const float far = std::abs(zoomRange.x);
  const float closeness = far > 0 ? std::clamp(std::abs(transform().localPosition.z) / far, 0.0f, 1.0f) : 1.0f;
  const float y = platform::Lerp(hit.point.y, kBodyMiddleY, closeness);
  if (std::isfinite(y)) pos.y = y;
}

void CameraZoom::ResetCamera() {
  const platform::Transform& home = resetValues ? resetValues->transform() : transform();
  pos = home.localPosition;
  rotation = home.localRotation;
}

void CameraZoom::SetZoomForFullBodyView() {
  transform().localPosition = fullBodyView;
  pos = fullBodyView;
}

void CameraZoom::LateUpdate() {
  pos.z = Clamp(pos.z, zoomRange);
  pos.y = Clamp(pos.y, zoomRangeForY);
  const auto deltaTime = static_cast<float>(platform::Engine::Current().time().deltaTime);
  platform::Transform& own = transform();
  own.localPosition = platform::Lerp(own.localPosition, pos, std::min(1.0f, 10 * deltaTime));
}
