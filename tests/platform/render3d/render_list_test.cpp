/*
 * Checks which renderers RenderList takes in, in what order, and when its signature changes. The
 * fixture sets up a camera at z = -10 and adds cubes along its line of sight. Each check builds
 * the list from the world first, so it sees the scene as it stands. The signature tests compare
 * builds before and after a change.
 */
#include "platform/render3d/render_list.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/render3d/camera.h"
#include "platform/render3d/mesh_renderer.h"
#include "platform/render3d/mesh_shapes.h"
#include "platform/scene/game_object.h"
#include "support/engine_harness.h"

namespace platform {
namespace {

class RenderListTest : public testsupport::EngineTest {
 protected:
  RenderListTest() {
    camera_ = &GameObject::Create("Camera").AddComponent<Camera>();
    camera_->transform().localPosition = {0, 0, -10};
  }

  MeshRenderer& Renderer(const char* name, ShaderKind shader, float z, float alpha = 1) {
    MeshRenderer& renderer = GameObject::Create(name).AddComponent<MeshRenderer>();
    renderer.mesh = cube_;
    // Each renderer gets a material of its own but shares cube_, so a change to that mesh reaches
    // all that still use it.
    renderer.SetSharedMaterial(std::make_shared<Material>(shader, Color{1, 1, 1, alpha}));
    renderer.transform().localPosition = {0, 0, z};
    return renderer;
  }

  // Rebuilds the list on each call and leaves it in list_, so a test can look at the items
  // afterwards.
  std::vector<std::string> Order() {
    list_.Build(world());
    std::vector<std::string> names;
    for (const RenderItem& item : list_.items()) names.push_back(item.renderer->name());
    return names;
  }

  Camera* camera_;
  std::shared_ptr<Mesh> cube_ = BoxMesh(Vec3::One());
  RenderList list_;
};

TEST_F(RenderListTest, OpaqueByKindThenBlendedFromFarToNear) {
  // The alpha of 0.5 is what makes this blended; the opaque "Colour" below has the same shader
  // with alpha 1.
  Renderer("NearGlass", ShaderKind::UnlitColor, 1, 0.5f);
  Renderer("Skin", ShaderKind::Skin, 5);
  Renderer("FarGlass", ShaderKind::UnlitColor, 9, 0.5f);
  Renderer("Cutout", ShaderKind::Cutout, 2);
  Renderer("Colour", ShaderKind::UnlitColor, 7);
  Renderer("Hidden", ShaderKind::UnlitColor, 3).gameObject().SetActive(false);
  Renderer("Off", ShaderKind::UnlitColor, 3).SetEnabled(false);
  Renderer("NoMesh", ShaderKind::UnlitColor, 3).mesh = nullptr;
  Renderer("Empty", ShaderKind::UnlitColor, 3).mesh = std::make_shared<Mesh>();
  EXPECT_EQ(Order(), (std::vector<std::string>{"Colour", "Cutout", "Skin", "FarGlass", "NearGlass"}));
  // Item 3 is FarGlass: from the camera at z = -10 to z = 9 is 19.
  EXPECT_FLOAT_EQ(list_.items()[3].depth, 19);
}

TEST_F(RenderListTest, WithoutACameraNothingIsDrawn) {
  Renderer("Box", ShaderKind::UnlitColor, 0);
  camera_->SetEnabled(false);
  EXPECT_TRUE(Order().empty());
}

// The signature stays while nothing that shows changes, and moves with
// anything that does.
TEST_F(RenderListTest, TheSignatureFollowsWhatDecidesThePicture) {
  MeshRenderer& box = Renderer("Box", ShaderKind::Cutout, 0);
  // The changes add up on one scene, so their order counts. The cube must be rebuilt before the
  // box takes another mesh, and hiding the box comes last because later changes to it would no
  // longer show.
  const struct {
    const char* change;
    std::function<void()> apply;
  } cases[] = {
      {"turned",
       [&] {
         box.transform().SetLocalEulerAngles({0, 1, 0});
       }},
      {"cutoff", [&] { box.material().SetFloat(Material::kCutoff, 0.4f); }},
      {"offset",
       [&] {
         box.material().SetTextureOffset(Material::kMainTex, {0, 0.5f});
       }},
      {"colour", [&] { box.material().color.g = 0.5f; }},
      {"mesh rebuilt", [&] { cube_->RecalculateNormals(); }},
      {"other mesh", [&] { box.mesh = SphereMesh(1, 8, 4); }},
      {"camera moved", [&] { camera_->transform().localPosition.x += 1; }},
      {"field of view", [&] { camera_->fieldOfView = 40; }},
      {"hidden", [&] { box.SetEnabled(false); }},
  };
  for (const auto& c : cases) {
    list_.Build(world());
    const auto before = list_.signature();
    // A second build with nothing changed must give the same signature, or the difference checked
    // below would prove nothing.
    list_.Build(world());
    EXPECT_EQ(list_.signature(), before) << "before: " << c.change;
    c.apply();
    list_.Build(world());
    EXPECT_NE(list_.signature(), before) << c.change;
  }
}

}  // namespace
}  // namespace platform
