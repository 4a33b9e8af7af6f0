/*
 * Runs ContentPackUtility's download routine on a real engine, web client and disk cache against a
 * local HTTP server. The fixture builds that stack and can rebuild it over the same data folder,
 * which stands for a relaunch. Download starts the routine on a component, steps frames until
 * completion is reported and records the frame of each callback. The tests then check the outcome,
 * the request counts, the log and what the cache holds. ContentPackUtility is reached through
 * static calls, so the cache must be attached before use and detached before it is destroyed.
 */
#include "config/content_pack_utility.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "platform/net/web_client.h"
#include "support/engine_harness.h"
#include "support/http_server.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"
#include "support/zip_builder.h"

namespace {

using platform::Hash128;
using testsupport::HttpFault;

// Has no behaviour of its own; it only gives the download routine a component to run on.
struct Owner final : platform::Component {};

// What one call of downloadContentPack reported, by frame.
struct Outcome {
  // Frame numbers are kept instead of counters so that tests can check the rhythm as well as the
  // number of calls.
  std::vector<std::int64_t> progressFrames;
  // A list, not a single value, so that a second completion report would show up as a second
  // entry.
  std::vector<std::int64_t> doneFrames;
  bool succeeded = false;
  // Stays null until completion hands over a pack; a failed download is expected to leave it null.
  std::shared_ptr<platform::AssetArchive> pack;
};

class ContentPackUtilityTest : public testing::Test {
 protected:
  ContentPackUtilityTest() { StartApp(); }
  // Detaches first, because the members, cache_ among them, are destroyed after this body and the
  // static utility would otherwise keep a pointer to a dead cache.
  ~ContentPackUtilityTest() override { ContentPackUtility::Attach(nullptr); }

  // A fresh engine, transfers and cache over the same data folder: the next
  // launch of the app.
  void StartApp(platform::WebClientSettings transfers = {}) {
    // Tears down from the user to the used: the utility lets go of the cache, the cache goes
    // before the web client it refers to, and the engine whose service polls that client goes
    // last.
    ContentPackUtility::Attach(nullptr);
    cache_.reset();
    web_.reset();
    harness_.reset();
    harness_ = std::make_unique<testsupport::EngineHarness>();
    web_ = std::make_unique<platform::WebClient>(transfers);
    // Transfers advance only when this service runs, so a download makes progress only while
    // frames are stepped. The lambda reads web_ through the fixture at each call.
    harness_->engine().AddService("web", [this](const platform::Time&) { web_->Poll(); });
    cache_ = std::make_unique<platform::ArchiveCache>(data_.path(), *web_);
    ContentPackUtility::Attach(cache_.get());
    // Created after the new harness because the previous owner belonged to the engine that was
    // just torn down.
    owner_ = &platform::GameObject::Create("GeometryManager").AddComponent<Owner>();
  }

  // Runs one download to its end and returns what was reported. The start frame is not recorded,
  // so a test that checks timing must read frameCount before calling this.
  Outcome Download(const std::string& url, const Hash128& version) {
    Outcome outcome;
    platform::Engine& engine = harness_->engine();
    owner_->StartRoutine(ContentPackUtility::downloadContentPack(
        url, version, [&](float) { outcome.progressFrames.push_back(engine.time().frameCount); },
        [&](bool succeeded, std::shared_ptr<platform::AssetArchive> pack) {
          outcome.doneFrames.push_back(engine.time().frameCount);
          outcome.succeeded = succeeded;
          outcome.pack = std::move(pack);
        }));
    // The limit keeps a download that never completes from hanging the test; doneFrames is then
    // empty and the checks on it fail. The sleep gives the server and the transfer real time
    // between frames.
    for (int frame = 0; frame < 3000 && outcome.doneFrames.empty(); ++frame) {
      harness_->StepFrame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Twelve frames cover four steps of the three-frame progress rhythm, enough for a late
    // progress call or a second completion to be recorded.
    harness_->StepFrames(12);  // nothing more may come
    return outcome;
  }

  // Progress came every third frame from the start and stopped before the
  // one report of completion.
  static void ExpectProgressRhythm(const Outcome& outcome, std::int64_t startFrame) {
    // The assertion guards the doneFrames[0] read below, and on failure it leaves only this
    // helper, not the calling test.
    ASSERT_EQ(outcome.doneFrames.size(), 1U);
    // With a start at frame 10, the reports must fall on 13, 16, 19 and so on, with no gap and no
    // repeat.
    std::int64_t expected = startFrame + 3;
    for (const std::int64_t frame : outcome.progressFrames) {
      EXPECT_EQ(frame, expected);
      expected += 3;
    }
    // Strictly greater: progress and completion may not share a frame. Without any progress,
    // completion must still come after the start frame.
    EXPECT_GT(outcome.doneFrames[0], outcome.progressFrames.empty() ? startFrame : outcome.progressFrames.back());
  }

  const Hash128 v1 = Hash128::Parse("0123456789abcdef0123456789abcdef");
  const Hash128 v2 = Hash128::Parse("fedcba9876543210fedcba9876543210");
  // Members are destroyed in reverse order, so the cache, web client and engine are gone before
  // the server stops and the data folder is removed.
  testsupport::TempDir data_;
  testsupport::HttpServer server_;
  testsupport::LogCapture log_;
  std::unique_ptr<testsupport::EngineHarness> harness_;
  std::unique_ptr<platform::WebClient> web_;
  std::unique_ptr<platform::ArchiveCache> cache_;
  // Not owned here; it is valid only until the next StartApp replaces the engine.
  Owner* owner_ = nullptr;
};

TEST_F(ContentPackUtilityTest, APackDownloadedOnceComesFromTheCacheAtTheNextLaunch) {
  server_.Serve("/packs/yeti.zip", testsupport::MakeZip({{"YetiBody", "mesh"}}));
  const std::string url = server_.Url("/packs/yeti.zip");
  EXPECT_TRUE(ContentPackUtility::IsCachingReady());
  EXPECT_EQ(ContentPackUtility::localPath(), (data_.path() / "_AppCache").string());

  Outcome first = Download(url, v1);
  ASSERT_TRUE(first.succeeded);
  EXPECT_EQ(first.pack->Read("YetiBody"), "mesh");
  EXPECT_TRUE(ContentPackUtility::IsVersionCached(url, v1));

  // Only the files under data_ survive this, so the second download can be answered only from disk
  // or by a new request, and the request count below rules the latter out.
  StartApp();
  const std::int64_t start = harness_->engine().time().frameCount;
  Outcome again = Download(url, v1);
  ASSERT_TRUE(again.succeeded);
  EXPECT_EQ(again.pack->Read("YetiBody"), "mesh");
  EXPECT_EQ(server_.RequestCount("/packs/yeti.zip"), 1);
  EXPECT_TRUE(again.progressFrames.empty());
  EXPECT_EQ(again.doneFrames, std::vector<std::int64_t>{start + 1}) << "one frame after the cache answered";

  // A new version is downloaded though the old one is cached, and both stay.
  server_.Serve("/packs/yeti.zip", testsupport::MakeZip({{"YetiBody", "mesh v2"}}));
  // The address is unchanged and only the hash differs, so a cache keyed by address alone would
  // return the old "mesh".
  Outcome newer = Download(url, v2);
  ASSERT_TRUE(newer.succeeded);
  EXPECT_EQ(newer.pack->Read("YetiBody"), "mesh v2");
  EXPECT_EQ(server_.RequestCount("/packs/yeti.zip"), 2);
  EXPECT_TRUE(ContentPackUtility::IsVersionCached(url, v1));
}

TEST_F(ContentPackUtilityTest, ProgressComesEveryThirdFrameAndNeverAfterCompletion) {
  // A slow answer that completes, and one that stalls until the transfer
  // gives up: both report their progress on the same rhythm.
  server_.Serve("/packs/slow.zip", testsupport::MakeZip({{"Part", std::string(4000, 'x')}}, false));
  server_.SetFault("/packs/slow.zip", HttpFault::Slow);
  server_.Serve("/packs/stall.zip", testsupport::MakeZip({{"Part", std::string(4000, 'x')}}, false));
  server_.SetFault("/packs/stall.zip", HttpFault::Stall);
  // Restarts with a short stall limit so that the stalled transfer gives up after 0.3 seconds,
  // well before Download runs out of frames.
  StartApp({.stallTimeoutSeconds = 0.3});

  std::int64_t start = harness_->engine().time().frameCount;
  const Outcome slow = Download(server_.Url("/packs/slow.zip"), v1);
  EXPECT_TRUE(slow.succeeded);
  ExpectProgressRhythm(slow, start);

  start = harness_->engine().time().frameCount;
  const Outcome stalled = Download(server_.Url("/packs/stall.zip"), v1);
  EXPECT_FALSE(stalled.succeeded);
  EXPECT_FALSE(stalled.progressFrames.empty()) << "the transfer ran for many frames before it gave up";
  ExpectProgressRhythm(stalled, start);
}

TEST_F(ContentPackUtilityTest, TheListInForceCapsADownloadAndTheCacheKeepsOnlyWhatItNames) {
  // The content is incompressible, so the archive stays at about 3 MiB and really exceeds a cap of
  // 1.
  server_.Serve("/packs/male.zip",
                testsupport::MakeZip({{"Part", testsupport::Incompressible(3 * platform::kMebibyte)}}));
  const std::string url = server_.Url("/packs/male.zip");
  // Hides the fixture's v2 within this test.
  const Hash128 v2 = Hash128::Parse("000000000000000000000000000000b2");
  auto listing = [&](std::int32_t sizeInMB, const Hash128& version) {
    AssetInfoForModel entry;
    entry.assetBundleUrl = url;
    entry.assetBundleHash = version.ToString();
    entry.sizeInMB = sizeInMB;
    return entry;
  };

  ContentPackUtility::UsePackList({.assetInfoForModels = {listing(1, v1)}});
  EXPECT_FALSE(Download(url, v1).succeeded) << "3 MiB where the list declares 1";
  EXPECT_TRUE(log_.Has(platform::LogLevel::Error, "larger than its cap"));

  ContentPackUtility::UsePackList({.assetInfoForModels = {listing(3, v1), listing(3, v2)}});
  EXPECT_TRUE(Download(url, v1).succeeded);
  EXPECT_TRUE(Download(url, v2).succeeded);

  // Putting a new list in force is itself what drops v1; no download happens between this call and
  // the checks.
  ContentPackUtility::UsePackList({.assetInfoForModels = {listing(3, v2)}});
  EXPECT_FALSE(ContentPackUtility::IsVersionCached(url, v1));
  EXPECT_TRUE(ContentPackUtility::IsVersionCached(url, v2));
}

TEST_F(ContentPackUtilityTest, AFailedDownloadReportsFailureOnceAndCachesNothing) {
  server_.SetFault("/packs/mermaid.zip", HttpFault::NotFound);
  const std::string url = server_.Url("/packs/mermaid.zip");
  const Outcome outcome = Download(url, v1);
  EXPECT_EQ(outcome.doneFrames.size(), 1U);
  EXPECT_FALSE(outcome.succeeded);
  EXPECT_EQ(outcome.pack, nullptr);
  EXPECT_TRUE(log_.Has(platform::LogLevel::Error, "mermaid.zip"));
  EXPECT_FALSE(ContentPackUtility::IsVersionCached(url, v1));

  // A failure must not be remembered: the second call has to reach the server again, which makes
  // two requests in all.
  Download(url, v1);
  EXPECT_EQ(server_.RequestCount("/packs/mermaid.zip"), 2) << "the next attempt asks again";
}

// The packs shipped in the installed content are the deployment's own: their
// file:// addresses are read; any other local file stays refused.
TEST_F(ContentPackUtilityTest, ReadsAShippedPackFromItsFileAddressAndNoOtherLocalFile) {
  const testsupport::TempDir content;
  for (const char* name : {"packs/zombie.zip", "other/stray.zip"}) {
    std::filesystem::create_directories((content.path() / name).parent_path());
    std::ofstream(content.path() / name, std::ios::binary) << testsupport::MakeZip({{"ZombieBody.json", "{}"}});
  }
  // The web client may read the whole content folder, so the refusal of the stray archive below
  // must come from the narrower packs folder given to ShipPacksFrom.
  StartApp({.fileFolders = {content.path()}});
  ContentPackUtility::ShipPacksFrom(content.path() / "packs");
  const std::string shipped = platform::FileAddressOf(content.path() / "packs" / "zombie.zip");
  EXPECT_TRUE(Download(shipped, v1).succeeded);
  EXPECT_TRUE(ContentPackUtility::IsVersionCached(shipped, v1));
  // The second path begins with the packs folder as text but resolves outside it, so comparing
  // prefixes without resolving ".." would wrongly accept it.
  for (const std::filesystem::path& stray :
       {content.path() / "other" / "stray.zip", content.path() / "packs" / ".." / "other" / "stray.zip"}) {
    SCOPED_TRACE(stray);
    EXPECT_FALSE(ContentPackUtility::IsShippedPack(platform::FileAddressOf(stray)));
    EXPECT_FALSE(Download(platform::FileAddressOf(stray), v1).succeeded);
  }
}

}  // namespace
