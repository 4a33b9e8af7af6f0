/*
 * Writes small script files and reads them back through DriveScript, whose constructor does the
 * parsing. Good scripts are checked step by step; bad ones must throw from the constructor, so no
 * step of a faulty script can have run.
 */
#include "app/drive_script.h"

#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <stdexcept>
#include <string>

#include "support/case_name.h"
#include "support/temp_dir.h"

namespace app {
namespace {

TEST(DriveScriptTest, ReadsOneStepALineSkippingBlanksAndComments) {
  testsupport::TempDir dir;
  const auto file = dir.path() / "steps.txt";
  // The unnamed stream closes at the end of this statement, so the text is on disk before the
  // script is read. Of its seven lines, the comment and the blank one give no step, which leaves
  // five.
  std::ofstream(file) << "# the first row\nwait-for Canvas/Screens/Row 1\n\nclick Canvas/Row\nframes 30\n"
                         "print Canvas/Cells\nshot /tmp/a b.png\n";
  const DriveScript script(file);
  ASSERT_EQ(script.steps().size(), 5U);
  EXPECT_EQ(script.steps()[0].argument, "Canvas/Screens/Row 1") << "a path may hold spaces";
  EXPECT_EQ(script.steps()[0].line, 2);
  EXPECT_EQ(script.steps()[2].frames, 30);
  EXPECT_EQ(script.steps()[4].argument, "/tmp/a b.png");
}

struct BadScript {
  std::string name;
  std::string text;
  std::string message;
  friend std::ostream& operator<<(std::ostream& out, const BadScript& c) { return out << c.name; }
};

class BadDriveScriptTest : public testing::TestWithParam<BadScript> {};

TEST_P(BadDriveScriptTest, IsRefusedBeforeAnyFrameNamingTheLine) {
  testsupport::TempDir dir;
  const auto file = dir.path() / "steps.txt";
  std::ofstream(file) << "frames 1\n" << GetParam().text << "\n";
  try {
    const DriveScript script(file);
    FAIL() << "accepted";
  } catch (const std::invalid_argument& error) {
    EXPECT_NE(std::string(error.what()).find(":2: " + GetParam().message), std::string::npos) << error.what();
  }
}

// The two frames cases share one message: "1s" must not be read as 1, and 0 is refused although it
// is a number.
INSTANTIATE_TEST_SUITE_P(Cases, BadDriveScriptTest,
                         testing::Values(BadScript{"unknown step", "tap Canvas/Row", "unknown step 'tap'"},
                                         BadScript{"no argument", "click", "click needs an argument"},
                                         BadScript{"frames not a number", "frames 1s", "frames takes a whole number"},
                                         BadScript{"no frames", "frames 0", "frames takes a whole number"}),
                         testsupport::CaseNames());

}  // namespace
}  // namespace app
