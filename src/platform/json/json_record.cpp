/*
 * Parses JSON text and turns the library's parse errors into JsonError. The checking helpers throw
 * with an empty path; the readers in the header prepend member names and indexes as the error
 * unwinds, and EraseAt follows such a path back to the value it names.
 */
#include "platform/json/json_record.h"

#include <charconv>

namespace platform::json {

// The base is initialised first, so the message is built before the strings are moved from.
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
  // The result is sorted by key, not in the order of the text.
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

std::string JoinPath(std::string_view name, const std::string& inner) {
  if (inner.empty()) return std::string(name);
  // An index follows its name directly, a member after a dot.
  return std::string(name) + (inner.front() == '[' ? "" : ".") + inner;
}

void NumberDoesNotFit(const nlohmann::ordered_json& json, std::string_view target) {
  throw JsonError("", "number " + json.dump() + " does not fit " + std::string(target));
}

void ExpectNumber(const nlohmann::ordered_json& json) {
  if (!json.is_number()) throw JsonError("", std::string("type must be number, but is ") + json.type_name());
}

// Consumes one step of the path per round. For "stages[2].cells" it finds stages, then element 2,
// drops the dot and erases cells there. Each success shrinks the document, which is what lets the
// retry loop of ReadTolerant come to an end.
bool EraseAt(nlohmann::ordered_json& json, std::string_view path) {
  nlohmann::ordered_json* parent = &json;
  while (true) {
    if (path.empty()) return false;
    if (path.front() == '[') {
      const auto close = path.find(']');
      if (close == std::string_view::npos || !parent->is_array()) return false;
      std::size_t index = 0;
      const std::string_view digits = path.substr(1, close - 1);
      // The whole text between the brackets must be a number within the array: "", "-1" and "2x"
      // are refused.
      const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
      if (ec != std::errc{} || end != digits.data() + digits.size() || index >= parent->size()) return false;
      path.remove_prefix(close + 1);
      if (path.empty()) {
        // Later elements move down by one, so paths from an earlier read no longer match;
        // ReadTolerant reads afresh after each erase.
        parent->erase(index);
        return true;
      }
      parent = &(*parent)[index];
    } else {
      const auto end = path.find_first_of(".[");
      const std::string name(path.substr(0, end));
      if (!parent->is_object()) return false;
      const auto found = parent->find(name);
      if (found == parent->end()) return false;
      path.remove_prefix(end == std::string_view::npos ? path.size() : end);
      if (path.empty()) {
        parent->erase(found);
        return true;
      }
      parent = &*found;
    }
    if (!path.empty() && path.front() == '.') path.remove_prefix(1);
  }
}

}  // namespace detail
}  // namespace platform::json
