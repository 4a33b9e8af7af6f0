/*
 * Checks that a 128-bit hash survives the trip between two 64-bit halves and 32 hex digits, and
 * that the CRC-32 gives known sums, also when its input comes in pieces.
 */
#include "platform/archive/hash128.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/archive/crc32.h"

namespace platform {
namespace {

TEST(Hash128Test, ReadsAndWritesThirtyTwoHexDigits) {
  Hash128 hash = Hash128::Parse("0123456789ABCDEFfedcba9876543210");
  EXPECT_EQ(hash.high, 0x0123456789abcdefull);
  EXPECT_EQ(hash.low, 0xfedcba9876543210ull);
  EXPECT_EQ(hash.ToString(), "0123456789abcdeffedcba9876543210");
  EXPECT_EQ(Hash128::Parse(hash.ToString()), hash);
  EXPECT_EQ(Hash128{}.ToString(), std::string(32, '0'));
}

TEST(Hash128Test, RefusesAnythingElse) {
  // Three of these have exactly 32 characters, so the length alone cannot refuse them: a g among
  // the digits, a leading space and a 0x prefix.
  for (const char* text : {"", "0123", "0123456789abcdef0123456789abcdef0", "0123456789abcdeg0123456789abcdef",
                           " 123456789abcdef0123456789abcdef", "0x23456789abcdef0123456789abcdef"}) {
    EXPECT_FALSE(Hash128::TryParse(text)) << text;
    EXPECT_THROW(Hash128::Parse(text), std::invalid_argument) << text;
  }
}

TEST(Crc32Test, MatchesTheZipChecksum) {
  EXPECT_EQ(Crc32("123456789"), 0xCBF43926u);
  EXPECT_EQ(Crc32(""), 0u);
  EXPECT_EQ(Crc32("6789", Crc32("12345")), Crc32("123456789"));  // fed in pieces
}

}  // namespace
}  // namespace platform
