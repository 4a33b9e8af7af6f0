#pragma once
// The built game program, `quillory --headless`, run as a child process on a
// data folder with a file as its standard input, for tests that kill it.

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

class GameProgram {
 public:
  // Starts `quillory --headless --content <the content> --data-dir dataDir`
  // and `extra`, reading `input`.
  GameProgram(const std::filesystem::path& dataDir, const std::filesystem::path& input,
              std::vector<std::string> extra = {});
  ~GameProgram();
  GameProgram(const GameProgram&) = delete;
  GameProgram& operator=(const GameProgram&) = delete;

  // Reads until `lines` lines have come or the output ends.
  void ReadLines(std::size_t lines);
  void Kill();
  // What is still in the pipe, then the exit status (as waitpid gives it).
  int Finish();
  const std::string& output() const { return output_; }

 private:
  bool ReadSome();

  pid_t pid_ = -1;
  int out_ = -1;
  std::string output_;
  std::size_t lines_ = 0;
};

}  // namespace testsupport
