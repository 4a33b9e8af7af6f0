#pragma once
// The rows of a downloaded CSV table, and strict readers for their cells. A
// table is checked whole before any of it is used: a reader throws TableError
// naming the line and column, and the table's owner logs it once and keeps
// its previous values.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/numbers/decimal.h"

struct CsvRow {
  int line = 0;  // 1-based line number in the file, so a designer finds it
  std::vector<std::string_view> columns;
};

class TableError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Lines split at '\n' (a trailing '\r' dropped); blank lines are skipped.
// The rows view into `text`.
std::vector<CsvRow> SplitCsvRows(std::string_view text);

// "line 7 has 4 columns, expected 7" unless the row has at least `count`.
void ExpectColumns(const CsvRow& row, std::size_t count);

// Cell readers; surrounding spaces are ignored. `what` names the column in
// the message ("cost").
std::int32_t ReadIntCell(const CsvRow& row, std::size_t column, std::string_view what);
float ReadFloatCell(const CsvRow& row, std::size_t column, std::string_view what);
// An amount: a number with an optional magnitude suffix ("1.5k").
MyCurrency::Decimal ReadAmountCell(const CsvRow& row, std::size_t column, std::string_view what);
std::string_view ReadTextCell(const CsvRow& row, std::size_t column);
