/*
 * Turns JSON text and command-line overrides into a checked Settings record. Both routes end in
 * FromJson, which rejects unknown keys, converts the values and calls Validate, so an override
 * meets the same rules as the file. Errors go through Fail, which throws std::invalid_argument
 * with the origin in front. DescribeForLog and the error texts keep the values of secrets out.
 */
#include "platform/settings/settings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/device/url.h"
#include "platform/log/log.h"
#include "platform/sdk/ad_app_key.h"

namespace platform {
namespace {

// DescribeForLog masks just the keys in this list, and reads their values as strings. A new secret
// setting has to be added here, and its errors in Validate must not show the value.
constexpr std::string_view kSecrets[] = {"adSdkKey", "socialAppId"};

bool IsSecret(std::string_view key) {
  return std::find(std::begin(kSecrets), std::end(kSecrets), key) != std::end(kSecrets);
}

// The keys, their order and their kinds come from the record itself.
const nlohmann::ordered_json& Defaults() {
  // Built once, on first use, by converting a default Settings. A field added to the record thus
  // becomes a known key without a second list to maintain.
  static const nlohmann::ordered_json defaults = Settings{};
  return defaults;
}

[[noreturn]] void Fail(std::string_view origin, std::string_view message) {
  std::string text(origin);
  text += ": ";
  text += message;
  throw std::invalid_argument(text);
}

void ExpectKnown(std::string_view origin, const std::string& key) {
  if (Defaults().contains(key)) return;
  std::string known;
  for (const auto& [name, value] : Defaults().items()) known += (known.empty() ? "" : ", ") + name;
  Fail(origin, "unknown key '" + key + "' (known keys: " + known + ")");
}

std::string Number(double value) {
  // to_chars writes the shortest text that reads back as the same double, which fits in 32
  // characters, and it ignores the locale.
  char text[32];
  const auto end = std::to_chars(std::begin(text), std::end(text), value).ptr;
  return std::string(text, end);
}

// A parse error without the text it had last read, which may hold a secret.
std::string WithoutSnippet(const std::string& reason) { return reason.substr(0, reason.find("; last read:")); }

Settings FromJson(const nlohmann::ordered_json& json, std::string_view origin) {
  if (!json.is_object()) Fail(origin, std::string("expected a JSON object of settings, found ") + json.type_name());
  // Keys are checked before conversion, so a misspelt setting is reported and not silently passed
  // over.
  for (const auto& [key, value] : json.items()) ExpectKnown(origin, key);
  Settings settings;
  try {
    json.get_to(settings);
  } catch (const json::JsonError& error) {
    Fail(origin, "'" + error.path() + "' " + error.reason());
  }
  Validate(settings, origin);
  return settings;
}

void ExpectAddress(std::string_view origin, const char* key, const std::string& url,
                   std::initializer_list<std::string_view> schemes) {
  if (url.empty()) return;
  const std::string scheme = UrlScheme(url);
  const bool known = std::find(schemes.begin(), schemes.end(), scheme) != schemes.end();
  if (known && !HasControlOrSpace(url)) return;
  std::string allowed;
  // Builds the list for the message: {"http", "https"} becomes "http:, https:".
  for (const auto s : schemes) allowed += std::string(allowed.empty() ? "" : ", ") + std::string(s) + ":";
  Fail(origin, std::string("'") + key + "' must be empty or an address starting with " + allowed +
                   ", without spaces, not \"" + url + "\"");
}

void ExpectRange(std::string_view origin, const char* key, double value, double low, double high, bool lowIncluded) {
  // NaN fails either comparison, so it is refused along with values that are too low.
  const bool aboveLow = lowIncluded ? value >= low : value > low;
  if (aboveLow && value <= high) return;
  Fail(origin, std::string("'") + key + "' must be " + (lowIncluded ? "from " : "above ") + Number(low) + " to " +
                   Number(high) + ", not " + Number(value));
}

}  // namespace

// Checks run in the order written and the first failure throws, so one call reports one problem.
// Empty addresses, mail and key count as "not set" and pass.
void Validate(const Settings& s, std::string_view origin) {
  ExpectAddress(origin, "remoteConfigUrl", s.remoteConfigUrl, {"http", "https", "file"});
  ExpectAddress(origin, "storePageUrl", s.storePageUrl, {"http", "https"});
  ExpectAddress(origin, "privacyPolicyUrl", s.privacyPolicyUrl, {"http", "https"});
  const auto at = s.supportMail.find('@');
  // Needs text on both sides of the first '@': "@example.org" fails with at == 0, and "support@"
  // fails because at + 1 equals its size. The characters '?', '&' and '#' are refused because they
  // act as delimiters in a URL.
  if (!s.supportMail.empty() &&
      (at == 0 || at == std::string::npos || at + 1 == s.supportMail.size() || HasControlOrSpace(s.supportMail) ||
       s.supportMail.find_first_of("?&#") != std::string::npos))
    Fail(origin,
         "'supportMail' must be empty or an address such as support@example.org, not \"" + s.supportMail + "\"");
  if (!s.adSdkKey.empty() && !IsAdAppKey(s.adSdkKey))
    Fail(origin, "'adSdkKey' must be empty or 8 hexadecimal digits (value not shown)");
  if (s.adManager != "mediation" && s.adManager != "dummy")
    Fail(origin, "'adManager' must be \"mediation\" or \"dummy\", not \"" + s.adManager + "\"");
  constexpr double kDay = 86400;
  // The last argument excludes the low bound: a time-out of 0 is refused, while 0.5 or exactly
  // 86400 seconds passes.
  ExpectRange(origin, "connectTimeoutSeconds", s.connectTimeoutSeconds, 0, kDay, false);
  ExpectRange(origin, "stallTimeoutSeconds", s.stallTimeoutSeconds, 0, kDay, false);
  ExpectRange(origin, "remoteConfigDeadlineSeconds", s.remoteConfigDeadlineSeconds, 0, kDay, false);
  ExpectRange(origin, "dataFilesDeadlineSeconds", s.dataFilesDeadlineSeconds, 0, kDay, false);
  ExpectRange(origin, "archiveDeadlineSeconds", s.archiveDeadlineSeconds, 0, kDay, false);
  // The shift gives 1024 * 1024 = 1048576.
  constexpr double kMegabytesInATerabyte = 1 << 20;
  ExpectRange(origin, "archiveCacheMegabytes", s.archiveCacheMegabytes, 1, kMegabytesInATerabyte, true);
  ExpectRange(origin, "adFill", s.adFill, 0, 1, true);
  ExpectRange(origin, "adVideoSeconds", s.adVideoSeconds, 0, kDay, false);
  ExpectRange(origin, "adFailRate", s.adFailRate, 0, 1, true);
}

Settings ReadSettings(std::string_view text, std::string_view origin) {
  nlohmann::ordered_json parsed;
  try {
    parsed = json::Parse(text);
  } catch (const json::JsonError& error) {
    // The parser's reason may quote the text around the error, which could be a key, so it is cut
    // at "; last read:".
    Fail(origin, "not readable JSON: " + WithoutSnippet(error.reason()));
  }
  return FromJson(parsed, origin);
}

Settings LoadSettings(const std::filesystem::path& file) {
  std::error_code error;
  if (!std::filesystem::exists(file, error)) {
    Log::Warning("SETTINGS", "no settings file at '" + file.string() + "'; using the built-in defaults");
    return {};
  }
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  // A file that exists but cannot be opened is an error; only an absent one falls back to the
  // defaults.
  if (!in) throw std::invalid_argument(file.string() + ": cannot be read");
  return ReadSettings(text.str(), file.string());
}

void ApplyOverrides(Settings& settings, std::span<const std::string> overrides) {
  if (overrides.empty()) return;
  // Overrides are gathered in a JSON copy, and settings is assigned only after all of them have
  // passed. If anything throws, the caller's settings are unchanged.
  nlohmann::ordered_json json = settings;
  for (const std::string& item : overrides) {
    // Splits at the first '=', so the value may contain more of them: "key=a=b" gives "key" and
    // "a=b". An empty value is allowed, which clears a text setting.
    const auto equals = item.find('=');
    if (equals == std::string::npos || equals == 0)
      Fail("command line", "--set expects key=value, as in --set adFill=0.5");
    const std::string key = item.substr(0, equals);
    const std::string value = item.substr(equals + 1);
    ExpectKnown("command line", key);
    // The default's type decides how the value is read, so a socialAppId made of digits stays
    // text. Both secrets are text settings, so their values never reach the number error below.
    if (Defaults()[key].is_string()) {
      json[key] = value;
      continue;
    }
    double number = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    // The whole value must be used up: "5s" parses as 5 but stops before the 's' and is refused.
    // from_chars also accepts "inf" and "nan", hence the isfinite test.
    if (error != std::errc() || end != value.data() + value.size() || !std::isfinite(number))
      Fail("command line", "'" + key + "' expects a number, not \"" + value + "\"");
    json[key] = number;
  }
  // Ranges are checked once, after the last override, so when a key is repeated only its final
  // value has to be valid.
  settings = FromJson(json, "command line");
}

std::string DescribeForLog(const Settings& settings) {
  const nlohmann::ordered_json json = settings;
  std::string text;
  for (const auto& [key, value] : json.items()) {
    if (!text.empty()) text += ' ';
    text += key + '=';
    if (IsSecret(key))
      text += value.get<std::string>().empty() ? "(not set)" : "(set)";
    else
      text += value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  }
  return text;
}

}  // namespace platform
