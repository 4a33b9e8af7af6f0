/*
 * Checks the two encodings used for data files: names as upper-case hex and content as Base64, the
 * latter in both directions.
 */
#include "config/data_file_encoding.h"

#include <gtest/gtest.h>

namespace {

TEST(DataFileEncodingTest, FileNamesAreTheNamesBytesInUpperCaseHex) {
  EXPECT_EQ(HexFileName("abc"), "616263");
  EXPECT_EQ(HexFileName("dna_values.csv"), "646E615F76616C7565732E637376");
  EXPECT_EQ(HexFileName("\xC3\xA9"), "C3A9") << "UTF-8 bytes, not code points";
  EXPECT_EQ(HexFileName(""), "");
}

// For example, "f" is 0x66, whose bits split into 011001 and 10 padded to 100000, giving "Zg" and
// two padding signs.
TEST(DataFileEncodingTest, ContentIsStandardBase64WithPadding) {
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"foobar", "Zm9vYmFy"},
      {"\xFF\xFE\n", "//4K"},
  };
  for (const auto& [bytes, text] : cases) {
    EXPECT_EQ(ToBase64(bytes), text) << bytes;
    EXPECT_EQ(FromBase64(text), bytes) << text;
  }
  EXPECT_EQ(FromBase64("Zm9v\n"), "foo") << "a trailing newline is no fault";
}

// Covers wrong length, misplaced padding, a foreign character, data after the padding and an inner
// space.
TEST(DataFileEncodingTest, TextThatIsNotBase64ReadsAsNothing) {
  for (const char* text : {"Zg=", "Zg=a", "Z===", "Zm9v!A==", "Zg==Zm8=", "Zm 9v"}) {
    EXPECT_FALSE(FromBase64(text).has_value()) << text;
  }
}

}  // namespace
