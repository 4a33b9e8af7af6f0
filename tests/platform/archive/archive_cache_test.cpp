/*
 * Drives an ArchiveCache against a local HTTP server and checks what it answers, what it refuses
 * and what it leaves on disk. A test asks for an address and a version, polls the web client until
 * the request is done, then looks at the request, the server's request count and the files below
 * `_AppCache`. The count matters because a cached answer and a second download can give the same
 * bytes. A restart is played by opening another cache over the same data folder. The refused
 * downloads share one parameterised test, which swaps the served body or sets a server fault.
 */
#include "platform/archive/archive_cache.h"

#include <gtest/gtest.h>

#include "platform/archive/crc32.h"
#include "support/file_text.h"
#include "support/http_server.h"
#include "support/poll_until.h"
#include "support/temp_dir.h"
#include "support/zip_builder.h"

namespace platform {
namespace {

using testsupport::HttpFault;
using testsupport::HttpServer;
using testsupport::MakeZip;
using testsupport::TempDir;

const Hash128 kV1 = Hash128::Parse("00000000000000000000000000000001");
const Hash128 kV2 = Hash128::Parse("a0000000000000000000000000000002");

const std::string kPack = MakeZip({{"templates/male.json", "{\"parts\":12}"}, {"art/skin.png", std::string(5000, 's')}});

// Members are built in the order they are declared and destroyed in reverse. `cache` takes the
// folder and the client, so both must stand before it, and the client then outlives it.
class ArchiveCacheTest : public ::testing::Test {
 protected:
  ArchiveCacheTest() { server.Serve("/packs/male.zip", kPack); }

  // A checksum of 0 asks for no comparison: zips of different contents are accepted with it.
  ArchiveRequest Fetch(const std::string& path, const Hash128& version, std::uint32_t checksum = 0,
                       const ArchiveDownloadOptions& options = {}) {
    return FetchWith(cache, path, version, checksum, options);
  }
  ArchiveRequest FetchWith(ArchiveCache& from, const std::string& path, const Hash128& version,
                           std::uint32_t checksum = 0, const ArchiveDownloadOptions& options = {}) {
    // Polling `web` is what carries the transfer, so `from` must have been built on `web`. A cache
    // on another client needs a loop that polls that client.
    ArchiveRequest request = from.Request(server.Url(path), version, checksum, options);
    testsupport::PollUntil([&] { web.Poll(); }, [&] { return request.IsDone(); });
    return request;
  }

  // The default name follows from the address the tests use: `male.zip` without its extension is
  // the folder, with one folder per version below it.
  std::filesystem::path VersionFolder(const Hash128& version, const char* name = "male") const {
    return data.path() / "_AppCache" / name / version.ToString();
  }

  TempDir data;
  HttpServer server;
  WebClient web{WebClientSettings{.connectTimeoutSeconds = 2, .stallTimeoutSeconds = 1}};
  // The two limits must stay apart for the refused cases. A silent server is given up after 1 s,
  // before the 2 s deadline, and counts as a network error; a trickling one keeps sending, so the
  // deadline ends it. The 4 MiB cap ends a body without end, yet leaves room for the 2 MiB zip
  // used below.
  ArchiveCache cache{data.path(), web, {.deadlineSeconds = 2, .maxBytes = 4 * kMebibyte}};  // past the stall time-out
};

TEST_F(ArchiveCacheTest, DownloadsOnceThenAnswersFromTheCache) {
  ArchiveRequest first = Fetch("/packs/male.zip", kV1, Crc32(kPack));
  ASSERT_TRUE(first.Succeeded()) << first.ErrorText();
  EXPECT_FALSE(first.FromCache());
  EXPECT_EQ(first.Progress(), 1.0);
  EXPECT_EQ(first.Archive()->Read("templates/male.json"), "{\"parts\":12}");
  EXPECT_TRUE(std::filesystem::is_regular_file(VersionFolder(kV1) / "archive.zip"));

  // As after a restart: a fresh cache over the same data folder.
  ArchiveCache restarted(data.path(), web);
  EXPECT_TRUE(restarted.IsVersionCached(server.Url("/packs/male.zip"), kV1));
  ArchiveRequest second = restarted.Request(server.Url("/packs/male.zip"), kV1);
  ASSERT_TRUE(second.IsDone());  // answered at once, before any poll
  EXPECT_TRUE(second.Succeeded());
  EXPECT_TRUE(second.FromCache());
  EXPECT_EQ(second.Archive()->Read("art/skin.png"), std::string(5000, 's'));
  // Still 1 after two answers, so the restarted cache read the file the first one stored.
  EXPECT_EQ(server.RequestCount("/packs/male.zip"), 1);
}

TEST_F(ArchiveCacheTest, DownloadsANewVersionAndKeepsTheOldOne) {
  ASSERT_TRUE(Fetch("/packs/male.zip", kV1).Succeeded());
  // The address now gives 13 parts, so a later answer with 12 can come only from the stored copy
  // of kV1.
  server.Serve("/packs/male.zip", MakeZip({{"templates/male.json", "{\"parts\":13}"}}));

  ArchiveRequest newer = Fetch("/packs/male.zip", kV2);
  ASSERT_TRUE(newer.Succeeded()) << newer.ErrorText();
  EXPECT_FALSE(newer.FromCache());
  EXPECT_EQ(newer.Archive()->Read("templates/male.json"), "{\"parts\":13}");
  EXPECT_EQ(server.RequestCount("/packs/male.zip"), 2);

  ArchiveRequest older = cache.Request(server.Url("/packs/male.zip"), kV1);
  ASSERT_TRUE(older.Succeeded());
  EXPECT_EQ(older.Archive()->Read("templates/male.json"), "{\"parts\":12}");
  EXPECT_EQ(server.RequestCount("/packs/male.zip"), 2);
}

TEST_F(ArchiveCacheTest, StoresEntriesUncompressedWhenCompressionIsOff) {
  // The stored file is then written differently from the served one, so the checksum has to be
  // compared with the bytes as they arrived.
  cache.SetCompressed(false);
  ArchiveRequest request = Fetch("/packs/male.zip", kV1, Crc32(kPack));  // checked as downloaded
  ASSERT_TRUE(request.Succeeded()) << request.ErrorText();
  EXPECT_TRUE(testsupport::AllEntriesStored(VersionFolder(kV1) / "archive.zip"));
  EXPECT_EQ(request.Archive()->Read("art/skin.png"), std::string(5000, 's'));
}

TEST_F(ArchiveCacheTest, ReplacesADamagedCachedArchive) {
  // Written after `cache` was opened, so the damage has to be noticed while the request is
  // answered, not by the clean-up at opening.
  testsupport::WriteText(VersionFolder(kV1) / "archive.zip", "damaged");
  ArchiveRequest request = Fetch("/packs/male.zip", kV1);
  ASSERT_TRUE(request.Succeeded()) << request.ErrorText();
  EXPECT_EQ(server.RequestCount("/packs/male.zip"), 1);
  EXPECT_EQ(request.Archive()->Read("templates/male.json"), "{\"parts\":12}");
}

// One way for a download to fail. `says` is a part of the error text, not the whole of it, so the
// wording around it may change.
struct RefusedCase {
  const char* name;
  std::string body;
  HttpFault fault;
  bool wrongChecksum;
  ArchiveError error;
  const char* says;
};

std::ostream& operator<<(std::ostream& out, const RefusedCase& c) { return out << c.name; }

class ArchiveRefusedTest : public ArchiveCacheTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(ArchiveRefusedTest, FailsAndCachesNothing) {
  const RefusedCase& c = GetParam();
  server.Serve("/packs/male.zip", c.body);
  server.SetFault("/packs/male.zip", c.fault);

  // Flipping the lowest bit gives a checksum that is sure to differ from the true one. The other
  // cases pass 0, so that a checksum error cannot hide the error they expect.
  ArchiveRequest request = Fetch("/packs/male.zip", kV1, c.wrongChecksum ? Crc32(c.body) ^ 1u : 0u);

  ASSERT_TRUE(request.IsDone());
  EXPECT_EQ(request.Error(), c.error);
  EXPECT_EQ(request.Archive(), nullptr);
  EXPECT_NE(request.ErrorText().find(c.says), std::string::npos) << request.ErrorText();
  EXPECT_FALSE(cache.IsVersionCached(server.Url("/packs/male.zip"), kV1));
  // The version's folder must go too, not just the file in it.
  EXPECT_FALSE(std::filesystem::exists(VersionFolder(kV1)));
  EXPECT_FALSE(std::filesystem::exists(data.path() / "x"));
}

// Where the fault or the checksum is the cause, the body is the good pack, so nothing else can
// explain the refusal. The first case has a harmless entry beside the bad one: a single bad name
// refuses the whole archive.
INSTANTIATE_TEST_SUITE_P(
    Downloads, ArchiveRefusedTest,
    ::testing::Values(
        RefusedCase{"EntryOutsideItsFolder", MakeZip({{"ok.json", "{}"}, {"../../x", "escaped"}}), HttpFault::None,
                    false, ArchiveError::InvalidArchive, "'../../x' points outside its folder"},
        RefusedCase{"NotAZip", "<html>maintenance</html>", HttpFault::None, false, ArchiveError::InvalidArchive,
                    "not a readable zip"},
        RefusedCase{"ChecksumMismatch", kPack, HttpFault::None, true, ArchiveError::ChecksumMismatch, "CRC-32"},
        RefusedCase{"NotFound", kPack, HttpFault::NotFound, false, ArchiveError::Http, "HTTP 404"},
        RefusedCase{"Stalled", kPack, HttpFault::Stall, false, ArchiveError::Network, "stalled"},
        RefusedCase{"Trickles", kPack, HttpFault::Trickle, false, ArchiveError::Deadline, "deadline"},
        RefusedCase{"Endless", kPack, HttpFault::Endless, false, ArchiveError::TooLarge, "larger than its cap"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ArchiveCacheTest, ADownloadMayPassItsDeclaredSizeByAMarginOnly) {
  server.Serve("/packs/male.zip", MakeZip({{"art/big.png", testsupport::Incompressible(2 * kMebibyte)}}));
  struct Case {
    std::uint64_t declaredBytes;
    ArchiveError error;
  };
  // The zip is slightly over 2 MiB. A declared 1 MiB still lets it through, 512 KiB does not, and
  // 0 means no size was declared, which leaves the cache's own 4 MiB cap.
  for (const Case& c : {Case{kMebibyte, ArchiveError::None}, Case{kMebibyte / 2, ArchiveError::TooLarge},
                        Case{0, ArchiveError::None}}) {
    SCOPED_TRACE(c.declaredBytes);
    ArchiveRequest request = Fetch("/packs/male.zip", kV1, 0, {.declaredBytes = c.declaredBytes});
    EXPECT_EQ(request.Error(), c.error) << request.ErrorText();
    EXPECT_EQ(cache.IsVersionCached(server.Url("/packs/male.zip"), kV1), c.error == ArchiveError::None);
    // An empty list of used versions clears the cache. Without this the second round would find
    // kV1 stored by the first and never test its declared size.
    cache.RemoveUnused({});
  }
}

TEST_F(ArchiveCacheTest, RefusesALocalFileUnlessAskedFor) {
  testsupport::WriteText(data.path() / "served" / "male.zip", kPack);
  const std::string address = "file://" + (data.path() / "served" / "male.zip").string();
  // The client itself may read below this folder, so the outcome depends on the request's
  // `localFiles` alone.
  WebClient reading(WebClientSettings{.fileFolders = {data.path()}});
  ArchiveCache local(data.path(), reading);
  // The refusal comes first, because the accepted request leaves kV1 in the cache.
  for (bool localFiles : {false, true}) {
    ArchiveRequest request = local.Request(address, kV1, 0, {.localFiles = localFiles});
    testsupport::PollUntil([&] { reading.Poll(); }, [&] { return request.IsDone(); });
    EXPECT_EQ(request.Succeeded(), localFiles) << request.ErrorText();
  }
}

TEST_F(ArchiveCacheTest, OpeningRemovesWhatAKilledDownloadLeft) {
  ASSERT_TRUE(Fetch("/packs/male.zip", kV1).Succeeded());
  // Three kinds of remains: a part file beside a finished archive, a part file alone, and a whole
  // download that was never moved into place. Only the finished archive may survive.
  testsupport::WriteText(VersionFolder(kV1) / "incoming.zip.part-4242-1", "half");
  testsupport::WriteText(VersionFolder(kV2) / "incoming.zip.part-4242-2", "half");
  testsupport::WriteText(VersionFolder(kV2, "female") / "incoming.zip", "whole but never checked");

  ArchiveCache restarted(data.path(), web);
  EXPECT_TRUE(restarted.IsVersionCached(server.Url("/packs/male.zip"), kV1));
  EXPECT_EQ(testsupport::FilesBelow(data.path() / "_AppCache"),
            std::vector<std::string>{"male/" + kV1.ToString() + "/archive.zip"});
}

TEST_F(ArchiveCacheTest, KeepsItsBoundByRemovingTheVersionsUsedLongestAgo) {
  const std::string big = MakeZip({{"art/big.png", testsupport::Incompressible(kMebibyte)}});
  server.Serve("/packs/male.zip", big);
  // Room for two and a half zips: two fit, and the third takes the total to three, so exactly one
  // has to go.
  ArchiveCache bounded(data.path(), web, {.maxBytes = big.size() * 5 / 2});
  const Hash128 kV3 = Hash128::Parse("00000000000000000000000000000003");
  ASSERT_TRUE(FetchWith(bounded, "/packs/male.zip", kV1).Succeeded());
  ASSERT_TRUE(FetchWith(bounded, "/packs/male.zip", kV2).Succeeded());
  // This use makes kV2 the one left longest, although kV1 was downloaded first.
  ASSERT_TRUE(bounded.Request(server.Url("/packs/male.zip"), kV1).FromCache());  // used again

  ASSERT_TRUE(FetchWith(bounded, "/packs/male.zip", kV3).Succeeded());
  EXPECT_TRUE(bounded.IsVersionCached(server.Url("/packs/male.zip"), kV1));
  EXPECT_FALSE(bounded.IsVersionCached(server.Url("/packs/male.zip"), kV2));
  EXPECT_TRUE(bounded.IsVersionCached(server.Url("/packs/male.zip"), kV3));
  EXPECT_LE(bounded.CachedBytes(), big.size() * 5 / 2);
}

TEST_F(ArchiveCacheTest, RemovesTheVersionsNoEntryUses) {
  ASSERT_TRUE(Fetch("/packs/male.zip", kV1).Succeeded());
  ASSERT_TRUE(Fetch("/packs/male.zip", kV2).Succeeded());
  server.Serve("/packs/female.zip", kPack);
  ASSERT_TRUE(Fetch("/packs/female.zip", kV1).Succeeded());

  // An entry counts as used by address and version together: the yeti pair shares kV1 but protects
  // neither male nor female. Those two kV1 folders are the 2 removed.
  EXPECT_EQ(cache.RemoveUnused({{server.Url("/packs/male.zip"), kV2}, {"https://cdn.example/yeti.zip", kV1}}), 2);
  EXPECT_EQ(testsupport::FilesBelow(data.path() / "_AppCache"),
            std::vector<std::string>{"male/" + kV2.ToString() + "/archive.zip"});
}

TEST_F(ArchiveCacheTest, RefusesAnAddressThatNamesNoFileWithoutARequest) {
  // The name becomes a folder below `_AppCache`, so an empty name, `.` or `..` would land on that
  // folder or its parent. `%2E%2E` decodes to `..`, and `..zip` without its extension leaves `.`.
  for (const char* path : {"/packs/..", "/packs/", "/packs/%2E%2E", "/packs/.", "/packs/..zip"}) {
    ArchiveRequest request = cache.Request(server.Url(path), kV1);
    ASSERT_TRUE(request.IsDone()) << path;
    EXPECT_EQ(request.Error(), ArchiveError::InvalidAddress) << path;
    EXPECT_NE(request.ErrorText().find("names no archive file"), std::string::npos) << request.ErrorText();
    // Gives a transfer started by mistake the chance to reach the server before the count is read.
    for (int i = 0; i < 3; ++i) web.Poll();
    EXPECT_EQ(server.RequestCount(path), 0) << path;
  }
  EXPECT_TRUE(std::filesystem::is_empty(data.path() / "_AppCache"));
}

TEST(ArchiveCacheNameTest, TakesTheSanitisedFileNameWithoutItsExtension) {
  struct Case {
    const char* address;
    const char* name;
  };
  // The last path part is cut out before it is decoded, so `%2F..%2Fx.zip` stays one name,
  // `/../x`, whose slashes turn into `_`. The query and fragment are dropped, and only the last
  // extension goes: `yeti.pack.zip` gives `yeti.pack`.
  for (const Case& c : {Case{"https://cdn.example/packs/male.zip", "male"},
                        Case{"file:///opt/game/packs/yeti.pack.zip", "yeti.pack"},
                        Case{"https://cdn.example/packs/zombie.zip?token=1#part", "zombie"},
                        Case{"https://cdn.example/packs/we%20ird$.zip", "we_ird_"},
                        Case{"https://cdn.example/packs/%2F..%2Fx.zip", "_.._x"},
                        Case{"https://cdn.example/mermaid", "mermaid"}}) {
    std::string error;
    EXPECT_EQ(ArchiveCache::NameFromAddress(c.address, error), c.name) << c.address << " " << error;
  }
}

}  // namespace
}  // namespace platform
