#pragma once
// Records to and from JSON. A record lists its members once, in order:
//
//   struct Boost { std::string name; int seconds = 30; BoostKind kind = BoostKind::Speed; };
//   QUILLORY_JSON_RECORD(Boost, name, seconds, kind)
//
// placed at namespace scope in the record's namespace. Writing emits the
// members in the listed order; reading keeps the default of a member that is
// absent or null and ignores members it does not know. Enumerations are
// numbers. Records may hold records, vectors and maps of them.

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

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

template <class Member>
void ReadMember(const nlohmann::ordered_json& json, const char* name, Member& member) {
  const auto found = json.find(name);
  if (found == json.end() || found->is_null()) return;
  try {
    found->get_to(member);
  } catch (const JsonError& inner) {
    throw JsonError(inner.path().empty() ? name : std::string(name) + "." + inner.path(), inner.reason());
  } catch (const nlohmann::ordered_json::exception& error) {
    throw JsonError(name, Reason(error));
  }
}

}  // namespace detail

template <class T>
T Read(std::string_view text) {
  const nlohmann::ordered_json json = Parse(text);
  T value{};
  try {
    json.get_to(value);
  } catch (const nlohmann::ordered_json::exception& error) {
    throw JsonError("", detail::Reason(error));
  }
  return value;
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
