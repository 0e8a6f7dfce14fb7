#include <cstdio>
#include <thread>

#include "builtin_runner.h"
#include "command_runner.h"
#include "console_setup.h"
#include "console.h"
#include "dos_code.h"
#include "file_system.h"
#include "interrupt.h"

int main(int argc, char** argv) {
  using namespace vantelorix;
  install_interrupt_handlers();
  // The echo of the configuration is UTF-8, like the file it comes from.
  common::set_up_console();
  StdConsole console;
  common::RealFileSystem fs;
  ProcessRunner runner;
  RunEnv env{&console, &fs, &runner, std::thread::hardware_concurrency(),
             make_builtin_runner};
  int code = vantelorix_main(argc, argv, env);
  fflush(stdout);
  return code;
}
