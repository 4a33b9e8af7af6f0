/*
 * Pins the numbers, names and owning models of ElementType, and the order of kModelTypes. The
 * numbers become part of saved data, for example in storage keys, so a changed value would attach
 * stored progress to another element. ToString and ElementTypeFromName must undo each other, and
 * ModelOfElement must agree with the word at the start of the name.
 */
#include "core/data/element_type.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <set>
#include <string>

#include "support/case_name.h"

namespace {

// The first and last member of every model's block, and members named in saved data.
struct ValueCase {
  const char* name;
  int value;
  ModelType model;
  friend std::ostream& operator<<(std::ostream& os, const ValueCase& c) { return os << c.name; }
};

class ElementTypeValueTest : public testing::TestWithParam<ValueCase> {};

TEST_P(ElementTypeValueTest, NameValueAndModelAgree) {
  const ValueCase& c = GetParam();
  const auto type = static_cast<ElementType>(c.value);
  EXPECT_EQ(ToString(type), c.name);
  // Ends the test when the name is unknown, before the optional is dereferenced.
  ASSERT_TRUE(ElementTypeFromName(c.name).has_value());
  EXPECT_EQ(static_cast<int>(*ElementTypeFromName(c.name)), c.value);
  EXPECT_EQ(ModelOfElement(type), c.model);
}

// The blocks follow each other without gaps, from 0 to 209. Neighbours such as 36 and 37 sit on
// both sides of a border, so a range that is off by one fails. A member inserted in the middle
// would shift the numbers after it.
INSTANTIATE_TEST_SUITE_P(Blocks, ElementTypeValueTest, testing::Values(
    ValueCase{"MALE_STOMACH", 0, ModelType::Male},
    ValueCase{"MALE_BRAIN", 18, ModelType::Male},
    ValueCase{"MALE_BLOOD", 27, ModelType::Male},
    ValueCase{"MALE_JEANS", 28, ModelType::Male},
    ValueCase{"MALE_WRISTWATCH", 36, ModelType::Male},
    ValueCase{"FEMALE_STOMACH", 37, ModelType::Female},
    ValueCase{"FEMALE_BREAST_GLANDS", 65, ModelType::Female},
    ValueCase{"FEMALE_JEANS", 66, ModelType::Female},
    ValueCase{"FEMALE_HANDBAG", 74, ModelType::Female},
    ValueCase{"ALIEN_LEG_BONES", 75, ModelType::Alien},
    ValueCase{"ALIEN_HAIR_SENSORS", 100, ModelType::Alien},
    ValueCase{"CYBORG_LEGS_STRUCTURE", 101, ModelType::Cyborg},
    ValueCase{"CYBORG_AI_VISION", 121, ModelType::Cyborg},
    ValueCase{"CYBORG_HEAD_GLASS", 126, ModelType::Cyborg},
    ValueCase{"ZOMBIE_LEG_BONES", 127, ModelType::Zombie},
    ValueCase{"ZOMBIE_CLOTHS", 154, ModelType::Zombie},
    ValueCase{"YETI_LEG_BONES", 155, ModelType::Yeti},
    ValueCase{"YETI_HAIR", 182, ModelType::Yeti},
    ValueCase{"MERMAID_SPINAL_CORD", 183, ModelType::Mermaid},
    ValueCase{"MERMAID_LAVER", 191, ModelType::Mermaid},
    ValueCase{"MERMAID_HAIR", 209, ModelType::Mermaid}),
                         testsupport::CaseNames());

TEST(ElementTypeTest, EveryValueHasItsOwnNameWithItsModelsWord) {
  std::set<std::string> names;
  for (int value = 0; value < kElementTypeCount; ++value) {
    const auto type = static_cast<ElementType>(value);
    const std::string name = ToString(type);
    names.insert(name);
    std::string word(ToString(ModelOfElement(type)));
    // The cast to unsigned char is needed because std::toupper is undefined for negative char
    // values.
    for (char& ch : word) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    // Searching backwards from position 0 can match at the start alone, so this is a prefix test.
    // FEMALE_ contains MALE_ but does not begin with it.
    EXPECT_EQ(name.rfind(word + "_", 0), 0U) << name;
    EXPECT_EQ(ElementTypeFromName(name), type) << name;
  }
  // A set drops duplicates, so two values sharing a name would make it smaller.
  EXPECT_EQ(names.size(), static_cast<std::size_t>(kElementTypeCount));
}

TEST(ElementTypeTest, ValuesOutsideTheEnumerationReadAsNumbers) {
  // 210 is the first number after the last member, MERMAID_HAIR at 209.
  EXPECT_EQ(ToString(static_cast<ElementType>(210)), "210");
  EXPECT_EQ(ToString(static_cast<ElementType>(-1)), "-1");
  EXPECT_EQ(ModelOfElement(static_cast<ElementType>(210)), ModelType::Unknown);
  EXPECT_FALSE(ElementTypeFromName("male_stomach").has_value());
}

TEST(ModelTypeTest, UnknownIsTheLastValueOfEveryLoop) {
  ASSERT_EQ(kModelTypes.size(), 8U);
  EXPECT_EQ(static_cast<int>(kModelTypes.back()), 1000);
  // Seven models have values equal to their positions, 0 to 6. Unknown is the eighth entry with
  // value 1000, so its value must not serve as an index into the list.
  for (std::size_t i = 0; i + 1 < kModelTypes.size(); ++i) {
    EXPECT_EQ(static_cast<int>(kModelTypes[i]), static_cast<int>(i));
    EXPECT_EQ(ModelTypeFromName(ToString(kModelTypes[i])), kModelTypes[i]);
  }
}

}  // namespace
