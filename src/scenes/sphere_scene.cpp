/*
 * Builds a small physics scene: a ball to pull about inside a frame of four walls, with a backdrop
 * behind and a hint on a canvas above. Lit makes the materials and Wall makes each side of the
 * frame, while the rest is put together in the build lambda. Sphere and Rigidbody share the ball's
 * object.
 */
#include "scenes/sphere_scene.h"

#include <memory>

#include "platform/physics/rigidbody.h"
#include "platform/render3d/camera.h"
#include "platform/render3d/collider.h"
#include "platform/render3d/material.h"
#include "platform/render3d/mesh_renderer.h"
#include "platform/render3d/mesh_shapes.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "presentation/perlin_shake.h"
#include "presentation/sphere.h"
#include "ui/framework/ui_look.h"

namespace {

using platform::GameObject;
using platform::Vec3;

// Lit and whole: a cutout that discards nothing.
std::shared_ptr<platform::Material> Lit(platform::Color colour) {
  auto material = std::make_shared<platform::Material>(platform::ShaderKind::Cutout, colour);
  // Alpha does not go below 0, so even a fully transparent pixel stays above a cutoff of -0.01.
  material->SetFloat(platform::Material::kCutoff, -0.01f);
  return material;
}

// One size feeds both the mesh and the collider, so what is seen is also what the ball hits.
void Wall(GameObject& parent, const char* name, Vec3 at, Vec3 size, const std::shared_ptr<platform::Material>& look) {
  GameObject& wall = parent.AddChild(name, platform::TransformKind::Plain);
  wall.transform().localPosition = at;
  auto& renderer = wall.AddComponent<platform::MeshRenderer>();
  renderer.mesh = platform::BoxMesh(size);
  renderer.SetSharedMaterial(look);
  wall.AddComponent<platform::BoxCollider>().size = size;
}

}  // namespace

platform::Scene SphereScene(const ui::Theme& theme) {
  return {.name = "sphere", .build = [theme] {
            GameObject& camera = GameObject::Create("Camera");
            camera.transform().localPosition = {0, 0, -kSphereSceneCameraDistance};
            camera.AddComponent<platform::Camera>();
            camera.AddComponent<PerlinShake>();

            // The frame fills a portrait screen from this camera: 5.8 units
            // up and down, 3.2 to the sides.
            GameObject& walls = GameObject::Create("Walls");
            const auto wallLook = Lit(theme.panel);
            // The inner faces lie at 2.9 - 0.2 = 2.7 to the sides and 5.3 - 0.2 = 5.1 up and down.
            // The corners close because the side walls, 11 high, end at 5.5, the outer face of the
            // top and bottom, and those, 6.2 wide, end at 3.1, the outer face of the sides.
            Wall(walls, "Left", {-2.9f, 0, 0}, {0.4f, 11, 2}, wallLook);
            Wall(walls, "Right", {2.9f, 0, 0}, {0.4f, 11, 2}, wallLook);
            Wall(walls, "Top", {0, 5.3f, 0}, {6.2f, 0.4f, 2}, wallLook);
            Wall(walls, "Bottom", {0, -5.3f, 0}, {6.2f, 0.4f, 2}, wallLook);

            // The backdrop: only drawn, the ball never reaches it.
            GameObject& backdrop = GameObject::Create("Backdrop");
            // The walls reach back to z = 1 and the backdrop's front face is at 2 - 0.1 = 1.9, so
            // the two do not overlap.
            backdrop.transform().localPosition = {0, 0, 2};
            auto& back = backdrop.AddComponent<platform::MeshRenderer>();
            back.mesh = platform::BoxMesh({14, 16, 0.2f});
            back.SetSharedMaterial(Lit(theme.background));

            GameObject& home = GameObject::Create("Home");
            GameObject& ball = GameObject::Create("Ball");
            auto& renderer = ball.AddComponent<platform::MeshRenderer>();
            // Mesh and collider take the same radius constant; with different values the ball
            // would sink into the walls or stop short of them.
            renderer.mesh = platform::SphereMesh(kSphereSceneBallRadius, 32, 16);
            renderer.SetSharedMaterial(Lit(theme.accent));
            ball.AddComponent<platform::SphereCollider>().radius = kSphereSceneBallRadius;
            auto& body = ball.AddComponent<platform::Rigidbody>();
            // Drag takes speed off the ball over time, so it settles after a throw.
            body.drag = 1.5f;
            auto& sphere = ball.AddComponent<Sphere>();
            sphere.spawnRoot = &home;

            GameObject& canvas = GameObject::Create("Canvas", nullptr, platform::TransformKind::Rect);
            canvas.AddComponent<platform::Canvas>();
            ui::Label(canvas, "Hint", "Pull the ball and let go", ui::At(40, 60, 1000, 80), theme, ui::kHeadingSize,
                      platform::TextAnchor::MiddleCenter);
          }};
}
