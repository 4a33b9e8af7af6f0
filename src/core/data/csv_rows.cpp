/*
 * Cuts a table's text into rows of cell views, then turns single cells into numbers, amounts or
 * text. SplitCsvRows copies no text, so the source has to outlive the rows and any text cell read
 * from them. ExpectColumns should run on a row before its cells are read: a missing column
 * otherwise surfaces as std::out_of_range from at(), not as a TableError.
 */
#include "core/data/csv_rows.h"

#include <charconv>

#include "core/numbers/coin.h"
#include "core/numbers/currency_converter.h"

namespace {

std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

std::string_view Cell(const CsvRow& row, std::size_t column) { return Trimmed(row.columns.at(column)); }

[[noreturn]] void BadCell(const CsvRow& row, std::size_t column, std::string_view what, std::string_view expected) {
  throw TableError("line " + std::to_string(row.line) + ", column " + std::to_string(column) + " (" +
                   std::string(what) + "): \"" + std::string(Cell(row, column)) + "\" is not " +
                   std::string(expected));
}

// Succeeds only when the number fills the whole text, so "12x" fails, as does a value too large
// for the type. from_chars does not accept a leading '+', hence its removal first.
template <class Number>
bool ParseWhole(std::string_view text, Number& out) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc{} && end == text.data() + text.size();
}

}  // namespace

std::vector<CsvRow> SplitCsvRows(std::string_view text) {
  std::vector<CsvRow> rows;
  int number = 0;
  while (!text.empty()) {
    ++number;
    const auto newline = text.find('\n');
    std::string_view line = text.substr(0, newline);
    text = newline == std::string_view::npos ? std::string_view{} : text.substr(newline + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Skipped after the line was counted, so later rows keep their line number in the file.
    if (Trimmed(line).empty()) continue;
    CsvRow row{.line = number, .columns = {}};
    // Every comma splits, quotes included, and empty cells are kept: "a,,b" gives three columns
    // and "a," gives two.
    for (std::size_t start = 0;;) {
      const auto comma = line.find(',', start);
      row.columns.push_back(line.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
      if (comma == std::string_view::npos) break;
      start = comma + 1;
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

void ExpectColumns(const CsvRow& row, std::size_t count) {
  if (row.columns.size() < count) {
    throw TableError("line " + std::to_string(row.line) + " has " + std::to_string(row.columns.size()) +
                     " columns, expected " + std::to_string(count));
  }
}

std::int32_t ReadIntCell(const CsvRow& row, std::size_t column, std::string_view what) {
  std::int32_t value = 0;
  if (!ParseWhole(Cell(row, column), value)) BadCell(row, column, what, "an integer");
  return value;
}

float ReadFloatCell(const CsvRow& row, std::size_t column, std::string_view what) {
  float value = 0;
  if (!ParseWhole(Cell(row, column), value)) BadCell(row, column, what, "a number");
  return value;
}

MyCurrency::Decimal ReadAmountCell(const CsvRow& row, std::size_t column, std::string_view what) {
  // The amount parser's split: digits and '.' make the number, every other
  // character the magnitude suffix. Checked here first, so a bad cell gives
  // one clear message instead of the parser's failure.
  const std::string_view text = Cell(row, column);
  // "1.5k" splits into "1.5" and "k"; a minus sign or an inner space lands in the suffix.
  std::string number;
  std::string suffix;
  for (char ch : text) {
    ((ch >= '0' && ch <= '9') || ch == '.' ? number : suffix) += ch;
  }
  float parsed = 0;
  // The parsed value is discarded; it just proves the shape. "k" fails for having no digits,
  // "1.2.3" because parsing stops at the second point.
  if (!ParseWhole(std::string_view(number), parsed)) BadCell(row, column, what, "an amount");
  if (!suffix.empty() && !MyCurrency::CurrencyConverter::mapping().contains(suffix)) {
    throw TableError("line " + std::to_string(row.line) + ", column " + std::to_string(column) + " (" +
                     std::string(what) + "): unknown magnitude suffix \"" + suffix + "\" in \"" +
                     std::string(text) + "\"");
  }
  return MyCurrency::CurrencyConverter::GetParseValue(text).Value();
}

std::string_view ReadTextCell(const CsvRow& row, std::size_t column) { return Cell(row, column); }
