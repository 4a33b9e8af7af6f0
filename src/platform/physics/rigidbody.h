#pragma once
// Rigidbody: a small physics of our own for a ball among still shapes.
//
// [Step]     The body moves in fixed steps of kFixedStep seconds, as many
//            as the frame's time holds (at most kMaxStepsPerFrame, the rest
//            dropped, so a stalled frame never runs away). Each step first
//            raises onFixedStep (for forces that act per step), then
//            velocity += (forces ÷ mass) · step, velocity shrinks by drag,
//            position += velocity · step, and contacts are resolved.
// [Forces]   AddForce adds to the forces of the next step; they are cleared
//            after each step. A kinematic body ignores forces and keeps no
//            velocity: whoever sets its position moves it.
// [Contacts] The body's SphereCollider (on its object) against every other
//            live collider of the world, which stand still: a ball that
//            reaches into one is pushed out along the line from the nearest
//            point, loses its speed into it (times bounciness it comes back)
//            and raises onCollisionEnter once as the contact begins. A
//            kinematic body touches nothing. The body's object sits at the
//            scene's root: its local place is its place in the world.

#include "platform/math/vector.h"
#include "platform/render3d/collider.h"
#include "platform/scene/component.h"
#include "platform/scene/event.h"

namespace platform {

class Rigidbody final : public Component {
 public:
  static constexpr float kFixedStep = 0.02f;  // seconds
  static constexpr int kMaxStepsPerFrame = 8;

  float mass = 1;
  float drag = 0;         // share of the velocity lost a second
  float bounciness = 0.5f;
  Vec3 velocity;

  bool isKinematic() const { return kinematic_; }
  // Switching to kinematic drops the velocity and the forces gathered.
  void SetKinematic(bool kinematic);
  void AddForce(Vec3 force);

  Event<float> onFixedStep;  // the step's length
  Event<Collider&> onCollisionEnter;

 protected:
  void Update() override;

 private:
  void Step(float step);
  void ResolveContacts();

  bool kinematic_ = false;
  Vec3 force_;
  double pending_ = 0;
  std::vector<const Collider*> touching_;
};

}  // namespace platform
