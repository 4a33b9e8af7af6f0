#include "platform/prefs/prefs.h"

#include <sqlite3.h>

#include <bit>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <limits>
#include <system_error>
#include <utility>

#include "platform/log/log.h"

namespace platform {
namespace {

constexpr const char* kModule = "PREFS";

// The kind column says which of the three native kinds a row holds; the value
// column has no declared type so SQLite keeps each value as it was bound.
enum Kind : int { kInt = 0, kFloat = 1, kText = 2 };

struct StatementDeleter {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// Codes that mean the bytes are not a database we can read, as opposed to a
// file we cannot reach (permissions, full disk, locked by someone else).
bool IsUnreadableContent(int code) {
  switch (code & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT:
    case SQLITE_ERROR:  // our table has another shape
    case SQLITE_MISMATCH: return true;
    default: return false;
  }
}

std::string TimestampSuffix() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
  return text;
}

// Built by appending: GCC 12 misreads "'" + string as an overlapping copy.
std::string Quoted(const std::filesystem::path& file) {
  std::string text = "'";
  text += file.string();
  text += '\'';
  return text;
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, const std::string& suffix) {
  return std::filesystem::path(file.string() + suffix);
}

// SQLite's companion files travel with the main file so that a moved copy
// can still be opened as it was.
constexpr const char* kCompanions[] = {"", "-wal", "-shm", "-journal"};

std::filesystem::path MoveAside(const std::filesystem::path& file) {
  const std::string stamp = ".unreadable-" + TimestampSuffix();
  std::filesystem::path target = WithSuffix(file, stamp);
  for (int n = 2; std::filesystem::exists(target); ++n) target = WithSuffix(file, stamp + "-" + std::to_string(n));
  for (const char* companion : kCompanions) {
    std::error_code error;
    const std::filesystem::path from = WithSuffix(file, companion);
    if (std::filesystem::exists(from, error)) std::filesystem::rename(from, WithSuffix(target, companion), error);
    if (error) Log::Error(kModule, "cannot move " + Quoted(from) + " aside: " + error.message());
  }
  return target;
}

}  // namespace

// The open connection and its prepared statements. Keys reach SQL only as
// bound parameters.
struct Prefs::Database {
  sqlite3* db = nullptr;
  Statement upsert, erase, eraseAll, begin, commit, rollback;
  bool lastSaveFailed = false;

  ~Database() { Close(); }

  void Close() {
    upsert.reset();
    erase.reset();
    eraseAll.reset();
    begin.reset();
    commit.reset();
    rollback.reset();
    if (db != nullptr) sqlite3_close(db);
    db = nullptr;
  }

  bool Ready() const { return db != nullptr; }
  std::string Message() const { return db != nullptr ? sqlite3_errmsg(db) : "out of memory"; }

  int Exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

  int Prepare(const char* sql, Statement& statement) {
    sqlite3_stmt* raw = nullptr;
    const int code = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    statement.reset(raw);
    return code;
  }

  static int Run(sqlite3_stmt* statement) {
    const int code = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return code == SQLITE_DONE ? SQLITE_OK : code;
  }

  // Opens the file and checks that every page of it reads. Returns an SQLite
  // code; on failure the connection is closed again.
  int Open(const std::filesystem::path& file) {
    int code = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code == SQLITE_OK) code = Configure();
    if (code != SQLITE_OK && db == nullptr) return SQLITE_NOMEM;
    return code;
  }

  int Configure() {
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 1000);
    // Write-ahead log with a sync at every commit: a save is durable once
    // Save() returns, and a crash mid-save leaves the last commit intact.
    int code = Exec("PRAGMA journal_mode=WAL");
    if (code == SQLITE_OK) code = Exec("PRAGMA synchronous=FULL");
    if (code == SQLITE_OK) code = QuickCheck();
    if (code == SQLITE_OK)
      code = Exec(
          "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)"
          " WITHOUT ROWID");
    if (code == SQLITE_OK) code = Prepare("INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)", upsert);
    if (code == SQLITE_OK) code = Prepare("DELETE FROM prefs WHERE key = ?1", erase);
    if (code == SQLITE_OK) code = Prepare("DELETE FROM prefs", eraseAll);
    if (code == SQLITE_OK) code = Prepare("BEGIN IMMEDIATE", begin);
    if (code == SQLITE_OK) code = Prepare("COMMIT", commit);
    if (code == SQLITE_OK) code = Prepare("ROLLBACK", rollback);
    return code;
  }

  int QuickCheck() {
    Statement check;
    int code = Prepare("PRAGMA quick_check", check);
    if (code != SQLITE_OK) return code;
    code = sqlite3_step(check.get());
    if (code != SQLITE_ROW) return code;
    const auto* answer = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    return answer != nullptr && std::string_view(answer) == "ok" ? SQLITE_OK : SQLITE_CORRUPT;
  }

  int Bind(const std::string& key, const Value& value) {
    sqlite3_stmt* statement = upsert.get();
    int code = sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (code != SQLITE_OK) return code;
    if (const int* number = std::get_if<int>(&value)) {
      code = sqlite3_bind_int(statement, 2, kInt);
      if (code == SQLITE_OK) code = sqlite3_bind_int(statement, 3, *number);
    } else if (const float* real = std::get_if<float>(&value)) {
      // SQLite stores NaN as NULL; loading reads NULL back as NaN.
      code = sqlite3_bind_int(statement, 2, kFloat);
      if (code == SQLITE_OK) code = sqlite3_bind_double(statement, 3, *real);
    } else {
      const std::string& text = std::get<std::string>(value);
      code = sqlite3_bind_int(statement, 2, kText);
      if (code == SQLITE_OK)
        code = sqlite3_bind_text(statement, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
    return code;
  }
};

Prefs::Prefs(std::filesystem::path databaseFile) : file_(std::move(databaseFile)), db_(std::make_unique<Database>()) {
  std::error_code ignored;
  if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ignored);
  Load();
}

Prefs::~Prefs() {
  if (HasUnsavedChanges()) Save();
}

bool Prefs::IsOpen() const { return db_->db != nullptr; }

void Prefs::Load() {
  int code = db_->Open(file_);
  if (IsUnreadableContent(code)) {
    const std::string reason = db_->Message();
    db_->Close();
    const std::filesystem::path aside = MoveAside(file_);
    Log::Error(kModule, Quoted(file_) + " is not a readable database (" + reason + "); moved aside to " +
                            Quoted(aside) + ", starting with an empty store");
    code = db_->Open(file_);
  }
  if (code != SQLITE_OK) {
    // Logged once; Save() keeps retrying quietly.
    if (!db_->lastSaveFailed)
      Log::Error(kModule, "cannot open " + Quoted(file_) + " (" + db_->Message() +
                              "); values are kept in memory until it can be written");
    db_->lastSaveFailed = true;
    db_->Close();
    return;
  }

  Statement rows;
  code = db_->Prepare("SELECT key, kind, value FROM prefs", rows);
  while (code == SQLITE_OK && (code = sqlite3_step(rows.get())) == SQLITE_ROW) {
    sqlite3_stmt* row = rows.get();
    const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
    std::string key(keyText != nullptr ? keyText : "", static_cast<size_t>(sqlite3_column_bytes(row, 0)));
    const int type = sqlite3_column_type(row, 2);
    switch (sqlite3_column_int(row, 1)) {
      case kInt: values_.emplace(std::move(key), sqlite3_column_int(row, 2)); break;
      case kFloat:
        values_.emplace(std::move(key), type == SQLITE_NULL ? std::numeric_limits<float>::quiet_NaN()
                                                            : static_cast<float>(sqlite3_column_double(row, 2)));
        break;
      case kText: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
        values_.emplace(std::move(key),
                        std::string(text != nullptr ? text : "", static_cast<size_t>(sqlite3_column_bytes(row, 2))));
        break;
      }
      default: Log::Warning(kModule, Quoted(file_) + ": a value of unknown kind is ignored");
    }
    code = SQLITE_OK;
  }
  if (code != SQLITE_DONE && code != SQLITE_OK)
    Log::Error(kModule, "reading " + Quoted(file_) + " stopped early (" + db_->Message() + ")");
}

template <class T>
T Prefs::Get(const std::string& key, const T& defaultValue) const {
  const auto found = values_.find(key);
  if (found == values_.end()) return defaultValue;
  const T* value = std::get_if<T>(&found->second);
  return value != nullptr ? *value : defaultValue;
}

int Prefs::GetInt(const std::string& key, int defaultValue) const { return Get(key, defaultValue); }
float Prefs::GetFloat(const std::string& key, float defaultValue) const { return Get(key, defaultValue); }
std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) const {
  return Get(key, defaultValue);
}

void Prefs::Put(const std::string& key, Value value) {
  auto found = values_.find(key);
  if (found != values_.end()) {
    const Value& old = found->second;
    // Floats compare by their bits, so -0 and NaN payloads are kept as written.
    const bool same = old.index() == value.index() &&
                      (std::holds_alternative<float>(value) ? std::bit_cast<std::uint32_t>(std::get<float>(old)) ==
                                                                  std::bit_cast<std::uint32_t>(std::get<float>(value))
                                                            : old == value);
    if (same) return;
    found->second = std::move(value);
  } else {
    values_.emplace(key, std::move(value));
  }
  changed_.insert(key);
}

void Prefs::SetInt(const std::string& key, int value) { Put(key, value); }
void Prefs::SetFloat(const std::string& key, float value) { Put(key, value); }
void Prefs::SetString(const std::string& key, const std::string& value) { Put(key, value); }

bool Prefs::HasKey(const std::string& key) const { return values_.contains(key); }

void Prefs::DeleteKey(const std::string& key) {
  if (values_.erase(key) > 0) changed_.insert(key);
}

void Prefs::DeleteAll() {
  values_.clear();
  changed_.clear();
  deleteAll_ = true;
}

bool Prefs::Save() {
  if (!HasUnsavedChanges()) return true;
  if (!db_->Ready()) {
    // The file could not be opened earlier; try again, keeping what is in memory.
    std::unordered_map<std::string, Value> inMemory = std::move(values_);
    values_.clear();
    Load();
    if (deleteAll_) values_.clear();
    for (auto& [key, value] : inMemory) values_.insert_or_assign(key, std::move(value));
    for (const auto& key : changed_)
      if (!inMemory.contains(key)) values_.erase(key);
    if (!db_->Ready()) return false;
  }

  Database& db = *db_;
  int code = Database::Run(db.begin.get());
  if (code == SQLITE_OK && deleteAll_) code = Database::Run(db.eraseAll.get());
  for (auto key = changed_.begin(); code == SQLITE_OK && key != changed_.end(); ++key) {
    const auto found = values_.find(*key);
    if (found != values_.end()) {
      code = db.Bind(*key, found->second);
      if (code == SQLITE_OK) code = Database::Run(db.upsert.get());
    } else {
      code = sqlite3_bind_text(db.erase.get(), 1, key->data(), static_cast<int>(key->size()), SQLITE_STATIC);
      if (code == SQLITE_OK) code = Database::Run(db.erase.get());
    }
  }
  if (code == SQLITE_OK) code = Database::Run(db.commit.get());

  if (code != SQLITE_OK) {
    const std::string reason = db.Message();
    if (sqlite3_get_autocommit(db.db) == 0) Database::Run(db.rollback.get());
    if (!db.lastSaveFailed)
      Log::Error(kModule, "cannot write " + Quoted(file_) + " (" + reason + "); changes kept for the next save");
    db.lastSaveFailed = true;
    return false;
  }
  if (db.lastSaveFailed) Log::Info(kModule, Quoted(file_) + " written again");
  db.lastSaveFailed = false;
  changed_.clear();
  deleteAll_ = false;
  pendingSince_ = -1;
  return true;
}

void Prefs::Poll(double realTimeSeconds) {
  if (!HasUnsavedChanges()) {
    pendingSince_ = -1;
    return;
  }
  if (pendingSince_ < 0 || realTimeSeconds < pendingSince_) {
    pendingSince_ = realTimeSeconds;
    return;
  }
  if (realTimeSeconds - pendingSince_ >= kAutoSaveSeconds && !Save()) pendingSince_ = realTimeSeconds;
}

}  // namespace platform
