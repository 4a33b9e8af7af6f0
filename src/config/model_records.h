#pragma once
// The per-model records of the configuration: display order, unlock prices,
// balance-table addresses and downloadable content. Member names are the
// JSON member names of their remote values.

#include <cstdint>
#include <map>
#include <optional>
#include <span>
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

// Addresses of the models' balance tables, by table title. Read with the
// general reader, not as a record: the value is an object with one member per
// balance table of the catalogue ("male", "female", …, the titles its models
// name), each a string or null (no address); further members are ignored.
struct ModelUrlConfig {
  std::map<std::string, std::string, std::less<>> addresses;  // title → address; "" for none

  // The address of that table; nullptr when it is not one of the tables.
  const std::string* Address(std::string_view title) const;

  // The record, or std::invalid_argument naming the first title (in the
  // given order) whose member is missing or not a string.
  static ModelUrlConfig Decode(std::string_view text, std::span<const std::string> titles);
};

// One downloadable archive of a model's parts, for one platform.
struct AssetInfoForModel {
  ModelType modelType = ModelType::Male;
  ApplicationPlatformType applicationPlatformType = ApplicationPlatformType::Android;
  std::string modelName;                 // display name; not used
  std::string assetBundleName;           // not used: the model's archive name is scene data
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
