/*
 * Follows log lines to an in-memory capture and to a file, and checks the switch for diagnostic
 * lines.
 */
#include "platform/log/log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/log/my_debug.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace platform {
namespace {

TEST(LogTest, LinesReachSinksAndFileWithTheirModule) {
  testsupport::LogCapture capture;
  testsupport::TempDir dir;
  // The logs folder does not exist yet and has to be created on the way.
  Log::SetFile(dir.path() / "logs" / "engine.log");
  Log::Error("NET", "connection refused");
  // Lets go of the file before it is read back and before the temporary folder is removed.
  Log::SetFile({});

  ASSERT_TRUE(capture.Has(LogLevel::Error, "connection refused"));
  std::ifstream file(dir.path() / "logs" / "engine.log");
  std::stringstream text;
  text << file.rdbuf();
  EXPECT_EQ(text.str(), "ERROR NET: connection refused\n");
}

TEST(LogTest, DiagnosticLinesOnlyWhileDebugIsOn) {
  testsupport::LogCapture capture;
  // IsDebugOn returns a reference to shared state, so the old value is put back for later tests.
  const bool was = MyDebug::IsDebugOn();
  MyDebug::IsDebugOn() = false;
  MyDebug::Log("hidden trace");
  MyDebug::IsDebugOn() = true;
  MyDebug::Log("shown trace");
  MyDebug::IsDebugOn() = was;

  EXPECT_FALSE(capture.Contains("hidden trace"));
  EXPECT_TRUE(capture.Contains("shown trace"));
}

}  // namespace
}  // namespace platform
