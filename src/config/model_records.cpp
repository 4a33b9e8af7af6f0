#include "config/model_records.h"

#include <array>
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

ModelUrlConfig ModelUrlConfig::Decode(std::string_view text) {
  const auto map = platform::json::ReadMap(text);
  ModelUrlConfig config;
  const std::array<std::pair<const char*, std::string*>, 7> members = {{
      {"male", &config.male},
      {"female", &config.female},
      {"alien", &config.alien},
      {"cyborg", &config.cyborg},
      {"zombie", &config.zombie},
      {"yeti", &config.yeti},
      {"mermaid", &config.mermaid},
  }};
  for (const auto& [name, target] : members) {
    const auto found = map.find(name);
    if (found == map.end()) throw std::invalid_argument(std::string("member '") + name + "' is missing");
    if (found->second.is_null()) continue;  // a null address reads as none
    if (!found->second.is_string()) {
      throw std::invalid_argument(std::string("member '") + name + "' is a " + found->second.type_name() +
                                  ", expected a string");
    }
    *target = found->second.get<std::string>();
  }
  return config;
}
