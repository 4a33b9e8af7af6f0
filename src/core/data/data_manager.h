#pragma once
// Typed access to the saved values. The store holds integers, floats and
// texts; every other kind is encoded in one of them here, and a read never
// fails: an absent or unreadable value yields the caller's default. A stored
// amount that cannot be read is kept aside first (KeepUnreadable).
//
//   boolean       integer 1 / 0; true exactly when the stored integer is 1
//   64-bit int    decimal text
//   decimal       the decimal's text ('.' as point)
//   date          "MM/dd/yyyy HH:mm:ss"
//   IdleCurrency  its saved text (mantissa "-" exponent)
//   record        JSON text
//
// The store is attached once by the app (or a test); with none attached the
// layer refuses to run, since any value written then would be lost.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/data/date_time.h"
#include "core/data/saved_keys.h"
#include "core/numbers/decimal.h"
#include "core/numbers/idle_currency.h"
#include "platform/json/json_record.h"

namespace platform {
class Prefs;
}

class DataManager {
 public:
  // The store every operation uses; nullptr detaches it.
  static void Attach(platform::Prefs* store);
  static platform::Prefs* Store();

  // Numbers and switches by a view of the key: no string is made, so a value
  // read or set every frame allocates nothing.
  static int GetInt(std::string_view key, int defaultValue = 0);
  static void SetInt(std::string_view key, int value);
  static float GetFloat(std::string_view key, float defaultValue = 0.0F);
  static void SetFloat(std::string_view key, float value);
  static std::string GetString(const std::string& key);
  static std::string GetString(const std::string& key, const std::string& defaultValue);
  static void SetString(const std::string& key, const std::string& value);

  static bool GetBool(std::string_view key, bool defaultValue = false);
  static void SetBool(std::string_view key, bool flag);
  static std::int64_t GetLong(const std::string& key, std::int64_t defaultValue = 0);
  static void SetLong(const std::string& key, std::int64_t value);
  static MyCurrency::Decimal GetDecimal(const std::string& key, MyCurrency::Decimal defaultValue);
  static void SetDecimal(const std::string& key, const MyCurrency::Decimal& value);

  // The stored date, or the current local date and time when absent.
  static DateTime GetDate(const std::string& key);
  static DateTime GetDate(const std::string& key, DateTime defaultValue);
  static void SetDate(const std::string& key, DateTime value);
  static std::string DateTimeToString(DateTime value);
  // std::invalid_argument when the text is not of the saved form.
  static DateTime StringToDateTime(const std::string& text);

  // A stored text that is not an amount (no separator, or a piece that does
  // not parse) is kept aside and reads as the default.
  // A saved amount must also be finite and not negative, with an exponent
  // within ±kMaxSavedExponent; any other is kept aside as an unreadable one.
  static constexpr std::int32_t kMaxSavedExponent = 100000;
  static MyCurrency::IdleCurrency GetIdleCurrency(const std::string& key);
  static MyCurrency::IdleCurrency GetIdleCurrency(const std::string& key, MyCurrency::IdleCurrency defaultValue);
  static void SetIdleCurrency(const std::string& key, MyCurrency::IdleCurrency value);

  template <class T>
  static void SetObject(const std::string& key, const T& record) {
    SetString(key, platform::json::Write(record));
  }
  // Nothing when the text is absent, empty or not a record of that shape.
  template <class T>
  static std::optional<T> GetObject(const std::string& key) {
    const std::string text = GetString(key);
    if (text.empty()) return std::nullopt;
    try {
      return platform::json::Read<T>(text);
    } catch (const platform::json::JsonError&) {
      return std::nullopt;
    }
  }
  template <class T>
  static T GetObject(const std::string& key, T fallback) {
    std::optional<T> record = GetObject<T>(key);
    return record ? std::move(*record) : std::move(fallback);
  }

  // Keeps a stored text that could not be read under
  // SavedKeys::unreadableCopy.For(key) and logs one error naming both keys,
  // before the default (or `replacement`) overwrites it, so it can be
  // recovered by hand. A text already kept there is neither written nor
  // logged again.
  static void KeepUnreadable(const std::string& key, const std::string& text, const std::string& reason,
                             const std::string& replacement = "the default");

  // [checked reads] A stored value outside what the game can hold (a level
  // of -5, a NaN progress) is brought back: kept aside and logged as by
  // KeepUnreadable, and the value used replaces the stored one, so the game
  // plays on and the next read is clean. An absent key reads as the default.
  enum class OutOfRange {
    UseDefault,  // a value outside the range is damage: the default
    Clamp,       // the nearest bound (NaN reads as the default)
  };
  static int GetIntIn(std::string_view key, int defaultValue, int lo, int hi,
                      OutOfRange repair = OutOfRange::UseDefault);
  static float GetFloatIn(std::string_view key, float defaultValue, float lo, float hi,
                          OutOfRange repair = OutOfRange::UseDefault);
  static int Get(const IntKey& key, int lo, int hi, OutOfRange repair = OutOfRange::UseDefault) {
    return GetIntIn(key.name, key.defaultValue, lo, hi, repair);
  }
  static float Get(const FloatKey& key, float lo, float hi, OutOfRange repair = OutOfRange::UseDefault) {
    return GetFloatIn(key.name, key.defaultValue, lo, hi, repair);
  }

  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAllData();
  // Writes the store to the device now; false (and logged by the store) when
  // the write failed and the values stay pending.
  static bool Save();

  // Through the table of saved keys, with the table's default.
  static int Get(const IntKey& key) { return GetInt(key.name, key.defaultValue); }
  static void Set(const IntKey& key, int value) { SetInt(key.name, value); }
  static float Get(const FloatKey& key) { return GetFloat(key.name, key.defaultValue); }
  static void Set(const FloatKey& key, float value) { SetFloat(key.name, value); }
  static bool Get(const BoolKey& key) { return GetBool(key.name, key.defaultValue); }
  static void Set(const BoolKey& key, bool flag) { SetBool(key.name, flag); }
  static std::string Get(const TextKey& key) {
    return GetString(std::string(key.name), std::string(key.defaultValue));
  }
  static void Set(const TextKey& key, const std::string& value) { SetString(std::string(key.name), value); }
  static DateTime Get(const DateKey& key) { return GetDate(std::string(key.name)); }
  static void Set(const DateKey& key, DateTime value) { SetDate(std::string(key.name), value); }
  static MyCurrency::IdleCurrency Get(const IdleCurrencyKey& key, MyCurrency::IdleCurrency defaultValue) {
    return GetIdleCurrency(std::string(key.name), defaultValue);
  }
  static void Set(const IdleCurrencyKey& key, MyCurrency::IdleCurrency value) {
    SetIdleCurrency(std::string(key.name), value);
  }
};

// The three settings switches.
class DataManagerExtension {
 public:
  static bool SOUND() { return DataManager::Get(SavedKeys::sound); }
  static void SOUND(bool on) { DataManager::Set(SavedKeys::sound, on); }
  static bool MUSIC() { return DataManager::Get(SavedKeys::music); }
  static void MUSIC(bool on) { DataManager::Set(SavedKeys::music, on); }
  static bool HAPTIC() { return DataManager::Get(SavedKeys::haptic); }
  static void HAPTIC(bool on) { DataManager::Set(SavedKeys::haptic, on); }
};
