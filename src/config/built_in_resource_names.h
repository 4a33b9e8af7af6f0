#pragma once
// The built-in JSON resources of the configuration (content/config/<name>.json):
// the defaults of the remote values that have no other source.

#include <string_view>

struct BuiltInResourceNames {
  static constexpr std::string_view ModelPrice = "ModelPrice";
  static constexpr std::string_view ModelOrder = "ModelOrder";
  static constexpr std::string_view ModelCsvUrl = "ModelCsvUrl";
  static constexpr std::string_view ContentPacks = "ContentPacks";
};
