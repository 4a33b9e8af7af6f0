/*
 * Checks which touch events a body reports and in what order: a down, a hold for each frame the
 * press lasts, and an up, which is left out when the press is cut short. The fixture writes the
 * events into one list, so a comparison covers order and count together. Tests change the pointer
 * and then step a frame, since the events come with the frames.
 */
#include "presentation/drag_and_drop_3d.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/screen.h"
#include "platform/ui/image.h"
#include "presentation/body_presentation.h"
#include "support/ui_harness.h"

namespace {

using platform::Vec2;

// A body's touch source in front of the body camera, its events written
// down in order ("down", "hold", "up").
class DragAndDrop3DTest : public testsupport::UiTest {
 protected:
  DragAndDrop3DTest()
      : zoom(AddBodyCamera(platform::GameObject::Create("Presentation"))),
        touch(AddTouchSource(platform::GameObject::Create("Body"), zoom)) {
    touch.onTouchDown.Add(this, [this](DragAndDrop3D&) { seen.push_back("down"); });
    touch.onTouchHold.Add(this, [this](DragAndDrop3D&) { seen.push_back("hold"); });
    touch.onTouchUp.Add(this, [this](DragAndDrop3D&) { seen.push_back("up"); });
    StepFrame();
  }

  static Vec2 Middle() { return platform::Screen::Size() * 0.5f; }

  // Declared before touch because members are built in this order and the touch source is made
  // with this camera.
  CameraZoom& zoom;
  DragAndDrop3D& touch;
  std::vector<std::string> seen;
};

TEST_F(DragAndDrop3DTest, APressOnTheBodyHoldsEveryFrameUntilItComesUp) {
  PointerDown(Middle());
  StepFrame();
  EXPECT_TRUE(touch.isTouchDown);
  EXPECT_EQ(touch.cam.get(), zoom.gameObject().GetComponent<platform::Camera>());
  StepFrame();
  PointerUp(Middle());
  StepFrame();
  // The frame that takes the press gives both "down" and the first "hold"; the frame that takes
  // the release gives "up" without another hold.
  EXPECT_EQ(seen, (std::vector<std::string>{"down", "hold", "hold", "up"}));
  EXPECT_FALSE(touch.isTouchDown);
  EXPECT_FALSE(touch.cam);
}

TEST_F(DragAndDrop3DTest, UiOverTheBodyTakesThePressFirst) {
  platform::GameObject& panel = Place(canvas(), "Panel", {});  // 100 × 100 in the middle
  panel.AddComponent<platform::Image>();
  PressAt(Middle());
  EXPECT_TRUE(seen.empty()) << "the panel over the body took it";
  // Screen y grows downwards, so subtracting 200 moves the point up.
  PressAt(Middle() - Vec2{0, 200});  // the body above the panel
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.front(), "down");
  seen.clear();
  PressAt({20, 20});  // beside the body
  EXPECT_TRUE(seen.empty());
}

TEST_F(DragAndDrop3DTest, SwitchingItOffEndsAPressWithoutAnUpAndKeepsPressesOut) {
  PointerDown(Middle());
  StepFrame();
  touch.SetIntractable(false);
  EXPECT_FALSE(touch.Intractable());
  // The press ends within the call, before a frame is stepped.
  EXPECT_FALSE(touch.isTouchDown);
  StepFrame();
  PointerUp(Middle());
  StepFrame();
  PressAt(Middle());
  // Neither the late release nor the whole press made while switched off has added anything.
  EXPECT_EQ(seen, (std::vector<std::string>{"down", "hold"}));
  touch.SetIntractable(true);
  PressAt(Middle());
  EXPECT_EQ(seen.back(), "up");
}

TEST_F(DragAndDrop3DTest, ASecondFingerMakesTheTurnAPinch) {
  PointerDown(Middle());
  StepFrame();
  PointerDown(Middle() + Vec2{300, 0}, 1);
  StepFrame();
  PointerMove(Middle() + Vec2{-50, 0});
  // The first finger is still down and moving, so these frames would have brought holds had the
  // press lasted. The second finger does not lift in this test.
  StepFrames(2);
  PointerUp(Middle());
  StepFrame();
  EXPECT_EQ(seen, (std::vector<std::string>{"down", "hold"})) << "no more holds, and no up";
}

TEST_F(DragAndDrop3DTest, LosingThePressingCameraEndsThePress) {
  PointerDown(Middle());
  StepFrame();
  platform::Destroy(zoom.gameObject());  // gone at the frame's end
  StepFrames(2);
  // Counted after the camera is gone, so just the frames from here on must be silent.
  const std::size_t held = seen.size();
  StepFrames(2);
  PointerUp(Middle());
  StepFrame();
  EXPECT_EQ(seen.size(), held) << "no more holds, and no up";
  EXPECT_EQ(seen.back(), "hold");
  EXPECT_FALSE(touch.isTouchDown);
}

}  // namespace
