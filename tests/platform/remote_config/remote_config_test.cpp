/*
 * Drives RemoteConfig against a local HTTP server and a temporary data folder, following values
 * from defaults through fetch and activation to what GetValue returns. Fetch, Activate and
 * SetDefaults hand back tasks, which the tests finish by polling the web client and the service in
 * turn. A later launch is played by a second RemoteConfig over the same folder, so its values have
 * come through the saved file. Other tests write that file by hand or make the server fail, and
 * check which values stay in force.
 */
#include "platform/remote_config/remote_config.h"

#include <gtest/gtest.h>

#include "support/file_text.h"
#include "support/http_server.h"
#include "support/log_capture.h"
#include "support/poll_until.h"
#include "support/temp_dir.h"

namespace platform {
namespace {

using namespace std::chrono_literals;
using testsupport::HttpFault;
using testsupport::HttpServer;
using testsupport::TempDir;
using testsupport::WriteText;

// One value of each kind the tests tell apart: an object, a string, a number and a null. The
// object comes back as compact text, {"cap":5}, and the number as "3".
const std::string kRemote = R"({"DNA_SETTINGS": {"cap": 5}, "MODEL_URL": "https://x/male.csv", "COUNT": 3, "GONE": null})";

class RemoteConfigTest : public ::testing::Test {
 protected:
  // The members are built before this body runs, so config already holds the address; serving the
  // document now is early enough because the tests make the first fetch.
  RemoteConfigTest() { server.Serve("/config.json", kRemote, "application/json"); }

  // Steps the frame's service polls until the task completes.
  template <class T>
  bool Wait(const ServiceTask<T>& task, RemoteConfig& service) {
    // The web client is polled before the service, so an answer that arrives in a round can reach
    // the service in that same round.
    return testsupport::PollUntil(
        [&] {
          web.Poll();
          service.Poll();
        },
        [&] { return task.IsCompleted(); });
  }
  template <class T>
  bool Wait(const ServiceTask<T>& task) {
    return Wait(task, config);
  }

  // Fetches and activates; the activation's changed flag.
  bool FetchAndActivate(RemoteConfig& service) {
    // An expiration of zero makes an earlier fetch too old to reuse, so the server is asked again
    // on each call.
    auto fetch = service.Fetch(0s);
    // EXPECT and not ASSERT: the ASSERT macros return without a value, which does not compile in a
    // function returning bool.
    EXPECT_TRUE(Wait(fetch, service));
    auto activate = service.Activate();
    EXPECT_TRUE(Wait(activate, service));
    return activate.Result();
  }

  // The order of these members matters. The web client takes the folder's path, and config takes
  // the path, the client and the server's address, so config comes last; it is also destroyed
  // first, while the things it was built from still exist.
  TempDir data;
  HttpServer server;
  WebClient web{WebClientSettings{.connectTimeoutSeconds = 2, .stallTimeoutSeconds = 1, .fileFolders = {data.path()}}};
  RemoteConfig config{data.path(), web, {.address = server.Url("/config.json")}};
};

TEST_F(RemoteConfigTest, ActivatedValuesReplaceDefaultsAsText) {
  ASSERT_TRUE(Wait(config.SetDefaults({{"DNA_SETTINGS", "{}"}, {"ONLY_DEFAULT", "d"}})));
  EXPECT_EQ(config.GetValue("DNA_SETTINGS"), "{}");

  auto fetch = config.Fetch(0s);
  ASSERT_TRUE(Wait(fetch));
  ASSERT_TRUE(fetch.Succeeded()) << fetch.ErrorText();
  EXPECT_EQ(config.GetValue("DNA_SETTINGS"), "{}") << "fetched values wait for activation";

  auto activate = config.Activate();
  ASSERT_TRUE(Wait(activate));
  EXPECT_TRUE(activate.Result());
  EXPECT_EQ(config.GetValue("DNA_SETTINGS"), R"({"cap":5})");
  EXPECT_EQ(config.GetValue("MODEL_URL"), "https://x/male.csv");
  EXPECT_EQ(config.GetValue("COUNT"), "3");
  EXPECT_EQ(config.GetValue("ONLY_DEFAULT"), "d");
  // A null from the server reads like a key that does not exist, and the sorted key list below
  // leaves it out.
  EXPECT_EQ(config.GetValue("GONE"), "");
  EXPECT_EQ(config.Keys(), (std::vector<std::string>{"COUNT", "DNA_SETTINGS", "MODEL_URL", "ONLY_DEFAULT"}));
}

TEST_F(RemoteConfigTest, ActivationTellsWhetherValuesChanged) {
  EXPECT_TRUE(FetchAndActivate(config));
  EXPECT_FALSE(FetchAndActivate(config)) << "the same values again";
  // The new document holds COUNT alone. Activation replaces the whole earlier set instead of
  // merging into it, so MODEL_URL goes.
  server.Serve("/config.json", R"({"COUNT": 4})");
  EXPECT_TRUE(FetchAndActivate(config));
  EXPECT_EQ(config.GetValue("COUNT"), "4");
  EXPECT_EQ(config.GetValue("MODEL_URL"), "") << "a key the server dropped is gone";

  // The last fetch has already been activated, so this activation still completes, with a false
  // result.
  auto nothingFetched = config.Activate();
  ASSERT_TRUE(Wait(nothingFetched));
  EXPECT_FALSE(nothingFetched.Result());
}

TEST_F(RemoteConfigTest, ActivatedValuesOutliveTheLaunch) {
  ASSERT_TRUE(FetchAndActivate(config));

  // Reads the folder that config has just saved to; the value is there without a poll or a fetch.
  RemoteConfig nextLaunch(data.path(), web);  // and no address this time
  EXPECT_EQ(nextLaunch.GetValue("MODEL_URL"), "https://x/male.csv");
  auto fetch = nextLaunch.Fetch(0s);
  EXPECT_TRUE(fetch.IsCompleted()) << "with no address a fetch fails at once";
  EXPECT_FALSE(fetch.Succeeded());
  EXPECT_NE(fetch.ErrorText().find("no remote configuration address"), std::string::npos);
  auto activate = nextLaunch.Activate();
  ASSERT_TRUE(Wait(activate, nextLaunch));
  EXPECT_FALSE(activate.Result());
  EXPECT_EQ(nextLaunch.GetValue("COUNT"), "3");
}

TEST_F(RemoteConfigTest, FetchedValuesAreActivatedAtALaterLaunch) {
  // Fetched but not activated: the values must be in the folder once this task completes, since
  // the next object has nowhere else to find them.
  ASSERT_TRUE(Wait(config.Fetch(0s)));
  RemoteConfig nextLaunch(data.path(), web);
  auto activate = nextLaunch.Activate();
  ASSERT_TRUE(Wait(activate, nextLaunch));
  EXPECT_TRUE(activate.Result());
  EXPECT_EQ(nextLaunch.GetValue("COUNT"), "3");
}

TEST_F(RemoteConfigTest, AFreshFetchIsNotAskedForAgainWithinItsExpiration) {
  ASSERT_TRUE(Wait(config.Fetch(0s)));
  // The fetch above is far less than an hour old, so this one succeeds without a request and the
  // count stays at 1.
  auto cached = config.Fetch(1h);
  ASSERT_TRUE(Wait(cached));
  EXPECT_TRUE(cached.Succeeded());
  EXPECT_EQ(server.RequestCount("/config.json"), 1);

  ASSERT_TRUE(Wait(config.Fetch(0s)));
  EXPECT_EQ(server.RequestCount("/config.json"), 2);
}

TEST_F(RemoteConfigTest, ASavedFetchTimeThatIsNotAPastTimeCountsAsNeverFetched) {
  const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                       .count();
  // Beyond what the clock holds, a day to come, before 1970, beyond 2^63.
  for (const std::string& at :
       {std::string("10000000000"), std::to_string(now + 86400), std::string("-5"),
        std::string("18446744073709551615")}) {
    SCOPED_TRACE(at);
    TempDir folder;
    // The time is spliced in without quotes, as a JSON number. A time that cannot be used must not
    // cost the active values saved beside it.
    WriteText(folder.path() / "remote_config.json", R"({"active":{"COUNT":"5"},"fetchedAt":)" + at + "}");
    HttpServer fresh;
    fresh.Serve("/config.json", kRemote, "application/json");
    RemoteConfig next(folder.path(), web, {.address = fresh.Url("/config.json")});
    EXPECT_EQ(next.GetValue("COUNT"), "5");
    // Taking tomorrow's time at face value would give an age of minus one day, which is below the
    // hour, and the fetch would pass as cached with no request.
    ASSERT_TRUE(Wait(next.Fetch(1h), next));
    EXPECT_EQ(fresh.RequestCount("/config.json"), 1) << "a cached fetch would not ask";
  }
}

TEST_F(RemoteConfigTest, ReadsAFileAddress) {
  WriteText(data.path() / "served" / "config.json", R"({"COUNT": "7"})");
  RemoteConfig local(data.path(), web, {.address = "file://" + (data.path() / "served" / "config.json").string()});
  EXPECT_TRUE(FetchAndActivate(local));
  EXPECT_EQ(local.GetValue("COUNT"), "7");
}

TEST_F(RemoteConfigTest, AFailedFetchLeavesTheValuesInForce) {
  struct Case {
    const char* name;
    std::string body;
    HttpFault fault;
    const char* says;
  };
  // The 4000 spaces after the stalling body are valid JSON whitespace, so only the stall can fail
  // it. The trickle runs into the 0.5 second deadline set below, and the endless answer into the
  // cap of 65536 bytes.
  const Case cases[] = {
      {"NotFound", kRemote, HttpFault::NotFound, "HTTP 404"},
      {"ServerError", kRemote, HttpFault::ServerError, "HTTP 500"},
      // Silence ends a transfer through one of two checks; either names the request.
      {"NeverAnswers", kRemote, HttpFault::Hang, "GET http://127.0.0.1"},
      {"Stalls", kRemote + std::string(4000, ' '), HttpFault::Stall, "GET http://127.0.0.1"},
      {"Trickles", kRemote, HttpFault::Trickle, "deadline"},
      {"EndlessAnswer", kRemote, HttpFault::Endless, "larger than its cap"},
      {"NotAnObject", "[1, 2]", HttpFault::None, "not one JSON object"},
      {"NotJson", "<html>", HttpFault::None, "not one JSON object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir folder;
    HttpServer failing;
    failing.Serve("/config.json", c.body);
    failing.SetFault("/config.json", c.fault);
    RemoteConfig service(folder.path(), web,
                         {.address = failing.Url("/config.json"),
                          .limits = {.deadlineSeconds = 0.5, .maxBytes = 65536, .localFiles = true}});
    // The default differs from the 3 in kRemote, so a value slipping through from a failed answer
    // would show.
    ASSERT_TRUE(Wait(service.SetDefaults({{"COUNT", "1"}}), service));

    auto fetch = service.Fetch(0s);
    ASSERT_TRUE(Wait(fetch, service));
    EXPECT_FALSE(fetch.Succeeded());
    EXPECT_NE(fetch.ErrorText().find(c.says), std::string::npos) << fetch.ErrorText();
    auto activate = service.Activate();
    ASSERT_TRUE(Wait(activate, service));
    EXPECT_FALSE(activate.Result());
    EXPECT_EQ(service.GetValue("COUNT"), "1");
  }
}

TEST_F(RemoteConfigTest, DependencyCheckCompletesInTheNextPoll) {
  struct Case {
    std::string address;
    bool folderIsAFile;
    DependencyStatus status;
  };
  // The check judges the address by its form and does not connect: the https case is available
  // after one poll of the service, with the web client not polled at all.
  const Case cases[] = {
      {"", false, DependencyStatus::Available},
      {"https://127.0.0.1:1/config.json", false, DependencyStatus::Available},
      {"ftp://127.0.0.1/config.json", false, DependencyStatus::InvalidAddress},
      {"config.json", false, DependencyStatus::InvalidAddress},
      {"file:///etc/passwd", false, DependencyStatus::InvalidAddress},
      {"", true, DependencyStatus::DataFolderUnwritable},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address + (c.folderIsAFile ? " (folder is a file)" : ""));
    TempDir root;
    std::filesystem::path folder = root.path() / "data";
    // A plain file where the folder should be blocks writing even for a privileged user, whom
    // folder permissions would not stop.
    if (c.folderIsAFile) WriteText(folder, "not a folder");
    RemoteConfig service(folder, web, {.address = c.address});
    auto check = service.CheckDependencies();
    EXPECT_FALSE(check.IsCompleted());
    service.Poll();
    ASSERT_TRUE(check.IsCompleted());
    EXPECT_EQ(check.Result(), c.status) << ToString(check.Result());
  }
}

TEST_F(RemoteConfigTest, AnUnreadableSavedFileIsKeptAsideAndStartsFromTheDefaults) {
  const std::filesystem::path file = data.path() / "remote_config.json";
  WriteText(file, "{\"active\": ");
  // Capturing starts before the service is built, so an error logged while it reads the damaged
  // file is caught.
  testsupport::LogCapture log;
  RemoteConfig damaged(data.path(), web, {.address = server.Url("/config.json")});
  ASSERT_TRUE(Wait(damaged.SetDefaults({{"COUNT", "1"}}), damaged));
  EXPECT_EQ(damaged.GetValue("COUNT"), "1");
  EXPECT_TRUE(
      log.Has(LogLevel::Error, "remote_config.json is not readable; kept aside as remote_config.json.unreadable-"));
  EXPECT_EQ(log.Count(LogLevel::Error), 1);

  ASSERT_TRUE(FetchAndActivate(damaged));  // writes the file anew
  const std::vector<std::filesystem::path> aside = testsupport::KeptAside(file);
  // Still exactly one: writing the file anew neither adds a second copy nor touches the first.
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(testsupport::ReadText(aside[0]), "{\"active\": ");
  EXPECT_EQ(RemoteConfig(data.path(), web).GetValue("COUNT"), "3");
}

}  // namespace
}  // namespace platform
