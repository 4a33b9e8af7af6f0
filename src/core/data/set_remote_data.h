#pragma once
// Reads a model's balance table (a downloaded CSV data file) into its rule
// records: list position, cell limit, first-cell price, price growth and
// default production per element. Applied at launch, before any progress
// loads, so elements no table lists keep their authored values.
//
// Line 1 is a header; then index, enumIndex, name, cost, baseMul, boost,
// maxLimit per line. A table with a short line, a number that does not parse
// or an unknown magnitude suffix is refused whole, with one error line
// naming the table and the line; the records keep their values.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/base_validation.h"
#include "core/data/element_type.h"
#include "core/data/model_definition.h"
#include "core/numbers/decimal.h"

class SetRemoteData {
 public:
  struct ModelElementData {
    std::string title;  // the data file's title
    std::vector<std::shared_ptr<BaseValidation>> baseValidations;
  };

  struct CSVData {
    std::int32_t index = 0;
    ElementType enumIndex = ElementType::MALE_STOMACH;
    std::string name;
    MyCurrency::Decimal cost;
    float baseMul = 0.0F;
    MyCurrency::Decimal boost;
    std::int32_t maxLimit = 0;
  };

  std::vector<ModelElementData> modelElementsData;

  // One entry per balance table of the catalogue, by title, holding the
  // records of every model that names it.
  static SetRemoteData FromCatalogue(const CharacterViseModelData& catalogue);

  // Prepares the amount parser so tables handed over later parse.
  void Start();

  // Applies the table to the first entry of that title; true when applied.
  bool SetData(std::string_view title, std::string_view text);

  // The rows, or TableError naming the line at fault. Cost and boost must
  // round to 64-bit integers.
  static std::vector<CSVData> ParseTable(std::string_view text);
};
