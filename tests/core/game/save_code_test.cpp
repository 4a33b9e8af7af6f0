/*
 * Checks that a game's progress can be exported as a text code and imported elsewhere, and that a
 * spoilt code is refused without a trace. Each test launches headless games on temporary folders.
 * PlayAndExport() makes a code from a played game, SaveCode::Read() turns the code into a state,
 * and ImportSave() puts that state into the folder and returns the path of a backup. The import
 * shows in the game after the next frame, as a second run. Refusals go through the console's
 * import command, so the player's error text is checked too.
 */
#include "core/game/save_code.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <memory>
#include <string>
#include <vector>

#include "core/data/saved_keys.h"
#include "core/game/game_restart.h"
#include "core/game/player_moves.h"
#include "headless/headless_console.h"
#include "headless/headless_game.h"
#include "platform/prefs/prefs.h"
#include "support/case_name.h"
#include "support/temp_dir.h"

namespace {

// The folder decides which saved game is opened. The wall clock starts at the same fixed moment
// for each launch, so two games on equal saves can be compared value for value.
std::unique_ptr<HeadlessGame> Launch(const std::filesystem::path& folder) {
  HeadlessOptions options;
  options.contentDir = QUILLORY_CONTENT_DIR;
  options.dataDir = folder;
  options.wallClockStart = platform::DateTime::FromParts(2026, 3, 1, 9, 0, 0);
  return std::make_unique<HeadlessGame>(std::move(options));
}

// What a move of the game must carry: the wallet, the DNA track levels and
// every element's cells.
struct Progress {
  // Kept in the form written to the save, so the comparison is exact and involves no rounding.
  std::string cells;
  std::string dna;
  int diamonds = 0;
  std::vector<int> levels;
  std::vector<int> fills;
  // Defaulted, so a field added to Progress joins the comparison by itself.
  friend bool operator==(const Progress&, const Progress&) = default;
};

Progress ProgressOf(HeadlessGame& game) {
  GameDatabase& database = game.database();
  Progress progress{.cells = MyCurrency::IdleCurrency::GetAsStringToSave(database.totalUserCells),
                    .dna = MyCurrency::IdleCurrency::GetAsStringToSave(database.dnaConfigData->GetCurrentDNA()),
                    .diamonds = database.gameData.userDiamonds(),
                    .levels = {},
                    .fills = {}};
  // Levels and fills are listed in the game's own order, so the first entries belong to the track
  // and the element that PlayAndExport() uses.
  for (IncrementalCostCalculation* track : database.dnaConfigData->Tracks()) {
    progress.levels.push_back(track->currentUpgradeValue);
  }
  for (BodyPart* element : ListOrder(game.game())) progress.fills.push_back(element->data->currentTotalActiveCells);
  return progress;
}

// A game with some progress: taps on the first element and a DNA level.
std::string PlayAndExport(const std::filesystem::path& folder) {
  auto game = Launch(folder);
  for (int tap = 0; tap < 4; ++tap) TapElement(game->game(), *ListOrder(game->game()).front());
  // 12000 frames run before the purchase, so the game has time to gather the DNA that the level
  // costs.
  game->StepFrames(60 * 200);
  EXPECT_EQ(BuyDnaLevel(game->game(), 0), 1);
  // ExportSave() is not told which game to export, so it is called while the one launched here is
  // still alive.
  return ExportSave();
}

TEST(SaveCodeTest, ExportThenImportOnAFreshFolderCarriesTheWalletDnaLevelsAndElementCells) {
  testsupport::TempDir played;
  testsupport::TempDir fresh;
  const std::string code = PlayAndExport(played.path());
  // The same game relaunched where it was played: what the imported one
  // must come up as (both open on the saved game plus the start-up's tick).
  Progress expected;
  {
    // The block ends this game before the next one is launched.
    auto relaunched = Launch(played.path());
    expected = ProgressOf(*relaunched);
  }
  // Guards the comparison below: if the play had left no progress, two untouched games would match
  // and prove nothing.
  ASSERT_EQ(expected.levels[0], 1);
  ASSERT_GT(expected.fills[0], 0);

  auto game = Launch(fresh.path());
  SaveCodeRead read = SaveCode::Read(code);
  ASSERT_TRUE(read.state) << read.error;
  // The state is moved into the import, so read.state must not be used after this line.
  const std::optional<std::filesystem::path> backup = ImportSave(std::move(*read.state), fresh.path());
  ASSERT_TRUE(backup);
  // The restart happens within this frame, after which the game is on its second run. Comparing
  // earlier would read the old run.
  game->StepFrames(1);
  ASSERT_EQ(game->runs(), 2) << "the import restarts the game";
  EXPECT_EQ(ProgressOf(*game), expected);

  // The backup is the fresh game's own code, which imports back.
  std::ifstream in(*backup);
  std::string kept;
  // The code is the first line of the backup file.
  std::getline(in, kept);
  EXPECT_TRUE(SaveCode::Read(kept).state);
}

// A code one character off, cut short, or from a newer game is refused and
// nothing changes: no value, no restart, no backup.
struct BadCode {
  const char* name;
  // A plain function pointer, so the lambdas below cannot capture anything and work from the code
  // alone.
  std::string (*spoil)(const std::string& code);
  // A part of the expected message, not the whole of it.
  const char* says;
};
void PrintTo(const BadCode& bad, std::ostream* os) { *os << bad.name; }

// Gives a character sure to differ from c: 'A' becomes 'B' and anything else becomes 'A'.
char Other(char c) { return c == 'A' ? 'B' : 'A'; }

const BadCode kBadCodes[] = {
    {"first character changed", [](const std::string& c) { return Other(c[0]) + c.substr(1); }, "does not read"},
    {"a middle character changed",
     [](const std::string& c) {
       std::string spoilt = c;
       spoilt[c.size() / 2] = Other(c[c.size() / 2]);
       return spoilt;
     },
     "checksum"},
    {"the last data character changed",
     [](const std::string& c) {
       std::string spoilt = c;
       // Skips the '=' padding, so the change falls on data. In base64 the last data character may
       // hold only two used bits, the upper ones. 'A' and 'Q' differ in those, while 'A' and 'B'
       // differ only in the lowest bit, which may go unread.
       const std::size_t last = c.find_last_not_of('=');
       spoilt[last] = spoilt[last] == 'A' ? 'Q' : 'A';
       return spoilt;
     },
     "nothing was changed"},
    {"cut short", [](const std::string& c) { return c.substr(0, c.size() / 2); }, "nothing was changed"},
    {"made by a newer version",
     [](const std::string&) { return SaveCode::Wrap(R"({"values":[]})", SaveCode::kVersion + 1); },
     "newer version"},
    {"values that are not the store's kinds",
     [](const std::string&) { return SaveCode::Wrap(R"({"values":[["k","i",1.5],["k2","x",1]]})"); },
     "does not read"},
    {"far too long", [](const std::string&) { return std::string(SaveCode::kMaxChars + 1, 'A'); }, "too long"},
    {"not a code at all", [](const std::string&) { return std::string("hello, world"); }, "does not read"},
};

class BadSaveCodeTest : public testing::TestWithParam<BadCode> {};

TEST_P(BadSaveCodeTest, IsRefusedWithItsReasonAndChangesNothing) {
  testsupport::TempDir played;
  testsupport::TempDir other;
  const std::string code = PlayAndExport(played.path());
  auto game = Launch(other.path());
  // Saved first, so the snapshot on the next line holds what this game stores, and a later
  // difference can come only from the import.
  game->Save();
  const std::vector<platform::Prefs::Entry> before = game->run().prefs().Entries();

  std::ostringstream answer;
  HeadlessConsole(*game, answer).Execute("import " + GetParam().spoil(code));
  EXPECT_NE(answer.str().find("error: "), std::string::npos) << answer.str();
  EXPECT_NE(answer.str().find(GetParam().says), std::string::npos) << answer.str();
  EXPECT_TRUE(game->run().prefs().Entries() == before) << "a saved value changed";
  // An accepted import restarts within one frame, so two frames are enough for an unwanted restart
  // to show.
  game->StepFrames(2);
  EXPECT_EQ(game->runs(), 1) << "no restart";
  for (const auto& file : std::filesystem::directory_iterator(other.path())) {
    EXPECT_FALSE(file.path().filename().string().starts_with("save-backup-")) << file.path();
  }
}

INSTANTIATE_TEST_SUITE_P(Codes, BadSaveCodeTest, testing::ValuesIn(kBadCodes), testsupport::CaseNames());

// A code is read as the game reads its own save: values out of range are
// repaired at the start, not trusted.
TEST(SaveCodeTest, AnImportedSaveIsCheckedAsTheGamesOwnSaveIs) {
  testsupport::TempDir folder;
  testsupport::TempDir scratch;
  std::string code;
  {
    // A store written by hand stands in for a played game. It lives in its own folder, apart from
    // the one the game opens.
    platform::Prefs crafted(scratch.path() / "crafted.sqlite");
    crafted.SetString(std::string(SavedKeys::userTotalCell.name), "not a number");
    // One good value and one out of range in the same record: the 7 diamonds must survive while
    // rotationSpeedMul falls back to its default, so the repair goes field by field.
    crafted.SetString(std::string(SavedKeys::gameData.name), R"({"m_userDiamonds":7,"rotationSpeedMul":1e30})");
    crafted.SetInt(std::string(SavedKeys::isReset.name), 1);  // a device's flag, never taken from a code
    code = SaveCode::Make(crafted, "9.9");
  }
  SaveCodeRead read = SaveCode::Read(code);
  ASSERT_TRUE(read.state) << read.error;
  EXPECT_EQ(read.state->appVersion, "9.9");

  auto game = Launch(folder.path());
  ASSERT_TRUE(ImportSave(std::move(*read.state), folder.path()));
  game->StepFrames(1);
  ASSERT_EQ(game->runs(), 2);
  EXPECT_EQ(game->database().gameData.userDiamonds(), 7);
  EXPECT_EQ(game->database().gameData.rotationSpeedMul, GameData{}.rotationSpeedMul);
  EXPECT_GT(game->database().totalUserCells, MyCurrency::IdleCurrency(0)) << "the starting cells, not garbage";
  EXPECT_GT(ProgressOf(*game).fills.size(), 0u) << "no reset came with it";
}

}  // namespace
