#pragma once
// Camera: a perspective view of the 3D scene from its object's place,
// looking along the object's forward (+z) with its up as up. The aspect is
// the screen's (platform::Screen), so the picture fills the display.
//
// Points on the screen are pixels from the upper left, y down, as pointer
// positions are; viewport points are fractions of the screen from the
// lower left, y up ((0.5, 0) is the bottom centre). Where a point has a
// depth (z), it is the distance in front of the camera along its forward.
//
// The current camera of a world is its live camera of the highest depth
// (the first to go live among equals); Camera::main() is the current
// engine's.

#include "platform/math/matrix.h"
#include "platform/math/ray.h"
#include "platform/scene/component.h"
#include "platform/ui/color.h"

namespace platform {

class World;

class Camera : public Component {
 public:
  float fieldOfView = 60;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  float depth = 0;
  // What the frame is cleared to, under the scene and the UI.
  Color backgroundColor = Color::Black();

  static Camera* Current(const World& world);
  static Camera* main();

  Vec2 pixelSize() const;
  float aspect() const;

  // World to view space (the camera's place and turn; its scale is ignored).
  Mat4 worldToCameraMatrix() const;
  Mat4 projectionMatrix() const;

  // z: the depth in front of the camera.
  Vec3 WorldToScreenPoint(Vec3 world) const;
  Vec3 WorldToViewportPoint(Vec3 world) const;
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  Vec3 ViewportToWorldPoint(Vec3 viewport) const;
  // From the near plane through the point, away from the camera.
  Ray ScreenPointToRay(Vec2 screen) const;
  Ray ViewportPointToRay(Vec2 viewport) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // The direction in view space through a viewport point, with z = 1.
  Vec3 ViewDirection(Vec2 viewport) const;
  Vec2 ScreenToViewport(Vec2 screen) const;
};

}  // namespace platform
