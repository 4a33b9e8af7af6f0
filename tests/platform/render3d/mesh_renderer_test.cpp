/*
 * Checks how renderers share a Material and when one gets its own. Asking for material() makes a
 * private copy, while sharedMaterial() returns whatever is in use. A second test covers material
 * values that were not set.
 */
#include "platform/render3d/mesh_renderer.h"

#include <gtest/gtest.h>

#include "platform/scene/game_object.h"
#include "support/engine_harness.h"

namespace platform {
namespace {

class MeshRendererTest : public testsupport::EngineTest {};

TEST_F(MeshRendererTest, TheFirstWriteGivesARendererItsOwnCopy) {
  auto shared = std::make_shared<Material>(ShaderKind::Cutout);
  shared->SetFloat(Material::kCutoff, 0.5f);
  MeshRenderer& a = GameObject::Create("A").AddComponent<MeshRenderer>();
  MeshRenderer& b = GameObject::Create("B").AddComponent<MeshRenderer>();
  a.SetSharedMaterial(shared);
  b.SetSharedMaterial(shared);

  // The copy is made by this call, before a value is written, and it keeps the shader and values
  // of the shared one.
  Material& own = a.material();
  own.SetFloat(Material::kCutoff, 0.9f);
  EXPECT_EQ(&a.material(), &own);  // copied once
  EXPECT_EQ(a.sharedMaterial().get(), &own);
  EXPECT_EQ(own.shader, ShaderKind::Cutout);
  EXPECT_FLOAT_EQ(shared->GetFloat(Material::kCutoff), 0.5f);
  EXPECT_EQ(b.sharedMaterial(), shared);

  a.SetSharedMaterial(shared);  // shares again
  // Must come before the next line, where material() makes a copy again.
  EXPECT_FALSE(a.hasOwnMaterial());
  EXPECT_NE(&a.material(), shared.get());
}

TEST_F(MeshRendererTest, MaterialValuesReadAsZeroUntilSet) {
  Material material(ShaderKind::Skin);
  EXPECT_FALSE(material.HasFloat(Material::kCutoff));
  EXPECT_EQ(material.GetFloat(Material::kCutoff), 0);
  EXPECT_EQ(material.GetTextureOffset(Material::kMainTex), (Vec2{0, 0}));
  material.SetTextureOffset(Material::kMainTex, {0, 0.25f});
  // Writing the same name again replaces its entry, so the size below stays 1.
  material.SetTextureOffset(Material::kMainTex, {0, 0.75f});
  EXPECT_EQ(material.GetTextureOffset(Material::kMainTex), (Vec2{0, 0.75f}));
  EXPECT_EQ(material.textureOffsets().size(), 1u);
}

}  // namespace
}  // namespace platform
