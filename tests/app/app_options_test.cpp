/*
 * Pins down how a list of command-line arguments becomes an AppOptions. Good lists are compared
 * field by field, including defaults that no argument touched. Bad lists must end in
 * std::invalid_argument with a telling message, and a request for help ends in an exception type
 * of its own.
 */
#include "app/app_options.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace app {
namespace {

TEST(AppOptionsTest, ReadsTheScreenshotRunAndWindowOptions) {
  AppOptions options = ParseAppOptions({"--gallery", "--screenshot", "out.png", "--frames", "30", "--fullscreen",
                                        "--width", "540", "--brown", "--data-dir", "saves"});
  EXPECT_EQ(options.scene, "gallery");
  ASSERT_TRUE(options.screenshot.has_value());
  EXPECT_EQ(*options.screenshot, "out.png");
  EXPECT_EQ(options.frames, 30);
  // No argument asks for this directly: it follows from the run's other options, and is false for
  // an empty list.
  EXPECT_TRUE(options.fixedStep);
  EXPECT_EQ(options.dataDir, "saves");
  EXPECT_FALSE(options.offscreen);
  EXPECT_TRUE(options.fullscreen);
  EXPECT_EQ(options.width, 540);
  // Only the width was given, so the height keeps its default; it is not scaled to 960 to hold the
  // 9:16 shape.
  EXPECT_EQ(options.height, 720);
  EXPECT_TRUE(options.brownTheme);
}

TEST(AppOptionsTest, DefaultsToAPortraitWindow) {
  AppOptions options = ParseAppOptions({});
  // 405 to 720 is 9:16, the shape of the 1080 × 1920 reference.
  EXPECT_EQ(options.width, 405);
  EXPECT_EQ(options.height, 720);
  EXPECT_FALSE(options.fullscreen);
  EXPECT_FALSE(options.screenshot.has_value());
  EXPECT_FALSE(options.fixedStep);
  EXPECT_TRUE(options.dataDir.empty());
  EXPECT_EQ(options.contentDir, DefaultContentDir());
  EXPECT_EQ(options.scene, "game");
  // The general form of choosing a scene; --gallery in the first test is a short form of the same
  // choice.
  EXPECT_EQ(ParseAppOptions({"--scene", "sphere"}).scene, "sphere");
}

// One refused argument list. The message may be just a part of the expected text, and the printer
// makes a failure show the case's name rather than its bytes.
struct BadCase {
  std::string name;
  std::vector<std::string> args;
  std::string message;
  friend void PrintTo(const BadCase& c, std::ostream* out) { *out << c.name; }
};

class AppOptionsBadTest : public testing::TestWithParam<BadCase> {};

TEST_P(AppOptionsBadTest, RefusesWithAMessageNamingTheArgument) {
  try {
    ParseAppOptions(GetParam().args);
    // Reached only when the parser returns normally. An exception of another type is not caught
    // below and fails the test as well.
    FAIL() << "accepted";
  } catch (const std::invalid_argument& error) {
    EXPECT_NE(std::string(error.what()).find(GetParam().message), std::string::npos) << error.what();
  }
}

// Where a case needs it, --frames 1 supplies an end to the run, so that the fault under test is
// the one reported: without it, fullscreen_offscreen would also break the rule that
// offscreen_for_ever checks. The names become part of the test names, for which GoogleTest takes
// letters, digits and underscores, hence no spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, AppOptionsBadTest,
    testing::Values(
        BadCase{"unknown", {"--frobnicate"}, "unknown option '--frobnicate'"},
        BadCase{"unknown_with_a_value", {"--bogus", "1"}, "unknown option '--bogus'"},
        BadCase{"missing_value", {"--screenshot"}, "--screenshot: 1 required FILE missing"},
        BadCase{"zero_frames", {"--frames", "0"}, "--frames: a whole number from 1 to 5000000, not '0'"},
        BadCase{"frames_not_a_number", {"--frames", "3x"}, "not '3x'"},
        BadCase{"huge_window", {"--width", "99999", "--frames", "1"}, "--width: a whole number from 64 to 8192"},
        BadCase{"fullscreen_offscreen",
                {"--fullscreen", "--offscreen", "--frames", "1"},
                "--fullscreen excludes --offscreen"},
        BadCase{"offscreen_for_ever", {"--offscreen"}, "add --frames N, --screenshot FILE or --drive FILE"},
        BadCase{
            "missing_font", {"--font", "/nonexistent.ttf", "--frames", "1"}, "File does not exist: /nonexistent.ttf"},
        BadCase{"unknown_scene", {"--scene", "moon"}, "--scene: moon not in {game,gallery,sphere}"},
        BadCase{"missing_content", {"--content", "/nonexistent"}, "Directory does not exist: /nonexistent"}),
    [](const testing::TestParamInfo<BadCase>& info) { return info.param.name; });

TEST(AppOptionsTest, HelpIsTheUsageAndNotAnError) {
  try {
    ParseAppOptions({"--help"});
    // Help must not arrive as a plain std::invalid_argument: this handler would miss it and the
    // test would fail.
    FAIL() << "no help";
  } catch (const CommandLineHelp& help) {
    EXPECT_NE(std::string(help.what()).find("--headless"), std::string::npos) << help.what();
    EXPECT_NE(std::string(help.what()).find("--screenshot FILE"), std::string::npos) << help.what();
  }
}

}  // namespace
}  // namespace app
