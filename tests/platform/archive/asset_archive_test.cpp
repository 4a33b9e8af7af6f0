/*
 * Checks which entry names and which zip files AssetArchive accepts, and what it reads from them.
 * Each archive test writes a small zip, or a text posing as one, to a temporary folder and opens
 * it from there. For the size checks a helper rewrites the sizes a zip declares, so that they
 * disagree with the contents: a huge size fails at opening, a merely wrong one at reading.
 */
#include "platform/archive/asset_archive.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "support/file_text.h"
#include "support/temp_dir.h"
#include "support/zip_builder.h"

namespace platform {
namespace {

using testsupport::MakeZip;
using testsupport::TempDir;
using testsupport::WriteText;

TEST(AssetArchiveTest, EntryNamesMustStayInsideTheirFolder) {
  // Two dots matter only as a whole path part, so `a..b` and `..a` pass.
  for (const char* safe : {"a.json", "models/male/body.png", "dir/", "./a", "a..b/c", "..a"}) {
    EXPECT_TRUE(IsSafeEntryName(safe)) << safe;
  }
  // `a/..` is refused although it would not leave the folder. Backslashes and drive letters count
  // as well, whatever the platform.
  for (const char* unsafe : {"", "../x", "../../x", "a/../../x", "a/..", "..", "/etc/x", "a\\..\\x", "C:x"}) {
    EXPECT_FALSE(IsSafeEntryName(unsafe)) << unsafe;
  }
}

TEST(AssetArchiveTest, ReadsEntriesByName) {
  TempDir dir;
  WriteText(dir.path() / "a.zip", MakeZip({{"templates/body.json", "{\"parts\":3}"}, {"art/skin.png", "PNG"}}));
  std::string error;
  auto archive = AssetArchive::Open(dir.path() / "a.zip", error);
  ASSERT_TRUE(archive) << error;

  EXPECT_EQ(archive->EntryNames(), (std::vector<std::string>{"templates/body.json", "art/skin.png"}));
  EXPECT_TRUE(archive->Contains("art/skin.png"));
  EXPECT_EQ(archive->Read("templates/body.json"), "{\"parts\":3}");
  // A missing entry gives no value, which keeps it apart from an empty one.
  EXPECT_EQ(archive->Read("missing.json"), std::nullopt);
}

TEST(AssetArchiveTest, RefusesAFileThatIsNotAZip) {
  TempDir dir;
  WriteText(dir.path() / "a.zip", "<html>not found</html>");
  std::string error;
  EXPECT_FALSE(AssetArchive::Open(dir.path() / "a.zip", error));
  EXPECT_NE(error.find("not a readable zip"), std::string::npos) << error;
}

// The zip with every entry's declared uncompressed size set to `size`, in
// the local headers and the central directory alike (so it stays consistent).
std::string DeclaringSize(std::string zip, std::uint32_t size) {
  // Writes the size at `offset` from each signature, lowest byte first: 1000 becomes E8 03 00 00.
  // The search covers the entries' data too, so that data must not contain a signature.
  const auto patch = [&](std::string_view signature, std::size_t offset) {
    for (auto at = zip.find(signature); at != std::string::npos; at = zip.find(signature, at + 1)) {
      for (int i = 0; i < 4; ++i) zip[at + offset + i] = static_cast<char>((size >> (8 * i)) & 0xFF);
    }
  };
  // The uncompressed size starts at byte 22 of a local header and at byte 24 of a central
  // directory record.
  patch(std::string_view("PK\x03\x04", 4), 22);
  patch(std::string_view("PK\x01\x02", 4), 24);
  return zip;
}

TEST(AssetArchiveTest, AnEntryDeclaringMoreThanAnEntryMayHoldRefusesTheArchive) {
  TempDir dir;
  // 0xF0000000 is the 4026531840 of the message. The entry really holds four bytes, so the
  // declared number alone refuses it.
  WriteText(dir.path() / "a.zip", DeclaringSize(MakeZip({{"body.bin", "tiny"}}, false), 0xF0000000U));
  std::string error;
  EXPECT_FALSE(AssetArchive::Open(dir.path() / "a.zip", error));
  EXPECT_NE(error.find("declares 4026531840 bytes, more than an entry may hold"), std::string::npos) << error;
}

TEST(AssetArchiveTest, AnEntryIsReadAsItComesAndRefusedWhenItIsNotItsDeclaredSize) {
  TempDir dir;
  WriteText(dir.path() / "a.zip", DeclaringSize(MakeZip({{"body.bin", "tiny"}}, false), 1000));
  std::string error;
  const auto archive = AssetArchive::Open(dir.path() / "a.zip", error);
  ASSERT_TRUE(archive) << error;
  // The declared 1000 is small enough to open, but only four bytes come out, and they are not
  // handed over as a partial result.
  EXPECT_EQ(archive->Read("body.bin"), std::nullopt);
}

}  // namespace
}  // namespace platform
