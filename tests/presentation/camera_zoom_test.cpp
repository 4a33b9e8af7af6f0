#include "presentation/camera_zoom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/engine/screen.h"
#include "platform/render3d/collider.h"
#include "presentation/body_presentation.h"
#include "support/ui_harness.h"

namespace {

using platform::Vec2;

// The body camera over a body's touch capsule at the origin, on the
// 1080 × 1920 test screen: a change of 108 pixels is a tenth of its width.
// From home (kFar) the target comes 20 closer per ratio the fingers spread.
class CameraZoomTest : public testsupport::UiTest {
 protected:
  CameraZoomTest() : zoom(AddBodyCamera(platform::GameObject::Create("Presentation"))) {
    platform::GameObject& body = platform::GameObject::Create("Body");
    AddTouchSource(body, zoom);
    pinch = zoom.gameObject().GetComponent<PinchZoom>();
    pinch->onPinchZoomStarEvent.Add(this, [this](PinchZoom::PinchZoomData) { ++starts; });
    pinch->onPinchZoomEvent.Add(this, [this](PinchZoom::PinchZoomData) { ++moves; });
    pinch->onPinchZoomEndEvent.Add(this, [this](PinchZoom::PinchZoomData) { ++ends; });
    StepFrame();
  }

  float CameraZ() const { return zoom.transform().localPosition.z; }

  CameraZoom& zoom;
  PinchZoom* pinch = nullptr;
  int starts = 0;
  int moves = 0;
  int ends = 0;
};

// One frame's input: fingers going down, moving, lifting or cancelled.
struct Finger {
  enum class Op { Down, Move, Up, Cancel } op;
  int id;
  Vec2 at;
};
using Frame = std::vector<Finger>;

struct PinchCase {
  const char* name;
  friend void PrintTo(const PinchCase& c, std::ostream* out) { *out << c.name; }
  std::vector<Frame> frames;
  int starts;
  int moves;
  int ends;
  float targetZ;
};

constexpr float kFar = kBodyCameraPosition.z;  // the home, the far end of the range
constexpr Vec2 kLeft{440, 960};
constexpr Vec2 kRight{640, 960};  // 200 pixels from kLeft
const Frame kTwoDown{{Finger::Op::Down, 0, kLeft}, {Finger::Op::Down, 1, kRight}};

class PinchTest : public CameraZoomTest, public testing::WithParamInterface<PinchCase> {};

TEST_P(PinchTest, ReportsTheGestureAndMovesTheTargetOnlyPastATenthOfTheWidth) {
  for (const Frame& frame : GetParam().frames) {
    for (const Finger& finger : frame) {
      switch (finger.op) {
        case Finger::Op::Down: engine().input().PointerDown(finger.id, finger.at); break;
        case Finger::Op::Move: engine().input().PointerMove(finger.id, finger.at); break;
        case Finger::Op::Up: engine().input().PointerUp(finger.id, finger.at); break;
        case Finger::Op::Cancel: engine().input().PointerCancel(finger.id); break;
      }
    }
    StepFrame();
  }
  StepFrames(3);
  EXPECT_EQ(starts, GetParam().starts);
  EXPECT_EQ(moves, GetParam().moves);
  EXPECT_EQ(ends, GetParam().ends);
  EXPECT_FALSE(pinch->InitialEvent);
  EXPECT_FLOAT_EQ(zoom.pos.z, GetParam().targetZ);
  EXPECT_TRUE(std::isfinite(zoom.pos.y)) << zoom.pos.y;
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, PinchTest,
    testing::Values(
        // 200 → 260 pixels: 60 is under 108.
        PinchCase{"below_threshold",
                  {kTwoDown, {{Finger::Op::Move, 1, {700, 960}}}, {{Finger::Op::Up, 1, {700, 960}}}},
                  1, 1, 1, kFar},
        // 200 → 360: ratio 1.8, the target comes 0.8 × 20 closer.
        PinchCase{"spread",
                  {kTwoDown, {{Finger::Op::Move, 1, {800, 960}}}, {{Finger::Op::Up, 0, kLeft}}},
                  1, 1, 1, kFar + 16},
        // 200 → 60: ratio 0.3, the target would go 14 back, past the range.
        PinchCase{"closed_past_the_range",
                  {kTwoDown, {{Finger::Op::Move, 1, {500, 960}}}, {{Finger::Op::Up, 1, {500, 960}}}},
                  1, 1, 1, kFar},
        PinchCase{"cancelled", {kTwoDown, {{Finger::Op::Cancel, 1, {}}}}, 1, 0, 1, kFar},
        PinchCase{"one_finger_left",
                  {kTwoDown, {{Finger::Op::Up, 1, kRight}}, {{Finger::Op::Move, 0, {300, 960}}}},
                  1, 0, 1, kFar},
        // Two fingers on one pixel, then spread: the start divides by nothing,
        // so there is no gesture until a finger lifts.
        PinchCase{"equal_positions",
                  {{{Finger::Op::Down, 0, kLeft}, {Finger::Op::Down, 1, kLeft}},
                   {{Finger::Op::Move, 1, {900, 960}}},
                   {{Finger::Op::Up, 1, {900, 960}}}},
                  0, 0, 0, kFar},
        PinchCase{"one_finger_only", {{{Finger::Op::Down, 0, kLeft}}, {{Finger::Op::Move, 0, kRight}}}, 0, 0, 0, kFar}),
    [](const testing::TestParamInfo<PinchCase>& info) { return info.param.name; });

TEST_F(CameraZoomTest, TheCameraGlidesToItsTargetAndNeverLeavesItsRange) {
  struct Case {
    const char* name;
    platform::Vec3 target;
    platform::Vec3 reached;
  };
  for (const Case& c : {Case{"closer", {0, 2, -12}, {0, 2, -12}},
                        Case{"too_close", {0, 0.43f, 40}, {0, 0.43f, kClosestBodyView}},
                        Case{"too_far", {0, 0.43f, -400}, {0, 0.43f, kFar}},
                        Case{"too_high", {0, 90, -20}, {0, 6, -20}},
                        Case{"too_low", {0, -90, -20}, {0, -6, -20}}}) {
    SCOPED_TRACE(c.name);
    zoom.pos = c.target;
    StepSeconds(2);
    EXPECT_NEAR(zoom.transform().localPosition.y, c.reached.y, 1e-3);
    EXPECT_NEAR(CameraZ(), c.reached.z, 1e-3);
  }
}

TEST_F(CameraZoomTest, CloseUpAPinchLooksAtTheHeightBetweenTheFingers) {
  zoom.pos.z = kClosestBodyView;
  StepSeconds(2);
  const Vec2 size = platform::Screen::Size();
  // The fingers over the body's chest, a quarter of the screen above its middle.
  const Vec2 a{size.x / 2 - 100, size.y / 4};
  const Vec2 b{size.x / 2 + 100, size.y / 4};
  engine().input().PointerDown(0, a);
  engine().input().PointerDown(1, b);
  StepFrame();
  // Close up the camera looks 80 % of the way from the middle (0.9) to
  // where the ray between the fingers meets the body.
  platform::RaycastHit hit;
  ASSERT_TRUE(platform::Physics::Raycast(platform::Camera::main()->ScreenPointToRay((a + b) * 0.5f), hit));
  engine().input().PointerMove(1, b + Vec2{10, 0});
  StepFrame();
  EXPECT_NEAR(zoom.pos.y, platform::Lerp(hit.point.y, CameraZoom::kBodyMiddleY, kClosestBodyView / kFar), 1e-3);
  EXPECT_GT(hit.point.y, kBodyCameraPosition.y) << "the fingers were above the camera";
  EXPECT_LE(zoom.pos.y, zoom.zoomRangeForY.y);
}

TEST_F(CameraZoomTest, AZoomRangeEndingAtNothingKeepsTheTargetANumber) {
  zoom.zoomRange = {0, 0};
  engine().input().PointerDown(0, kLeft);
  engine().input().PointerDown(1, kRight);
  StepFrame();
  engine().input().PointerMove(1, {900, 960});
  StepSeconds(1);
  EXPECT_TRUE(std::isfinite(zoom.pos.y)) << zoom.pos.y;
  EXPECT_FLOAT_EQ(zoom.pos.z, 0);
  EXPECT_NEAR(CameraZ(), 0, 1e-3);
}

TEST_F(CameraZoomTest, TheWheelOverTheBodyZoomsAndElsewhereDoesNot) {
  const Vec2 size = platform::Screen::Size();
  engine().input().Wheel({size.x / 2, size.y / 2}, {0, 3});
  StepFrame();
  EXPECT_FLOAT_EQ(zoom.pos.z, kFar + 3);
  engine().input().Wheel({10, 10}, {0, 3});  // beside the body
  StepFrame();
  EXPECT_FLOAT_EQ(zoom.pos.z, kFar + 3);
}

TEST_F(CameraZoomTest, TheFullBodyViewHoldsAndResetGoesHome) {
  zoom.pos = {0, 3, -10};
  StepSeconds(2);
  zoom.SetZoomForFullBodyView();
  StepSeconds(1);
  EXPECT_NEAR(CameraZ(), kFar, 1e-3) << "the target went with it: no glide back";
  zoom.pos = {0, 3, -10};
  zoom.ResetCamera();
  EXPECT_EQ(zoom.pos, kBodyCameraPosition);
}

}  // namespace
