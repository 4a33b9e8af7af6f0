// quillory_peak_rss RESULT_FILE COMMAND [ARGUMENTS…]: runs the command with
// this program's standard streams, then writes the most memory it held at
// once (its peak resident set, from the kernel's account of the finished
// child) to RESULT_FILE in kilobytes, and exits with the command's status.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: quillory_peak_rss RESULT_FILE COMMAND [ARGUMENTS...]\n");
    return 2;
  }
  const pid_t child = fork();
  if (child < 0) {
    std::perror("quillory_peak_rss: fork");
    return 1;
  }
  if (child == 0) {
    execvp(argv[2], argv + 2);
    std::perror("quillory_peak_rss: cannot run the command");
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child) {
    std::perror("quillory_peak_rss: wait");
    return 1;
  }
  std::ofstream(argv[1]) << usage.ru_maxrss << '\n';  // kilobytes on Linux
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return WEXITSTATUS(status);
}
