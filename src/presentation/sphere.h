#pragma once
// Sphere: a ball to play with. Its rigid body drifts with the device's
// tilt; a finger that goes down on it, while it lies within `radius` of the
// camera's axis, holds it, and the ball follows the finger up to `radius`
// from its home point. Let go after a pull of more than kSmallestPull, it is
// slung back through its home point (the force grows with the pull), thrown
// on until it hits something, shakes the camera and glides home in
// kGlideSeconds; let go sooner, it is home at once.
//
// Where the rules would let it run for ever, it does not: the sling ends
// once the ball has passed its home point, on a collision, or after
// kSlingSeconds; a throw that meets nothing within kThrownSeconds glides
// home too. Pulls and slings are measured from the home point.
//
// It reads and changes no game state. Its rigid body and a SphereCollider
// are on its own object, which sits at the scene's root.

#include "platform/math/vector.h"
#include "platform/physics/rigidbody.h"
#include "platform/render3d/collider.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

class Sphere final : public platform::Component {
 public:
  enum class State { Free, Held, Slinging, Thrown, Gliding };

  static constexpr float kTiltForce = 40;  // per g of tilt
  static constexpr float kSmallestPull = 0.1f;
  static constexpr float kGlideSeconds = 0.4f;
  static constexpr float kSlingSeconds = 1;
  static constexpr float kThrownSeconds = 3;

  platform::Ref<platform::GameObject> spawnRoot;  // marks the home point
  platform::Vec3 spawnPosition;                   // the home point, taken at the start
  float flingStrength = 1000;
  float radius = 1;  // the grab radius and the longest pull
  bool isHeld = false;
  bool isBeingThrown = false;
  bool shouldLerpToOrigin = false;

  State state() const { return state_; }
  // The distance from the ball to the camera's axis at the ball's depth.
  float GetDistanceFromBoxCenter() const;

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  platform::Rigidbody& Body() const;
  void UpdateGrabSphere();
  void FollowThePointer(bool released);
  void StartSling();
  void SlingStep(float step);
  void EndSling();
  void OnCollision();
  void Glide();

  State state_ = State::Free;
  int waitFrames_ = 1;  // the first frame only settles the scene
  float pull_ = 0;
  // The sling: where it started, towards home, how far home was, how long.
  platform::Vec2 slingFrom_;
  platform::Vec2 slingDirection_;
  float slingDistance_ = 0;
  float stateTime_ = 0;
  platform::Vec3 glideFrom_;
};
