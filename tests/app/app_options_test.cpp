#include "app/app_options.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace app {
namespace {

TEST(AppOptionsTest, ReadsTheScreenshotRunAndWindowOptions) {
  AppOptions options = ParseAppOptions(
      {"--gallery", "--screenshot", "out.png", "--frames", "30", "--fullscreen", "--width", "540", "--brown",
       "--data-dir", "saves", "--offscreen"});
  EXPECT_TRUE(options.gallery);
  ASSERT_TRUE(options.screenshot.has_value());
  EXPECT_EQ(*options.screenshot, "out.png");
  EXPECT_EQ(options.frames, 30);
  EXPECT_TRUE(options.fixedStep);
  EXPECT_EQ(options.dataDir, "saves");
  EXPECT_TRUE(options.offscreen);
  EXPECT_TRUE(options.fullscreen);
  EXPECT_EQ(options.width, 540);
  EXPECT_EQ(options.height, 720);
  EXPECT_TRUE(options.brownTheme);
}

TEST(AppOptionsTest, DefaultsToAPortraitWindow) {
  AppOptions options = ParseAppOptions({});
  EXPECT_EQ(options.width, 405);
  EXPECT_EQ(options.height, 720);
  EXPECT_FALSE(options.fullscreen);
  EXPECT_FALSE(options.screenshot.has_value());
  EXPECT_FALSE(options.fixedStep);
  EXPECT_TRUE(options.dataDir.empty());
  EXPECT_EQ(options.contentDir, DefaultContentDir());
}

struct BadCase {
  std::vector<std::string> args;
  std::string message;
};

std::ostream& operator<<(std::ostream& os, const BadCase& c) {
  for (const auto& arg : c.args) {
    os << arg << ' ';
  }
  return os;
}

class AppOptionsBadTest : public testing::TestWithParam<BadCase> {};

TEST_P(AppOptionsBadTest, RefusesWithAMessageNamingTheArgument) {
  try {
    ParseAppOptions(GetParam().args);
    FAIL() << "accepted";
  } catch (const std::invalid_argument& error) {
    EXPECT_NE(std::string(error.what()).find(GetParam().message), std::string::npos) << error.what();
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, AppOptionsBadTest,
                         testing::Values(BadCase{{"--frobnicate"}, "unknown option '--frobnicate'"},
                                         BadCase{{"--screenshot"}, "--screenshot needs a value"},
                                         BadCase{{"--frames", "0"}, "--frames needs a positive whole number"},
                                         BadCase{{"--frames", "3x"}, "got '3x'"}));

}  // namespace
}  // namespace app
