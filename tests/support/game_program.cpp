/*
 * Starts the game as a child process whose standard output comes back through a pipe. ReadSome
 * gathers that output and counts its lines; ReadLines and Finish both loop on it. The destructor
 * kills and reaps a child that Finish has not collected.
 */
#include "support/game_program.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>

extern char** environ;

namespace testsupport {

GameProgram::GameProgram(const std::filesystem::path& dataDir, const std::filesystem::path& input,
                         std::vector<std::string> extra) {
  int fromChild[2];
  if (pipe2(fromChild, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::vector<std::string> args = {QUILLORY_GAME_PROGRAM, "--headless", "--content", QUILLORY_CONTENT_DIR,
                                   "--data-dir", dataDir.string()};
  args.insert(args.end(), extra.begin(), extra.end());
  std::vector<char*> argv;
  // These pointers reach into the strings of args, which must stay unchanged until the spawn.
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  const int spawned = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // While the parent held the write end too, reading would never meet the end of the output.
  close(fromChild[1]);
  out_ = fromChild[0];
  if (spawned != 0) throw std::runtime_error("cannot start " + args[0]);
}

GameProgram::~GameProgram() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  close(out_);
}

// Counts from the start of the program, not from the last call; a read may bring more lines than
// asked.
void GameProgram::ReadLines(std::size_t lines) {
  while (lines_ < lines && ReadSome()) {
  }
}

void GameProgram::Kill() { kill(pid_, SIGKILL); }

int GameProgram::Finish() {
  // Drained before waiting, since a child blocked on a full pipe would not exit.
  while (ReadSome()) {
  }
  int status = 0;
  waitpid(pid_, &status, 0);
  // Keeps the destructor from signalling a process id that is no longer ours.
  pid_ = -1;
  return status;
}

bool GameProgram::ReadSome() {
  char buffer[4096];
  const ssize_t got = read(out_, buffer, sizeof buffer);
  if (got <= 0) return false;
  output_.append(buffer, static_cast<std::size_t>(got));
  lines_ += static_cast<std::size_t>(std::count(buffer, buffer + got, '\n'));
  return true;
}

}  // namespace testsupport
