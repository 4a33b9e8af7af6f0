#pragma once
// Reads the DNA table (a downloaded CSV data file) into the DNA record and
// publishes the record for the game database.
//
// Every line is a row: index, name, maxLevels, startingValue (an amount such
// as 1.5k), coefficient, formula (a curve name). The first eight rows are
// used in pairs, value row then price row, for the tracks cap, regeneration,
// power and offline; later rows are not read at all. Only what the tracks
// take is checked: a value row's maxLevels, every used row's startingValue,
// coefficient and curve name. A table that is short or fails one of those is
// refused whole: the record keeps what it had (the authored defaults at first)
// and one error line goes to the engine log.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/currency_dna_config_data.h"
#include "core/numbers/decimal.h"

class DNADatabase {
 public:
  struct CSVData {
    std::int32_t index = 0;
    std::string name;
    std::int32_t maxLevels = 0;
    MyCurrency::Decimal startingValue;
    float coefficient = 0.0F;
    std::string formula;
  };

  // The record the table writes into; starts at the authored defaults.
  std::shared_ptr<CurrencyDNAConfigData> dnaData = std::make_shared<CurrencyDNAConfigData>();

  // The record the game database takes; set by SetData, empty at the start
  // of a run.
  static std::shared_ptr<CurrencyDNAConfigData>& dnaDataStatic();

  // Applies the table (or refuses it) and publishes the record either way.
  // True when the table was applied. `title` names the table in messages.
  bool SetData(std::string_view title, std::string_view text);

  // The eight rows used, or TableError naming the line at fault.
  static std::vector<CSVData> ParseTable(std::string_view text);
};
