/*
 * Feeds raw SDL events to the running app and checks what the engine makes of them: background,
 * foreground and quit signals, key and touch state, wheel scrolling and typing. Events are pushed
 * first and handled by the next stepped frame, so the results are read after StepFrames. The
 * lifecycle cases are a table of event lists with the signals they should raise. The others use a
 * bare harness, or one with the gallery scene loaded where a widget has to answer.
 */
#include "app/sdl_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/input_field.h"
#include "scenes/gallery_scene.h"
#include "support/app_harness.h"
#include "support/case_name.h"

namespace app {
namespace {

// The event starts zeroed, so the fields a case leaves alone hold 0 and not stack leftovers.
SDL_Event WindowEvent(SDL_WindowEventID id) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = static_cast<Uint8>(id);
  return event;
}

SDL_Event Plain(SDL_EventType type) {
  SDL_Event event{};
  event.type = type;
  return event;
}

// One row: the events pushed before a single frame, and the letters the handlers should append, in
// order. An empty string means that no handler may run.
struct LifecycleCase {
  const char* name;
  std::vector<SDL_Event> events;
  std::string heard;  // B for background, F for foreground, Q for quit
  friend std::ostream& operator<<(std::ostream& os, const LifecycleCase& c) { return os << c.name; }
};

class SdlLifecycleTest : public testing::TestWithParam<LifecycleCase> {};

TEST_P(SdlLifecycleTest, PostsEachChangeOnce) {
  testsupport::AppHarness harness;
  platform::Engine& engine = harness.app().engine();
  std::string heard;
  // Each handler appends its letter, so the string records both order and count: a second
  // background would read BB.
  engine.onBackground.Add(&heard, [&heard] { heard += 'B'; });
  engine.onForeground.Add(&heard, [&heard] { heard += 'F'; });
  engine.onQuit.Add(&heard, [&heard] { heard += 'Q'; });
  for (const SDL_Event& event : GetParam().events) {
    testsupport::AppHarness::Push(event);
  }
  harness.StepFrames(1);
  EXPECT_EQ(heard, GetParam().heard);
  // The app must stop running in the same frame that raises quit, and keep running when no Q is
  // expected.
  EXPECT_EQ(harness.app().running(), GetParam().heard.find('Q') == std::string::npos);
}

// Several rows send two events for one change. Losing focus and minimising both put the app in the
// background, so the second adds no letter; restoring and regaining focus pair up the same way.
// SDL_QUIT followed by SDL_APP_TERMINATING gives a single Q.
INSTANTIATE_TEST_SUITE_P(
    Cases, SdlLifecycleTest,
    testing::Values(
        LifecycleCase{"minimise and restore",
                      {WindowEvent(SDL_WINDOWEVENT_MINIMIZED), WindowEvent(SDL_WINDOWEVENT_RESTORED)},
                      "BF"},
        LifecycleCase{"focus loss with a minimise is one background",
                      {WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), WindowEvent(SDL_WINDOWEVENT_MINIMIZED),
                       WindowEvent(SDL_WINDOWEVENT_RESTORED), WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)},
                      "BF"},
        LifecycleCase{"the mobile background and foreground",
                      {Plain(SDL_APP_WILLENTERBACKGROUND), Plain(SDL_APP_DIDENTERFOREGROUND)},
                      "BF"},
        LifecycleCase{"focus gained while in front changes nothing", {WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)}, ""},
        LifecycleCase{"closing the window quits once", {Plain(SDL_QUIT), Plain(SDL_APP_TERMINATING)}, "Q"}),
    testsupport::CaseNames());

TEST(SdlInputEngineTest, EscapeAndFingersReachTheEngineInput) {
  testsupport::AppHarness harness;
  const platform::Input& input = harness.app().engine().input();
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_ESCAPE;
  testsupport::AppHarness::Push(key);
  key.key.repeat = 1;  // held down: no new press
  testsupport::AppHarness::Push(key);
  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  // An id other than 0, so that SDL's own id passed straight through would fail the check below.
  finger.tfinger.fingerId = 77;
  // SDL gives finger positions as shares of the window, while the engine reports pixels: on a 1080
  // × 1920 display (0.5, 0.25) becomes (540, 480).
  finger.tfinger.x = 0.5f;
  finger.tfinger.y = 0.25f;
  testsupport::AppHarness::Push(finger);
  harness.StepFrames(1);
  EXPECT_TRUE(input.GetKeyDown(platform::Key::Back));
  ASSERT_EQ(input.touchCount(), 1u);
  EXPECT_EQ(input.GetTouch(0).phase, platform::PointerPhase::Began);
  EXPECT_EQ(input.GetTouch(0).fingerId, 0) << "fingers take the lowest free id";
  const platform::Vec2 size{static_cast<float>(harness.app().display().width()),
                            static_cast<float>(harness.app().display().height())};
  EXPECT_EQ(input.GetTouch(0).position, (platform::Vec2{size.x * 0.5f, size.y * 0.25f}));
  key.type = SDL_KEYUP;
  key.key.repeat = 0;
  testsupport::AppHarness::Push(key);
  harness.StepFrames(1);
  // A press shows for one frame only; by the second frame just the release is seen.
  EXPECT_FALSE(input.GetKeyDown(platform::Key::Back));
  EXPECT_TRUE(input.GetKeyUp(platform::Key::Back));
}

class SdlInputTest : public testing::Test {
 protected:
  void SetUp() override { harness_.LoadGallery(ui::Theme::Blue(), true); }
  testsupport::AppHarness harness_;
};

TEST_F(SdlInputTest, TheWheelScrollsTheListUnderTheMouse) {
  const float before = harness_.DrawnRect("Canvas/Page/Groups/List/Content/Row 1").y;
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.preciseY = -2;  // towards the player: further down the list
  // The wheel event carries the pointer's position itself, so no mouse motion has to come first.
  const platform::Vec2 at = harness_.DrawnCentre("Canvas/Page/Groups/List");
  wheel.wheel.mouseX = static_cast<Sint32>(at.x);
  wheel.wheel.mouseY = static_cast<Sint32>(at.y);
  testsupport::AppHarness::Push(wheel);
  harness_.StepFrames(1);
  // Screen y grows downwards, so scrolling further down the list moves Row 1 to a smaller y.
  EXPECT_LT(harness_.DrawnRect("Canvas/Page/Groups/List/Content/Row 1").y, before);
}

TEST_F(SdlInputTest, KeysTypeIntoTheFocusedField) {
  harness_.Click(harness_.DrawnCentre("Canvas/Page/Controls/Name"));
  auto& field = *harness_.Object("Canvas/Page/Controls/Name").GetComponent<platform::InputField>();
  // The events below are typed at whatever has focus, so there is no point going on without it.
  ASSERT_TRUE(field.isFocused());
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  // The event holds its text in a fixed array, so the copy is bounded by that array's size and
  // stays terminated.
  SDL_strlcpy(text.text.text, "Adaa", sizeof(text.text.text));
  testsupport::AppHarness::Push(text);
  SDL_Event key{};
  // The three events are handled in one frame in the order pushed: the text gives "Adaa",
  // backspace takes the last letter, and return ends the editing.
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_BACKSPACE;
  testsupport::AppHarness::Push(key);
  key.key.keysym.sym = SDLK_RETURN;
  testsupport::AppHarness::Push(key);
  harness_.StepFrames(1);
  EXPECT_EQ(field.text(), "Ada");
  EXPECT_FALSE(field.isFocused());
}

}  // namespace
}  // namespace app
