#include "config/data_file_receivers.h"

#include "core/data/csv_rows.h"

namespace {

// A table with no data row is refused too: an empty answer or a one-line
// maintenance page would otherwise pass as a table and, its address saved,
// never be fetched again.
template <class Reader>
bool Parses(std::string_view text, std::string& reason) {
  try {
    if (!Reader::ParseTable(text).empty()) return true;
    reason = "the table has no data row";
    return false;
  } catch (const TableError& error) {
    reason = error.what();
    return false;
  }
}

}  // namespace

void BalanceTableReceiver::SetData(const ConfigInfo& configInfo) { reader_.SetData(configInfo.title, configInfo.data); }

bool BalanceTableReceiver::CanRead(std::string_view text, std::string& reason) const {
  return Parses<SetRemoteData>(text, reason);
}

void DnaTableReceiver::SetData(const ConfigInfo& configInfo) { reader_.SetData(configInfo.title, configInfo.data); }

bool DnaTableReceiver::CanRead(std::string_view text, std::string& reason) const {
  return Parses<DNADatabase>(text, reason);
}
