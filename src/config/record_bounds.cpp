/*
 * Checks remote values in two stages. DropOutOfBounds works on the JSON, walking a table of member
 * names and ranges and erasing what lies outside, so that decoding afterwards fills the gap with
 * the default. The RecordFault overloads then examine the decoded record for faults that a single
 * range cannot express. The range tables are constants, reached by record type through BoundsOf or
 * by remote key through AllRemoteRecordBounds, and both hand out views of the same arrays.
 */
#include "config/record_bounds.h"

#include <array>

#include "config/amount_text.h"
#include "core/numbers/number_pattern.h"

namespace {

constexpr double kDay = 86400;

constexpr std::array<MemberBounds, 1> kSpeed2x{{{"increase_timer_value_by_for_2x", 1, kDay}}};
constexpr std::array<MemberBounds, 3> kLevelUp{{
    {"level_progression_time", 1, kDay},
    {"level_reward", 0, 1e6},
    {"level_reward_ad_mul", 1, 100},
}};
constexpr std::array<MemberBounds, 5> kBonus{{
    {"bonuses_frequency", 1, kDay},
    {"bonuses_additional_frequency", 0, kDay},
    {"bonuses_speed_power", 1, 100},
    {"bonuses_speed_time", 0, kDay},
    {"bonuses_free_upgrade_power", 0, 1e6},
}};
constexpr std::array<MemberBounds, 5> kGameDefaults{{
    {"diamonds_get_value_using_ad", 0, 1000},
    {"default_cell_generaion_per_second", 0, 1e6},
    {"default_cell_in_game_starting", 0, 1e9},
    {"default_free_user_diamonds_count", 0, 1e5},
    {"time_travel_value_using_ad", 0, kDay},
}};
// The first two members are lists, and each jump may be as high as 30 * 86400 = 2592000. If one
// list is dropped for a bad element, its default may differ in length from the remote list beside
// it; RecordFault compares the lengths after decoding.
constexpr std::array<MemberBounds, 3> kTimeTravel{{
    {"time_travel_value", 1, 30 * kDay},
    {"time_travel_diamond_price", 0, 1e6},
    {"time_travel_value_using_ad", 0, kDay},
}};
constexpr std::array<MemberBounds, 4> kWelcome{{
    {"get_more_offline_energy_after_watching_ad", 0, 100},
    {"get_more_offline_energy_after_spend_diamnds", 0, 100},
    {"spend_diamond_for_offline_screen", 0, 1e6},
    {"max_offline_cell_capacity", 0, 30 * kDay},
}};
constexpr std::array<MemberBounds, 1> kDna{{{"dna_upgrade_ad_interval", 1, 1000}}};
constexpr std::array<MemberBounds, 1> kOrder{{{"datas[].order", 0, 1000}}};
// A model's diamond price is checked by the record: a dropped price would
// read as 0, a model given away.
constexpr std::array<MemberBounds, 0> kPrice{};
constexpr std::array<MemberBounds, 1> kShop{{{"dataArray[].diamondsPrice", 0, 1e6}}};
constexpr std::array<MemberBounds, 1> kPacks{{{"assetInfoForModels[].sizeInMB", 0, 4096}}};

// The spans point at the arrays above, which live as long as the program, so callers may keep
// them. The element count is written out: a new row needs it raised, and a count raised without a
// row leaves a blank entry at the end.
constexpr std::array<RemoteRecordBounds, 11> kAll{{
    {"SPEED_2X", kSpeed2x},
    {LevelUpMechanismConfig::KEY, kLevelUp},
    {BonusSystemConfig::KEY, kBonus},
    {"GAME_DEFAULT_SETTINGS", kGameDefaults},
    {"TIME_TRAVEL_VALUE", kTimeTravel},
    {"WELCOME_SCREEN_SETTINGS", kWelcome},
    {"DNA_SETTINGS", kDna},
    {"MODEL_ORDER", kOrder},
    {"MODEL_PRICE", kPrice},
    {"CELL_USING_DIAMONDS", kShop},
    {"ASSET_BUNDLE", kPacks},
}};

// Both ends belong to the range: with 0 to 1000, the value 1000 stays and 1001 is dropped.
bool Within(const nlohmann::ordered_json& value, const MemberBounds& bounds) {
  if (!value.is_number()) return true;  // the record's reader names a wrong type
  const double number = value.get<double>();
  return number >= bounds.lo && number <= bounds.hi;
}

std::string Shown(const nlohmann::ordered_json& value) {
  return value.is_number() ? MyCurrency::FormatGeneral(value.get<double>()) : value.dump();
}

// Checks `name` (a plain member, or "list[].member") inside `object`; the
// fault's text names the member as `where` + name.
void DropFrom(nlohmann::ordered_json& object, std::string_view name, const MemberBounds& bounds,
              const std::string& where, std::vector<std::string>& faults) {
  // A list element may be null or a bare number; it has no member to check and stays in place for
  // the record's reader.
  if (!object.is_object()) return;
  // For "datas[].order" the marker is found at 5, so the list is "datas" and, past the three
  // marker characters, the member is "order". Each element goes through this function again with
  // the longer prefix: an order of 5000 in the third element is reported as "datas[2].order 5000
  // is outside 0 to 1000".
  if (const auto each = name.find("[]."); each != std::string_view::npos) {
    const auto list = object.find(std::string(name.substr(0, each)));
    if (list == object.end() || !list->is_array()) return;
    for (std::size_t i = 0; i < list->size(); ++i) {
      DropFrom((*list)[i], name.substr(each + 3), bounds,
               where + std::string(name.substr(0, each)) + "[" + std::to_string(i) + "].", faults);
    }
    return;
  }
  const auto found = object.find(std::string(name));
  if (found == object.end()) return;
  const auto range = " is outside " + MyCurrency::FormatGeneral(bounds.lo) + " to " +
                     MyCurrency::FormatGeneral(bounds.hi);
  if (found->is_array()) {
    for (const auto& item : *found) {
      if (Within(item, bounds)) continue;
      // The text must be built before the erase, because item refers into the list being removed.
      // The erase also ends the loop's range, so the function returns at once and reports just the
      // first bad element.
      faults.push_back(where + std::string(name) + " holds " + Shown(item) + ", which" + range);
      object.erase(found);
      return;
    }
    return;
  }
  if (Within(*found, bounds)) return;
  faults.push_back(where + std::string(name) + " " + Shown(*found) + range);
  object.erase(found);
}

}  // namespace

// The empty tag argument selects the table at compile time without making a record. A record type
// with no overload here does not compile in ReadBoundedRecord, so a new bounded record needs both
// a table and an overload.
std::span<const MemberBounds> BoundsOf(std::type_identity<Speed2xConfig>) { return kSpeed2x; }
std::span<const MemberBounds> BoundsOf(std::type_identity<LevelUpMechanismConfig>) { return kLevelUp; }
std::span<const MemberBounds> BoundsOf(std::type_identity<BonusSystemConfig>) { return kBonus; }
std::span<const MemberBounds> BoundsOf(std::type_identity<GameDefaultSettings>) { return kGameDefaults; }
std::span<const MemberBounds> BoundsOf(std::type_identity<TimeTravelConfig>) { return kTimeTravel; }
std::span<const MemberBounds> BoundsOf(std::type_identity<WelcomeScreenConfig>) { return kWelcome; }
std::span<const MemberBounds> BoundsOf(std::type_identity<DNASettings>) { return kDna; }
std::span<const MemberBounds> BoundsOf(std::type_identity<ModelSortingOrder>) { return kOrder; }
std::span<const MemberBounds> BoundsOf(std::type_identity<ModelUnlockPriceData>) { return kPrice; }
std::span<const MemberBounds> BoundsOf(std::type_identity<CellShopByDiamondsSetting>) { return kShop; }
std::span<const MemberBounds> BoundsOf(std::type_identity<AssetInfoForModelWrapper>) { return kPacks; }

std::span<const RemoteRecordBounds> AllRemoteRecordBounds() { return kAll; }

// Faults come out in table order, and by element index within a list. A member absent from the
// JSON gives no fault.
std::vector<std::string> DropOutOfBounds(nlohmann::ordered_json& json, std::span<const MemberBounds> bounds) {
  std::vector<std::string> faults;
  for (const MemberBounds& member : bounds) DropFrom(json, member.member, member, "", faults);
  return faults;
}

std::optional<std::string> RecordFault(const TimeTravelConfig& record) {
  const std::size_t jumps = record.time_travel_value.size();
  const std::size_t prices = record.time_travel_diamond_price.size();
  // Tested before the lengths are compared, since two empty lists have equal lengths and would
  // otherwise pass.
  if (jumps == 0) return "time_travel_value lists no jump";
  if (jumps != prices) {
    return "time_travel_value lists " + std::to_string(jumps) + " jumps and time_travel_diamond_price " +
           std::to_string(prices) + " prices";
  }
  return std::nullopt;
}

// Stops at the first bad row and names it by index. A diamond price of 0 is accepted; the limits
// are checked on the decoded number because kPrice leaves this member out of the JSON stage.
std::optional<std::string> RecordFault(const ModelUnlockPriceData& record) {
  constexpr std::int32_t kHighestDiamondPrice = 1000000;
  for (std::size_t i = 0; i < record.data.size(); ++i) {
    const ModelUnlockPrice& row = record.data[i];
    const std::string where = "data[" + std::to_string(i) + "].";
    if (row.diamondsPrice < 0 || row.diamondsPrice > kHighestDiamondPrice) {
      return where + "diamondsPrice " + std::to_string(row.diamondsPrice) + " is outside 0 to 1000000";
    }
    // The saved form has a "-" between mantissa and exponent, so just a leading one marks a
    // negative amount: "5-3" passes and "-5-3" is refused. Empty text is let through, as cellPrice
    // turns it into the price that is never paid; the empty test must also come before front().
    if (!row.currencyValue.empty() && row.currencyValue.front() == '-') {
      return where + "currencyValue \"" + row.currencyValue + "\" is a negative price";
    }
  }
  return std::nullopt;
}

std::optional<std::string> RecordFault(const CellShopByDiamondsSetting& record) {
  // Up to six rows the store shows its built-in packs: the rows are not used.
  if (record.dataArray.size() <= 6) return std::nullopt;
  // From seven rows on, each row is checked, the first six included, and one bad row refuses the
  // record.
  for (std::size_t i = 0; i < record.dataArray.size(); ++i) {
    const CellShopByDiamondsSetting::Data& row = record.dataArray[i];
    const std::string where = "dataArray[" + std::to_string(i) + "].";
    // The range in kShop admits 0, so a zero price reaches this point and is refused here.
    if (row.diamondsPrice <= 0) {
      return where + "diamondsPrice " + std::to_string(row.diamondsPrice) + " would give cells away";
    }
    if (!TryReadAmountText(row.cellAmount)) return where + "cellAmount \"" + row.cellAmount + "\" is not an amount";
  }
  return std::nullopt;
}
