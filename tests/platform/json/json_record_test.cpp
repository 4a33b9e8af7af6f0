/*
 * Checks the mapping between C++ structs and JSON that the record macro sets up from a list of
 * members. Write goes through the members in that order; Read starts from a default-constructed
 * record and replaces what the text provides. A value that does not fit ends Read with a JsonError
 * carrying the member's path, whereas ReadTolerant notes the error, keeps that member's default
 * and goes on. The records below have telling defaults so that an untouched member can be
 * recognised.
 */
#include "platform/json/json_record.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <vector>

namespace quillory_json_test {

// The jump to 7 shows that the enumerator's value is written and not its position.
enum class Kind { Organ = 0, Bone = 1, Skin = 7 };

struct Limits {
  int cells = 10;
  double growth = 1.5;
};
QUILLORY_JSON_RECORD(Limits, cells, growth)

struct Element {
  std::string elementnName = "heart";
  Kind kind = Kind::Organ;
  bool unlocked = false;
  Limits limits;
  std::vector<Limits> stages;
};
// The member names serve as JSON keys letter for letter, elementnName included, so renaming a
// member changes the format.
QUILLORY_JSON_RECORD(Element, elementnName, kind, unlocked, limits, stages)

struct Numbers {
  // The members differ in width, sign and kind because each type brings its own range check.
  std::int32_t count = 1;
  std::uint8_t byte = 2;
  std::int64_t wide = 3;
  float ratio = 0.5F;
  Kind kind = Kind::Organ;
  std::vector<std::int32_t> list{4};
};
QUILLORY_JSON_RECORD(Numbers, count, byte, wide, ratio, kind, list)

}  // namespace quillory_json_test

namespace platform::json {
namespace {

using quillory_json_test::Element;
using quillory_json_test::Kind;
using quillory_json_test::Numbers;

TEST(JsonRecordTest, WritesMembersInTheirListedOrderWithEnumerationsAsNumbers) {
  Element element;
  element.kind = Kind::Skin;
  element.stages = {{1, 2.0}, {3, 0.25}};
  // A double keeps its decimal point, so growth 2.0 is written as 2.0, while whole-number members
  // are written without one.
  EXPECT_EQ(Write(element),
            R"({"elementnName":"heart","kind":7,"unlocked":false,"limits":{"cells":10,"growth":1.5},)"
            R"("stages":[{"cells":1,"growth":2.0},{"cells":3,"growth":0.25}]})");

  const Element back = Read<Element>(Write(element));
  EXPECT_EQ(back.kind, Kind::Skin);
  ASSERT_EQ(back.stages.size(), 2u);
  EXPECT_EQ(back.stages[1].growth, 0.25);
}

TEST(JsonRecordTest, AbsentAndNullMembersKeepTheirDefaultsAndUnknownOnesAreIgnored) {
  // Null counts as absent, so unlocked stays false. The limits object lacks cells, which stays 10
  // while growth becomes 3.0, and the empty object in stages still adds an element made of
  // defaults.
  const Element element =
      Read<Element>(R"({"kind":1,"limits":{"growth":3},"unlocked":null,"future":{"x":[1,2]},"stages":[{}]})");
  EXPECT_EQ(element.elementnName, "heart");
  EXPECT_EQ(element.kind, Kind::Bone);
  EXPECT_FALSE(element.unlocked);
  EXPECT_EQ(element.limits.cells, 10);
  EXPECT_EQ(element.limits.growth, 3.0);
  ASSERT_EQ(element.stages.size(), 1u);
  EXPECT_EQ(element.stages[0].cells, 10);
}

struct ErrorCase {
  // Becomes part of the test's name, where GoogleTest allows no spaces or punctuation.
  std::string name;
  std::string text;
  // Empty when the fault lies in the text or the top-level value as a whole.
  std::string path;            // the member named by the error
  std::string messageContains;
};

std::ostream& operator<<(std::ostream& out, const ErrorCase& c) { return out << c.name; }

// The record type is a parameter so that both error suites share this check. It returns void
// because FAIL leaves the function with a plain return. An exception of another type is not caught
// here and fails the test.
template <class Record>
void ExpectErrorNaming(const ErrorCase& c) {
  try {
    Read<Record>(c.text);
    FAIL() << "no error for " << c.text;
  } catch (const JsonError& error) {
    EXPECT_EQ(error.path(), c.path);
    EXPECT_NE(std::string(error.what()).find(c.messageContains), std::string::npos) << error.what();
  }
}

class JsonRecordErrorTest : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(JsonRecordErrorTest, NamesWhatDidNotFit) { ExpectErrorNaming<Element>(GetParam()); }

// Unparsable text has no member to blame, so its path is empty. Once parsed, a fault is located by
// its path: a string in the nested cells is reported as limits.cells.
INSTANTIATE_TEST_SUITE_P(
    Cases, JsonRecordErrorTest,
    ::testing::Values(ErrorCase{"Empty", "", "", "JSON: parse error at line 1, column 1"},
                      ErrorCase{"NotJson", "##", "", "syntax error"},
                      ErrorCase{"Truncated", R"({"kind":1,)", "", "syntax error"},
                      ErrorCase{"Array", "[1,2]", "", "expected an object, found array"},
                      ErrorCase{"WrongType", R"({"elementnName":5})", "elementnName", "type must be string"},
                      ErrorCase{"NestedWrongType", R"({"limits":{"cells":"many"}})", "limits.cells",
                                "JSON member 'limits.cells': type must be number"},
                      ErrorCase{"NestedNotObject", R"({"limits":4})", "limits", "expected an object, found number"}),
    [](const auto& info) { return info.param.name; });

// Every number is converted with a check: one its member cannot hold is an
// error naming the member, never a conversion the language leaves undefined.
class JsonNumberTest : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(JsonNumberTest, ANumberItsMemberCannotHoldIsAnErrorNamingIt) { ExpectErrorNaming<Numbers>(GetParam()); }

// Several values lie one step past a limit: 2147483648 for 32 bits, 256 for a byte,
// 9223372036854775808 for 64 bits. Others are written as floating point, such as 9.3e18, which
// must be compared with the range before it is converted. The enumeration is checked against its
// underlying type, which is int when none is given.
INSTANTIATE_TEST_SUITE_P(
    Cases, JsonNumberTest,
    ::testing::Values(ErrorCase{"FloatBeyondInt", R"({"count":1e10})", "count", "does not fit a 32-bit integer"},
                      ErrorCase{"HugeFloat", R"({"count":1e82})", "count", "1e+82"},
                      ErrorCase{"IntegerBeyondInt", R"({"count":2147483648})", "count", "32-bit integer"},
                      ErrorCase{"BelowInt", R"({"count":-2147483649})", "count", "32-bit integer"},
                      ErrorCase{"Fraction", R"({"count":2.5})", "count", "a whole number"},
                      ErrorCase{"NegativeForUnsigned", R"({"byte":-1})", "byte", "8-bit unsigned integer"},
                      ErrorCase{"BeyondByte", R"({"byte":256})", "byte", "8-bit unsigned integer"},
                      ErrorCase{"BeyondInt64", R"({"wide":9223372036854775808})", "wide", "64-bit integer"},
                      ErrorCase{"FloatOfInt64Range", R"({"wide":9.3e18})", "wide", "64-bit integer"},
                      ErrorCase{"BeyondFloat", R"({"ratio":1e39})", "ratio", "does not fit a float"},
                      ErrorCase{"EnumBeyondItsType", R"({"kind":1e10})", "kind", "32-bit integer"},
                      ErrorCase{"InAList", R"({"list":[1,2,1e10]})", "list[2]", "32-bit integer"},
                      ErrorCase{"InARecordOfAList", R"({"list":[],"count":"x"})", "count", "type must be number"}),
    [](const auto& info) { return info.param.name; });

TEST(JsonRecordTest, NumbersWithinTheirMembersReadExactly) {
  // These are the limits themselves, the counterpart to the failing values above. The 3.0 in the
  // list is accepted for an integer because it has no fraction, and 3.4e38 lies just under the
  // largest float.
  const Numbers n = Read<Numbers>(
      R"({"count":-2147483648,"byte":255,"wide":-9223372036854775808,"ratio":3.4e38,"kind":7,"list":[2147483647,3.0]})");
  EXPECT_EQ(n.count, -2147483648);
  EXPECT_EQ(n.byte, 255);
  EXPECT_EQ(n.wide, std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(n.ratio, 3.4e38F);
  EXPECT_EQ(n.kind, Kind::Skin);
  EXPECT_EQ(n.list, (std::vector<std::int32_t>{2147483647, 3}));
}

TEST(JsonRecordTest, ATolerantReadKeepsTheDefaultOfEachMemberThatDoesNotFit) {
  std::vector<JsonError> faults;
  // Three values do not fit: 1e82 for the enumeration, 1e10 for an int and the fraction 2.5. Their
  // neighbours are still read, so growth becomes 2 beside a cells that stays 10.
  const Element element = ReadTolerant<Element>(
      R"({"elementnName":"lung","kind":1e82,"limits":{"cells":1e10,"growth":2},"stages":[{"cells":3},{"cells":2.5}]})",
      faults);
  EXPECT_EQ(element.elementnName, "lung");
  EXPECT_EQ(element.kind, Kind::Organ);
  EXPECT_EQ(element.limits.cells, 10);
  EXPECT_EQ(element.limits.growth, 2.0);
  // The faulty second stage is kept with its default cells and not dropped, so later elements
  // would keep their index.
  ASSERT_EQ(element.stages.size(), 2u);
  EXPECT_EQ(element.stages[0].cells, 3);
  EXPECT_EQ(element.stages[1].cells, 10);
  ASSERT_EQ(faults.size(), 3u);
  // Faults are listed in the order of the members, each with its full path, including the index
  // inside a list.
  EXPECT_EQ(faults[0].path(), "kind");
  EXPECT_EQ(faults[1].path(), "limits.cells");
  EXPECT_EQ(faults[2].path(), "stages[1].cells");
  // Tolerance covers members only. With an array at the top there is no record to fill, so the
  // error is thrown.
  EXPECT_THROW(ReadTolerant<Element>("[1]", faults), JsonError);
}

TEST(JsonRecordTest, ReadMapGivesEveryTopLevelValue) {
  // The values need no common type: an object, a string and a list stand side by side and are
  // looked up by key.
  const auto map = ReadMap(R"({"DNA_SETTINGS":{"cap":5},"VERSION":"1.2","list":[1]})");
  ASSERT_EQ(map.size(), 3u);
  EXPECT_EQ(map.at("DNA_SETTINGS").at("cap"), 5);
  EXPECT_EQ(map.at("VERSION"), "1.2");
  EXPECT_THROW(ReadMap("[]"), JsonError);
  EXPECT_THROW(ReadMap("{"), JsonError);
}

}  // namespace
}  // namespace platform::json
