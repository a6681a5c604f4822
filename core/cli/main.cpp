// vemo: the core on the command line. Subcommands register themselves in a table; each prints
// JSON on standard output. Exit status: 0 done, 1 refused (the refusal as JSON), 2 usage error
// (one line on standard error).
#include "core/cli/command.hpp"

#include <iostream>

int main(int argc, char** argv) {
  std::vector<std::string_view> args(argv + 1, argv + argc);
  return vemo::cli::runCommand(args, std::cout, std::cerr);
}
