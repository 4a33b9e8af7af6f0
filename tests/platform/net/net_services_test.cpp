/*
 * Runs NetServices on the fixture's engine and moves it forward by stepping that engine's frames,
 * with no direct poll of the services. Work starts through the services' members and comes back as
 * tasks or requests, which the tests watch until they complete. Content comes from file addresses
 * under the data folder, so no server is involved.
 */
#include "platform/net/net_services.h"

#include <gtest/gtest.h>

#include "support/engine_harness.h"
#include "support/file_text.h"
#include "support/zip_builder.h"

namespace platform {
namespace {

using namespace std::chrono_literals;

class NetServicesTest : public testsupport::EngineTest {
 protected:
  // Writes the content below dataDir(), which is among the folders the services read from, and
  // joins the path on without escaping it.
  std::string FileUrl(const std::string& name, const std::string& content) {
    std::filesystem::path file = dataDir() / "served" / name;
    testsupport::WriteText(file, content);
    return "file://" + file.string();
  }
};

TEST_F(NetServicesTest, EngineFramesDriveTransfersAndRemoteConfiguration) {
  Settings settings;
  settings.remoteConfigUrl = FileUrl("config.json", R"({"ASSET_BUNDLE": {"male": 1}})");
  NetServices services(engine(), settings, dataDir());

  ServiceTask<> fetch = services.remoteConfig().Fetch(0s);
  ASSERT_TRUE(StepUntil([&] { return fetch.IsCompleted(); }, 20));
  ASSERT_TRUE(fetch.Succeeded()) << fetch.ErrorText();
  ServiceTask<bool> activate = services.remoteConfig().Activate();
  ASSERT_TRUE(StepUntil([&] { return activate.IsCompleted(); }, 20));
  EXPECT_TRUE(activate.Result());
  // The value comes back in compact form: the space in {"male": 1} is gone.
  EXPECT_EQ(services.remoteConfig().GetValue("ASSET_BUNDLE"), R"({"male":1})");

  // A file address needs localFiles on the request as well as a folder the client may read.
  ArchiveRequest pack = services.archives().Request(FileUrl("male.zip", testsupport::MakeZip({{"male.json", "{}"}})),
                                                    Hash128::Parse(std::string(32, '7')), 0, {.localFiles = true});
  ASSERT_TRUE(StepUntil([&] { return pack.IsDone(); }, 20));
  EXPECT_TRUE(pack.Succeeded()) << pack.ErrorText();
}

TEST_F(NetServicesTest, TakesItsTimeOutsFromTheSettingsAndReadsFilesOnlyInItsFolders) {
  Settings settings;
  settings.connectTimeoutSeconds = 3.5;
  settings.stallTimeoutSeconds = 12;
  NetServices services(engine(), settings, dataDir(), dataDir() / "content");
  EXPECT_EQ(services.web().Settings().connectTimeoutSeconds, 3.5);
  EXPECT_EQ(services.web().Settings().stallTimeoutSeconds, 12);
  EXPECT_EQ(services.web().Settings().fileFolders,
            (std::vector<std::filesystem::path>{dataDir(), dataDir() / "content"}));
}

TEST_F(NetServicesTest, StopsBeingPolledWhenItGoes) {
  // Declared outside the block so that the task outlives the services and can still be asked for
  // its outcome.
  ServiceTask<> fetch;
  {
    Settings settings;
    settings.remoteConfigUrl = FileUrl("config.json", "{}");
    NetServices services(engine(), settings, dataDir());
    fetch = services.remoteConfig().Fetch(0s);
  }
  StepFrames(3);  // no poll reaches the services that went
  EXPECT_FALSE(fetch.Succeeded());
}

}  // namespace
}  // namespace platform
