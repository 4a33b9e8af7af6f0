/*
 * Encodes each kind of value as an integer, float or text in one attached store and decodes it on
 * reading. Reads and writes reach the store through TheStore, so Attach has to come first. Damaged
 * text yields the caller's default, with differing care: 64-bit integers and decimals do so
 * silently, dates log a warning, amounts keep the text under a second key. The range-checked reads
 * also write the repaired value back.
 */
#include "core/data/data_manager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include "core/numbers/number_pattern.h"
#include "platform/engine/run_context.h"
#include "platform/log/log.h"
#include "platform/prefs/prefs.h"

namespace {

// The pointer is borrowed: nothing here deletes the store, so it has to stay alive until it is
// detached or replaced.
struct DataManagerRunState {
  platform::Prefs* store = nullptr;
};

platform::Prefs*& AttachedStore() { return platform::RunContext::Get<DataManagerRunState>().store; }

platform::Prefs& TheStore() {
  platform::Prefs* store = AttachedStore();
  if (store == nullptr) throw std::logic_error("DataManager: no store attached; call DataManager::Attach first");
  return *store;
}

std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

// The saved text of an amount, read back bit for bit. The usual text keeps 15
// significant digits of the mantissa; where that loses bits (a total built
// from many additions), the mantissa is written with the digits a double needs,
// in the same "mantissa-exponent" shape every reader understands.
std::string IdleCurrencyText(MyCurrency::IdleCurrency value) {
  std::string text = MyCurrency::IdleCurrency::GetAsStringToSave(value);
  if (MyCurrency::IdleCurrency::FromString(text, {}).Equals(value)) return text;
  // The shortest fixed text that reads back as the same double has to fit in 32 characters. For a
  // very large or tiny mantissa to_chars reports an error instead, and the usual text is kept.
  char mantissa[32];
  const auto written = std::to_chars(mantissa, mantissa + sizeof mantissa, value.Value(), std::chars_format::fixed);
  if (written.ec != std::errc{}) return text;
  std::string exact = std::string(mantissa, written.ptr) + "-" + std::to_string(value.Exp());
  // Since '-' separates the two pieces, a minus sign in either would add another separator; the
  // exact form is therefore limited to a positive mantissa and an exponent of zero or more.
  // Mantissa 1.5 with exponent 6 becomes "1.5-6".
  if (value.Value() > 0 && value.Exp() >= 0 && MyCurrency::IdleCurrency::FromString(exact, {}).Equals(value)) {
    return exact;
  }
  return text;
}

}  // namespace

void DataManager::Attach(platform::Prefs* store) { AttachedStore() = store; }
platform::Prefs* DataManager::Store() { return AttachedStore(); }

int DataManager::GetInt(std::string_view key, int defaultValue) { return TheStore().GetInt(key, defaultValue); }
void DataManager::SetInt(std::string_view key, int value) { TheStore().SetInt(key, value); }
float DataManager::GetFloat(std::string_view key, float defaultValue) { return TheStore().GetFloat(key, defaultValue); }
void DataManager::SetFloat(std::string_view key, float value) { TheStore().SetFloat(key, value); }
std::string DataManager::GetString(const std::string& key) { return TheStore().GetString(key, ""); }
std::string DataManager::GetString(const std::string& key, const std::string& defaultValue) {
  return TheStore().GetString(key, defaultValue);
}
void DataManager::SetString(const std::string& key, const std::string& value) { TheStore().SetString(key, value); }

bool DataManager::GetBool(std::string_view key, bool defaultValue) {
  // An absent key (or one of another kind) reads as the default; a stored
  // integer is true exactly when it is 1.
  return TheStore().GetInt(key, defaultValue ? 1 : 0) == 1;
}
void DataManager::SetBool(std::string_view key, bool flag) { TheStore().SetInt(key, flag ? 1 : 0); }

std::int64_t DataManager::GetLong(const std::string& key, std::int64_t defaultValue) {
  if (!HasKey(key)) return defaultValue;
  const std::string text = GetString(key);
  std::string_view digits = Trimmed(text);
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  std::int64_t value = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // The number has to fill the whole trimmed text: "12x" stops early and a value beyond 64 bits
  // reports an error, and both give the default.
  if (digits.empty() || ec != std::errc{} || end != digits.data() + digits.size()) return defaultValue;
  return value;
}
void DataManager::SetLong(const std::string& key, std::int64_t value) { SetString(key, std::to_string(value)); }

MyCurrency::Decimal DataManager::GetDecimal(const std::string& key, MyCurrency::Decimal defaultValue) {
  const std::string text = GetString(key);
  const std::string_view number = Trimmed(text);
  // No HasKey test is needed, since an absent key reads as an empty text and leaves here like a
  // blank one.
  if (number.empty()) return defaultValue;
  try {
    return MyCurrency::Decimal::Parse(number);
  } catch (const std::exception&) {
    return defaultValue;
  }
}
void DataManager::SetDecimal(const std::string& key, const MyCurrency::Decimal& value) {
  SetString(key, value.ToString());
}

DateTime DataManager::GetDate(const std::string& key) { return GetDate(key, LocalNow()); }

DateTime DataManager::GetDate(const std::string& key, DateTime defaultValue) {
  if (!HasKey(key)) return defaultValue;
  const std::string text = GetString(key);
  // An unreadable date is not copied aside as an amount is; it stays under its own key, and each
  // read warns again until a new date is written.
  if (const std::optional<DateTime> value = ParseDateTime(text)) return *value;
  // The game never writes such a text; the default keeps the caller going.
  platform::Log::Warning("DATA", "saved date '" + key + "' is unreadable (\"" + text + "\"); using the default");
  return defaultValue;
}

void DataManager::SetDate(const std::string& key, DateTime value) { SetString(key, DateTimeToString(value)); }
std::string DataManager::DateTimeToString(DateTime value) { return FormatDateTime(value); }

DateTime DataManager::StringToDateTime(const std::string& text) {
  if (const std::optional<DateTime> value = ParseDateTime(text)) return *value;
  throw std::invalid_argument("date text \"" + text + "\" is not of the form MM/dd/yyyy HH:mm:ss");
}

MyCurrency::IdleCurrency DataManager::GetIdleCurrency(const std::string& key) {
  return GetIdleCurrency(key, MyCurrency::IdleCurrency::Zero);
}

// A refused text stays under its key, so it comes through here on each read until something
// overwrites it; the duplicate test in KeepUnreadable stops repeated logging. "1.5-6" has a
// separator and goes on to the parser, "1500" is refused at once.
MyCurrency::IdleCurrency DataManager::GetIdleCurrency(const std::string& key, MyCurrency::IdleCurrency defaultValue) {
  if (!HasKey(key)) return defaultValue;
  const std::string text = GetString(key);
  // Every amount the game writes holds a separator; a text without one would
  // read as the default and is as damaged as one whose pieces do not parse.
  if (text.find_first_of("-:") == std::string::npos) {
    KeepUnreadable(key, text, "no separator");
    return defaultValue;
  }
  try {
    const MyCurrency::IdleCurrency value = MyCurrency::IdleCurrency::FromString(text, defaultValue);
    // NaN cells would pass every price check, an exponent of 2^31 - 1 no
    // sum would ever change.
    const double m = value.Value();
    if (std::isfinite(m) && m >= 0 && value.Exp() >= -kMaxSavedExponent && value.Exp() <= kMaxSavedExponent)
      return value;
    KeepUnreadable(key, text, "not an amount the game can hold");
  } catch (const std::exception& error) {
    // A damaged amount must not stop the game from starting.
    KeepUnreadable(key, text, error.what());
  }
  return defaultValue;
}

void DataManager::SetIdleCurrency(const std::string& key, MyCurrency::IdleCurrency value) {
  SetString(key, IdleCurrencyText(value));
}

void DataManager::KeepUnreadable(const std::string& key, const std::string& text, const std::string& reason,
                                 const std::string& replacement) {
  const std::string copy = SavedKeys::unreadableCopy.For(key);
  // The same text is reported once. A different one for the same key replaces the earlier copy, so
  // just the latest can be recovered.
  if (HasKey(copy) && GetString(copy) == text) return;
  SetString(copy, text);
  platform::Log::Error("DATA", "saved value '" + key + "' is unreadable (" + reason + "); " + replacement +
                                   " replaces it, its text is kept under '" + copy + "'");
}

// The default goes through the same range test, so it should lie within lo and hi; otherwise an
// absent key is reported and a value is stored for it.
int DataManager::GetIntIn(std::string_view key, int defaultValue, int lo, int hi, OutOfRange repair) {
  const int value = GetInt(key, defaultValue);
  if (value >= lo && value <= hi) return value;
  // With 0 to 100, a stored 250 becomes 100 under Clamp and the default under UseDefault.
  // std::clamp is undefined when the upper bound is below the lower, so a range of 0 to -1 is
  // treated as 0 to 0.
  const int used = repair == OutOfRange::Clamp ? std::clamp(value, lo, std::max(lo, hi)) : defaultValue;
  KeepUnreadable(std::string(key), std::to_string(value), "outside " + std::to_string(lo) + " to " + std::to_string(hi),
                 std::to_string(used));
  SetInt(key, used);
  return used;
}

float DataManager::GetFloatIn(std::string_view key, float defaultValue, float lo, float hi, OutOfRange repair) {
  const float value = GetFloat(key, defaultValue);
  if (value >= lo && value <= hi) return value;
  // NaN fails both comparisons above and lands here. std::clamp would hand it back unchanged, so
  // it takes the default under either repair.
  const float used =
      repair == OutOfRange::Clamp && !std::isnan(value) ? std::clamp(value, lo, std::max(lo, hi)) : defaultValue;
  KeepUnreadable(std::string(key), MyCurrency::FormatGeneral(value),
                 "outside " + MyCurrency::FormatGeneral(lo) + " to " + MyCurrency::FormatGeneral(hi),
                 MyCurrency::FormatGeneral(used));
  SetFloat(key, used);
  return used;
}

bool DataManager::HasKey(const std::string& key) { return TheStore().HasKey(key); }
void DataManager::DeleteKey(const std::string& key) { TheStore().DeleteKey(key); }
// The copies set aside by KeepUnreadable live in the same store, so they go too.
void DataManager::DeleteAllData() { TheStore().DeleteAll(); }
bool DataManager::Save() { return TheStore().Save(); }
