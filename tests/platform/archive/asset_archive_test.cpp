#include "platform/archive/asset_archive.h"

#include <gtest/gtest.h>

#include "support/file_text.h"
#include "support/temp_dir.h"
#include "support/zip_builder.h"

namespace platform {
namespace {

using testsupport::MakeZip;
using testsupport::TempDir;
using testsupport::WriteText;

TEST(AssetArchiveTest, EntryNamesMustStayInsideTheirFolder) {
  for (const char* safe : {"a.json", "models/male/body.png", "dir/", "./a", "a..b/c", "..a"}) {
    EXPECT_TRUE(IsSafeEntryName(safe)) << safe;
  }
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
  EXPECT_EQ(archive->Read("missing.json"), std::nullopt);
}

TEST(AssetArchiveTest, RefusesAFileThatIsNotAZip) {
  TempDir dir;
  WriteText(dir.path() / "a.zip", "<html>not found</html>");
  std::string error;
  EXPECT_FALSE(AssetArchive::Open(dir.path() / "a.zip", error));
  EXPECT_NE(error.find("not a readable zip"), std::string::npos) << error;
}

}  // namespace
}  // namespace platform
