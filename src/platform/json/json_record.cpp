#include "platform/json/json_record.h"

namespace platform::json {

JsonError::JsonError(std::string path, std::string reason)
    : std::runtime_error(path.empty() ? "JSON: " + reason : "JSON member '" + path + "': " + reason),
      path_(std::move(path)),
      reason_(std::move(reason)) {}

nlohmann::ordered_json Parse(std::string_view text) {
  try {
    return nlohmann::ordered_json::parse(text.begin(), text.end());
  } catch (const nlohmann::ordered_json::exception& error) {
    throw JsonError("", detail::Reason(error));
  }
}

std::map<std::string, nlohmann::ordered_json> ReadMap(std::string_view text) {
  const nlohmann::ordered_json json = Parse(text);
  detail::ExpectObject(json);
  std::map<std::string, nlohmann::ordered_json> map;
  for (const auto& [key, value] : json.items()) map.emplace(key, value);
  return map;
}

namespace detail {

std::string Reason(const nlohmann::ordered_json::exception& error) {
  std::string_view text = error.what();
  if (text.starts_with("[json.exception.")) {
    const auto end = text.find("] ");
    if (end != std::string_view::npos) text.remove_prefix(end + 2);
  }
  return std::string(text);
}

void ExpectObject(const nlohmann::ordered_json& json) {
  if (!json.is_object()) throw JsonError("", std::string("expected an object, found ") + json.type_name());
}

}  // namespace detail
}  // namespace platform::json
