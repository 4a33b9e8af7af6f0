/*
 * Picks the camera a world is seen through and converts points between world, viewport and screen
 * space. Going out, a world point passes through the view matrix, the projection and a divide by w
 * to become viewport fractions, then pixels. Coming back, no matrix is inverted: a view-space
 * direction with z = 1 is scaled by the depth and turned into the world. Screen y runs down and
 * viewport y up, so each way flips y once.
 */
#include "platform/render3d/camera.h"

#include <cmath>
#include <numbers>

#include "platform/engine/engine.h"
#include "platform/engine/screen.h"
#include "platform/scene/world.h"

namespace platform {

Camera* Camera::Current(const World& world) {
  Camera* best = nullptr;
  for (Camera* camera : world.Live<Camera>()) {
    if (best == nullptr || camera->depth > best->depth) best = camera;
  }
  return best;
}

Camera* Camera::main() {
  Engine* engine = Engine::CurrentOrNull();
  return engine != nullptr ? Current(engine->world()) : nullptr;
}

Vec2 Camera::pixelSize() const { return Screen::Size(); }

float Camera::aspect() const {
  const Vec2 size = pixelSize();
  return size.y > 0 ? size.x / size.y : 1;
}

Mat4 Camera::worldToCameraMatrix() const {
  const Transform& t = transform();
  // The move to the origin applies first and the inverse turn second, undoing the camera's
  // placement in reverse.
  return Mat4::Rotate(t.rotation().Inverse()) * Mat4::Translate(-t.position());
}

Mat4 Camera::projectionMatrix() const { return Mat4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane); }

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
  const Vec3 view = worldToCameraMatrix().MultiplyPoint3x4(world);
  const Vec4 clip = projectionMatrix() * Vec4{view.x, view.y, view.z, 1};
  // A w of 0 cannot be divided by, so the point reads as the screen's centre at depth 0.
  if (clip.w == 0) return {0.5f, 0.5f, 0};
  return {(clip.x / clip.w + 1) / 2, (clip.y / clip.w + 1) / 2, view.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  const Vec3 viewport = WorldToViewportPoint(world);
  const Vec2 size = pixelSize();
  return {viewport.x * size.x, (1 - viewport.y) * size.y, viewport.z};
}

Vec3 Camera::ViewDirection(Vec2 viewport) const {
  // Dividing by 360 halves the angle and turns degrees into radians at once: 60 gives tan 30°,
  // about 0.577.
  const float tanHalf = std::tan(fieldOfView * std::numbers::pi_v<float> / 360);
  return {(viewport.x * 2 - 1) * tanHalf * aspect(), (viewport.y * 2 - 1) * tanHalf, 1};
}

Vec2 Camera::ScreenToViewport(Vec2 screen) const {
  const Vec2 size = pixelSize();
  return {size.x > 0 ? screen.x / size.x : 0.5f, size.y > 0 ? 1 - screen.y / size.y : 0.5f};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
  const Transform& t = transform();
  // Since the direction has z = 1, the product lies at depth viewport.z, not at that distance
  // along the line.
  return t.position() + t.rotation() * (ViewDirection({viewport.x, viewport.y}) * viewport.z);
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  const Vec2 viewport = ScreenToViewport({screen.x, screen.y});
  return ViewportToWorldPoint({viewport.x, viewport.y, screen.z});
}

Ray Camera::ViewportPointToRay(Vec2 viewport) const {
  const Transform& t = transform();
  const Vec3 direction = t.rotation() * ViewDirection(viewport);
  return Ray(t.position() + direction * nearClipPlane, direction);
}

Ray Camera::ScreenPointToRay(Vec2 screen) const { return ViewportPointToRay(ScreenToViewport(screen)); }

void Camera::OnEnable() { gameObject().world().AddLive(*this); }
void Camera::OnDisable() { gameObject().world().RemoveLive(*this); }

}  // namespace platform
