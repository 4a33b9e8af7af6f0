/*
 * Turns pinch and wheel input into a target position and lets the camera glide to it. StartZoom,
 * Look and Wheel only change the target pos; LateUpdate limits it and moves the transform, so
 * several inputs in one frame add up before anything moves. SetZoomForFullBodyView is the
 * exception and jumps there directly.
 */
#include "presentation/camera_zoom.h"

#include <algorithm>
#include <cmath>
#include <optional>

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

// The fingers' distance at the start and now, in pixels; nullopt when the
// start was a point or a distance is not finite.
struct Spread {
  float start;
  float now;
  float ratio() const { return now / start; }
};
std::optional<Spread> SpreadOf(const PinchZoom::PinchZoomData& d) {
  const Spread spread{Length(d.initialPosition1 - d.initialPosition2), Length(d.currentPosition1 - d.currentPosition2)};
  if (!std::isfinite(spread.start) || !std::isfinite(spread.now) || spread.start < PinchZoom::kSmallestSpread) {
    return std::nullopt;
  }
  return spread;
}

}  // namespace

platform::Ref<CameraZoom>& CameraZoom::instance() { return platform::RunContext::Get<CameraZoomRunState>().instance; }

void CameraZoom::Awake() { instance() = this; }

void CameraZoom::Start() { ResetCamera(); }

void CameraZoom::OnDestroy() {
  // Cleared only when it still points here, so a controller that has taken over since stays
  // registered.
  if (instance().get() == this) instance() = nullptr;
}

platform::Camera* CameraZoom::Cam() {
  if (!camera) camera = gameObject().GetComponent<platform::Camera>();
  return camera.get();
}

void CameraZoom::StartZoom(const PinchZoom::PinchZoomData& d) {
  if (const std::optional<Spread> spread = SpreadOf(d)) previousDistance = spread->ratio();
}

void CameraZoom::Look(const PinchZoom::PinchZoomData& d) {
  platform::Camera* cam = Cam();
  const std::optional<Spread> spread = SpreadOf(d);
  if (cam == nullptr || !spread) return;
  // Small finger movements do not zoom: on a view 1000 pixels wide the distance must differ from
  // its start by more than 100.
  if (std::abs(spread->now - spread->start) > 0.1f * cam->pixelSize().x) {
    // Only the change since the last applied ratio counts. Fingers going from 200 to 320 pixels
    // give 1.6, so from 1 the target moves (1 - 1.6) * -20 = 12 forward.
    pos.z += (previousDistance - spread->ratio()) * kZoomPerRatio;
    previousDistance = spread->ratio();
  }
  LookAt((d.initialPosition1 + d.initialPosition2) * 0.5f);
}

void CameraZoom::EndZoom(const PinchZoom::PinchZoomData&) {}

void CameraZoom::Wheel(platform::Vec2 screen, float steps) {
  // A NaN added to pos.z would stay there through every later step.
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
  // 1 at the far end, smaller when near. With the default range, z = -8 gives 8 / 26, about 0.31,
  // so a hit at height 5 sets the target to about 3.74.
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
  // At 60 frames a second this covers a sixth of the remaining way each frame; the cap at 1 keeps
  // a frame longer than 0.1 s from overshooting.
  own.localPosition = platform::Lerp(own.localPosition, pos, std::min(1.0f, 10 * deltaTime));
}
