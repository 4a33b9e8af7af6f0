/*
 * Opens the framework gallery page in each theme and works it by clicks at the places where its
 * buttons are drawn. Tests step a fixed number of frames to let animations finish, then look
 * objects up by scene path to see what is open. Screenshots are taken along the way only on
 * request, and no check depends on them.
 */
#include "scenes/gallery_framework_page.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/scene/game_object.h"
#include "platform/ui/text.h"
#include "support/app_harness.h"
#include "support/theme_print.h"
#include "ui/framework/abstract_popup.h"

namespace app {
namespace {

class FrameworkPageTest : public testing::TestWithParam<ui::Theme> {
 protected:
  FrameworkPageTest() : harness_(405, 720) { harness_.Load(FrameworkGalleryScene(GetParam(), harness_.app().audio())); }

  void Press(const std::string& button) { harness_.Click(harness_.DrawnCentre("Canvas/Page/" + button)); }
  bool Exists(const std::string& path) { return platform::GameObject::FindInScene(path) != nullptr; }
  // Kept for a look when QUILLORY_SHOTS names a folder.
  void Shot(const std::string& name) {
    // Without the variable nothing is written. With it, the theme's name leads the file name, as
    // in "blue_counters.png", so that the runs of the two themes do not overwrite each other.
    if (const char* folder = std::getenv("QUILLORY_SHOTS")) {
      harness_.app().display().SavePng(std::filesystem::path(folder) / (GetParam().name + "_" + name + ".png"));
    }
  }

  testsupport::AppHarness harness_;
};

TEST_P(FrameworkPageTest, TheCountersTickFromTheMadeUpWallet) {
  harness_.StepFrames(130);
  const auto text = [&](const char* counter) {
    return harness_.Object(std::string("Canvas/Page/Counters/") + counter + "/Text")
        .GetComponent<platform::Text>()
        ->text;
  };
  // Asks only that the dash has given way to some other text; the amounts themselves are not
  // checked.
  EXPECT_NE(text("Cells"), "–");
  EXPECT_NE(text("Diamonds"), "–");
  EXPECT_NE(text("Dna"), "–");
  Shot("counters");
}

TEST_P(FrameworkPageTest, EachButtonOpensWhatItNames) {
  Press("Dialogs/Screen");
  // A few frames catch the slide half way for the picture; the 30 after it let the screen settle,
  // so that Close is clicked where it comes to rest.
  harness_.StepFrames(4);
  Shot("screen_mid_slide");
  harness_.StepFrames(30);
  EXPECT_TRUE(Exists("Canvas/Screens/GalleryScreen/Context/Panel"));
  harness_.Click(harness_.DrawnCentre("Canvas/Screens/GalleryScreen/Context/Panel/Close"));
  harness_.StepFrames(30);
  // Each dialog must be gone before the next button is pressed, since one left open could lie over
  // the page and take the click.
  EXPECT_FALSE(Exists("Canvas/Screens/GalleryScreen"));

  Press("Dialogs/Popup");
  harness_.StepFrames(6);
  Shot("popup_mid_scale");
  harness_.StepFrames(30);
  EXPECT_TRUE(AbstractPopup::IsAnyPopupActive());
  harness_.Click(harness_.DrawnCentre("Canvas/Popups/GalleryPopup/Root/Panel/Close"));
  harness_.StepFrames(40);
  EXPECT_FALSE(AbstractPopup::IsAnyPopupActive());

  Press("Dialogs/Message");
  harness_.StepFrames(30);
  Shot("message_box");
  // An assertion, not an expectation, because the next line needs the button to exist to find its
  // centre.
  ASSERT_TRUE(Exists("Canvas/Popups/MessageBox/Panel/Ok"));
  harness_.Click(harness_.DrawnCentre("Canvas/Popups/MessageBox/Panel/Ok"));
  harness_.StepFrames(30);
  EXPECT_FALSE(Exists("Canvas/Popups/MessageBox"));

  // Both effects start with no frames stepped by the test between them, so that one picture shows
  // them together.
  Press("Effects/Toast");
  Press("Effects/Float");
  harness_.StepFrames(10);
  Shot("toast_and_float");
  EXPECT_TRUE(Exists("Canvas/Effects"));
}

INSTANTIATE_TEST_SUITE_P(Themes, FrameworkPageTest, testing::Values(ui::Theme::Blue(), ui::Theme::Brown()),
                         testsupport::ThemeName);

}  // namespace
}  // namespace app
