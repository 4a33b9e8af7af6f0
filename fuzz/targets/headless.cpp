// The headless game's commands, one per line, on a new game; and the store
// file it starts from. Waits are cut to half a minute of game time, so an
// input stays quick (the console itself takes a day at most).
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sqlite3.h>

#include "fuzz_targets.h"
#include "headless/headless_console.h"
#include "headless/headless_game.h"

namespace fuzz {

namespace {

constexpr double kLongestWait = 30;
constexpr std::size_t kMostLines = 64;

HeadlessOptions Options() {
  HeadlessOptions options;
  options.contentDir = ContentFolder();
  options.dataDir = ScratchFolder();
  options.settings.adManager = "dummy";
  options.notify = [](const std::string&) {};
  return options;
}

std::string Bounded(std::string line) {
  std::istringstream words(line);
  std::string command;
  std::string seconds;
  words >> command >> seconds;
  for (char& c : command) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (command != "wait") return line;
  double value = 0;
  const auto [end, error] = std::from_chars(seconds.data(), seconds.data() + seconds.size(), value);
  if (error == std::errc() && !(value <= kLongestWait)) return "wait 30";
  return line;
}

void Play(HeadlessGame& game, std::string_view script) {
  std::ostringstream out;
  HeadlessConsole console(game, out);
  std::size_t lines = 0;
  while (!script.empty() && lines++ < kMostLines) {
    const auto end = script.find('\n');
    if (!console.Execute(Bounded(std::string(script.substr(0, end))))) return;
    script = end == std::string_view::npos ? std::string_view{} : script.substr(end + 1);
  }
  for (const char* look : {"wallet", "elements", "dna"}) console.Execute(look);
}

// A store of rows from the input: "key\tkind\tvalue" per line, kind 0 an
// integer, 1 a float (a text that is not a number stays text, as SQLite
// keeps it), 2 a text, 3 a NULL; the table as the store writes it.
bool WriteStore(const std::filesystem::path& file, std::string_view rows) {
  sqlite3* db = nullptr;
  if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) {
    sqlite3_close(db);
    return false;
  }
  sqlite3_exec(db, "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind INTEGER, value) WITHOUT ROWID", nullptr, nullptr,
               nullptr);
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs VALUES(?, ?, ?)", -1, &insert, nullptr);
  std::size_t count = 0;
  while (!rows.empty() && count++ < 256) {
    const auto end = rows.find('\n');
    const std::string_view line = rows.substr(0, end);
    rows = end == std::string_view::npos ? std::string_view{} : rows.substr(end + 1);
    const auto tab1 = line.find('\t');
    const auto tab2 = tab1 == std::string_view::npos ? tab1 : line.find('\t', tab1 + 1);
    if (tab2 == std::string_view::npos) continue;
    const std::string key(line.substr(0, tab1));
    const std::string kind(line.substr(tab1 + 1, tab2 - tab1 - 1));
    const std::string value(line.substr(tab2 + 1));
    const int code = kind.empty() ? 2 : (kind[0] - '0');
    sqlite3_bind_text(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(insert, 2, code == 3 ? 1 : code);
    if (code == 3) {
      sqlite3_bind_null(insert, 3);
    } else if (code == 0 || code == 1) {
      char* rest = nullptr;
      const double number = std::strtod(value.c_str(), &rest);
      const bool isNumber = rest != value.c_str() && *rest == '\0';
      // A whole number of the 64-bit range is bound as an integer, as SQLite
      // keeps one; NaN, infinities and fractions as a double.
      const bool whole = std::isfinite(number) && std::trunc(number) == number && std::fabs(number) < 0x1p63;
      if (isNumber && code == 0 && whole)
        sqlite3_bind_int64(insert, 3, static_cast<long long>(number));
      else if (isNumber)
        sqlite3_bind_double(insert, 3, number);
      else
        sqlite3_bind_text(insert, 3, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    } else {
      sqlite3_bind_text(insert, 3, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    }
    sqlite3_step(insert);
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  sqlite3_close(db);
  return true;
}

}  // namespace

void HeadlessCommands(Input input) {
  BeginInput();
  HeadlessGame game(Options());
  Play(game, Text(input));
}

// The first byte: '#' for rows as WriteStore reads them, anything else for
// the file's bytes as they are. Then the game starts on it and is looked at.
void StoreFile(Input input) {
  BeginInput();
  HeadlessOptions options = Options();
  const std::filesystem::path file = options.dataDir / "prefs.sqlite";
  if (!input.empty() && input[0] == '#') {
    if (!WriteStore(file, Text(input.subspan(1)))) return;
  } else {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(input.data()), static_cast<std::streamsize>(input.size()));
  }
  HeadlessGame game(std::move(options));
  Play(game, "wait 2\nadd 1 3\ndna cap\nclaim\nboost\nwait 1\n");
}

}  // namespace fuzz
