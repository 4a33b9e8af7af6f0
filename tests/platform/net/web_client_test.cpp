#include "platform/net/web_client.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <thread>
#include <vector>

#include "support/file_text.h"
#include "support/http_server.h"
#include "support/poll_until.h"
#include "support/temp_dir.h"

namespace platform {
namespace {

using testsupport::HttpFault;
using testsupport::HttpServer;
using testsupport::PollUntil;
using testsupport::ReadText;
using testsupport::TempDir;
using testsupport::WriteText;

constexpr WebClientSettings kQuickSettings{.connectTimeoutSeconds = 2, .stallTimeoutSeconds = 1};

const std::string kBody = std::string(40000, 'q') + "end";

bool PollDone(WebClient& web, const WebRequest& request) {
  return PollUntil([&] { web.Poll(); }, [&] { return request.IsDone(); });
}

std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) files.push_back(entry.path().filename());
  return files;
}

struct FaultCase {
  HttpFault fault;
  WebError error;
  long status;
  bool toFile;
};

std::ostream& operator<<(std::ostream& out, const FaultCase& c) {
  return out << c.fault << (c.toFile ? "_ToFile" : "_ToText");
}

class WebClientFaultTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(WebClientFaultTest, ReportsTheOutcomeAndKeepsAnOlderFileIntact) {
  const FaultCase& c = GetParam();
  HttpServer server;
  server.Serve("/data.csv", kBody);
  server.SetFault("/data.csv", c.fault);
  TempDir dir;
  std::filesystem::path target = dir.path() / "data.csv";
  WriteText(target, "old copy");

  WebClient web(kQuickSettings);
  WebRequest request = c.toFile ? web.GetFile(server.Url("/data.csv"), target) : web.GetText(server.Url("/data.csv"));
  ASSERT_TRUE(PollDone(web, request));

  EXPECT_EQ(request.Error(), c.error);
  EXPECT_EQ(request.Succeeded(), c.error == WebError::None);
  if (c.status != 0) {
    EXPECT_EQ(request.StatusCode(), c.status);
  }
  if (c.error == WebError::None) {
    EXPECT_EQ(request.Progress(), 1.0);
    EXPECT_EQ(c.toFile ? ReadText(target) : request.Text(), kBody);
  } else {
    EXPECT_NE(request.ErrorText().find(server.Url("/data.csv")), std::string::npos) << request.ErrorText();
    EXPECT_EQ(ReadText(target), "old copy");
  }
  // No temporary file is left behind, whatever the outcome.
  EXPECT_EQ(FilesIn(dir.path()), std::vector<std::filesystem::path>{"data.csv"});
  EXPECT_EQ(web.RunningCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Faults, WebClientFaultTest,
                         ::testing::ValuesIn(std::vector<FaultCase>{
                             {HttpFault::None, WebError::None, 200, false},
                             {HttpFault::None, WebError::None, 200, true},
                             {HttpFault::NotFound, WebError::Http, 404, false},
                             {HttpFault::NotFound, WebError::Http, 404, true},
                             {HttpFault::ServerError, WebError::Http, 500, false},
                             {HttpFault::ServerError, WebError::Http, 500, true},
                             {HttpFault::Drop, WebError::Network, 0, false},
                             {HttpFault::Drop, WebError::Network, 0, true},
                             {HttpFault::Stall, WebError::Network, 0, false},
                             {HttpFault::Stall, WebError::Network, 0, true},
                             {HttpFault::Hang, WebError::Network, 0, false},
                         }),
                         [](const auto& info) {
                           std::ostringstream name;
                           name << info.param;
                           return name.str();
                         });

TEST(WebClientTest, ProgressRisesMonotonicallyAndEndsAtOne) {
  HttpServer server;
  server.Serve("/pack.zip", kBody);
  server.SetFault("/pack.zip", HttpFault::Slow);
  TempDir dir;
  WebClient web(kQuickSettings);
  WebRequest request = web.GetFile(server.Url("/pack.zip"), dir.path() / "pack.zip");

  std::vector<double> seen;
  ASSERT_TRUE(PollUntil([&] { web.Poll(); seen.push_back(request.Progress()); }, [&] { return request.IsDone(); }));

  ASSERT_TRUE(request.Succeeded()) << request.ErrorText();
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  EXPECT_EQ(seen.back(), 1.0);
  EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [](double p) { return p > 0 && p < 1; }))
      << "a body sent in pieces shows progress on the way";
}

TEST(WebClientTest, ReadsLocalFilesAndNamesAMissingOne) {
  TempDir dir;
  WriteText(dir.path() / "table.csv", "a,b\n1,2\n");
  WebClient web(kQuickSettings);

  WebRequest present = web.GetText("file://" + (dir.path() / "table.csv").string());
  WebRequest missing = web.GetText("file://" + (dir.path() / "absent.csv").string());
  ASSERT_TRUE(PollDone(web, present));
  ASSERT_TRUE(PollDone(web, missing));

  EXPECT_TRUE(present.Succeeded()) << present.ErrorText();
  EXPECT_EQ(present.Text(), "a,b\n1,2\n");
  EXPECT_EQ(present.Progress(), 1.0);
  EXPECT_EQ(missing.Error(), WebError::Network);
  EXPECT_NE(missing.ErrorText().find("absent.csv"), std::string::npos) << missing.ErrorText();
}

TEST(WebClientTest, RefusesAddressesOtherThanWebAndFile) {
  WebClient web(kQuickSettings);
  WebRequest request = web.GetText("ftp://127.0.0.1/table.csv");
  ASSERT_TRUE(PollDone(web, request));
  EXPECT_EQ(request.Error(), WebError::Network);
  EXPECT_FALSE(request.ErrorText().empty());
}

TEST(WebClientTest, CancelEndsTheTransferWithoutItsCallback) {
  HttpServer server;
  server.SetFault("/never", HttpFault::Hang);
  WebClient web(kQuickSettings);
  WebRequest request = web.GetText(server.Url("/never"));
  bool called = false;
  request.OnDone([&] { called = true; });
  PollUntil([&] { web.Poll(); }, [&] { return server.RequestCount("/never") > 0; });

  request.Cancel();
  for (int i = 0; i < 5; ++i) web.Poll();

  EXPECT_TRUE(request.IsDone());
  EXPECT_EQ(request.Error(), WebError::Network);
  EXPECT_FALSE(called);
  EXPECT_EQ(web.RunningCount(), 0u);
}

TEST(WebClientTest, DroppingTheHandleCancelsAndLeavesNoPartialFile) {
  HttpServer server;
  server.Serve("/pack.zip", kBody);
  server.SetFault("/pack.zip", HttpFault::Stall);
  TempDir dir;
  WebClient web(kQuickSettings);
  {
    WebRequest request = web.GetFile(server.Url("/pack.zip"), dir.path() / "pack.zip");
    PollUntil([&] { web.Poll(); }, [&] { return request.Progress() > 0; });
  }
  EXPECT_EQ(web.RunningCount(), 0u);
  EXPECT_TRUE(FilesIn(dir.path()).empty());
}

TEST(WebClientTest, CallbackRunsOnceOnTheGameThreadAndMayDropItsOwnHandle) {
  HttpServer server;
  server.Serve("/a.txt", "alpha");
  WebClient web(kQuickSettings);
  auto request = std::make_unique<WebRequest>(web.GetText(server.Url("/a.txt")));
  int calls = 0;
  std::string text;
  std::thread::id thread;
  request->OnDone([&] {
    ++calls;
    text = request->Text();
    thread = std::this_thread::get_id();
    request.reset();  // the owner lets go of its request in the callback
  });

  PollUntil([&] { web.Poll(); }, [&] { return calls > 0; });
  for (int i = 0; i < 5; ++i) web.Poll();

  EXPECT_EQ(calls, 1);
  EXPECT_EQ(text, "alpha");
  EXPECT_EQ(thread, std::this_thread::get_id());
}

TEST(WebClientTest, ClosingTheClientCancelsWhatStillRuns) {
  HttpServer server;
  server.SetFault("/never", HttpFault::Hang);
  WebRequest request;
  {
    WebClient web(kQuickSettings);
    request = web.GetText(server.Url("/never"));
    web.Poll();
  }
  EXPECT_TRUE(request.IsDone());
  EXPECT_EQ(request.Error(), WebError::Network);
}

}  // namespace
}  // namespace platform
