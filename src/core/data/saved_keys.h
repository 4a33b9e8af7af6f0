#pragma once
// Every key the game keeps in the store, with its kind and the value a read
// yields when the key is absent. This is the one place a key is spelled: code
// reads and writes through these constants (DataManager::Get(SavedKeys::theme)),
// and SavedKeyTable() lists them all for tests, tools and the docs.
//
// Sections: typed key shapes · the keys · the table.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// [typed key shapes] ----------------------------------------------------------

struct IntKey {
  std::string_view name;
  std::int32_t defaultValue = 0;
};

struct FloatKey {
  std::string_view name;
  float defaultValue = 0.0F;
};

// Stored as the integer 1 or 0.
struct BoolKey {
  std::string_view name;
  bool defaultValue = false;
};

struct TextKey {
  std::string_view name;
  std::string_view defaultValue;
};

// The default is not fixed: the caller passes it (the configured starting
// cells, the current DNA cap).
struct IdleCurrencyKey {
  std::string_view name;
};

// Absent reads as the current local date and time.
struct DateKey {
  std::string_view name;
};

// A family of keys: a name followed by the suffix ("male_18" +
// "-elementStatus", one per rule record). The default comes from the owner.
struct RecordKeySuffix {
  std::string_view suffix;
  std::string For(std::string_view id) const { return std::string(id) + std::string(suffix); }
};

// [the keys] ------------------------------------------------------------------

namespace SavedKeys {

// A saved text that could not be read, kept under its key + "_unreadable"
// ("gameData_unreadable") before the default replaces it, so it can be
// recovered by hand.
inline constexpr RecordKeySuffix unreadableCopy{"_unreadable"};

// Game database.
inline constexpr TextKey gameData{"gameData", "##"};  // "##" never parses: absent means a fresh record
inline constexpr IdleCurrencyKey userTotalCell{"user_total_cell"};
// The moment the game was last seen running, in UTC once the flag below is
// set; a value saved before it is local time.
inline constexpr DateKey offlineGameTime{"offline_game_time"};
inline constexpr BoolKey offlineGameTimeIsUtc{"offline_game_time_utc", false};

// Element rules, one of each per rule record.
inline constexpr RecordKeySuffix recordActiveCells{"-currentTotalActiveCells"};
inline constexpr RecordKeySuffix recordStatus{"-elementStatus"};
inline constexpr RecordKeySuffix recordCellsBoost{"-cellsBoostPerUpgrade"};

// DNA. A track's level is saved under its key name + "Upgrade".
inline constexpr IdleCurrencyKey dnaCurrentValue{"dnaCurrentValue"};
inline constexpr IntKey dnaMaxAmountUpgrade{"DNAMaxAmountUpgrade", 0};
inline constexpr IntKey dnaRegenerationUpgrade{"DNARegenerationUpgrade", 0};
inline constexpr IntKey dnaPowerUpgrade{"DNAPowerUpgrade", 0};
inline constexpr IntKey dnaOfflineGenerationUpgrade{"DNAOfflineGenerationUpgrade", 0};

// Level bar and bonus bubbles.
inline constexpr IntKey userLevel{"user_level", 1};
inline constexpr FloatKey userLevelProgress{"user_level_progress", 0.0F};
inline constexpr FloatKey bonusesAdditionalFrequency{"bonuses_additional_frequency", 0.0F};
inline constexpr FloatKey bonusesSpeedTime{"bonuses_speed_time", 0.0F};

// Start-up.
inline constexpr BoolKey isReset{"IsReset", false};
inline constexpr IntKey gdprAgreement{"sdkbundle_gdpr_agreement", 1};
inline constexpr DateKey firstTimeGameStart{"firstTimeGameStart"};
// Absent reads as the running application's version, which the caller passes.
inline constexpr TextKey lastAppVersion{"last_app_version", ""};

// Remote configuration and analytics.
inline constexpr TextKey abTestVariant{"ab_test_variant", "A"};
inline constexpr TextKey variantName{"VARIANT_NAME", ""};

// Data files: one key per file, named by the file's title ("DNA Values"),
// holding the address it was last downloaded from.
inline constexpr std::string_view dataFileAddressDefault = "--";
inline TextKey DataFileAddress(std::string_view title) { return {title, dataFileAddressDefault}; }

// Screens and settings.
inline constexpr IntKey cellAddMultiplierIndex{"cellAddMultiplier_index", 0};
inline constexpr BoolKey theme{"theme", true};
inline constexpr BoolKey sound{"sound", true};
inline constexpr BoolKey music{"music", true};
inline constexpr BoolKey haptic{"haptic", true};

// Tutorial: the current step and one "done" flag per step, keyed by its name.
inline constexpr IntKey tutorialState{"tutorialState", 0};
inline constexpr std::array<BoolKey, 7> tutorialSteps = {{
    {"CellAddTutorial", false},
    {"FreeCellButtonTutorial", false},
    {"TimeTravelTutorial_1", false},
    {"TimeTravelTutorial_2", false},
    {"DNAUpgradeTutorial_1", false},
    {"DNAUpgradeTutorial_2", false},
    {"END", false},
}};

// Model presentation and localization.
inline constexpr IntKey lastPlayedModel{"last_played_model", 0};
inline constexpr IntKey currentLanguageId{"currentLanguageID", -1};

}  // namespace SavedKeys

// [the table] -----------------------------------------------------------------

enum class SavedKind { Int, Float, Text, Bool, Long, Decimal, Date, IdleCurrency };

enum class SavedKeyShape {
  Exact,           // the key as written
  RecordSuffix,    // a rule record's key id + the key
  DataFileTitle,   // the key is a data file's title
  UnreadableCopy,  // a saved value's key + the key
};

struct SavedKeyInfo {
  std::string_view key;
  SavedKind kind = SavedKind::Int;
  SavedKeyShape shape = SavedKeyShape::Exact;
  std::string absentReadsAs;  // as text: "0", "true", "##", or what the caller supplies
  std::string_view owner;          // the subsystem that gives the key its meaning
};

// Every key of the game, grouped by owner; built from the constants above.
std::span<const SavedKeyInfo> SavedKeyTable();

std::string_view ToString(SavedKind kind);
