// The shipped male body drawn by the GPU (Mesa's software driver) at
// 405 × 720 from the body camera, some elements filled to chosen cells;
// two fingers zoom it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "core/data/model_catalogue_loader.h"
#include "platform/files/built_in_resources.h"
#include "platform/render3d/camera.h"
#include "platform/render3d/mesh_renderer.h"
#include "platform/ui/event_system.h"
#include "presentation/body_part_mesh_view.h"
#include "presentation/body_plan.h"
#include "presentation/body_presentation.h"
#include "presentation/body_template.h"
#include "support/app_harness.h"

namespace {

const std::filesystem::path kContent = QUILLORY_CONTENT_DIR;

const BodyPlan& MalePlan() {
  static const BodyPlan plan =
      ReadBodyPlan(platform::BuiltInResources(kContent).File("bodies/male.json"), "bodies/male.json");
  return plan;
}

std::int64_t LimitOf(ElementType type) {
  static const CharacterViseModelData catalogue = LoadModelCatalogue(kContent / "models");
  for (const auto& definition : catalogue.modelInfos) {
    for (const auto& record : definition->validationsData) {
      if (record->elementType == type) return record->m_cellMaxLimit;
    }
  }
  return 1;
}

// What is drawn of the body, by screen rows: the topmost and lowest rows
// holding a pixel of it, and whether every such pixel has the colour's hue.
struct Drawn {
  int top = -1;
  int bottom = -1;
  int pixels = 0;
  int offHue = 0;
};

class BodyRenderTest : public testing::Test {
 protected:
  // The camera and the male body, one element filled to `cells`, the rest empty.
  void Show(ElementType element, std::int64_t cells) {
    harness_.Load({"body", [] {
                     platform::GameObject::Create("EventSystem").AddComponent<platform::EventSystem>();
                     CameraZoom& zoom = AddBodyCamera(platform::GameObject::Create("Presentation"));
                     platform::GameObject& body = platform::Instantiate(BodyTemplate(
                         "MaleBody", std::make_shared<const BodyPlan>(MalePlan()),
                         [](ElementType type) { return std::optional<std::int64_t>(LimitOf(type)); }));
                     AddTouchSource(body, zoom);
                   }});
    ASSERT_NE(harness_.app().renderer().meshes(), nullptr) << "no GPU: is Mesa's software driver installed?";
    // As the geometry manager binds a displayed model.
    for (BodyPartMeshView* view : harness_.Object("MaleBody").GetComponentsInChildren<BodyPartMeshView>(true)) {
      view->totalCells(LimitOf(view->elementType));
      view->currentActiveCells(view->elementType == element ? cells : 0);
      view->ForceUpdate();
    }
    harness_.StepFrames(1);
  }

  // Pixels other than the black background, and whether their colour is
  // the element's, lit anywhere from edge-on to head-on, cells shaded apart.
  Drawn Scan(platform::Color colour) {
    Drawn drawn;
    for (int y = 0; y < 720; ++y) {
      for (int x = 0; x < 405; ++x) {
        const SDL_Color seen = harness_.PixelAt({static_cast<float>(x), static_cast<float>(y)});
        if (seen.r + seen.g + seen.b < 12) continue;
        ++drawn.pixels;
        if (drawn.top < 0) drawn.top = y;
        drawn.bottom = y;
        const float r = seen.r / 255.0f;
        const bool hue = std::fabs(seen.g / 255.0f - r * colour.g / colour.r) < 0.04f &&
                         std::fabs(seen.b / 255.0f - r * colour.b / colour.r) < 0.04f;
        if (!hue) ++drawn.offHue;
      }
    }
    return drawn;
  }

  // Where a height of the body is on the screen (its middle, seen head on).
  static float ScreenY(float height) {
    return platform::Camera::main()->WorldToScreenPoint({0, height, 0}).y;
  }

  testsupport::AppHarness harness_;
};

TEST_F(BodyRenderTest, FilledLegBonesShowBoneColourBelowThePelvisAndNothingAbove) {
  Show(ElementType::MALE_LEG_BONES, LimitOf(ElementType::MALE_LEG_BONES));
  const platform::Color bone = MalePlan().Find(ElementType::MALE_LEG_BONES)->color;
  const Drawn drawn = Scan(bone);
  EXPECT_GT(drawn.pixels, 1000);
  EXPECT_EQ(drawn.offHue, 0);
  EXPECT_GT(drawn.top, ScreenY(0.72f)) << "the pelvis anchor's height";
  EXPECT_GT(drawn.bottom, ScreenY(-7)) << "down to the feet";
}

TEST_F(BodyRenderTest, AHalfFilledSkinShowsOnlyInTheBodysLowerHalf) {
  const std::int64_t limit = LimitOf(ElementType::MALE_SKIN);
  Show(ElementType::MALE_SKIN, limit / 2);
  const BodyElementPlan& skin = *MalePlan().Find(ElementType::MALE_SKIN);
  const Drawn drawn = Scan(skin.color);
  EXPECT_GT(drawn.pixels, 1000);
  EXPECT_EQ(drawn.offHue, 0);
  // The body stands from -7.8 to about 7.8: the half shown stops below its middle.
  EXPECT_GT(drawn.top, ScreenY(0));
  EXPECT_GT(drawn.bottom, ScreenY(-7));

  Show(ElementType::MALE_SKIN, limit);
  EXPECT_LT(Scan(skin.color).top, ScreenY(7)) << "full, up to the head";
}

TEST_F(BodyRenderTest, SpreadingTwoFingersDrawsTheBodyTallerWithinTheCamerasRange) {
  Show(ElementType::MALE_SKIN, LimitOf(ElementType::MALE_SKIN));
  const platform::Color skin = MalePlan().Find(ElementType::MALE_SKIN)->color;
  const Drawn before = Scan(skin);
  // Two fingers over the body, 121.5 pixels apart, spread to 243: twice
  // as far, past a tenth of the width (40.5).
  harness_.Finger(SDL_FINGERDOWN, {141.75f, 300}, 1);
  harness_.Finger(SDL_FINGERDOWN, {263.25f, 300}, 2);
  harness_.StepFrames(1);
  harness_.Finger(SDL_FINGERMOTION, {81, 300}, 1);
  harness_.Finger(SDL_FINGERMOTION, {324, 300}, 2);
  harness_.StepFrames(1);
  harness_.Finger(SDL_FINGERUP, {81, 300}, 1);
  harness_.Finger(SDL_FINGERUP, {324, 300}, 2);
  harness_.StepFrames(90);
  const CameraZoom& zoom = *CameraZoom::instance();
  EXPECT_NEAR(zoom.transform().localPosition.z, kBodyCameraPosition.z + 20, 0.01) << "20 closer: (1 − 2) × −20";
  EXPECT_GE(zoom.pos.z, zoom.zoomRange.x);
  EXPECT_LE(zoom.pos.z, zoom.zoomRange.y);
  const Drawn after = Scan(skin);
  EXPECT_GT(after.bottom - after.top, (before.bottom - before.top) * 3 / 2)
      << before.top << ".." << before.bottom << " then " << after.top << ".." << after.bottom;
}

TEST_F(BodyRenderTest, TheMouseWheelOverTheBodyZoomsAsAPinchWould) {
  Show(ElementType::MALE_SKIN, LimitOf(ElementType::MALE_SKIN));
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.y = 3;
  wheel.wheel.preciseY = 3;
  wheel.wheel.mouseX = 202;
  wheel.wheel.mouseY = 300;
  harness_.Push(wheel);
  harness_.StepFrames(90);
  EXPECT_NEAR(CameraZoom::instance()->transform().localPosition.z, kBodyCameraPosition.z + 3, 0.01)
      << "three steps away from the player: three units closer";
}

}  // namespace
