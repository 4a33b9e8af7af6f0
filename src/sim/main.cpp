// quillory-sim: the balance simulator. See sim/balance_sim.h for what it
// plays, sim/sim_program.h for its command line and scripts/sim for the
// usual way to start it.

#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "sim/sim_program.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  // The bar redraws one line with carriage returns: only a terminal shows it as a bar.
  return RunSimProgram(args, QUILLORY_DEFAULT_CONTENT_DIR, std::cout, std::cerr, isatty(STDERR_FILENO) == 1);
}
