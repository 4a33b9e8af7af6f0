#include "platform/prefs/prefs.h"

#include <algorithm>

#include <sqlite3.h>

#include <bit>
#include <chrono>
#include <cstdint>
#include <cmath>
#include <ctime>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>

#include "platform/files/file_stamp.h"
#include "platform/log/log.h"
#include "platform/prefs/write_ahead_log.h"

namespace platform {
namespace {

constexpr const char* kModule = "PREFS";
// Log pages after which a commit checkpoints: SQLite's own automatic mark.
constexpr int kCheckpointPages = 1000;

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

enum class Aside { Move, Copy };

// Under a timestamped name beside it, never deleted. A copy leaves the file
// as it was, for SQLite to read what it can of it.
std::filesystem::path KeepAside(const std::filesystem::path& file, Aside how = Aside::Move) {
  const std::string stamp = ".unreadable-" + UtcFileStamp();
  std::filesystem::path target = WithSuffix(file, stamp);
  for (int n = 2; std::filesystem::exists(target); ++n) target = WithSuffix(file, stamp + "-" + std::to_string(n));
  for (const char* companion : kCompanions) {
    std::error_code error;
    const std::filesystem::path from = WithSuffix(file, companion);
    if (!std::filesystem::exists(from, error)) continue;
    if (how == Aside::Move) {
      std::filesystem::rename(from, WithSuffix(target, companion), error);
    } else {
      std::filesystem::copy_file(from, WithSuffix(target, companion), error);
    }
    if (error) Log::Error(kModule, "cannot keep " + Quoted(from) + " aside: " + error.message());
  }
  return target;
}

void RemoveWithCompanions(const std::filesystem::path& file) {
  for (const char* companion : kCompanions) {
    std::error_code ignored;
    std::filesystem::remove(WithSuffix(file, companion), ignored);
  }
}

// What opening the file would pass over in silence: SQLite takes an empty
// file for a new database and stops replaying its log at the first damaged
// frame, dropping the saves after it.
struct Damage {
  std::string what;  // empty: none found
  bool partlyReadable = false;  // the saves before the damage still read
};

Damage DamageBeforeOpening(const std::filesystem::path& file) {
  std::error_code error;
  if (std::filesystem::is_regular_file(file, error) && std::filesystem::file_size(file, error) == 0 && !error)
    return {.what = "is empty (0 bytes)"};
  const std::filesystem::path log = WithSuffix(file, "-wal");
  const WriteAheadLogReport report = InspectWriteAheadLog(log);
  if (report.state == WriteAheadLogReport::State::Damaged)
    return {.what = "has a damaged write-ahead log (it reads whole up to frame " + std::to_string(report.framesRead) +
                    "; later saves are lost)",
            .partlyReadable = true};
  if (report.state == WriteAheadLogReport::State::UnfinishedWrite)
    Log::Warning(kModule, Quoted(log) + " ends in a write that never finished; the saves before it are kept");
  return {};
}

// A checksum of the saved rows, the same in whatever order they come: the
// sum of a 64-bit hash of each row's kind, storage class, key and value
// bytes. A value damaged on the disk still reads as a value; this tells.
struct RowsChecksum {
  std::int64_t rows = 0;
  std::uint64_t sum = 0;

  bool operator==(const RowsChecksum&) const = default;

  // Eight bytes at a time, lowest first, so every device hashes alike. Each
  // step, and the final mix, is a bijection of the hash: a row that differs
  // in one word never hashes the same.
  static void Absorb(std::uint64_t& hash, std::uint64_t word) {
    hash = std::rotl((hash ^ word) * 0x9e3779b97f4a7c15ULL, 27);
  }
  static void Absorb(std::uint64_t& hash, std::string_view bytes) {
    for (std::size_t at = 0; at < bytes.size(); at += 8) {
      std::uint64_t word = 0;
      for (std::size_t i = 0; i < 8 && at + i < bytes.size(); ++i)
        word |= std::uint64_t{static_cast<unsigned char>(bytes[at + i])} << (8 * i);
      Absorb(hash, word);
    }
  }

  void Add(std::string_view key, int kind, int storage, std::string_view value) {
    std::uint64_t hash = 0;
    Absorb(hash, static_cast<std::uint64_t>(kind & 0xff) | static_cast<std::uint64_t>(storage & 0xff) << 8 |
                     static_cast<std::uint64_t>(key.size()) << 16);
    Absorb(hash, value.size());
    Absorb(hash, key);
    Absorb(hash, value);
    // Mixed, so that a sum of hashes of similar rows spreads over all 64 bits.
    hash ^= hash >> 30;
    hash *= 0xbf58476d1ce4e5b9ULL;
    hash ^= hash >> 27;
    hash *= 0x94d049bb133111ebULL;
    hash ^= hash >> 31;
    sum += hash;
    ++rows;
  }

  // A number's 8 bytes, lowest first.
  void Add(std::string_view key, int kind, int storage, std::uint64_t number) {
    char bytes[8];
    for (int i = 0; i < 8; ++i) bytes[i] = static_cast<char>(number >> (8 * i));
    Add(key, kind, storage, std::string_view(bytes, sizeof bytes));
  }

  std::string Describe() const { return std::to_string(rows) + " rows"; }
};

}  // namespace

// The open connection and its prepared statements. Keys reach SQL only as
// bound parameters.
struct Prefs::Database {
  sqlite3* db = nullptr;
  Statement upsert, erase, eraseAll, begin, commit, rollback, selectAll, readChecksum, writeChecksum;
  sqlite3* copy = nullptr;  // the last good copy, open once a write has been copied
  int copyLogPages = 0;     // pages copied into the copy's log since its last checkpoint
  bool lastSaveFailed = false;
  bool lastCopyFailed = false;

  ~Database() { Close(); }

  void Close() {
    for (Statement* statement :
         {&upsert, &erase, &eraseAll, &begin, &commit, &rollback, &selectAll, &readChecksum, &writeChecksum})
      statement->reset();
    if (db != nullptr) sqlite3_close(db);
    db = nullptr;
    CloseCopy();
  }

  void CloseCopy() {
    if (copy != nullptr) sqlite3_close(copy);
    copy = nullptr;
    copyLogPages = 0;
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
    if (code == SQLITE_OK) code = Prepare("SELECT key, kind, value FROM prefs", selectAll);
    // The checksum of every row, written in the same transaction as they are.
    if (code == SQLITE_OK)
      code = Exec(
          "CREATE TABLE IF NOT EXISTS prefs_checksum(id INTEGER PRIMARY KEY, rows INTEGER NOT NULL, sum INTEGER NOT "
          "NULL)");
    if (code == SQLITE_OK) code = Prepare("SELECT rows, sum FROM prefs_checksum WHERE id = 0", readChecksum);
    if (code == SQLITE_OK)
      code = Prepare("INSERT OR REPLACE INTO prefs_checksum(id, rows, sum) VALUES(0, ?1, ?2)", writeChecksum);
    return code;
  }

  // Every row into `sum`; `keep(key, kind, row)` for each. An SQLite code.
  template <class Keep>
  int ReadRows(RowsChecksum& sum, Keep keep) {
    sqlite3_stmt* row = selectAll.get();
    int code = SQLITE_OK;
    while ((code = sqlite3_step(row)) == SQLITE_ROW) {
      const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
      std::string key(keyText != nullptr ? keyText : "", static_cast<size_t>(sqlite3_column_bytes(row, 0)));
      const int kind = sqlite3_column_int(row, 1);
      // The storage class first: reading a column as another kind converts it.
      const int storage = sqlite3_column_type(row, 2);
      if (kind == kInt || kind == kFloat || kind == kText) {
        switch (storage) {
          case SQLITE_INTEGER:
            sum.Add(key, kind, storage, static_cast<std::uint64_t>(sqlite3_column_int64(row, 2)));
            break;
          case SQLITE_FLOAT:
            sum.Add(key, kind, storage, std::bit_cast<std::uint64_t>(sqlite3_column_double(row, 2)));
            break;
          case SQLITE_NULL: sum.Add(key, kind, storage, std::string_view()); break;
          default: {
            const auto* bytes = static_cast<const char*>(sqlite3_column_blob(row, 2));
            sum.Add(key, kind, storage,
                    std::string_view(bytes != nullptr ? bytes : "", static_cast<size_t>(sqlite3_column_bytes(row, 2))));
          }
        }
      }
      keep(std::move(key), kind, row);
    }
    sqlite3_reset(row);
    return code == SQLITE_DONE ? SQLITE_OK : code;
  }

  int ReadChecksum(std::optional<RowsChecksum>& stored) {
    sqlite3_stmt* statement = readChecksum.get();
    const int code = sqlite3_step(statement);
    if (code == SQLITE_ROW)
      stored = RowsChecksum{.rows = sqlite3_column_int64(statement, 0),
                            .sum = static_cast<std::uint64_t>(sqlite3_column_int64(statement, 1))};
    sqlite3_reset(statement);
    return code == SQLITE_ROW || code == SQLITE_DONE ? SQLITE_OK : code;
  }

  int WriteChecksum(const RowsChecksum& checksum) {
    sqlite3_stmt* statement = writeChecksum.get();
    int code = sqlite3_bind_int64(statement, 1, checksum.rows);
    if (code == SQLITE_OK) code = sqlite3_bind_int64(statement, 2, static_cast<sqlite3_int64>(checksum.sum));
    return code == SQLITE_OK ? Run(statement) : code;
  }

  // The whole database into the last good copy, in one transaction of the
  // copy's. Its log is synced only at checkpoints: a crash may lose the
  // newest copy, never leave a torn one.
  int RefreshCopy(const std::filesystem::path& copyFile) {
    int code = SQLITE_OK;
    if (copy == nullptr) {
      code = sqlite3_open_v2(copyFile.c_str(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
      if (code == SQLITE_OK) code = sqlite3_exec(copy, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
      if (code == SQLITE_OK) code = sqlite3_exec(copy, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    }
    int pages = 0;
    if (code == SQLITE_OK) code = CopyDatabase(db, copy, &pages);
    if (code != SQLITE_OK) {
      CloseCopy();
      return code;
    }
    // A backup commits without SQLite's automatic checkpoint, so the copy's
    // log would grow by the whole file at every write, without end: it is
    // checkpointed here at the automatic mark instead (a failed checkpoint is
    // tried again at the next write).
    copyLogPages += pages;
    if (copyLogPages >= kCheckpointPages &&
        sqlite3_wal_checkpoint_v2(copy, "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr) == SQLITE_OK) {
      copyLogPages = 0;
    }
    return SQLITE_OK;
  }

  // Only a write that reads back as written is copied to the last good copy.
  void KeepGoodCopy(const RowsChecksum& written, const std::filesystem::path& file,
                    const std::filesystem::path& copyFile) {
    RowsChecksum read;
    if (ReadRows(read, [](std::string, int, sqlite3_stmt*) {}) != SQLITE_OK || read != written) {
      Log::Error(kModule, Quoted(file) + " does not read back as written; the last good copy stays as it was");
      return;
    }
    int code = RefreshCopy(copyFile);
    if (IsUnreadableContent(code)) {
      // A damaged copy is replaced whole.
      RemoveWithCompanions(copyFile);
      code = RefreshCopy(copyFile);
    }
    if (code != SQLITE_OK && !lastCopyFailed)
      Log::Warning(kModule, "cannot write the last good copy " + Quoted(copyFile) + " (" + sqlite3_errstr(code) +
                                "); the one before stays");
    lastCopyFailed = code != SQLITE_OK;
  }

  // `pages` (if given) hears how many pages were copied.
  static int CopyDatabase(sqlite3* from, sqlite3* to, int* pages = nullptr) {
    sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
    if (backup == nullptr) return sqlite3_errcode(to);
    const int code = sqlite3_backup_step(backup, -1);
    if (pages != nullptr) *pages = sqlite3_backup_pagecount(backup);
    const int finished = sqlite3_backup_finish(backup);
    return code == SQLITE_DONE ? finished : code;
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
  // Listeners still alive set their last state; then whatever is pending is written.
  Save();
}

bool Prefs::IsOpen() const { return db_->db != nullptr; }

void Prefs::Load() {
  const Damage found = DamageBeforeOpening(file_);
  std::string damage = found.what;
  if (found.partlyReadable) {
    // The saves before the damage still read; the last good copy may have more.
    const std::filesystem::path aside = KeepAside(file_, Aside::Copy);
    const bool restored = RestoreGoodCopy();
    Log::Error(kModule, Quoted(file_) + " " + damage + "; a copy is kept at " + Quoted(aside) +
                            (restored ? ", opening the last good copy " + Quoted(GoodCopyFile()) + " in its place"
                                      : ", opening the saves before the damage"));
    damage.clear();
  }
  int code = SQLITE_OK;
  if (damage.empty()) {
    code = db_->Open(file_);
    if (code == SQLITE_OK) {
      damage = ReadValues();
    } else if (IsUnreadableContent(code)) {
      damage = "is not a readable database (" + db_->Message() + ")";
    }
  }
  if (!damage.empty()) {
    db_->Close();
    values_.clear();
    checksumDue_ = false;
    const std::filesystem::path aside = KeepAside(file_);
    const bool restored = RestoreGoodCopy();
    Log::Error(kModule, Quoted(file_) + " " + damage + "; moved aside to " + Quoted(aside) +
                            (restored ? ", opening the last good copy " + Quoted(GoodCopyFile()) + " in its place"
                                      : ", starting with an empty store"));
    code = db_->Open(file_);
    if (code == SQLITE_OK && !(damage = ReadValues()).empty()) {
      Log::Error(kModule, Quoted(file_) + " " + damage + " after all; starting with an empty store");
      values_.clear();
    }
  }
  if (code != SQLITE_OK) {
    // Logged once; Save() keeps retrying quietly.
    if (!db_->lastSaveFailed)
      Log::Error(kModule, "cannot open " + Quoted(file_) + " (" + db_->Message() +
                              "); values are kept in memory until it can be written");
    db_->lastSaveFailed = true;
    db_->Close();
  }
}

std::string Prefs::ReadValues() {
  RowsChecksum read;
  int code = db_->ReadRows(read, [this](std::string key, int kind, sqlite3_stmt* row) {
    switch (kind) {
      case kInt: values_.emplace(std::move(key), sqlite3_column_int(row, 2)); break;
      case kFloat:
        values_.emplace(std::move(key), sqlite3_column_type(row, 2) == SQLITE_NULL
                                            ? std::numeric_limits<float>::quiet_NaN()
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
  });
  std::optional<RowsChecksum> stored;
  if (code == SQLITE_OK) code = db_->ReadChecksum(stored);
  if (code != SQLITE_OK) return "cannot be read to its end (" + db_->Message() + ")";
  if (!stored) {
    // A file of an earlier version: its checksum goes with the next write.
    checksumDue_ = read.rows > 0;
    return "";
  }
  if (*stored != read) {
    return "holds values that do not match their checksum (" + read.Describe() + " read, " + stored->Describe() +
           " written)";
  }
  return "";
}

bool Prefs::RestoreGoodCopy() {
  const std::filesystem::path copyFile = GoodCopyFile();
  std::error_code error;
  if (!std::filesystem::is_regular_file(copyFile, error)) return false;
  Database copy;
  RowsChecksum read;
  std::optional<RowsChecksum> stored;
  int code = copy.Open(copyFile);
  if (code == SQLITE_OK) code = copy.ReadRows(read, [](std::string, int, sqlite3_stmt*) {});
  if (code == SQLITE_OK) code = copy.ReadChecksum(stored);
  if (code != SQLITE_OK || !stored || *stored != read) {
    Log::Error(kModule, "the last good copy " + Quoted(copyFile) + " does not read whole either (" +
                            (code != SQLITE_OK ? copy.Message() : "its values do not match their checksum") + ")");
    return false;
  }
  RemoveWithCompanions(file_);
  Database target;
  code = sqlite3_open_v2(file_.c_str(), &target.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (code == SQLITE_OK) code = Database::CopyDatabase(copy.db, target.db);
  if (code != SQLITE_OK) {
    Log::Error(kModule, "cannot copy the last good copy " + Quoted(copyFile) + " to " + Quoted(file_) + " (" +
                            target.Message() + ")");
    return false;
  }
  return true;
}


template <class T>
T Prefs::Get(std::string_view key, const T& defaultValue) const {
  const auto found = values_.find(key);
  if (found == values_.end()) return defaultValue;
  const T* value = std::get_if<T>(&found->second);
  return value != nullptr ? *value : defaultValue;
}

int Prefs::GetInt(std::string_view key, int defaultValue) const { return Get(key, defaultValue); }
float Prefs::GetFloat(std::string_view key, float defaultValue) const { return Get(key, defaultValue); }
std::string Prefs::GetString(std::string_view key, const std::string& defaultValue) const {
  return Get(key, defaultValue);
}

void Prefs::MarkChanged(std::string_view key) {
  const auto found = changed_.find(key);
  if (found == changed_.end()) {
    changed_.emplace(std::string(key), true);
  } else if (found->second) {
    return;
  } else {
    found->second = true;
  }
  ++unsaved_;
}

void Prefs::Put(std::string_view key, Value value) {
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
    values_.emplace(std::string(key), std::move(value));
  }
  MarkChanged(key);
}

void Prefs::SetInt(std::string_view key, int value) { Put(key, value); }
void Prefs::SetFloat(std::string_view key, float value) { Put(key, value); }
void Prefs::SetString(std::string_view key, const std::string& value) { Put(key, value); }

bool Prefs::HasKey(std::string_view key) const { return values_.contains(key); }

void Prefs::DeleteKey(std::string_view key) {
  const auto found = values_.find(key);
  if (found == values_.end()) return;
  values_.erase(found);
  MarkChanged(key);
}

std::vector<Prefs::Entry> Prefs::Entries() const {
  std::vector<Entry> entries(values_.begin(), values_.end());
  std::ranges::sort(entries, {}, &Entry::first);
  return entries;
}

void Prefs::DeleteAll() {
  values_.clear();
  changed_.clear();
  unsaved_ = 0;
  deleteAll_ = true;
}


bool Prefs::Save() {
  if (writing_) return true;  // the write under way takes it
  writing_ = true;
  try {
    beforeWrite.Invoke();
  } catch (const std::exception& error) {
    writing_ = false;
    Log::Error(kModule, "a listener failed before writing " + Quoted(file_) + " (" + error.what() +
                            "); nothing written this time");
    return false;
  }
  writing_ = false;
  return WriteChanges();
}

bool Prefs::WriteChanges() {
  if (!HasUnsavedChanges() && !checksumDue_) return true;
  if (!db_->Ready()) {
    // The file could not be opened earlier; try again, keeping what is in memory.
    Values inMemory = std::move(values_);
    values_.clear();
    Load();
    if (deleteAll_) values_.clear();
    for (auto& [key, value] : inMemory) values_.insert_or_assign(key, std::move(value));
    for (const auto& [key, unsaved] : changed_)
      if (unsaved && !inMemory.contains(key)) values_.erase(key);
    if (!db_->Ready()) return false;
  }

  // What the file holds once this commits: every value in memory.
  RowsChecksum written;
  for (const auto& [key, value] : values_) {
    if (const int* number = std::get_if<int>(&value)) {
      written.Add(key, kInt, SQLITE_INTEGER, static_cast<std::uint64_t>(static_cast<std::int64_t>(*number)));
    } else if (const float* real = std::get_if<float>(&value)) {
      if (std::isnan(*real)) {
        written.Add(key, kFloat, SQLITE_NULL, std::string_view());
      } else {
        written.Add(key, kFloat, SQLITE_FLOAT, std::bit_cast<std::uint64_t>(static_cast<double>(*real)));
      }
    } else {
      written.Add(key, kText, SQLITE_TEXT, std::get<std::string>(value));
    }
  }

  Database& db = *db_;
  int code = Database::Run(db.begin.get());
  if (code == SQLITE_OK && deleteAll_) code = Database::Run(db.eraseAll.get());
  for (auto entry = changed_.begin(); code == SQLITE_OK && entry != changed_.end(); ++entry) {
    if (!entry->second) continue;
    const std::string& key = entry->first;
    const auto found = values_.find(key);
    if (found != values_.end()) {
      code = db.Bind(key, found->second);
      if (code == SQLITE_OK) code = Database::Run(db.upsert.get());
    } else {
      code = sqlite3_bind_text(db.erase.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
      if (code == SQLITE_OK) code = Database::Run(db.erase.get());
    }
  }
  if (code == SQLITE_OK) code = db.WriteChecksum(written);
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
  for (auto& [key, unsaved] : changed_) unsaved = false;
  unsaved_ = 0;
  deleteAll_ = false;
  checksumDue_ = false;
  db.KeepGoodCopy(written, file_, GoodCopyFile());
  return true;
}

void Prefs::Poll(double realTimeSeconds) {
  // A clock that went back starts the count again.
  if (nextWrite_ < 0 || realTimeSeconds < nextWrite_ - kAutoSaveSeconds) {
    nextWrite_ = realTimeSeconds + kAutoSaveSeconds;
    return;
  }
  if (realTimeSeconds < nextWrite_) return;
  nextWrite_ = realTimeSeconds + kAutoSaveSeconds;
  Save();
}


}  // namespace platform
