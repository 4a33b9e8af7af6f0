/*
 * Turns the DNA table text into eight checked rows, copies them in pairs into the four upgrade
 * tracks, and publishes the record through a slot that belongs to the run. Parsing finishes before
 * the first track is written, which is what makes a refused table leave the record whole.
 * GameDatabase::Init picks the published pointer up, so SetData has to run before it for the table
 * to count.
 */
#include "core/data/dna_database.h"

#include "core/data/csv_rows.h"
#include "platform/engine/run_context.h"
#include "platform/log/log.h"

namespace {

constexpr std::size_t kColumns = 6;
constexpr std::size_t kUsedRows = 8;

// The top level comes from the value row alone; the price row supplies only its start, coefficient
// and curve name. The starting amount is passed separately because the tracks declare it
// themselves, not in the common base.
void ApplyPair(IncrementalCostCalculation& track, float& startingAmount, const DNADatabase::CSVData& value,
               const DNADatabase::CSVData& price) {
  startingAmount = value.startingValue.ToFloat();
  track.valueCalculationFormula = value.formula;
  track.multiplierForValue = value.coefficient;
  track.maxUpgradePossible = value.maxLevels;
  track.baseCost = price.startingValue.ToFloat();
  track.multiplierForPrice = price.coefficient;
  track.costCalculationFormula = price.formula;
}

// A column the tracks do not take (the index, a price row's level count) is
// kept when it reads and is 0 otherwise: a slip there changes nothing.
std::int32_t UnusedInt(const CsvRow& line, std::size_t column) {
  try {
    return ReadIntCell(line, column, "");
  } catch (const TableError&) {
    return 0;
  }
}

}  // namespace

std::vector<DNADatabase::CSVData> DNADatabase::ParseTable(std::string_view text) {
  const std::vector<CsvRow> lines = SplitCsvRows(text);
  // Checked first because the loop below indexes lines[0] to lines[7] directly.
  if (lines.size() < kUsedRows) {
    throw TableError("has " + std::to_string(lines.size()) + " rows, expected at least " + std::to_string(kUsedRows));
  }
  std::vector<CSVData> rows;
  rows.reserve(kUsedRows);
  for (std::size_t i = 0; i < kUsedRows; ++i) {
    const CsvRow& line = lines[i];
    // Even rows hold values and odd rows prices: rows 2 and 3 together feed regeneration.
    const bool valueRow = i % 2 == 0;
    ExpectColumns(line, kColumns);
    CSVData row;
    row.index = UnusedInt(line, 0);
    row.name = std::string(ReadTextCell(line, 1));
    row.maxLevels = valueRow ? ReadIntCell(line, 2, "maxLevels") : UnusedInt(line, 2);
    row.startingValue = ReadAmountCell(line, 3, "startingValue");
    row.coefficient = ReadFloatCell(line, 4, "coefficient");
    row.formula = std::string(ReadTextCell(line, 5));
    // The curve is built only to test the name and then dropped; the track builds its own in
    // Init().
    if (!CostIncrementSystem::MakeCostCurve(row.formula)) {
      throw TableError("line " + std::to_string(line.line) + ": unknown curve \"" + row.formula + "\"");
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

namespace {

struct PublishedDnaRecord {
  std::shared_ptr<CurrencyDNAConfigData> record;
};

}  // namespace

std::shared_ptr<CurrencyDNAConfigData>& DNADatabase::dnaDataStatic() {
  return platform::RunContext::Get<PublishedDnaRecord>().record;
}

bool DNADatabase::SetData(std::string_view title, std::string_view text) {
  bool applied = false;
  try {
    const std::vector<CSVData> rows = ParseTable(text);
    ApplyPair(dnaData->maxAmount, dnaData->maxAmount.startingAmount, rows[0], rows[1]);
    ApplyPair(dnaData->regeneration, dnaData->regeneration.startingAmount, rows[2], rows[3]);
    ApplyPair(dnaData->power, dnaData->power.startingAmount, rows[4], rows[5]);
    ApplyPair(dnaData->offlineGeneration, dnaData->offlineGeneration.startingAmount, rows[6], rows[7]);
    applied = true;
  } catch (const TableError& error) {
    platform::Log::Error("DNA", "DNA table '" + std::string(title) + "': " + error.what() +
                                    "; table not applied, the DNA tracks keep their values");
  }
  // This shares the object instead of copying it, so later changes to dnaData show through the
  // published pointer too.
  dnaDataStatic() = dnaData;
  return applied;
}
