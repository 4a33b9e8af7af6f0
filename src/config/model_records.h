#pragma once
// The per-model records of the configuration: display order, unlock prices,
// balance-table addresses and downloadable content. Member names are the
// JSON member names of their remote values.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/model_status.h"
#include "core/data/model_type.h"
#include "core/numbers/idle_currency.h"
#include "platform/json/json_record.h"

// Order of the models on the character-selection screen.
struct ModelSortingOrder {
  struct Data {
    std::string modelName;  // for people reading the value; not used
    ModelType modelType = ModelType::Male;
    std::int32_t order = 0;
  };
  std::vector<Data> datas;

  // The order of the first entry of that model; nothing when none lists it.
  std::optional<std::int32_t> OrderOf(ModelType type) const;
};
QUILLORY_JSON_RECORD(ModelSortingOrder::Data, modelName, modelType, order)
QUILLORY_JSON_RECORD(ModelSortingOrder, datas)

// What each model costs to unlock, in cells or in diamonds.
struct ModelUnlockPrice {
  std::string modelName;
  ModelType modelType = ModelType::Male;
  ModelUnlockType modelUnlockType = ModelUnlockType::Cell;  // not consulted: both prices are offered
  std::int32_t diamondsPrice = 0;
  std::string currencyValue;  // saved form of an amount: mantissa "-" exponent

  // The cell price; 1 × 10^100000, a price never paid, when currencyValue is
  // empty, holds no "-" or does not read as an amount.
  MyCurrency::IdleCurrency cellPrice() const;
};
QUILLORY_JSON_RECORD(ModelUnlockPrice, modelName, modelType, modelUnlockType, diamondsPrice, currencyValue)

struct ModelUnlockPriceData {
  std::vector<ModelUnlockPrice> data;

  // The first entry of that model, or nullptr.
  const ModelUnlockPrice* Find(ModelType type) const;
};
QUILLORY_JSON_RECORD(ModelUnlockPriceData, data)

// Addresses of the seven model balance tables. Read with the general reader,
// not as a record: all seven members must be there (each a string or null).
struct ModelUrlConfig {
  std::string male;
  std::string female;
  std::string alien;
  std::string cyborg;
  std::string zombie;
  std::string yeti;
  std::string mermaid;

  // The record, or std::invalid_argument naming the first member that is
  // missing or not a string. Members are taken in the order male, female,
  // alien, cyborg, zombie, yeti, mermaid.
  static ModelUrlConfig Decode(std::string_view text);
};
QUILLORY_JSON_RECORD(ModelUrlConfig, male, female, alien, cyborg, zombie, yeti, mermaid)

// One downloadable archive of a model's parts, for one platform.
struct AssetInfoForModel {
  ModelType modelType = ModelType::Male;
  ApplicationPlatformType applicationPlatformType = ApplicationPlatformType::Android;
  std::string modelName;        // display name; not used
  std::string assetBundleName;  // not used: the model's archive name is scene data
  std::vector<std::string> prefabNames;  // part templates, in instantiation order
  std::string assetBundleUrl;
  std::string assetBundleHash;  // the version: 32 hexadecimal digits
  std::int32_t sizeInMB = 0;
};
QUILLORY_JSON_RECORD(AssetInfoForModel, modelType, applicationPlatformType, modelName, assetBundleName, prefabNames,
                     assetBundleUrl, assetBundleHash, sizeInMB)

struct AssetInfoForModelWrapper {
  std::vector<AssetInfoForModel> assetInfoForModels;
};
QUILLORY_JSON_RECORD(AssetInfoForModelWrapper, assetInfoForModels)
