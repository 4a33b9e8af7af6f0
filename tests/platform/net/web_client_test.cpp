/*
 * Checks WebClient against a local HttpServer with chosen faults and against local files. A
 * request starts with GetText or GetFile, moves on while the test calls Poll, and is read through
 * its handle once IsDone holds. Failed downloads are expected to leave an older target file as it
 * was and no temporary file beside it. Two parameterized suites cover server faults and transfer
 * limits; the single tests cover progress, file addresses and handles that are cancelled, dropped
 * or outlive their client.
 */
#include "platform/net/web_client.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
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

// Short time-outs keep the Stall and Hang cases to seconds; they must stay below the time
// PollUntil is willing to wait, or PollDone fails before the client reports its error.
const WebClientSettings kQuickSettings{.connectTimeoutSeconds = 2, .stallTimeoutSeconds = 1};

// 40,003 bytes, far past the 1000-byte cap of the declared-length case below; the distinct tail
// shows that the last bytes arrived too.
const std::string kBody = std::string(40000, 'q') + "end";

bool PollDone(WebClient& web, const WebRequest& request) {
  return PollUntil([&] { web.Poll(); }, [&] { return request.IsDone(); });
}

// Gives bare file names, in the unspecified order of the directory iterator, so a comparison with
// more than one expected name would have to sort first.
std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) files.push_back(entry.path().filename());
  return files;
}

struct FaultCase {
  HttpFault fault;
  WebError error;
  // 0 leaves the status unchecked, for faults where no complete answer is expected.
  long status;
  bool toFile;
};

// Also supplies the generated test names below, so the output has to stay unique per case and
// limited to letters, digits and underscores.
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
  // The older file stands in the target's place before the request starts. A failed download must
  // leave it unchanged, and a text request has no business with it either.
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
    // The message must name the address, so that a log line alone tells which download failed.
    EXPECT_NE(request.ErrorText().find(server.Url("/data.csv")), std::string::npos) << request.ErrorText();
    EXPECT_EQ(ReadText(target), "old copy");
  }
  // No temporary file is left behind, whatever the outcome.
  EXPECT_EQ(FilesIn(dir.path()), std::vector<std::filesystem::path>{"data.csv"});
  // The handle is still alive here: a finished request stops counting as running without being
  // dropped.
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
  // Progress is sampled after each poll, so the list also holds repeated values; is_sorted accepts
  // equal neighbours and rejects only a step back.
  ASSERT_TRUE(PollUntil([&] { web.Poll(); seen.push_back(request.Progress()); }, [&] { return request.IsDone(); }));

  ASSERT_TRUE(request.Succeeded()) << request.ErrorText();
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  EXPECT_EQ(seen.back(), 1.0);
  EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [](double p) { return p > 0 && p < 1; }))
      << "a body sent in pieces shows progress on the way";
}

// A request's half of the permission to read files. The client's half is its fileFolders setting,
// and a file address is read only when both agree.
constexpr TransferLimits kLocal{.localFiles = true};

WebClientSettings ReadingFilesIn(const std::filesystem::path& folder) {
  WebClientSettings settings = kQuickSettings;
  settings.fileFolders = {folder};
  return settings;
}

TEST(WebClientTest, ReadsLocalFilesAndNamesAMissingOne) {
  TempDir dir;
  WriteText(dir.path() / "table.csv", "a,b\n1,2\n");
  WebClient web(ReadingFilesIn(dir.path()));

  WebRequest present = web.GetText("file://" + (dir.path() / "table.csv").string(), kLocal);
  // Both requests are started before the first poll, so a failing transfer runs beside a good one
  // on the same client.
  WebRequest missing = web.GetText("file://" + (dir.path() / "absent.csv").string(), kLocal);
  ASSERT_TRUE(PollDone(web, present));
  ASSERT_TRUE(PollDone(web, missing));

  EXPECT_TRUE(present.Succeeded()) << present.ErrorText();
  EXPECT_EQ(present.Text(), "a,b\n1,2\n");
  EXPECT_EQ(present.Progress(), 1.0);
  EXPECT_EQ(missing.Error(), WebError::Network);
  EXPECT_NE(missing.ErrorText().find("absent.csv"), std::string::npos) << missing.ErrorText();
}

TEST(WebClientTest, AFileAddressCarriesAnyPathAndReadsBackToIt) {
  const std::filesystem::path file = "/tmp/a folder/100% sure/#1.zip";
  const std::string address = FileAddressOf(file);
  // Slashes stay as separators, while a space becomes %20, the percent sign %25 and # becomes %23,
  // so "#1.zip" turns into "%231.zip". Left bare, the # would begin a fragment and cut the path
  // short.
  EXPECT_EQ(address, "file:///tmp/a%20folder/100%25%20sure/%231.zip");
  EXPECT_EQ(FileOfAddress(address), file);
  EXPECT_EQ(FileOfAddress("https://example.com/x.zip"), std::nullopt);
  // What follows the two slashes is a host, and a file on another host has no local path.
  EXPECT_EQ(FileOfAddress("file://elsewhere/x.zip"), std::nullopt);
}

TEST(WebClientTest, RefusesAddressesOtherThanWebAndFile) {
  WebClient web(kQuickSettings);
  WebRequest request = web.GetText("ftp://127.0.0.1/table.csv");
  ASSERT_TRUE(PollDone(web, request));
  EXPECT_EQ(request.Error(), WebError::Network);
  EXPECT_FALSE(request.ErrorText().empty());
}

TEST(WebClientTest, ReadsALocalFileOnlyWhenAskedAndInsideItsFolders) {
  TempDir root;
  const std::filesystem::path folder = root.path() / "content";
  WriteText(folder / "config.json", "{}");
  WriteText(root.path() / "secret.txt", "secret");
  // The link lies inside the allowed folder but leads to its parent. A check on the spelling of
  // the path would accept link/secret.txt; only the resolved path shows that it is outside.
  std::filesystem::create_directory_symlink(root.path(), folder / "link");
  WebClient web(ReadingFilesIn(folder));
  const std::string inside = "file://" + (folder / "config.json").string();

  struct Case {
    std::string url;
    TransferLimits limits;
    const char* says;  // nothing: read
  };
  // The first two cases are read, the second showing that the scheme's case does not matter. The
  // others fail for one reason each: no localFiles on the request, a path outside the folder
  // (plainly, through "..", through the link, or a device), and a host in the address.
  const Case cases[] = {
      {inside, kLocal, nullptr},
      {"FILE://" + (folder / "config.json").string(), kLocal, nullptr},
      {inside, {}, "not accepted here"},
      {"file://" + (root.path() / "secret.txt").string(), kLocal, "outside the folders"},
      {"file://" + (folder / ".." / "secret.txt").string(), kLocal, "outside the folders"},
      {"file://" + (folder / "link" / "secret.txt").string(), kLocal, "outside the folders"},
      {"file:///dev/zero", kLocal, "outside the folders"},
      {"file://elsewhere" + (folder / "config.json").string(), kLocal, "not a readable address"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    WebRequest request = web.GetText(c.url, c.limits);
    // AddressProblem gives its verdict without a transfer, and it must agree with what the request
    // then does: empty exactly when the file is read.
    EXPECT_EQ(web.AddressProblem(c.url, c.limits).empty(), c.says == nullptr);
    ASSERT_TRUE(PollDone(web, request));
    if (c.says == nullptr) {
      EXPECT_TRUE(request.Succeeded()) << request.ErrorText();
      EXPECT_EQ(request.Text(), "{}");
    } else {
      EXPECT_EQ(request.Error(), WebError::Network);
      EXPECT_NE(request.ErrorText().find(c.says), std::string::npos) << request.ErrorText();
      EXPECT_EQ(request.Text(), "");
    }
  }
}

// One way to run into a limit. Each is run twice, to text and to file, and the limits left unset
// keep their defaults.
struct LimitCase {
  const char* name;
  HttpFault fault;  // what the server does; None with no server: /dev/zero
  TransferLimits limits;
  WebError error;
};

// GoogleTest finds this overload for the struct inside the tuple and prints the case's name in
// place of its raw bytes.
void PrintTo(const LimitCase& c, std::ostream* out) { *out << c.name; }

class WebClientLimitTest : public ::testing::TestWithParam<std::tuple<LimitCase, bool>> {};

TEST_P(WebClientLimitTest, EndsTheTransferAndKeepsNothing) {
  const auto& [c, toFile] = GetParam();
  HttpServer server;
  server.Serve("/data", kBody);
  server.SetFault("/data", c.fault);
  TempDir dir;
  const std::filesystem::path target = dir.path() / "data";
  // Allows /dev so that /dev/zero, a file without an end, can be read by the local case; the
  // server cases do not use the folder.
  WebClientSettings settings = ReadingFilesIn("/dev");
  settings.stallTimeoutSeconds = 60;  // only the limit under test can end the transfer
  WebClient web(settings);
  const std::string url = c.fault == HttpFault::None ? "file:///dev/zero" : server.Url("/data");

  WebRequest request = toFile ? web.GetFile(url, target, c.limits) : web.GetText(url, c.limits);
  ASSERT_TRUE(PollDone(web, request));

  EXPECT_EQ(request.Error(), c.error) << request.ErrorText();
  // Part of the body may have arrived before the limit struck, yet none of it may show as text.
  EXPECT_EQ(request.Text(), "");
  // The target did not exist beforehand, so an empty folder rules out both a partial target and a
  // temporary file.
  EXPECT_TRUE(FilesIn(dir.path()).empty());
  EXPECT_EQ(web.RunningCount(), 0u);
}

// The deadlines of 0.3 s lie far below the 60 s stall time-out, so a deadline error cannot be a
// stall in disguise. With the 1000-byte cap, the 40,003-byte body is too large by its declared
// length already.
constexpr LimitCase kLimitCases[] = {
    {"TrickleMeetsTheDeadline", HttpFault::Trickle, {.deadlineSeconds = 0.3}, WebError::Deadline},
    {"HangMeetsTheDeadline", HttpFault::Hang, {.deadlineSeconds = 0.3}, WebError::Deadline},
    {"EndlessBodyMeetsTheCap", HttpFault::Endless, {.maxBytes = 200000}, WebError::TooLarge},
    {"DeclaredLengthPastTheCap", HttpFault::Slow, {.maxBytes = 1000}, WebError::TooLarge},
    {"LocalDeviceMeetsTheCap", HttpFault::None, {.maxBytes = 200000, .localFiles = true}, WebError::TooLarge},
};

// Combine pairs the five cases with both targets, which makes ten tests with names such as
// HangMeetsTheDeadline_ToFile.
INSTANTIATE_TEST_SUITE_P(Limits, WebClientLimitTest,
                         ::testing::Combine(::testing::ValuesIn(kLimitCases), ::testing::Bool()), [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) ? "_ToFile" : "_ToText");
                         });

TEST(WebClientTest, CancelEndsTheTransferWithoutItsCallback) {
  HttpServer server;
  server.SetFault("/never", HttpFault::Hang);
  WebClient web(kQuickSettings);
  WebRequest request = web.GetText(server.Url("/never"));
  bool called = false;
  request.OnDone([&] { called = true; });
  // Waits until the server has seen the request, so that Cancel meets a transfer under way and not
  // one that has yet to connect.
  PollUntil([&] { web.Poll(); }, [&] { return server.RequestCount("/never") > 0; });

  request.Cancel();
  // Further polls give a wrongly kept callback the chance to run before the flag is checked.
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
    // Some of the body must have arrived before the handle goes, otherwise there would be no
    // partial file to clean up.
    PollUntil([&] { web.Poll(); }, [&] { return request.Progress() > 0; });
  }
  // No poll comes between the end of the block and these checks: dropping the handle must itself
  // stop the transfer and remove its file.
  EXPECT_EQ(web.RunningCount(), 0u);
  EXPECT_TRUE(FilesIn(dir.path()).empty());
}

TEST(WebClientTest, CallbackRunsOnceOnTheGameThreadAndMayDropItsOwnHandle) {
  HttpServer server;
  server.Serve("/a.txt", "alpha");
  WebClient web(kQuickSettings);
  // Held by pointer so that the callback can destroy the handle while the client is still calling
  // it.
  auto request = std::make_unique<WebRequest>(web.GetText(server.Url("/a.txt")));
  int calls = 0;
  std::string text;
  std::thread::id thread;
  request->OnDone([&] {
    ++calls;
    // The text is copied out before the reset below, after which there is no request left to ask.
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
  // Declared before the client's block so that it outlives the client. The handle must then answer
  // IsDone and Error by itself, with no client left to poll.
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
