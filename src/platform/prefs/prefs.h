#pragma once
// The saved-state store: integer, float and text values by key, held in
// memory and written to an SQLite file. Every write of the file is one
// transaction, so a crash at any moment leaves either the old or the new
// values on disk, never a mix.
//
// Writes happen on Save(), on OnBackground() and OnQuit() (the app calls them
// when it leaves the foreground or ends), from Poll() a few seconds after a
// change, and when the store is destroyed with changes pending.

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <variant>

namespace platform {

class Prefs {
 public:
  // The file name the app uses in the data folder.
  static constexpr const char* kFileName = "prefs.sqlite";
  // How long Poll() lets a change wait before writing it.
  static constexpr double kAutoSaveSeconds = 3.0;

  // Opens or creates the file (and its folder). A file that is not a readable
  // database is moved aside under a timestamped name, never deleted; the store
  // then starts empty and the engine log says where the old file went.
  explicit Prefs(std::filesystem::path databaseFile);
  ~Prefs();
  Prefs(const Prefs&) = delete;
  Prefs& operator=(const Prefs&) = delete;

  // Keys are case-sensitive. A key stored with another kind reads as the default.
  int GetInt(const std::string& key, int defaultValue = 0) const;
  float GetFloat(const std::string& key, float defaultValue = 0) const;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
  void SetInt(const std::string& key, int value);
  void SetFloat(const std::string& key, float value);
  void SetString(const std::string& key, const std::string& value);

  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void DeleteAll();

  // Writes every pending change in one transaction. False when the file could
  // not be written (logged); the changes stay pending and the next save retries.
  bool Save();
  // realTimeSeconds: unscaled seconds since start, as the frame loop counts them.
  void Poll(double realTimeSeconds);
  void OnBackground() { Save(); }
  void OnQuit() { Save(); }

  // The file is open; a store that could not open it keeps its values in
  // memory only and retries at each save.
  bool IsOpen() const;
  bool HasUnsavedChanges() const { return deleteAll_ || !changed_.empty(); }
  const std::filesystem::path& File() const { return file_; }

 private:
  using Value = std::variant<int, float, std::string>;
  struct Database;

  template <class T>
  T Get(const std::string& key, const T& defaultValue) const;
  void Put(const std::string& key, Value value);
  void Load();

  std::filesystem::path file_;
  std::unordered_map<std::string, Value> values_;
  // Keys written or deleted since the last save; a key missing from values_ is a deletion.
  std::unordered_set<std::string> changed_;
  bool deleteAll_ = false;
  // Poll time at which the oldest pending change was first seen; negative when none.
  double pendingSince_ = -1;
  std::unique_ptr<Database> db_;
};

}  // namespace platform
