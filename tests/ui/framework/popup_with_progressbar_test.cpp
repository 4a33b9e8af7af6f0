/*
 * Checks the progress popup's text, bar and icon by handing it data bundles and reading its
 * widgets back. The fixture makes the popup from the blue theme's template and sets up saved data
 * and localization, which the text near completion needs. Good fills must reach both the bar and
 * the text, while bad ones leave both as they were and log one warning.
 */
#include "ui/framework/popup_with_progressbar.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <locale>
#include <ostream>
#include <string>

#include "core/data/data_manager.h"
#include "core/data/saved_keys.h"
#include "platform/device/device.h"
#include "platform/files/built_in_resources.h"
#include "services/localization/localization_manager.h"
#include "support/case_name.h"
#include "support/data_store.h"
#include "support/log_capture.h"
#include "support/ui_harness.h"
#include "ui/framework/popup_templates.h"
#include "ui/framework/popup_test_kit.h"

namespace {

using popuptest::With;

constexpr const char* kAlmostThere = "Almost there...";  // "popup_t17" in English

class PopupWithProgressbarTest : public testsupport::UiTest {
 protected:
  PopupWithProgressbarTest()
      : popup(*platform::Instantiate<PopupWithProgressbar>(ui::ProgressbarPopupTemplate(ui::Theme::Blue()), &canvas())) {
    // The language is stored before the localization manager is created, so the manager can find
    // it there. Members are built in declaration order, so the store and the device already exist
    // when this body runs.
    DataManager::Set(SavedKeys::currentLanguageId, 0);
    platform::GameObject::Create("Localization")
        .AddComponent<LocalizationManager>(platform::BuiltInResources(QUILLORY_CONTENT_DIR), device);
  }

  std::string Text() const { return popup.downloadProgressText->text; }
  float Fill() const { return popup.progressbar->fillAmount; }

  testsupport::DataStore store;
  platform::Device device{dataDir() / "device"};
  PopupWithProgressbar& popup;
};

struct ProgressCase {
  float fill;
  std::string text;
  friend std::ostream& operator<<(std::ostream& out, const ProgressCase& c) { return out << c.fill; }
};

class ProgressTextTest : public PopupWithProgressbarTest, public testing::WithParamInterface<ProgressCase> {};

TEST_P(ProgressTextTest, ShowsThePercentageUntilAlmostDone) {
  popup.UpdateView(With("fillAmount", GetParam().fill));
  EXPECT_EQ(Text(), GetParam().text);
  EXPECT_FLOAT_EQ(Fill(), GetParam().fill);
}

// The whole part is padded to two digits and followed by two decimals, so 0.05 gives "05.00 %".
// The limit belongs to the percentage: 0.9 still reads "90.00 %" and 0.9001 switches to the words,
// while the bar keeps the exact fill.
INSTANTIATE_TEST_SUITE_P(Fills, ProgressTextTest,
                         testing::Values(ProgressCase{0, "00.00 %"}, ProgressCase{0.05f, "05.00 %"},
                                         ProgressCase{0.1234f, "12.34 %"}, ProgressCase{0.9f, "90.00 %"},
                                         ProgressCase{0.9001f, kAlmostThere}, ProgressCase{1, kAlmostThere}),
                         testsupport::CaseNames());

// A language that writes 0,05 changes nothing: the text always has a point.
TEST_F(PopupWithProgressbarTest, ThePercentageKeepsItsPointWhereTheLanguageWritesAComma) {
  struct Comma : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
  };
  // The locale takes ownership of the facet, so it needs no delete. A locale built from a custom
  // facet has no name, and making it global leaves the C library's locale alone, which is why
  // LC_NUMERIC is set separately below.
  const std::locale before = std::locale::global(std::locale(std::locale::classic(), new Comma));
  // Copied into a string because a later setlocale may overwrite the returned buffer.
  const std::string cBefore = std::setlocale(LC_NUMERIC, nullptr);
  // Returns null and changes nothing where the German locale is not installed; the test then
  // covers the C++ locale alone.
  const bool german = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
  popup.UpdateView(With("fillAmount", 0.05f));
  const std::string text = Text();
  // Both locales are restored before the check so that later tests do not inherit the comma. The C
  // one comes second, because setting a named global locale also resets LC_NUMERIC.
  std::locale::global(before);
  std::setlocale(LC_NUMERIC, cBefore.c_str());
  EXPECT_EQ(text, "05.00 %") << (german ? "under de_DE" : "under a comma locale of the program's own");
}

struct BadFillCase {
  std::string name;
  DataBundle table;
  friend std::ostream& operator<<(std::ostream& out, const BadFillCase& c) { return out << c.name; }
};

class BadFillTest : public PopupWithProgressbarTest, public testing::WithParamInterface<BadFillCase> {};

TEST_P(BadFillTest, KeepsTheLastFillAndTextAndIsLoggedOnce) {
  popup.UpdateView(With("fillAmount", 0.25f));
  // Capture starts after the good update, so the count covers only the two bad ones. Two equal
  // failures must give one warning, not two.
  testsupport::LogCapture log;
  popup.UpdateView(GetParam().table);
  popup.UpdateView(GetParam().table);
  EXPECT_FLOAT_EQ(Fill(), 0.25f);
  EXPECT_EQ(Text(), "25.00 %");
  EXPECT_EQ(log.Count(platform::LogLevel::Warning), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Fills, BadFillTest,
    testing::Values(BadFillCase{"absent", {}}, BadFillCase{"a text", With("fillAmount", std::string("0.5"))},
                    BadFillCase{"not a number", With("fillAmount", std::numeric_limits<float>::quiet_NaN())},
                    BadFillCase{"infinite", With("fillAmount", std::numeric_limits<double>::infinity())},
                    BadFillCase{"below 0", With("fillAmount", -0.1f)}, BadFillCase{"above 1", With("fillAmount", 1.5)}),
    testsupport::CaseNames());

TEST_F(PopupWithProgressbarTest, TheIconShowsTheSpriteGiven) {
  platform::Sprite alien;
  alien.name = "characters/alien";
  popup.SetData(With("icon", alien));
  EXPECT_EQ(popup.characterIconImage->sprite.name, "characters/alien");
}

}  // namespace
