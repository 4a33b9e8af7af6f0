/*
 * Checks GameData, the player's saved record: its default entries, the lookup of a model's status,
 * the lower bound on diamonds and the JSON form. GenerateDefaultData adds the entries that are
 * missing and leaves present ones alone, so it suits a new record as well as a loaded one.
 * getStatusForModel also adds a missing entry, but returns a reference that must outlive later
 * additions.
 */
#include "core/data/game_data.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/json/json_record.h"

namespace {

TEST(GameDataTest, FreshRecordHasEightEntriesWithOnlyMaleUnlocked) {
  GameData data;
  data.GenerateDefaultData();
  ASSERT_EQ(data.modelStatusList.size(), 8U);
  for (std::size_t i = 0; i < kModelTypes.size(); ++i) {
    const GameData::ModelInfo& entry = data.modelStatusList[i];
    EXPECT_EQ(entry.modelType, kModelTypes[i]);
    // Index 0 is Male. Unknown gets an entry too, which makes eight.
    EXPECT_EQ(entry.modelUnlockStatus, i == 0 ? LockStatus::Unlocked : LockStatus::Locked);
    EXPECT_EQ(entry.modelBodyCompletedStatus, CompletedStatus::Incomplete);
  }
  // A second call finds each model present and adds nothing.
  data.GenerateDefaultData();
  EXPECT_EQ(data.modelStatusList.size(), 8U);
}

TEST(GameDataTest, MissingEntriesAreAppendedAndStoredOnesKept) {
  GameData data;
  // A stored Male entry that was locked stays locked; Mermaid is missing.
  for (ModelType type : kModelTypes) {
    if (type == ModelType::Mermaid) continue;
    // Locked and Completed are both the opposite of Male's defaults, so an overwritten entry would
    // be noticed.
    data.modelStatusList.push_back({type, LockStatus::Locked, CompletedStatus::Completed});
  }
  data.GenerateDefaultData();
  ASSERT_EQ(data.modelStatusList.size(), 8U);
  EXPECT_EQ(data.modelStatusList.front().modelUnlockStatus, LockStatus::Locked);
  EXPECT_EQ(data.modelStatusList.front().modelBodyCompletedStatus, CompletedStatus::Completed);
  // The new entry goes to the end, behind Unknown. List order can therefore differ from
  // kModelTypes, and entries in a completed record have to be found by type.
  const GameData::ModelInfo& mermaid = data.modelStatusList.back();
  EXPECT_EQ(mermaid.modelType, ModelType::Mermaid);
  EXPECT_EQ(mermaid.modelUnlockStatus, LockStatus::Locked);
  EXPECT_EQ(mermaid.modelBodyCompletedStatus, CompletedStatus::Incomplete);
}

TEST(GameDataTest, StatusForAMissingModelIsAppendedOnceAndStaysValid) {
  GameData data;
  GameData::ModelInfo& alien = data.getStatusForModel(ModelType::Alien);
  EXPECT_EQ(alien.modelUnlockStatus, LockStatus::Locked);
  // Appending more entries must not move the one handed out.
  data.getStatusForModel(ModelType::Male).modelUnlockStatus = LockStatus::Unlocked;
  // Adds the six models still missing. In a std::vector this growth could move the entries and
  // leave the alien reference dangling, so the list needs a container whose elements stay put when
  // more are appended.
  for (ModelType type : kModelTypes) data.getStatusForModel(type);
  alien.modelUnlockStatus = LockStatus::Unlocked;
  EXPECT_EQ(&data.getStatusForModel(ModelType::Alien), &alien);
  EXPECT_EQ(data.getStatusForModel(ModelType::Alien).modelUnlockStatus, LockStatus::Unlocked);
  EXPECT_EQ(data.modelStatusList.size(), 8U);
  // Male added by getStatusForModel starts locked, unlike in GenerateDefaultData.
  EXPECT_EQ(GameData{}.getStatusForModel(ModelType::Male).modelUnlockStatus, LockStatus::Locked);
}

TEST(GameDataTest, DiamondsNeverReadOrStoreBelowZero) {
  GameData data;
  data.userDiamonds(-5);
  EXPECT_EQ(data.m_userDiamonds, 0);
  // Writing the field directly goes past the setter's clamp, so the getter has to clamp as well.
  data.m_userDiamonds = -3;
  EXPECT_EQ(data.userDiamonds(), 0);
  data.userDiamonds(42);
  EXPECT_EQ(data.userDiamonds(), 42);
}

TEST(GameDataTest, SavedFormHasTheSevenMembersInOrder) {
  GameData data;
  data.userDiamonds(12);
  data.timerFor2xValue = 3.5F;
  data.elementUnlockCount = 2;
  data.modelStatusList.push_back({ModelType::Unknown, LockStatus::Unlocked, CompletedStatus::Completed});
  // Enumerations are stored as numbers, so Unknown appears as 1000 and not as its list position.
  // Renaming a member would change its key in the saved text.
  EXPECT_EQ(platform::json::Write(data),
            R"({"m_userDiamonds":12,"rotationSpeedMul":0.5,"tapOnDnaCounter":0,"timerFor2xValue":3.5,)"
            R"("isUpgradeForDNAUsingAds":false,"elementUnlockCount":2,"modelStatusList":)"
            R"([{"modelType":1000,"modelUnlockStatus":1,"modelBodyCompletedStatus":1}]})");
}

TEST(GameDataTest, SavedFormReadsBack) {
  GameData data;
  data.userDiamonds(7);
  data.rotationSpeedMul = 0.3F;  // not exact in binary: must still read back as the same float
  data.isUpgradeForDNAUsingAds = true;
  data.GenerateDefaultData();
  data.getStatusForModel(ModelType::Yeti).modelBodyCompletedStatus = CompletedStatus::Completed;
  const GameData read = platform::json::Read<GameData>(platform::json::Write(data));
  EXPECT_EQ(read.userDiamonds(), 7);
  EXPECT_EQ(read.rotationSpeedMul, 0.3F);
  EXPECT_TRUE(read.isUpgradeForDNAUsingAds);
  ASSERT_EQ(read.modelStatusList.size(), 8U);
  // Position 5 is Yeti because the list was generated from empty, in kModelTypes order.
  EXPECT_EQ(read.modelStatusList[5].modelType, ModelType::Yeti);
  EXPECT_EQ(read.modelStatusList[5].modelBodyCompletedStatus, CompletedStatus::Completed);
}

}  // namespace
