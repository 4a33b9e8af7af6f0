#include "config/data_file_receivers.h"

#include "core/data/csv_rows.h"

namespace {

template <class Reader>
bool Parses(std::string_view text, std::string& reason) {
  try {
    Reader::ParseTable(text);
    return true;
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
