/*
 * Applies the text of a balance table to the rule records of the models that name it.
 * FromCatalogue groups the records by table title, ParseTable turns text into checked rows, and
 * SetData finds the group by title and writes the rows into its records. The records are shared
 * with the catalogue's definitions, so a change shows wherever the same record is held. SetData
 * parses the whole table before it writes, so a malformed line leaves the records as they were.
 */
#include "core/data/set_remote_data.h"

#include <charconv>
#include <optional>

#include "core/data/csv_rows.h"
#include "core/numbers/currency_converter.h"
#include "platform/log/log.h"

namespace {

constexpr std::size_t kColumns = 7;

// The amount rounded to the nearest integer, halves to even; nothing when
// that does not fit a 64-bit integer.
std::optional<std::int64_t> RoundedToLong(const MyCurrency::Decimal& amount) {
  // Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
  const std::string digits = amount.RoundToInteger().ToString();
  std::int64_t value = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // Both tests are needed: the error code catches overflow, and the end pointer catches text that
  // was only partly read as a number.
  if (ec != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}

// Rejects the amount while its line number is still known. SetData relies on this check when it
// dereferences RoundedToLong without testing it.
void ExpectLong(const MyCurrency::Decimal& amount, const CsvRow& row, std::string_view what) {
  if (!RoundedToLong(amount)) {
    throw TableError("line " + std::to_string(row.line) + ": " + std::string(what) + " " + amount.ToString() +
                     " is out of range");
  }
}

}  // namespace

SetRemoteData SetRemoteData::FromCatalogue(const CharacterViseModelData& catalogue) {
  SetRemoteData reader;
  for (const std::string& title : catalogue.BalanceTableTitles()) {
    // The reference stays valid through the inner loop because the list grows only once per title,
    // before the records are added.
    ModelElementData& entry = reader.modelElementsData.emplace_back(ModelElementData{title, {}});
    // Models that name the same table all take it.
    for (const std::shared_ptr<ModelDefinition>& definition : catalogue.modelInfos) {
      if (definition->balanceTable != title) continue;
      entry.baseValidations.insert(entry.baseValidations.end(), definition->validationsData.begin(),
                                   definition->validationsData.end());
    }
  }
  return reader;
}

void SetRemoteData::Start() { MyCurrency::CurrencyConverter::UpdateMapping(); }

std::vector<SetRemoteData::CSVData> SetRemoteData::ParseTable(std::string_view text) {
  std::vector<CsvRow> lines = SplitCsvRows(text);
  std::vector<CSVData> rows;
  // Starting at one also covers empty text and a lone header: both give no rows.
  for (std::size_t i = 1; i < lines.size(); ++i) {  // line one is the header
    const CsvRow& line = lines[i];
    ExpectColumns(line, kColumns);
    CSVData row;
    row.index = ReadIntCell(line, 0, "index");
    // The cast accepts any integer; a number that matches no record is dealt with in SetData.
    row.enumIndex = static_cast<ElementType>(ReadIntCell(line, 1, "enumIndex"));
    row.name = std::string(ReadTextCell(line, 2));
    row.cost = ReadAmountCell(line, 3, "cost");
    row.baseMul = ReadFloatCell(line, 4, "baseMul");
    row.boost = ReadAmountCell(line, 5, "boost");
    row.maxLimit = ReadIntCell(line, 6, "maxLimit");
    ExpectLong(row.cost, line, "cost");
    ExpectLong(row.boost, line, "boost");
    rows.push_back(std::move(row));
  }
  return rows;
}

// Returns false when the title is unknown or the text doesn't parse, with nothing written. True
// means the table was read, even if it had no rows or some rows matched no record.
bool SetRemoteData::SetData(std::string_view title, std::string_view text) {
  const std::string name = "balance table '" + std::string(title) + "'";
  ModelElementData* target = nullptr;
  for (ModelElementData& entry : modelElementsData) {
    if (entry.title == title) {
      target = &entry;
      break;
    }
  }
  if (target == nullptr) {
    platform::Log::Error("DATA", name + ": no model takes this table; table not applied");
    return false;
  }
  std::vector<CSVData> rows;
  try {
    rows = ParseTable(text);
  } catch (const TableError& error) {
    platform::Log::Error("DATA", name + ": " + error.what() + "; table not applied");
    return false;
  }
  for (const CSVData& row : rows) {
    BaseValidation* record = nullptr;
    for (const std::shared_ptr<BaseValidation>& candidate : target->baseValidations) {
      if (candidate->elementType == row.enumIndex) {
        record = candidate.get();
        break;
      }
    }
    if (record == nullptr) {
      platform::Log::Error("DATA", "Not found : " + ToString(row.enumIndex));
      // An unmatched row is logged and skipped, and the rows after it still apply.
      continue;
    }
    record->sortingOrder = row.index;
    record->m_cellMaxLimit = row.maxLimit;
    // The dereference holds because ParseTable let through only amounts that fit. If an element
    // appears in two rows, the later one wins.
    record->m_defaultCellsBoostPerUpgrade = *RoundedToLong(row.boost);
    record->m_cost = *RoundedToLong(row.cost);
    record->m_baseCostMultiplier = row.baseMul;
  }
  return true;
}
