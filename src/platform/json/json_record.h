#pragma once
// Records to and from JSON. A record lists its members once, in order:
//
//   struct Boost { std::string name; int seconds = 30; BoostKind kind = BoostKind::Speed; };
//   QUILLORY_JSON_RECORD(Boost, name, seconds, kind)
//
// placed at namespace scope in the record's namespace. Writing emits the
// members in the listed order; reading keeps the default of a member that is
// absent or null and ignores members it does not know. Enumerations are
// numbers. Records may hold records, and vectors and deques of them.
//
// Numbers are converted with a check: a number that the member's type cannot
// hold (1e82 for a 32-bit integer, 1e39 for a float, 2.5 for an integer) is
// an error naming the member, never a conversion the language leaves
// undefined.

#include <cmath>
#include <cstdint>
#include <deque>
#include <limits>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform::json {

// The text is not JSON, or not an object of the record's shape. The path
// names the member that did not fit ("dna.cap"); empty for the whole text.
class JsonError : public std::runtime_error {
 public:
  JsonError(std::string path, std::string reason);
  const std::string& path() const { return path_; }
  const std::string& reason() const { return reason_; }

 private:
  std::string path_;
  std::string reason_;
};

// The general reader: any JSON text, or JsonError.
nlohmann::ordered_json Parse(std::string_view text);
// A JSON object as a map from its keys to their values, or JsonError.
std::map<std::string, nlohmann::ordered_json> ReadMap(std::string_view text);

template <class T>
std::string Write(const T& value) {
  const nlohmann::ordered_json json = value;
  // Text that is not UTF-8 is written with replacement characters rather than
  // failing the whole record.
  return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

namespace detail {

// The message of a library error without its "[json.exception...] " tag.
std::string Reason(const nlohmann::ordered_json::exception& error);
void ExpectObject(const nlohmann::ordered_json& json);
// "name" joined to an inner path: "limits.cells", "stages[2]".
std::string JoinPath(std::string_view name, const std::string& inner);
[[noreturn]] void NumberDoesNotFit(const nlohmann::ordered_json& json, std::string_view target);
void ExpectNumber(const nlohmann::ordered_json& json);

template <class T>
struct IsSequence : std::false_type {};
template <class T, class A>
struct IsSequence<std::vector<T, A>> : std::true_type {};
template <class T, class A>
struct IsSequence<std::deque<T, A>> : std::true_type {};

template <class Int>
Int CheckedInteger(const nlohmann::ordered_json& json) {
  ExpectNumber(json);
  const std::string target = "a " + std::to_string(sizeof(Int) * 8) + "-bit " +
                             (std::is_signed_v<Int> ? "integer" : "unsigned integer");
  if (json.is_number_unsigned()) {
    const auto value = json.get<std::uint64_t>();
    if (!std::in_range<Int>(value)) NumberDoesNotFit(json, target);
    return static_cast<Int>(value);
  }
  if (json.is_number_integer()) {
    const auto value = json.get<std::int64_t>();
    if (!std::in_range<Int>(value)) NumberDoesNotFit(json, target);
    return static_cast<Int>(value);
  }
  // 2^digits is exact as a double and one past the largest value.
  const double value = json.get<double>();
  const double end = std::ldexp(1.0, std::numeric_limits<Int>::digits);
  const double lowest = std::is_signed_v<Int> ? -end : 0.0;
  if (std::trunc(value) != value) NumberDoesNotFit(json, "a whole number");
  if (!(value >= lowest && value < end)) NumberDoesNotFit(json, target);
  return static_cast<Int>(value);
}

template <class Float>
Float CheckedFloat(const nlohmann::ordered_json& json) {
  ExpectNumber(json);
  const double value = json.get<double>();
  if (!std::isfinite(value) || std::abs(value) > static_cast<double>(std::numeric_limits<Float>::max()))
    NumberDoesNotFit(json, sizeof(Float) == sizeof(float) ? "a float" : "a double");
  return static_cast<Float>(value);
}

// One value into a member of type T, numbers checked at every depth.
template <class T>
void ReadValue(const nlohmann::ordered_json& json, T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    json.get_to(value);
  } else if constexpr (std::is_integral_v<T>) {
    value = CheckedInteger<T>(json);
  } else if constexpr (std::is_floating_point_v<T>) {
    value = CheckedFloat<T>(json);
  } else if constexpr (std::is_enum_v<T>) {
    value = static_cast<T>(CheckedInteger<std::underlying_type_t<T>>(json));
  } else if constexpr (IsSequence<T>::value) {
    if (!json.is_array()) throw JsonError("", std::string("expected an array, found ") + json.type_name());
    T items;
    for (std::size_t i = 0; i < json.size(); ++i) {
      typename T::value_type item{};
      const std::string index = "[" + std::to_string(i) + "]";
      try {
        ReadValue(json[i], item);
      } catch (const JsonError& inner) {
        throw JsonError(JoinPath(index, inner.path()), inner.reason());
      } catch (const nlohmann::ordered_json::exception& error) {
        throw JsonError(index, Reason(error));
      }
      items.push_back(std::move(item));
    }
    value = std::move(items);
  } else {
    json.get_to(value);
  }
}

template <class Member>
void ReadMember(const nlohmann::ordered_json& json, const char* name, Member& member) {
  const auto found = json.find(name);
  if (found == json.end() || found->is_null()) return;
  try {
    ReadValue(*found, member);
  } catch (const JsonError& inner) {
    throw JsonError(JoinPath(name, inner.path()), inner.reason());
  } catch (const nlohmann::ordered_json::exception& error) {
    throw JsonError(name, Reason(error));
  }
}

// Removes the value a JsonError path names ("stages[2].cells"); false when
// the path names nothing in `json`.
bool EraseAt(nlohmann::ordered_json& json, std::string_view path);

}  // namespace detail

// A record from a JSON value already parsed; JsonError as Read.
template <class T>
T FromValue(const nlohmann::ordered_json& json) {
  T value{};
  try {
    json.get_to(value);
  } catch (const nlohmann::ordered_json::exception& error) {
    throw JsonError("", detail::Reason(error));
  }
  return value;
}

template <class T>
T Read(std::string_view text) {
  return FromValue<T>(Parse(text));
}

// Reads a record whose members may be damaged one by one: a member that does
// not fit keeps its default and its error is added to `faults`; only text that
// is not a JSON object at all throws. Used for saved records, where one bad
// number must not cost the player the rest of the record.
template <class T>
T ReadTolerant(std::string_view text, std::vector<JsonError>& faults) {
  nlohmann::ordered_json json = Parse(text);
  detail::ExpectObject(json);
  while (true) {
    try {
      T value{};
      json.get_to(value);
      return value;
    } catch (const JsonError& error) {
      if (error.path().empty() || !detail::EraseAt(json, error.path())) throw;
      faults.push_back(error);
    } catch (const nlohmann::ordered_json::exception& error) {
      throw JsonError("", detail::Reason(error));
    }
  }
}

}  // namespace platform::json

#define QUILLORY_JSON_WRITE_MEMBER_(member) quillory_json[#member] = quillory_value.member;
#define QUILLORY_JSON_READ_MEMBER_(member) \
  ::platform::json::detail::ReadMember(quillory_json, #member, quillory_value.member);

#define QUILLORY_JSON_RECORD(Type, ...)                                                          \
  [[maybe_unused]] inline void to_json(::nlohmann::ordered_json& quillory_json,                 \
                                       const Type& quillory_value) {                            \
    quillory_json = ::nlohmann::ordered_json::object();                                         \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(QUILLORY_JSON_WRITE_MEMBER_, __VA_ARGS__))         \
  }                                                                                             \
  [[maybe_unused]] inline void from_json(const ::nlohmann::ordered_json& quillory_json,         \
                                         Type& quillory_value) {                                \
    ::platform::json::detail::ExpectObject(quillory_json);                                      \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(QUILLORY_JSON_READ_MEMBER_, __VA_ARGS__))          \
  }
