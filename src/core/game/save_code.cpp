/*
 * Turns a store of saved values into one line of Base64 text and back. Make lists the values as
 * JSON and Wrap puts mark, checksum and version before it; Read undoes this layer by layer and
 * returns a full state or a message, without touching a store. Replace then swaps the state in, so
 * WriteBackup has to run before it to catch the old values. Writing and reading share the byte
 * layout and the value letters, which must change together.
 */
#include "core/game/save_code.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>

#include <nlohmann/json.hpp>

#include "config/data_file_encoding.h"
#include "core/data/saved_keys.h"
#include "platform/files/file_stamp.h"
#include "platform/log/log.h"

namespace {

constexpr std::string_view kModule = "SAVE";
constexpr std::string_view kMark = "QSAV";
// Bytes 0-3 are the mark, 4-11 the checksum, 12 the version, and the JSON starts at 13.
constexpr std::size_t kSumAt = 4;                 // after the mark
constexpr std::size_t kHeaderBytes = kSumAt + 8;  // then the version, then the JSON

// Kept by the device, never moved with a game.
bool IsDeviceKey(std::string_view key) { return key == SavedKeys::gdprAgreement.name || key == SavedKeys::isReset.name; }

// FNV-1a, 64 bits: any one changed byte changes it.
std::uint64_t Checksum(std::string_view bytes) {
  std::uint64_t hash = 14695981039346656037ULL;
  for (const char c : bytes) {
    // The cast keeps bytes from 0x80 up from being sign-extended, which would make the sum depend
    // on the platform's char.
    hash ^= static_cast<unsigned char>(c);
    // The multiplier is odd, so this step loses nothing modulo 2^64 and a difference made by one
    // byte lasts to the end.
    hash *= 1099511628211ULL;
  }
  return hash;
}

std::string Refused(std::string why) { return "This save code " + why + "; nothing was changed."; }

// Drops blanks and line breaks picked up in copying, so that Read can compare the text with its
// canonical spelling.
std::string Blankless(std::string_view code) {
  std::string text;
  text.reserve(code.size());
  for (const char c : code) {
    if (c != ' ' && c != '\n' && c != '\r' && c != '\t') text += c;
  }
  return text;
}

// The letter keeps the stored type, since JSON has a single number type; ReadValue decodes the
// same pairs.
nlohmann::json ValueJson(const platform::Prefs::Value& value) {
  if (const int* number = std::get_if<int>(&value)) return nlohmann::json::array({"i", *number});
  if (const float* number = std::get_if<float>(&value)) {
    // JSON has no NaN or infinity: they travel as null and come back as NaN.
    return nlohmann::json::array({"f", std::isfinite(*number) ? nlohmann::json(*number) : nlohmann::json()});
  }
  return nlohmann::json::array({"s", std::get<std::string>(value)});
}

std::optional<platform::Prefs::Value> ReadValue(const nlohmann::json& kind, const nlohmann::json& value) {
  if (!kind.is_string()) return std::nullopt;
  const std::string& name = kind.get_ref<const std::string&>();
  if (name == "i" && value.is_number_integer()) {
    // The parser holds non-negative integers as unsigned. They are tested as such, because
    // 18446744073709551615 read as a signed number would turn into -1 and pass.
    if (value.is_number_unsigned()) {
      if (value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
      return static_cast<int>(value.get<std::uint64_t>());
    }
    const std::int64_t number = value.get<std::int64_t>();
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(number);
  }
  if (name == "f" && value.is_null()) return std::numeric_limits<float>::quiet_NaN();
  if (name == "f" && value.is_number()) {
    const double number = value.get<double>();
    // Checked before the cast, since converting a double beyond the float range is undefined: 1e39
    // is refused.
    if (std::fabs(number) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(number);
  }
  if (name == "s" && value.is_string() && value.get_ref<const std::string&>().size() <= SaveCode::kMaxTextBytes) {
    return value.get<std::string>();
  }
  return std::nullopt;
}

}  // namespace

std::string SaveCode::Make(const platform::Prefs& store, std::string_view appVersion) {
  nlohmann::json values = nlohmann::json::array();
  for (const auto& [key, value] : store.Entries()) {
    if (IsDeviceKey(key)) continue;
    nlohmann::json row = ValueJson(value);
    // The key goes in front of the pair, giving rows such as ["level", "i", 5].
    row.insert(row.begin(), key);
    values.push_back(std::move(row));
  }
  const nlohmann::json payload = {{"app", std::string(appVersion)}, {"values", std::move(values)}};
  // Invalid UTF-8 in a text value is replaced rather than failing the export.
  return Wrap(payload.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

std::string SaveCode::Wrap(std::string_view json, int version) {
  std::string body;
  body += static_cast<char>(version);
  // The checksum covers the version byte as well as the JSON.
  body += json;
  const std::uint64_t sum = Checksum(body);
  std::string bytes(kMark);
  // Most significant byte first; Read shifts the bytes back in the same order.
  for (int shift = 56; shift >= 0; shift -= 8) bytes += static_cast<char>((sum >> shift) & 0xFF);
  bytes += body;
  return ToBase64(bytes);
}

SaveCodeRead SaveCode::Read(std::string_view code) {
  if (code.size() > kMaxChars) return {.state = std::nullopt, .error = Refused("is too long to be a save")};
  const std::string text = Blankless(code);
  if (text.empty()) return {.state = std::nullopt, .error = "Paste a save code first; nothing was changed."};
  const std::optional<std::string> bytes = FromBase64(text);
  // Only the canonical spelling: a changed padding bit must not read alike.
  if (!bytes || ToBase64(*bytes) != text || bytes->size() <= kHeaderBytes || !bytes->starts_with(kMark)) {
    return {.state = std::nullopt, .error = Refused("does not read as a save code")};
  }
  // The size test above leaves at least one byte here, so front() is valid.
  const std::string_view body = std::string_view(*bytes).substr(kHeaderBytes);
  const int version = static_cast<unsigned char>(body.front());
  // Tested before the checksum, so a newer code gets the advice to update even if its other bytes
  // follow new rules.
  if (version > kVersion) {
    return {.state = std::nullopt, .error = Refused("was made by a newer version of the game; update the game first")};
  }
  if (version != kVersion) return {.state = std::nullopt, .error = Refused("does not read as a save code")};
  std::uint64_t sum = 0;
  for (std::size_t i = kSumAt; i < kHeaderBytes; ++i) sum = (sum << 8) | static_cast<unsigned char>((*bytes)[i]);
  if (Checksum(body) != sum) {
    return {.state = std::nullopt, .error = Refused("is damaged (its checksum does not match)")};
  }
  const auto notRead = [] { return SaveCodeRead{.state = std::nullopt, .error = Refused("does not read as a save")}; };
  // Three levels at most: the payload, its list, a row.
  const nlohmann::json::parser_callback_t shallow = [](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
    return depth <= 3;
  };
  nlohmann::json payload;
  try {
    payload = nlohmann::json::parse(body.substr(1), shallow, true);
  } catch (const nlohmann::json::exception&) {
    return notRead();
  }
  if (!payload.is_object() || !payload.contains("values") || !payload["values"].is_array()) return notRead();
  const nlohmann::json& values = payload["values"];
  if (values.size() > kMaxEntries) return notRead();
  SavedState state;
  if (payload.contains("app") && payload["app"].is_string()) state.appVersion = payload["app"].get<std::string>();
  for (const nlohmann::json& row : values) {
    // One bad row refuses the whole code; the rows read before it are thrown away with `state`.
    if (!row.is_array() || row.size() != 3 || !row[0].is_string()) return notRead();
    const std::string& key = row[0].get_ref<const std::string&>();
    if (key.empty() || key.size() > kMaxKeyBytes) return notRead();
    std::optional<platform::Prefs::Value> value = ReadValue(row[1], row[2]);
    if (!value) return notRead();
    if (IsDeviceKey(key)) continue;
    state.entries.emplace_back(key, std::move(*value));
  }
  return {.state = std::move(state), .error = {}};
}

void SaveCode::Replace(platform::Prefs& store, const SavedState& state) {
  // Whether the answer exists is kept apart from its value: GetInt gives the default for a missing
  // key, and writing that back would record an answer never given.
  const bool consentKept = store.HasKey(SavedKeys::gdprAgreement.name);
  const int consent = store.GetInt(SavedKeys::gdprAgreement.name, SavedKeys::gdprAgreement.defaultValue);
  store.DeleteAll();
  if (consentKept) store.SetInt(SavedKeys::gdprAgreement.name, consent);
  for (const auto& [key, value] : state.entries) {
    // Tested again because a state need not come from Read.
    if (!IsDeviceKey(key)) store.Set(key, value);
  }
}

std::optional<std::filesystem::path> SaveCode::WriteBackup(const platform::Prefs& store, std::string_view appVersion,
                                                           const std::filesystem::path& folder) {
  const std::string stem = "save-backup-" + platform::UtcFileStamp();
  std::filesystem::path file = folder / (stem + ".txt");
  // A taken name goes on to -2, then -3, so an earlier backup is not overwritten.
  for (int n = 2; std::filesystem::exists(file); ++n) file = folder / (stem + "-" + std::to_string(n) + ".txt");
  std::ofstream out(file, std::ios::binary);
  out << Make(store, appVersion) << '\n';
  // Closing flushes the buffer, so the test below also sees an error of the last write; a failed
  // open shows there too.
  out.close();
  if (!out) {
    platform::Log::Error(kModule, "cannot write the save backup " + file.string());
    return std::nullopt;
  }
  platform::Log::Info(kModule, "the save before the import is kept in " + file.string());
  return file;
}
