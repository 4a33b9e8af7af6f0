#pragma once
// The twelve configuration sections, one remote key each (the level and
// bonus section has two). MakeRemoteConfigSections builds them in the order
// the loading sequence drives them.
//
// A record-valued key is read as its record, each number within its bounds
// (config/record_bounds.h: one outside keeps its default, logged); an
// unreadable value is logged
// ("Remote config, Invalid Data " + the section's name) and the section falls
// back: most keep the record they had, the content packs and model prices
// read their built-in text, the level bar and bubbles get a fresh record (switched off), and the
// table addresses decode the built-in addresses.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "config/game_config.h"
#include "config/record_bounds.h"
#include "config/remote_config_section.h"
#include "core/data/constants.h"

// The active GameConfig; std::logic_error when none was added.
GameConfig& ActiveGameConfig();

// Adds an entry; std::invalid_argument when the key is there already.
void AddRemoteConfigEntry(RemoteConfigDictionary& dict, std::string_view key, std::string value);

// "Remote config, Invalid Data " + the section's name, to the engine log.
void LogInvalidRemoteData(std::string_view sectionName);

// What a record section does with a value it cannot read, once logged.
enum class InvalidValueFallback {
  KeepCurrent,  // the record in force stays
  DefaultText,  // the registered default is read instead
};

// A section whose key holds one record of GameConfig.
template <class Record>
class RemoteConfigRecordSection : public IRemoteConfig {
 public:
  RemoteConfigRecordSection(const RemoteConfigSectionContext& context, std::string_view name, std::string_view key,
                            Record GameConfig::*field,
                            InvalidValueFallback fallback = InvalidValueFallback::KeepCurrent)
      : context_(context), name_(name), key_(key), field_(field), fallback_(fallback) {}

  std::string_view Name() const override { return name_; }
  void BeforeRemoteConfigFetch(RemoteConfigDictionary& dict) override {
    AddRemoteConfigEntry(dict, key_, DefaultText());
  }
  void AfterRemoteConfigFetch(RemoteConfigDictionary& /*dict*/) override {
    const std::string text = context_.values.GetValue(std::string(key_));
    try {
      Record record = ReadBoundedRecord<Record>(text, name_);
      if (const std::optional<std::string> fault = RecordFault(record)) {
        LogInvalidRemoteMember(name_, *fault);
        FallBack();
        return;
      }
      ActiveGameConfig().*field_ = std::move(record);
    } catch (const platform::json::JsonError&) {
      LogInvalidRemoteData(name_);
      FallBack();
    }
  }

 protected:
  // The registered default: the record's defaults as JSON.
  virtual std::string DefaultText() const { return platform::json::Write(Record{}); }

  void FallBack() {
    if (fallback_ == InvalidValueFallback::DefaultText) {
      ActiveGameConfig().*field_ = platform::json::Read<Record>(DefaultText());
    }
  }

  const RemoteConfigSectionContext& context_;
  std::string_view name_;
  std::string_view key_;
  Record GameConfig::*field_;
  InvalidValueFallback fallback_;
};

class RemoteConfig2xSpeed final : public RemoteConfigRecordSection<Speed2xConfig> {
 public:
  explicit RemoteConfig2xSpeed(const RemoteConfigSectionContext& context)
      : RemoteConfigRecordSection(context, "RemoteConfig2xSpeed", "SPEED_2X", &GameConfig::speed2XConfig) {}
};

// The A/B variant: saved as text for analytics, never checked.
class RemoteConfigABTest final : public IRemoteConfig {
 public:
  static constexpr std::string_view KEY = Constants::A_B_TEST_REMOTE_KEY;
  explicit RemoteConfigABTest(const RemoteConfigSectionContext& context) : context_(context) {}
  std::string_view Name() const override { return "RemoteConfigABTest"; }
  void BeforeRemoteConfigFetch(RemoteConfigDictionary& dict) override;
  void AfterRemoteConfigFetch(RemoteConfigDictionary& dict) override;

 private:
  const RemoteConfigSectionContext& context_;
};

class RemoteConfigContentPack final : public RemoteConfigRecordSection<AssetInfoForModelWrapper> {
 public:
  explicit RemoteConfigContentPack(const RemoteConfigSectionContext& context)
      : RemoteConfigRecordSection(context, "RemoteConfigContentPack", "ASSET_BUNDLE", &GameConfig::contentPackData,
                                  InvalidValueFallback::DefaultText) {}

 protected:
  std::string DefaultText() const override;
};

class RemoteConfigDNA final : public RemoteConfigRecordSection<DNASettings> {
 public:
  explicit RemoteConfigDNA(const RemoteConfigSectionContext& context)
      : RemoteConfigRecordSection(context, "RemoteConfigDNA", "DNA_SETTINGS", &GameConfig::dNASettings) {}
};

// The level bar and the bonus bubbles: both registered switched on; an
// unreadable value gives a fresh record, switched off.
class RemoteConfigForLevelAndCircleBonus final : public IRemoteConfig {
 public:
  explicit RemoteConfigForLevelAndCircleBonus(const RemoteConfigSectionContext& context) : context_(context) {}
  std::string_view Name() const override { return "RemoteConfigForLevelAndCircleBonus"; }
  void BeforeRemoteConfigFetch(RemoteConfigDictionary& dict) override;
  void AfterRemoteConfigFetch(RemoteConfigDictionary& dict) override;

 private:
  const RemoteConfigSectionContext& context_;
};

class RemoteConfigGameDefaultSettings final : public RemoteConfigRecordSection<GameDefaultSettings> {
 public:
  explicit RemoteConfigGameDefaultSettings(const RemoteConfigSectionContext& context)
      : RemoteConfigRecordSection(context, "RemoteConfigGameDefaultSettings", "GAME_DEFAULT_SETTINGS",
                                  &GameConfig::gameDefaultSettings) {}
};

// An unreadable value reads the built-in prices: the record in force before
// this phase has no list, and a model without a price could not be unlocked.
class RemoteConfigModelPrice final : public RemoteConfigRecordSection<ModelUnlockPriceData> {
 public:
  explicit RemoteConfigModelPrice(const RemoteConfigSectionContext& context)
      : RemoteConfigRecordSection(context, "RemoteConfigModelPrice", "MODEL_PRICE", &GameConfig::modelUnlockPriceData,
                                  InvalidValueFallback::DefaultText) {}

 protected:
  std::string DefaultText() const override;
};

// Registering the default also applies it at once.
class RemoteConfigModelSortingOrder final : public RemoteConfigRecordSection<ModelSortingOrder> {
 public:
  explicit RemoteConfigModelSortingOrder(const RemoteConfigSectionContext& context)
      : RemoteConfigRecordSection(context, "RemoteConfigModelSortingOrder", "MODEL_ORDER",
                                  &GameConfig::modelSoringOrder) {}
  void BeforeRemoteConfigFetch(RemoteConfigDictionary& dict) override;

 protected:
  std::string DefaultText() const override;
};

// The balance-table addresses, one per table of the catalogue: all of them or
// none. An unreadable value logs
// why and decodes the built-in addresses instead (also when the sequence ran
// before in this run and registered no defaults this time).
class RemoteConfigModelValues final : public IRemoteConfig {
 public:
  static constexpr std::string_view KEY = "MODEL_CSV_VALUES";
  explicit RemoteConfigModelValues(const RemoteConfigSectionContext& context) : context_(context) {}
  std::string_view Name() const override { return "RemoteConfigModelValues"; }
  void BeforeRemoteConfigFetch(RemoteConfigDictionary& dict) override;
  void AfterRemoteConfigFetch(RemoteConfigDictionary& dict) override;

 private:
  // The built-in addresses, read once.
  const std::string& DefaultText();

  const RemoteConfigSectionContext& context_;
  std::string defaultText_;
};

class RemoteConfigShopScreen final : public RemoteConfigRecordSection<CellShopByDiamondsSetting> {
 public:
  explicit RemoteConfigShopScreen(const RemoteConfigSectionContext& context)
      : RemoteConfigRecordSection(context, "RemoteConfigShopScreen", "CELL_USING_DIAMONDS",
                                  &GameConfig::cellUsingDiamonds) {}

 protected:
  std::string DefaultText() const override;
};

class RemoteConfigTimeTravel final : public RemoteConfigRecordSection<TimeTravelConfig> {
 public:
  explicit RemoteConfigTimeTravel(const RemoteConfigSectionContext& context)
      : RemoteConfigRecordSection(context, "RemoteConfigTimeTravel", "TIME_TRAVEL_VALUE",
                                  &GameConfig::timeTravelConfig) {}
};

class RemoteConfigWelcomeScreen final : public RemoteConfigRecordSection<WelcomeScreenConfig> {
 public:
  explicit RemoteConfigWelcomeScreen(const RemoteConfigSectionContext& context)
      : RemoteConfigRecordSection(context, "RemoteConfigWelcomeScreen", "WELCOME_SCREEN_SETTINGS",
                                  &GameConfig::welcomeScreenConfig) {}
};

// Every section, in the order the loading sequence drives them.
std::vector<std::unique_ptr<IRemoteConfig>> MakeRemoteConfigSections(const RemoteConfigSectionContext& context);
