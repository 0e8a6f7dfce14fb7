#include <cstdio>
#include <thread>

#include "builtin_runner.h"
#include "command_runner.h"
#include "console.h"
#include "dos_code.h"
#include "file_system.h"
#include "interrupt.h"

int main(int argc, char** argv) {
  install_interrupt_handlers();
  StdConsole console;
  common::RealFileSystem fs;
  ProcessRunner runner;
  RunEnv env{&console, &fs, &runner, std::thread::hardware_concurrency(),
             vantelorix::make_builtin_runner};
  int code = vantelorix_main(argc, argv, env);
  fflush(stdout);
  return code;
}
