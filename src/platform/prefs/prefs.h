#pragma once
// The saved-state store: integer, float and text values by key, held in
// memory and written to an SQLite file. Every write of the file is one
// transaction, so a crash at any moment leaves either the old or the new
// values on disk, never a mix.
//
// Writes happen on Save(), on OnBackground() and OnQuit() (the app calls them
// when it leaves the foreground or ends), from Poll() every few seconds, and
// when the store is destroyed. Each write first raises beforeWrite, so whoever
// keeps state in memory sets all of it there and every write holds it whole.
//
// The same transaction stores a checksum of every saved value; after a write
// reads back as written, the file is copied to the last good copy beside it.
// A file whose values fail their checksum, that cannot be read, that is empty
// or whose write-ahead log is damaged is logged and kept aside, and the last
// good copy is opened in its place.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "platform/scene/event.h"

namespace platform {

class Prefs {
 public:
  using Value = std::variant<int, float, std::string>;
  using Entry = std::pair<std::string, Value>;

  // The file name the app uses in the data folder.
  static constexpr const char* kFileName = "prefs.sqlite";
  // The last good copy: the file's name with this after it.
  static constexpr const char* kGoodCopySuffix = ".last-good";
  // How often Poll() writes.
  static constexpr double kAutoSaveSeconds = 3.0;

  // Opens or creates the file (and its folder). A damaged file is moved aside
  // under a timestamped name, never deleted, and the last good copy is opened
  // instead (an empty store when there is none); the engine log says what was
  // wrong and where the old file went.
  explicit Prefs(std::filesystem::path databaseFile);
  ~Prefs();
  Prefs(const Prefs&) = delete;
  Prefs& operator=(const Prefs&) = delete;

  // Keys are case-sensitive. A key stored with another kind reads as the default.
  // Reading a key, and writing one the store already holds, allocate
  // nothing (a value set every frame costs no heap).
  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0) const;
  std::string GetString(std::string_view key, const std::string& defaultValue = "") const;
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, const std::string& value);

  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();
  // Every key with its value, in key order (a copy of the whole store).
  std::vector<Entry> Entries() const;
  void Set(std::string_view key, Value value) { Put(key, std::move(value)); }

  // Raised at the start of every write, before the changes are collected;
  // values set by a listener are part of that write. A listener that throws
  // stops the write (logged): half of a state is never written.
  Event<> beforeWrite;

  // Writes every pending change in one transaction. False when the file could
  // not be written (logged); the changes stay pending and the next save retries.
  // A save from a beforeWrite listener is part of the write under way.
  bool Save();
  // Writes every kAutoSaveSeconds, counted from the first poll (a write with
  // nothing changed writes nothing). realTimeSeconds: unscaled seconds since
  // start, as the frame loop counts them.
  void Poll(double realTimeSeconds);
  void OnBackground() { Save(); }
  void OnQuit() { Save(); }

  // The file is open; a store that could not open it keeps its values in
  // memory only and retries at each save.
  bool IsOpen() const;
  bool HasUnsavedChanges() const { return deleteAll_ || unsaved_ > 0; }
  const std::filesystem::path& File() const { return file_; }
  std::filesystem::path GoodCopyFile() const { return file_.string() + kGoodCopySuffix; }

 private:
  struct Database;

  template <class T>
  T Get(std::string_view key, const T& defaultValue) const;
  void Put(std::string_view key, Value value);
  // The key is to be written (or erased) by the next save.
  void MarkChanged(std::string_view key);
  // Keys looked up by a view of their text, without making a string.
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };
  using Values = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;
  void Load();
  // "" when the file's values read whole and match their checksum, else what is wrong.
  std::string ReadValues();
  // Copies the last good copy into the (moved-aside) file's place; false when
  // there is none that reads whole.
  bool RestoreGoodCopy();
  bool WriteChanges();

  std::filesystem::path file_;
  Values values_;
  // Every key written or deleted, true while the change awaits a save (a key
  // missing from values_ is a deletion). Kept across saves, so a key changed
  // again is marked without allocating.
  std::unordered_map<std::string, bool, KeyHash, std::equal_to<>> changed_;
  std::size_t unsaved_ = 0;  // keys marked true
  bool deleteAll_ = false;
  // The file has values but no checksum yet (a file of an earlier version).
  bool checksumDue_ = false;
  bool writing_ = false;  // beforeWrite is being raised
  // Poll time of the next write; negative before the first poll.
  double nextWrite_ = -1;
  std::unique_ptr<Database> db_;
};

}  // namespace platform
