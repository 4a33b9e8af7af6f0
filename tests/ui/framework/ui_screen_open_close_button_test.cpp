/*
 * Presses two canvas buttons wired to one component and checks that it shows and hides the screen
 * named by its screenType string. The constructor registers a row for BetaView and binds Open to
 * OnShow and Close to OnHide. The tests then read the screen's active flag and hook counts, or
 * catch the error for a name that has no row.
 */
#include "ui/framework/ui_screen_open_close_button.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "support/test_screens.h"
#include "ui/framework/ui_look.h"
#include "ui/framework/ui_manager_extension.h"

namespace {

using testsupport::BetaView;

// Open and Close buttons above the screens, bound as a template binds them.
class UIScreenOpenCloseButtonTest : public testsupport::ScreenManagerTest {
 protected:
  UIScreenOpenCloseButtonTest() {
    AddRow<BetaView>("BetaView");
    platform::GameObject& bar = Place(canvas(), "Bar", ui::At(0, 0, 1080, 200));
    button = &bar.AddComponent<UIScreenOpenCloseButton>();
    button->screenType = "BetaView";
    const ui::Theme theme = ui::Theme::Blue();
    ui::MakeButton(bar, "Open", "Open", ui::At(0, 0, 500, 200), theme).onClick.Add(this, [this] { button->OnShow(); });
    ui::MakeButton(bar, "Close", "Close", ui::At(580, 0, 500, 200), theme).onClick.Add(this, [this] {
      button->OnHide();
    });
  }

  UIScreenOpenCloseButton* button = nullptr;
};

TEST_F(UIScreenOpenCloseButtonTest, OpensTheNamedScreenOnceAndClosesIt) {
  Press("Canvas/Bar/Open");
  BetaView* beta = nullptr;
  ASSERT_TRUE(UIManager::HasInstance<BetaView>(&beta));
  EXPECT_TRUE(beta->IsScreenActive());
  Press("Canvas/Bar/Open");
  EXPECT_EQ(beta->hooks.preparedIn, 1) << "a shown screen is not shown again";

  Press("Canvas/Bar/Close");
  EXPECT_FALSE(beta->IsScreenActive());
  EXPECT_EQ(beta->hooks.preparedOut, 1);
}

TEST_F(UIScreenOpenCloseButtonTest, AnUnknownNameThrowsAsARowWould) {
  // The component was set up with BetaView, so this passes only if OnShow reads screenType when
  // called.
  button->screenType = "NoSuchView";
  try {
    button->OnShow();
    // Without this line, an OnShow that returned normally would let the test pass.
    ADD_FAILURE() << "no error";
  } catch (const std::invalid_argument& error) {
    EXPECT_EQ(std::string(error.what()), "Invalid type info for UI Screen : NoSuchView");
  }
}

}  // namespace
