#pragma once
// The valid range of every number a remote value may set. A number outside
// its range (a level reward of 1e38, a starting wallet of 1e12 that a 32-bit
// member cannot hold) keeps the record's default for that member and is
// logged as "Remote config, Invalid Data <section>: …"; the rest of the value
// still applies. The same table is in docs/architecture.md.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "config/game_config.h"
#include "platform/json/json_record.h"

// `member` is a JSON member name; "data[].diamondsPrice" is that member of
// every element of the array "data". An array of numbers is checked whole:
// one element outside the range keeps the default of the whole list.
struct MemberBounds {
  std::string_view member;
  double lo = 0;
  double hi = 0;
};

std::span<const MemberBounds> BoundsOf(std::type_identity<Speed2xConfig>);
std::span<const MemberBounds> BoundsOf(std::type_identity<LevelUpMechanismConfig>);
std::span<const MemberBounds> BoundsOf(std::type_identity<BonusSystemConfig>);
std::span<const MemberBounds> BoundsOf(std::type_identity<GameDefaultSettings>);
std::span<const MemberBounds> BoundsOf(std::type_identity<TimeTravelConfig>);
std::span<const MemberBounds> BoundsOf(std::type_identity<WelcomeScreenConfig>);
std::span<const MemberBounds> BoundsOf(std::type_identity<DNASettings>);
std::span<const MemberBounds> BoundsOf(std::type_identity<ModelSortingOrder>);
std::span<const MemberBounds> BoundsOf(std::type_identity<ModelUnlockPriceData>);
std::span<const MemberBounds> BoundsOf(std::type_identity<CellShopByDiamondsSetting>);
std::span<const MemberBounds> BoundsOf(std::type_identity<AssetInfoForModelWrapper>);

// Every remote key whose record has bounds, with them (for the docs and tests).
struct RemoteRecordBounds {
  std::string_view key;
  std::span<const MemberBounds> bounds;
};
std::span<const RemoteRecordBounds> AllRemoteRecordBounds();

// Removes from `json` every bounded number outside its range, so that the
// member reads as its default, and returns one text per removal
// ("level_reward 1e+38 is outside 0 to 1000000").
std::vector<std::string> DropOutOfBounds(nlohmann::ordered_json& json, std::span<const MemberBounds> bounds);

// A fault of a record as a whole, which no member's range can see (lists of
// different lengths, a pack shown free); nothing when the record is sound. A
// record with a fault is refused whole.
std::optional<std::string> RecordFault(const TimeTravelConfig& record);
std::optional<std::string> RecordFault(const CellShopByDiamondsSetting& record);
// A price below 0 (in diamonds or in cells) is invalid, not a free model.
std::optional<std::string> RecordFault(const ModelUnlockPriceData& record);
template <class Record>
std::optional<std::string> RecordFault(const Record& /*record*/) {
  return std::nullopt;
}

// "Remote config, Invalid Data <section>: <fault>; the default is kept".
void LogInvalidRemoteMember(std::string_view sectionName, const std::string& fault);

// The record of a remote value with its bounds applied; each number dropped
// is logged as invalid data of `sectionName`. JsonError as json::Read.
template <class Record>
Record ReadBoundedRecord(std::string_view text, std::string_view sectionName) {
  nlohmann::ordered_json json = platform::json::Parse(text);
  if (json.is_object()) {
    for (const std::string& fault : DropOutOfBounds(json, BoundsOf(std::type_identity<Record>{})))
      LogInvalidRemoteMember(sectionName, fault);
  }
  return platform::json::FromValue<Record>(json);
}
