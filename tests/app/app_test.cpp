/*
 * Builds whole App objects from parsed options and checks what they leave behind: a screenshot
 * file, an exit status, a quit notice, or a refusal to start. SDL's driver choice is steered
 * through environment variables, which must be set before an App is constructed, and each App
 * keeps its data in a temporary directory.
 */
#include "app/app.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "scenes/gallery_scene.h"
#include "support/temp_dir.h"

namespace app {
namespace {

// A counted run with a screenshot, as `quillory --gallery --offscreen
// --screenshot FILE --frames N` makes it: the file has the display's size and
// the run ends through the quit path.
TEST(AppTest, AScreenshotRunWritesTheFrameAtTheDisplaysSize) {
  // SDL's dummy driver lets the test run on a machine without a sound device.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const struct {
    int width;
    int height;
  } sizes[] = {{405, 720}, {270, 480}};
  // Two sizes, so that a picture of one fixed size cannot pass.
  for (const auto& size : sizes) {
    testsupport::TempDir dir;
    const auto file = dir.path() / "gallery.png";
    int status = -1;
    int quits = 0;
    {
      App app(ParseAppOptions({"--offscreen", "--width", std::to_string(size.width), "--height",
                               std::to_string(size.height), "--screenshot", file.string(), "--frames", "3",
                               "--data-dir", (dir.path() / "data").string()}));
      app.OwnEngine().LoadScene(GalleryScene(ui::Theme::Blue(), app.audio()));
      // The counter is declared outside the inner block, so it outlives the app that holds this
      // listener.
      app.engine().onQuit.Add(&quits, [&quits] { ++quits; });
      status = app.Run();
    }
    EXPECT_EQ(status, 0);
    EXPECT_EQ(quits, 1);
    SDL_Surface* shot = IMG_Load(file.string().c_str());
    // Fatal on purpose, as the next lines read through the pointer.
    ASSERT_NE(shot, nullptr) << IMG_GetError();
    EXPECT_EQ(shot->w, size.width);
    EXPECT_EQ(shot->h, size.height);
    SDL_FreeSurface(shot);
  }
  unsetenv("SDL_AUDIODRIVER");
}

TEST(AppTest, WithNoDisplayOnlyAnOffscreenRunStarts) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  testsupport::TempDir dir;
  const std::string data = (dir.path() / "data").string();
  EXPECT_THROW(App(ParseAppOptions({"--data-dir", data})), std::runtime_error);
  // Differs from the refused call only in --frames 1: a counted run starts without a display, an
  // open-ended one does not.
  EXPECT_NO_THROW(App(ParseAppOptions({"--data-dir", data, "--frames", "1"})));
  // The environment belongs to the whole process, so later tests would inherit the dummy drivers.
  unsetenv("SDL_VIDEODRIVER");
  unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace app
