// JSON records: the saved game data and every remote value. The first byte
// picks the reader; the rest is the text. Reader 0 takes the whole text as a
// remote-configuration answer (key to value) and runs every section on it.
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "config/config_manager.h"
#include "config/game_config.h"
#include "config/remote_config_sections.h"
#include "core/data/game_data.h"
#include "core/data/model_catalogue_loader.h"
#include "fuzz_targets.h"
#include "platform/files/built_in_resources.h"
#include "platform/json/json_record.h"
#include "platform/prefs/prefs.h"
#include "platform/settings/settings.h"

namespace fuzz {

namespace {

// The shipped catalogue's balance-table titles, the members of the table
// addresses' value.
const std::vector<std::string>& BalanceTitles() {
  // Loaded at the first call and kept for the process, so the catalogue is not read again for each
  // input.
  static const std::vector<std::string> titles = LoadModelCatalogue(ContentFolder() / "models").BalanceTableTitles();
  return titles;
}

// Plays one whole fetch: the text becomes the remote values, then the sections go through their
// three phases against an empty store.
void RunSections(std::string_view text) {
  DictionaryValueSource values;
  try {
    // Values as the service keeps them: a string as its content, else its JSON.
    for (const auto& [key, value] : platform::json::ReadMap(text)) {
      // From {"a":"x","b":{"c":1}} the values become x, without quotes, and {"c":1}. The replace
      // handler substitutes bytes that are not valid UTF-8, where dump's default would throw.
      values.remote[key] = value.is_string()
                               ? value.get<std::string>()
                               : value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    }
  } catch (const platform::json::JsonError&) {
    return;
  }
  // ScratchFolder() has just emptied the folder, so nothing stored by an earlier input is read
  // here.
  platform::Prefs prefs(ScratchFolder() / "prefs.sqlite");
  const platform::BuiltInResources resources(ContentFolder());
  ConfigManager::Instance().AddConfig(std::make_shared<GameConfig>());
  const RemoteConfigSectionContext context{values, prefs, resources, BalanceTitles()};
  const auto sections = MakeRemoteConfigSections(context);
  RemoteConfigDictionary unused;
  // Each phase ends for all sections before the next begins. The later two get an empty
  // dictionary; the remote values reach the sections through the context.
  for (const auto& section : sections) section->BeforeRemoteConfigFetch(values.defaults);
  for (const auto& section : sections) section->AfterRemoteConfigFetchButNotActivated(unused);
  for (const auto& section : sections) section->AfterRemoteConfigFetch(unused);
}

// Reads the text and writes back what was accepted. Only JsonError counts as a refusal: any other
// exception leaves the target and ends the fuzzer as a finding.
template <class Record>
void ReadAs(std::string_view text) {
  try {
    const Record record = platform::json::Read<Record>(text);
    (void)platform::json::Write(record);
  } catch (const platform::json::JsonError&) {
  }
}

// The tolerant reader takes a list for its faults, which is not looked at here. Repair and the
// defaults then run on whatever was read, before the record is written.
void ReadGameData(std::string_view text) {
  try {
    std::vector<platform::json::JsonError> faults;
    GameData data = platform::json::ReadTolerant<GameData>(text, faults);
    (void)data.Repair();
    data.GenerateDefaultData();
    (void)platform::json::Write(data);
  } catch (const platform::json::JsonError&) {
  }
}

}  // namespace

// The remainder by 16 makes every first byte valid and lets printable ones choose: '0' (48) picks
// reader 0, '?' (63) reader 15.
void JsonRecords(Input input) {
  BeginInput();
  if (input.empty()) return;
  const std::string_view text = Text(input.subspan(1));
  switch (input[0] % 16) {
    case 0: RunSections(text); break;
    case 1: ReadGameData(text); break;
    case 2: ReadAs<Speed2xConfig>(text); break;
    case 3: ReadAs<LevelUpMechanismConfig>(text); break;
    case 4: ReadAs<BonusSystemConfig>(text); break;
    case 5: ReadAs<GameDefaultSettings>(text); break;
    case 6: ReadAs<TimeTravelConfig>(text); break;
    case 7: ReadAs<WelcomeScreenConfig>(text); break;
    case 8: ReadAs<DNASettings>(text); break;
    case 9: ReadAs<ModelSortingOrder>(text); break;
    case 10: ReadAs<ModelUnlockPriceData>(text); break;
    case 11: ReadAs<CellShopByDiamondsSetting>(text); break;
    case 12: ReadAs<AssetInfoForModelWrapper>(text); break;
    case 13:
      try {
        (void)ModelUrlConfig::Decode(text, BalanceTitles());
      } catch (const std::invalid_argument&) {
      } catch (const platform::json::JsonError&) {
      }
      break;
    case 14:
      try {
        (void)platform::DescribeForLog(platform::ReadSettings(text));
      } catch (const std::invalid_argument&) {
      }
      break;
    // Only 15 comes here: the same record as reader 1, but read strictly and without the repair.
    default: ReadAs<GameData>(text); break;
  }
}

}  // namespace fuzz
