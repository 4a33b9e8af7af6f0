// The built game in a real window, on a virtual X display (Xvfb) of 405 x
// 720: once the gameplay screen is up, a press on the first row's add button
// spends its price in DNA and the wallet drawn changes. The program is driven
// from inside by a drive script (--drive), whose presses go in as SDL
// events at the button's drawn centre. Skipped, saying why, where Xvfb is
// missing or cannot run.

#include <SDL_image.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/numbers/currency_converter.h"
#include "core/numbers/idle_currency.h"
#include "support/file_text.h"
#include "support/temp_dir.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr const char* kRow = "Canvas/Screens/GamePlayView/View/Elements/ElementList/Content/ElementRow";
constexpr const char* kDnaText = "Canvas/Screens/GamePlayView/View/Dna/Bar/Text";

std::optional<fs::path> OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::istringstream folders(path != nullptr ? path : "");
  for (std::string folder; std::getline(folders, folder, ':');) {
    const fs::path candidate = fs::path(folder) / program;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return std::nullopt;
}

// A child process; killed and reaped when it goes, unless it was waited for.
class Child {
 public:
  Child(std::vector<std::string> args, const std::vector<std::string>& environment,
        posix_spawn_file_actions_t& actions) {
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    std::vector<std::string> env = environment;
    std::vector<char*> envp;
    for (std::string& entry : env) envp.push_back(entry.data());
    envp.push_back(nullptr);
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
  }
  ~Child() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  bool started() const { return pid_ > 0; }
  // The exit status; -1 when it did not exit normally.
  int Wait() {
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t pid_ = -1;
};

std::vector<std::string> Environment(const std::map<std::string, std::string>& changes) {
  std::vector<std::string> env;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text(*entry);
    if (!changes.contains(text.substr(0, text.find('=')))) env.push_back(text);
  }
  for (const auto& [name, value] : changes) {
    if (!value.empty()) env.push_back(name + "=" + value);
  }
  return env;
}

// The virtual display: its number once Xvfb reports it ready.
class VirtualDisplay {
 public:
  explicit VirtualDisplay(const fs::path& xvfb, const fs::path& log) {
    int ready[2];
    if (pipe(ready) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ready[1], 3);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    server_.emplace(std::vector<std::string>{xvfb.string(), "-displayfd", "3", "-screen", "0", "405x720x24",
                                             "-nolisten", "tcp"},
                    Environment({}), actions);
    posix_spawn_file_actions_destroy(&actions);
    close(ready[1]);
    // Xvfb writes the display's number once it accepts clients; nothing
    // (end of file) when it could not start.
    std::string number;
    char c = 0;
    while (read(ready[0], &c, 1) == 1 && c != '\n') number += c;
    close(ready[0]);
    if (server_->started() && !number.empty()) display_ = ":" + number;
  }

  const std::string& display() const { return display_; }

 private:
  std::optional<Child> server_;
  std::string display_;
};

struct Printed {
  SDL_Rect rect{};
  std::string text;
};

// The drive script's prints, in order: path → each print of it.
std::map<std::string, std::vector<Printed>> Prints(const std::string& output) {
  std::map<std::string, std::vector<Printed>> prints;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    const std::size_t tab = line.find('\t');
    const std::size_t second = line.find('\t', tab + 1);
    if (tab == std::string::npos || second == std::string::npos) continue;
    std::istringstream rect(line.substr(tab + 1, second - tab - 1));
    float x = 0, y = 0, w = 0, h = 0;
    rect >> x >> y >> w >> h;
    prints[line.substr(0, tab)].push_back(
        {.rect = {static_cast<int>(x), static_cast<int>(y), static_cast<int>(w), static_cast<int>(h)},
         .text = line.substr(second + 1)});
  }
  return prints;
}

// Pixels of the rectangle that differ between the two pictures.
int ChangedPixels(const fs::path& before, const fs::path& after, const SDL_Rect& rect) {
  SDL_Surface* a = IMG_Load(before.c_str());
  SDL_Surface* b = IMG_Load(after.c_str());
  int changed = -1;
  if (a != nullptr && b != nullptr) {
    SDL_Surface* ca = SDL_ConvertSurfaceFormat(a, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_Surface* cb = SDL_ConvertSurfaceFormat(b, SDL_PIXELFORMAT_ARGB8888, 0);
    changed = 0;
    for (int y = rect.y; y < rect.y + rect.h && y < ca->h; ++y) {
      for (int x = rect.x; x < rect.x + rect.w && x < ca->w; ++x) {
        const auto at = [x, y](SDL_Surface* s) {
          return static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
        };
        changed += at(ca) != at(cb) ? 1 : 0;
      }
    }
    SDL_FreeSurface(ca);
    SDL_FreeSurface(cb);
  }
  SDL_FreeSurface(a);
  SDL_FreeSurface(b);
  return changed;
}

TEST(WindowTest, ThePressOnTheFirstRowsAddButtonSpendsDnaAndTheWalletDrawnChanges) {
  const std::optional<fs::path> xvfb = OnPath("Xvfb");
  if (!xvfb) GTEST_SKIP() << "Xvfb is not installed (scripts/setup installs it): the real window is not tested";
  testsupport::TempDir dir;
  const VirtualDisplay screen(*xvfb, dir.path() / "xvfb.log");
  if (screen.display().empty()) {
    GTEST_SKIP() << "Xvfb cannot run here: " << testsupport::ReadText(dir.path() / "xvfb.log");
  }

  const fs::path before = dir.path() / "before.png";
  const fs::path after = dir.path() / "after.png";
  const std::string row(kRow);
  std::ofstream(dir.path() / "drive.txt") << "wait-for " << row << "/Add/Enabled\n"
                                           << "print " << kDnaText << "\n"
                                           << "print " << row << "/Add/Price\n"
                                           << "shot " << before.string() << "\n"
                                           << "click " << row << "/Add/Enabled\n"
                                           << "frames 2\n"
                                           << "print " << kDnaText << "\n"
                                           << "shot " << after.string() << "\n";
  const fs::path data = dir.path() / "data";
  const fs::path output = dir.path() / "output.txt";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, (dir.path() / "errors.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  Child game({QUILLORY_GAME_PROGRAM, "--width", "405", "--height", "720", "--content", QUILLORY_CONTENT_DIR,
              "--data-dir", data.string(), "--drive", (dir.path() / "drive.txt").string(), "--verbose"},
             Environment({{"DISPLAY", screen.display()}, {"SDL_AUDIODRIVER", "dummy"}, {"SDL_VIDEODRIVER", ""}}),
             actions);
  posix_spawn_file_actions_destroy(&actions);
  ASSERT_TRUE(game.started());
  ASSERT_EQ(game.Wait(), 0) << testsupport::ReadText(dir.path() / "errors.txt");

  EXPECT_NE(testsupport::ReadText(dir.path() / "errors.txt").find("a window of 405 x 720 on the x11 display"),
            std::string::npos)
      << "drawn in a window, not in memory";
  const auto prints = Prints(testsupport::ReadText(output));
  ASSERT_TRUE(prints.contains(kDnaText) && prints.at(kDnaText).size() == 2) << testsupport::ReadText(output);
  const std::string price = prints.at(row + "/Add/Price").at(0).text;
  const Printed& dnaBefore = prints.at(kDnaText).at(0);
  const Printed& dnaAfter = prints.at(kDnaText).at(1);
  // The DNA is shown as "held/cap" in the wallet's short form ("14.4K"): the
  // held part after the press reads as the held part before less the price.
  const auto held = [](const std::string& text) { return text.substr(0, text.find('/')); };
  const auto amount = [](const std::string& text) {
    return std::stod(MyCurrency::CurrencyConverter::GetParseValue(text).ToString());
  };
  EXPECT_EQ(held(dnaAfter.text),
            MyCurrency::IdleCurrency(amount(held(dnaBefore.text)) - amount(price)).ToStringInCurrency())
      << dnaBefore.text << " → " << dnaAfter.text;
  EXPECT_GT(ChangedPixels(before, after, dnaAfter.rect), 0) << "the DNA drawn in the window changed";
}

}  // namespace
