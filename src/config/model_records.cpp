/*
 * Looks up and decodes the per-model configuration records. Lookups scan in list order and stop at
 * the first match, so a second row for the same model has no effect. The address table is decoded
 * against the caller's titles, so it ends up holding exactly those titles.
 */
#include "config/model_records.h"

#include <stdexcept>

#include "config/amount_text.h"

using MyCurrency::IdleCurrency;

std::optional<std::int32_t> ModelSortingOrder::OrderOf(ModelType type) const {
  for (const Data& entry : datas) {
    if (entry.modelType == type) return entry.order;
  }
  return std::nullopt;
}

IdleCurrency ModelUnlockPrice::cellPrice() const { return ReadAmountText(currencyValue, IdleCurrency(1.0, 100000)); }

const ModelUnlockPrice* ModelUnlockPriceData::Find(ModelType type) const {
  for (const ModelUnlockPrice& entry : data) {
    if (entry.modelType == type) return &entry;
  }
  return nullptr;
}

const std::string* ModelUrlConfig::Address(std::string_view title) const {
  const auto found = addresses.find(title);
  return found == addresses.end() ? nullptr : &found->second;
}

ModelUrlConfig ModelUrlConfig::Decode(std::string_view text, std::span<const std::string> titles) {
  const auto map = platform::json::ReadMap(text);
  ModelUrlConfig config;
  for (const std::string& title : titles) {
    const auto found = map.find(title);
    if (found == map.end()) throw std::invalid_argument("member '" + title + "' is missing");
    // Indexing creates the entry before the null check, so a null member leaves its title present
    // with an empty address, and Address returns a pointer to that rather than nullptr.
    std::string& address = config.addresses[title];
    if (found->second.is_null()) continue;  // a null address reads as none
    if (!found->second.is_string()) {
      throw std::invalid_argument("member '" + title + "' is a " + found->second.type_name() + ", expected a string");
    }
    address = found->second.get<std::string>();
  }
  return config;
}
