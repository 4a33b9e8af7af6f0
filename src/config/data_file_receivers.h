#pragma once
// The receivers of the data files: the model balance tables and the DNA table.

#include "config/i_set_data_wrapper.h"
#include "core/data/dna_database.h"
#include "core/data/model_definition.h"
#include "core/data/set_remote_data.h"

// Applies a model's balance table to the rule records of the catalogue the
// game scene goes on to use (the reader shares them).
class BalanceTableReceiver final : public ISetDataWrapper {
 public:
  static constexpr std::string_view kDataType = "SetRemoteData";
  explicit BalanceTableReceiver(const CharacterViseModelData& catalogue)
      : reader_(SetRemoteData::FromCatalogue(catalogue)) {}

  std::string_view DataTypeName() const override { return kDataType; }
  void SetData(const ConfigInfo& configInfo) override;
  bool CanRead(std::string_view text, std::string& reason) const override;

 protected:
  void Awake() override { reader_.Start(); }

 private:
  SetRemoteData reader_;
};

// Reads the DNA table into the DNA record the game database takes.
class DnaTableReceiver final : public ISetDataWrapper {
 public:
  static constexpr std::string_view kDataType = "DNADatabase";

  std::string_view DataTypeName() const override { return kDataType; }
  void SetData(const ConfigInfo& configInfo) override;
  bool CanRead(std::string_view text, std::string& reason) const override;

 private:
  DNADatabase reader_;
};
