#include "app/gl_mesh_drawer.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <ostream>

#include "platform/render3d/camera.h"
#include "platform/render3d/mesh_renderer.h"
#include "platform/render3d/mesh_shapes.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_object.h"
#include "support/app_harness.h"
#include "support/case_name.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace app {
namespace {

using platform::Color;
using platform::GameObject;
using platform::Material;
using platform::ShaderKind;
using platform::Vec2;

// On 405 × 720 pixels: a 2-unit cube 5 units ahead of the camera, seen head
// on, shows only its front face, x 46…358 and y 204…516 on the screen; a
// blue panel of the UI covers x 240…390, y 397…547, over the cube's lower
// right corner.
constexpr SDL_Color kClear{0, 0, 0, 255};
constexpr SDL_Color kRed{230, 40, 40, 255};
constexpr SDL_Color kBlue{40, 60, 230, 255};
constexpr Vec2 kMiddle{202, 360};
constexpr Vec2 kLowerPart{202, 470};
constexpr Vec2 kUpperPart{202, 250};
constexpr Vec2 kUnderPanel{300, 480};
constexpr Vec2 kCorner{20, 20};

Color ToColor(SDL_Color c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1}; }

platform::MeshRenderer& BuildScene(ShaderKind shader) {
  GameObject& camera = GameObject::Create("Camera");
  camera.AddComponent<platform::Camera>().fieldOfView = 60;
  camera.transform().localPosition = {0, 0, -5};
  GameObject& cube = GameObject::Create("Cube");
  auto& renderer = cube.AddComponent<platform::MeshRenderer>();
  renderer.mesh = platform::BoxMesh({2, 2, 2});
  renderer.SetSharedMaterial(std::make_shared<Material>(shader, ToColor(kRed)));
  GameObject& canvas = GameObject::Create("Canvas", nullptr, platform::TransformKind::Rect);
  canvas.AddComponent<platform::Canvas>();
  auto& panel = platform::CreateUiObject(canvas, "Panel", {.anchoredPosition = {300, -300}, .sizeDelta = {400, 400}})
                    .AddComponent<platform::Image>();
  panel.color = ToColor(kBlue);
  return renderer;
}

testing::AssertionResult Shows(testsupport::AppHarness& harness, Vec2 at, SDL_Color expected) {
  const SDL_Color seen = harness.PixelAt(at);
  if (testsupport::ColourNear(seen, expected)) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "at " << at << ": " << int(seen.r) << "," << int(seen.g) << "," << int(seen.b);
}

TEST(GlMeshDrawerTest, TheSceneIsDrawnUnderTheUi) {
  testsupport::AppHarness harness;
  ASSERT_NE(harness.app().renderer().meshes(), nullptr) << "no GPU: is Mesa's software driver installed?";
  harness.Load({"scene", [] { BuildScene(ShaderKind::UnlitColor); }});
  EXPECT_TRUE(Shows(harness, kMiddle, kRed));
  EXPECT_TRUE(Shows(harness, kUnderPanel, kBlue));
  EXPECT_TRUE(Shows(harness, kCorner, kClear));

  // The screenshot holds the same picture.
  testsupport::TempDir dir;
  const auto file = dir.path() / "scene.png";
  ASSERT_TRUE(harness.app().display().SavePng(file));
  SDL_Surface* shot = IMG_Load(file.string().c_str());
  ASSERT_NE(shot, nullptr) << IMG_GetError();
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(shot);
  auto at = [&](Vec2 p) {
    const Uint32 v = static_cast<const Uint32*>(argb->pixels)[static_cast<int>(p.y) * argb->w + static_cast<int>(p.x)];
    return SDL_Color{static_cast<Uint8>(v >> 16), static_cast<Uint8>(v >> 8), static_cast<Uint8>(v), 255};
  };
  EXPECT_TRUE(testsupport::ColourNear(at(kMiddle), kRed));
  EXPECT_TRUE(testsupport::ColourNear(at(kUnderPanel), kBlue));
  EXPECT_TRUE(testsupport::ColourNear(at(kCorner), kClear));
  SDL_FreeSurface(argb);
}

struct RevealCase {
  const char* name;
  ShaderKind shader;
  float value;  // _Cutoff, or the _MainTex offset's y
  bool lower;   // the cube's lower half shows
  bool upper;
  friend std::ostream& operator<<(std::ostream& os, const RevealCase& c) { return os << c.name; }
};

class GlRevealTest : public testing::TestWithParam<RevealCase> {};

// The cube's reveal values fall from 1 at its base to 0 at its top, and its
// texture's v rises from 0 to 1: a cutoff or an offset uncovers it from
// the base.
TEST_P(GlRevealTest, ShowsThePartOfTheMeshItsMaterialUncovers) {
  testsupport::AppHarness harness;
  harness.Load({"scene", [] {
                  Material& material = BuildScene(GetParam().shader).material();
                  if (GetParam().shader == ShaderKind::Cutout) {
                    material.SetFloat(Material::kCutoff, GetParam().value);
                  } else {
                    material.SetTextureOffset(Material::kMainTex, {0, GetParam().value});
                  }
                }});
  // The front face looks straight at the camera: shaded, it keeps its colour.
  EXPECT_TRUE(Shows(harness, kLowerPart, GetParam().lower ? kRed : kClear));
  EXPECT_TRUE(Shows(harness, kUpperPart, GetParam().upper ? kRed : kClear));
  EXPECT_TRUE(Shows(harness, kUnderPanel, kBlue));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GlRevealTest,
    testing::Values(RevealCase{"cutout at -0.01 shows all", ShaderKind::Cutout, -0.01f, true, true},
                    RevealCase{"cutout at 0.5 shows half", ShaderKind::Cutout, 0.5f, true, false},
                    RevealCase{"cutout at 1.01 shows none", ShaderKind::Cutout, 1.01f, false, false},
                    RevealCase{"skin offset 0.5 shows half", ShaderKind::Skin, 0.5f, true, false},
                    RevealCase{"skin offset 0 shows all", ShaderKind::Skin, 0, true, true}),
    testsupport::CaseNames());

// A turning mesh changes every frame and is drawn every frame; once it
// stops the screen is left alone. Its vertices go to the GPU once.
TEST(GlMeshDrawerTest, ATurningMeshIsRedrawnAndAStillOneIsNot) {
  testsupport::AppHarness harness;
  platform::MeshRenderer* cube = nullptr;
  harness.Load({"scene", [&] { cube = &BuildScene(ShaderKind::Cutout); }});
  const GlMeshDrawer& meshes = *harness.app().renderer().meshes();
  const auto uploads = meshes.uploads();
  for (int frame = 1; frame <= 3; ++frame) {
    cube->transform().SetLocalEulerAngles({0, 10.0f * static_cast<float>(frame), 0});
    harness.StepFrames(1);
    EXPECT_TRUE(harness.app().drawn()) << "frame " << frame;
  }
  harness.StepFrames(1);
  EXPECT_FALSE(harness.app().drawn());
  EXPECT_EQ(meshes.uploads(), uploads);
}

TEST(GlMeshDrawerTest, AMeshThatCannotBeDrawnIsSkippedWithOneLine) {
  testsupport::AppHarness harness;
  testsupport::LogCapture log;
  platform::MeshRenderer* cube = nullptr;
  harness.Load({"scene", [&] { cube = &BuildScene(ShaderKind::UnlitColor); }});
  auto broken = std::make_shared<platform::Mesh>(*cube->mesh);
  broken->name = "Broken";
  broken->SetTriangles({0, 1, 99});
  cube->mesh = broken;
  harness.StepFrames(3);
  EXPECT_TRUE(Shows(harness, kMiddle, kClear));
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 1);
  EXPECT_TRUE(log.Has(platform::LogLevel::Error, "mesh 'Broken' is not drawn: index 2 is 99, past the 24 vertices"));
}

// Without the GPU the game still runs: the UI is drawn, the scene is not.
// Where no context can be made (SDL's dummy driver has no GL) one error
// line says so; asked for with --software, none.
TEST(GlMeshDrawerTest, WithoutTheGpuTheUiIsDrawnAndNoScene) {
  const struct {
    const char* why;
    bool software;
    const char* videoDriver;
    int errors;
  } cases[] = {{"asked for", true, nullptr, 0}, {"no GL driver", false, "dummy", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    if (c.videoDriver != nullptr) setenv("SDL_VIDEODRIVER", c.videoDriver, 1);
    testsupport::LogCapture log;
    {
      testsupport::AppHarness harness(405, 720, c.software);
      EXPECT_EQ(harness.app().renderer().meshes(), nullptr);
      harness.Load({"scene", [] { BuildScene(ShaderKind::UnlitColor); }});
      EXPECT_TRUE(Shows(harness, kMiddle, kClear));
      EXPECT_TRUE(Shows(harness, kUnderPanel, kBlue));
    }
    unsetenv("SDL_VIDEODRIVER");
    EXPECT_EQ(log.Count(platform::LogLevel::Error), c.errors);
    EXPECT_EQ(log.Has(platform::LogLevel::Error, "no OpenGL ES 3.0 ("), c.errors > 0);
  }
}

}  // namespace
}  // namespace app
