#include "console_program.h"

#include <cstdio>

#include "console_setup.h"
#include "interrupt.h"

namespace vantelorix {

int run_console_program(const std::function<int(Console*, common::FileSystem*)>& run) {
  common::install_interrupt_handlers();
  // The echo, names and paths are UTF-8, like the files they come from.
  common::set_up_console();
  StdConsole console;
  common::RealFileSystem fs;
  int code = run(&console, &fs);
  std::fflush(stdout);
  return code;
}

}  // namespace vantelorix
