/*
 * Describes the saved keys as rows of text for listing. The Row overloads turn each typed key into
 * a SavedKeyInfo, taking the default from the key where it has one and from the caller where it is
 * decided elsewhere. BuildTable collects the rows in owner order, and SavedKeyTable builds that
 * list once and hands out a view of it.
 */
#include "core/data/saved_keys.h"

#include <vector>

#include "core/numbers/number_pattern.h"

namespace {

SavedKeyInfo Row(const IntKey& key, std::string_view owner) {
  // The default is written as decimal text, so currentLanguageId with -1 reads "-1".
  return {key.name, SavedKind::Int, SavedKeyShape::Exact, std::to_string(key.defaultValue), owner};
}
SavedKeyInfo Row(const FloatKey& key, std::string_view owner) {
  return {key.name, SavedKind::Float, SavedKeyShape::Exact, MyCurrency::FormatGeneral(key.defaultValue), owner};
}
SavedKeyInfo Row(const BoolKey& key, std::string_view owner) {
  // Shows the default as a word, although the store holds 1 or 0.
  return {key.name, SavedKind::Bool, SavedKeyShape::Exact, key.defaultValue ? "true" : "false", owner};
}
// The type of the third argument picks the overload for text keys: a SavedKeyShape comes here,
// while a string selects the one below, where the second argument is the default and the third the
// owner.
SavedKeyInfo Row(const TextKey& key, std::string_view owner, SavedKeyShape shape = SavedKeyShape::Exact) {
  return {key.name, SavedKind::Text, shape, std::string(key.defaultValue), owner};
}
// A text key whose default the caller supplies.
SavedKeyInfo Row(const TextKey& key, std::string_view absent, std::string_view owner) {
  // The key's own defaultValue is left out on purpose: for lastAppVersion it is empty, while the
  // caller supplies the running version.
  return {key.name, SavedKind::Text, SavedKeyShape::Exact, std::string(absent), owner};
}
SavedKeyInfo Row(const IdleCurrencyKey& key, std::string_view absent, std::string_view owner) {
  return {key.name, SavedKind::IdleCurrency, SavedKeyShape::Exact, std::string(absent), owner};
}
SavedKeyInfo Row(const DateKey& key, std::string_view owner) {
  return {key.name, SavedKind::Date, SavedKeyShape::Exact, "the current date and time", owner};
}
SavedKeyInfo Row(const RecordKeySuffix& key, SavedKind kind, std::string_view absent) {
  return {key.suffix, kind, SavedKeyShape::RecordSuffix, std::string(absent), "element rules"};
}

// Rows hold the key and the owner as views, so their text must outlive the table; the constants
// and literals used here do. A new key in SavedKeys appears in the table only once a row is added
// here.
std::vector<SavedKeyInfo> BuildTable() {
  using namespace SavedKeys;
  std::vector<SavedKeyInfo> rows = {
      Row(gameData, "game database"),
      {unreadableCopy.suffix, SavedKind::Text, SavedKeyShape::UnreadableCopy, "", "saved values"},
      Row(userTotalCell, "the configured starting cells", "game database"),
      Row(offlineGameTime, "game database"),
      Row(offlineGameTimeIsUtc, "game database"),
      Row(recordActiveCells, SavedKind::Int, "0"),
      Row(recordStatus, SavedKind::Int, "0"),
      Row(recordCellsBoost, SavedKind::Decimal, "the element's default production per cell"),
      Row(dnaCurrentValue, "the current DNA cap", "DNA"),
      Row(dnaMaxAmountUpgrade, "DNA"),
      Row(dnaRegenerationUpgrade, "DNA"),
      Row(dnaPowerUpgrade, "DNA"),
      Row(dnaOfflineGenerationUpgrade, "DNA"),
      Row(userLevel, "level bar"),
      Row(userLevelProgress, "level bar"),
      Row(bonusesAdditionalFrequency, "bonus bubbles"),
      Row(bonusesSpeedTime, "bonus bubbles"),
      Row(isReset, "start-up"),
      Row(gdprAgreement, "start-up"),
      Row(firstTimeGameStart, "start-up"),
      Row(lastAppVersion, "the running application's version", "start-up"),
      Row(abTestVariant, "remote configuration"),
      Row(DataFileAddress("<data file title>"), "data files", SavedKeyShape::DataFileTitle),
      Row(cellAddMultiplierIndex, "gameplay screen"),
      Row(theme, "settings"),
      Row(sound, "settings"),
      Row(music, "settings"),
      Row(haptic, "settings"),
      Row(tutorialState, "tutorial"),
  };
  // Each step's flag gets its own row, so a step added to the array is listed without a change
  // here.
  for (const BoolKey& step : tutorialSteps) rows.push_back(Row(step, "tutorial"));
  rows.push_back(Row(lastPlayedModel, "model presentation"));
  rows.push_back(Row(variantName, "analytics"));
  rows.push_back(Row(currentLanguageId, "localization"));
  return rows;
}

}  // namespace

std::span<const SavedKeyInfo> SavedKeyTable() {
  // Built on the first call and kept until the program ends, so the returned span stays valid
  // between calls.
  static const std::vector<SavedKeyInfo> table = BuildTable();
  return table;
}

std::string_view ToString(SavedKind kind) {
  switch (kind) {
    case SavedKind::Int: return "integer";
    case SavedKind::Float: return "float";
    case SavedKind::Text: return "text";
    case SavedKind::Bool: return "boolean";
    case SavedKind::Long: return "64-bit integer";
    case SavedKind::Decimal: return "decimal";
    case SavedKind::Date: return "date";
    case SavedKind::IdleCurrency: return "idle currency";
  }
  // Reached only by a value cast from outside the enumeration.
  return "unknown";
}
