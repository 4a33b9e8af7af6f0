#include "platform/json/json_record.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace quillory_json_test {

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
QUILLORY_JSON_RECORD(Element, elementnName, kind, unlocked, limits, stages)

}  // namespace quillory_json_test

namespace platform::json {
namespace {

using quillory_json_test::Element;
using quillory_json_test::Kind;

TEST(JsonRecordTest, WritesMembersInTheirListedOrderWithEnumerationsAsNumbers) {
  Element element;
  element.kind = Kind::Skin;
  element.stages = {{1, 2.0}, {3, 0.25}};
  EXPECT_EQ(Write(element),
            R"({"elementnName":"heart","kind":7,"unlocked":false,"limits":{"cells":10,"growth":1.5},)"
            R"("stages":[{"cells":1,"growth":2.0},{"cells":3,"growth":0.25}]})");

  const Element back = Read<Element>(Write(element));
  EXPECT_EQ(back.kind, Kind::Skin);
  ASSERT_EQ(back.stages.size(), 2u);
  EXPECT_EQ(back.stages[1].growth, 0.25);
}

TEST(JsonRecordTest, AbsentAndNullMembersKeepTheirDefaultsAndUnknownOnesAreIgnored) {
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
  std::string name;
  std::string text;
  std::string path;            // the member named by the error
  std::string messageContains;
};

std::ostream& operator<<(std::ostream& out, const ErrorCase& c) { return out << c.name; }

class JsonRecordErrorTest : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(JsonRecordErrorTest, NamesWhatDidNotFit) {
  const ErrorCase& c = GetParam();
  try {
    Read<Element>(c.text);
    FAIL() << "no error for " << c.text;
  } catch (const JsonError& error) {
    EXPECT_EQ(error.path(), c.path);
    EXPECT_NE(std::string(error.what()).find(c.messageContains), std::string::npos) << error.what();
  }
}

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

TEST(JsonRecordTest, ReadMapGivesEveryTopLevelValue) {
  const auto map = ReadMap(R"({"DNA_SETTINGS":{"cap":5},"VERSION":"1.2","list":[1]})");
  ASSERT_EQ(map.size(), 3u);
  EXPECT_EQ(map.at("DNA_SETTINGS").at("cap"), 5);
  EXPECT_EQ(map.at("VERSION"), "1.2");
  EXPECT_THROW(ReadMap("[]"), JsonError);
  EXPECT_THROW(ReadMap("{"), JsonError);
}

}  // namespace
}  // namespace platform::json
