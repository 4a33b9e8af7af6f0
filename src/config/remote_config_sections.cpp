/*
 * Gives the sections their built-in defaults and turns the text in force for a key into part of
 * the active GameConfig or, for the A/B variant, into a saved preference. Registration comes first
 * and fills a dictionary that takes a key only once; after the fetch the sections read through the
 * shared context and ignore the dictionary. An active GameConfig must exist before registration,
 * because the model order is applied already then. Unreadable JSON is logged and answered with a
 * fallback, while a missing GameConfig or a repeated key throws.
 */
#include "config/remote_config_sections.h"

#include <algorithm>
#include <stdexcept>

#include "config/built_in_resource_names.h"
#include "config/config_manager.h"
#include "core/data/saved_keys.h"
#include "platform/files/built_in_resources.h"
#include "platform/log/log.h"
#include "platform/net/web_client.h"
#include "platform/prefs/prefs.h"
#include "services/localization/replace_all.h"

namespace {

constexpr std::string_view kModule = "CONFIG";

bool ServiceLists(const RemoteValueSource& values, std::string_view key) {
  const std::vector<std::string> keys = values.Keys();
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// Reads the record of a key the service lists; an unreadable value gives a
// fresh record (its switch off).
template <class Record>
void ApplySwitchedRecord(const RemoteValueSource& values, std::string_view sectionName, Record& field) {
  // An unlisted key leaves the field as it was and logs nothing; without this check its empty text
  // would go to the parser like a damaged value.
  if (!ServiceLists(values, Record::KEY)) return;
  try {
    field = ReadBoundedRecord<Record>(values.GetValue(std::string(Record::KEY)), sectionName);
  } catch (const platform::json::JsonError&) {
    LogInvalidRemoteData(sectionName);
    // The failed read assigned nothing, so the old record is still in the field and has to be
    // replaced explicitly to switch the feature off.
    field = Record{};
  }
}

}  // namespace

// Keys in both dictionaries appear once: defaults A, B with remote B, C give A, B, C.
std::vector<std::string> DictionaryValueSource::Keys() const {
  std::vector<std::string> keys;
  for (const auto& [key, value] : defaults) keys.push_back(key);
  for (const auto& [key, value] : remote) {
    if (!defaults.contains(key)) keys.push_back(key);
  }
  return keys;
}

std::string DictionaryValueSource::GetValue(const std::string& key) const {
  // A remote entry wins even when its text is empty; the default is consulted only if the key is
  // absent remotely.
  if (const auto found = remote.find(key); found != remote.end()) return found->second;
  if (const auto found = defaults.find(key); found != defaults.end()) return found->second;
  return "";
}

GameConfig& ActiveGameConfig() {
  const std::shared_ptr<GameConfig>& config = ConfigManager::Instance().GetConfig();
  // This is a logic_error, not a JsonError, so the sections' JsonError handlers let it through
  // instead of logging it as bad remote data.
  if (!config) throw std::logic_error("no active GameConfig: the loading sequence adds one before the sections run");
  return *config;
}

void AddRemoteConfigEntry(RemoteConfigDictionary& dict, std::string_view key, std::string value) {
  // emplace never overwrites, so the value registered first is still in the dictionary when the
  // exception leaves.
  if (!dict.emplace(std::string(key), std::move(value)).second) {
    throw std::invalid_argument("remote configuration key '" + std::string(key) + "' is registered twice");
  }
}

void LogInvalidRemoteData(std::string_view sectionName) {
  platform::Log::Error(kModule, "Remote config, Invalid Data " + std::string(sectionName));
}

void LogInvalidRemoteMember(std::string_view sectionName, const std::string& fault) {
  platform::Log::Error(kModule, "Remote config, Invalid Data " + std::string(sectionName) + ": " + fault +
                                    "; the default is kept");
}

// [A/B variant] ---------------------------------------------------------------

void RemoteConfigABTest::BeforeRemoteConfigFetch(RemoteConfigDictionary& dict) {
  AddRemoteConfigEntry(dict, KEY, std::string(SavedKeys::abTestVariant.defaultValue));
}

void RemoteConfigABTest::AfterRemoteConfigFetch(RemoteConfigDictionary& /*dict*/) {
  // Goes to the preferences, so this section needs no active GameConfig. The text is stored as it
  // comes, even when empty.
  context_.prefs.SetString(std::string(SavedKeys::abTestVariant.name), context_.values.GetValue(std::string(KEY)));
}

// [content packs] -------------------------------------------------------------

std::string RemoteConfigContentPack::DefaultText() const {
  // The shipped packs lie in the installed content, wherever that is.
  return ReplaceAll(context_.resources.Text(BuiltInResourceNames::ContentPacks), "file://{content}",
                    platform::FileAddressOf(context_.resources.ContentFolder()));
}

// [level bar and bonus bubbles] -----------------------------------------------

void RemoteConfigForLevelAndCircleBonus::BeforeRemoteConfigFetch(RemoteConfigDictionary& dict) {
  LevelUpMechanismConfig level;
  // A fresh record is switched off, so the registered default must set the switch itself.
  level.enable = true;
  AddRemoteConfigEntry(dict, LevelUpMechanismConfig::KEY, platform::json::Write(level));
  BonusSystemConfig bonus;
  bonus.eanble = true;
  AddRemoteConfigEntry(dict, BonusSystemConfig::KEY, platform::json::Write(bonus));
}

void RemoteConfigForLevelAndCircleBonus::AfterRemoteConfigFetch(RemoteConfigDictionary& /*dict*/) {
  GameConfig& config = ActiveGameConfig();
  // The two keys are read independently: an unreadable level value resets only the level record.
  // Both failures are logged under the same section name.
  ApplySwitchedRecord(context_.values, Name(), config.levelUpMechanismConfig);
  ApplySwitchedRecord(context_.values, Name(), config.bonusSystemConfig);
}

// [model prices and order] ----------------------------------------------------

std::string RemoteConfigModelPrice::DefaultText() const {
  return context_.resources.Text(BuiltInResourceNames::ModelPrice);
}

std::string RemoteConfigModelSortingOrder::DefaultText() const {
  return context_.resources.Text(BuiltInResourceNames::ModelOrder);
}

void RemoteConfigModelSortingOrder::BeforeRemoteConfigFetch(RemoteConfigDictionary& dict) {
  std::string text = DefaultText();
  // Parsed before the text is moved into the dictionary below. This record is also what stays in
  // force if the fetched order proves unreadable, since this section keeps its current record. A
  // JsonError from the built-in text is not caught here.
  ActiveGameConfig().modelSoringOrder = platform::json::Read<ModelSortingOrder>(text);
  AddRemoteConfigEntry(dict, key_, std::move(text));
}

// [balance-table addresses] ---------------------------------------------------

const std::string& RemoteConfigModelValues::DefaultText() {
  // Loaded on first use, so the fallback works even if registration was skipped in this run.
  if (defaultText_.empty()) defaultText_ = context_.resources.Text(BuiltInResourceNames::ModelCsvUrl);
  return defaultText_;
}

void RemoteConfigModelValues::BeforeRemoteConfigFetch(RemoteConfigDictionary& dict) {
  AddRemoteConfigEntry(dict, KEY, DefaultText());
}

void RemoteConfigModelValues::AfterRemoteConfigFetch(RemoteConfigDictionary& /*dict*/) {
  // Fetched outside the try: the handler below catches every std::exception and would otherwise
  // report a missing GameConfig as an address fault.
  GameConfig& config = ActiveGameConfig();
  try {
    config.modelUrlConfig = ModelUrlConfig::Decode(context_.values.GetValue(std::string(KEY)), context_.balanceTables);
  } catch (const std::exception& error) {  // JsonError or a missing member
    platform::Log::Error(kModule, std::string(KEY) + ": " + error.what() + "; the built-in table addresses are used");
    // The failed decode assigned nothing, so the addresses are replaced as a whole and never mixed
    // from both sources. An exception from this second decode reaches the caller.
    config.modelUrlConfig = ModelUrlConfig::Decode(DefaultText(), context_.balanceTables);
  }
}

// [cell shop] -----------------------------------------------------------------

std::string RemoteConfigShopScreen::DefaultText() const {
  // Overrides the template's default because the shop registers GetDefault() rather than a
  // default-constructed record.
  return platform::json::Write(CellShopByDiamondsSetting::GetDefault());
}

// [all sections] --------------------------------------------------------------

std::vector<std::unique_ptr<IRemoteConfig>> MakeRemoteConfigSections(const RemoteConfigSectionContext& context) {
  // Each section keeps a reference to the context, not a copy, so passing a temporary would leave
  // them all dangling.
  std::vector<std::unique_ptr<IRemoteConfig>> sections;
  sections.push_back(std::make_unique<RemoteConfig2xSpeed>(context));
  sections.push_back(std::make_unique<RemoteConfigABTest>(context));
  sections.push_back(std::make_unique<RemoteConfigContentPack>(context));
  sections.push_back(std::make_unique<RemoteConfigDNA>(context));
  sections.push_back(std::make_unique<RemoteConfigForLevelAndCircleBonus>(context));
  sections.push_back(std::make_unique<RemoteConfigGameDefaultSettings>(context));
  sections.push_back(std::make_unique<RemoteConfigModelPrice>(context));
  sections.push_back(std::make_unique<RemoteConfigModelSortingOrder>(context));
  sections.push_back(std::make_unique<RemoteConfigModelValues>(context));
  sections.push_back(std::make_unique<RemoteConfigShopScreen>(context));
  sections.push_back(std::make_unique<RemoteConfigTimeTravel>(context));
  sections.push_back(std::make_unique<RemoteConfigWelcomeScreen>(context));
  return sections;
}
