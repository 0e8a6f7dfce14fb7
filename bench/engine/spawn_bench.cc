// Times how long one run of transit-engine takes, started the way Vantelorix
// starts it (posix_spawn, then wait), next to a program that does nothing,
// started the same way. Runs alternate between the two so that both see the
// same machine load. Prints the mean per run of each and their ratio. With
// --also OTHER, a second build of the engine (linked otherwise) takes its
// turn in each round with the same arguments, and the ratio of the two is
// printed too.
//
// Usage: spawn_bench RUNS DO_NOTHING ENGINE [--also OTHER] [ENGINE ARGS...]
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Seconds one start-and-wait of `argv` takes; exits on any failure.
double time_one_run(std::vector<char*>& argv) {
  auto start = std::chrono::steady_clock::now();
  pid_t pid;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
    std::perror(argv[0]);
    std::exit(1);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "%s failed\n", argv[0]);
    std::exit(1);
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s RUNS DO_NOTHING ENGINE [--also OTHER] [ARGS...]\n", argv[0]);
    return 1;
  }
  int runs = std::atoi(argv[1]);
  std::vector<char*> nothing = {argv[2], nullptr};
  int first_arg = 4;
  char* other_program = nullptr;
  if (argc >= 6 && std::string(argv[4]) == "--also") {
    other_program = argv[5];
    first_arg = 6;
  }
  std::vector<char*> engine = {argv[3]};
  engine.insert(engine.end(), argv + first_arg, argv + argc);
  engine.push_back(nullptr);
  std::vector<char*> other = engine;
  other[0] = other_program;
  time_one_run(nothing);  // warm the caches for all before timing
  time_one_run(engine);
  if (other_program) time_one_run(other);
  double nothing_total = 0, engine_total = 0, other_total = 0;
  for (int i = 0; i < runs; ++i) {
    nothing_total += time_one_run(nothing);
    engine_total += time_one_run(engine);
    if (other_program) other_total += time_one_run(other);
  }
  double nothing_ms = nothing_total / runs * 1000, engine_ms = engine_total / runs * 1000;
  std::printf("runs each:          %d\n", runs);
  std::printf("do-nothing program: %.3f ms per run\n", nothing_ms);
  std::printf("transit-engine:     %.3f ms per run\n", engine_ms);
  std::printf("ratio:              %.2f\n", engine_ms / nothing_ms);
  if (other_program) {
    double other_ms = other_total / runs * 1000;
    std::printf("%s: %.3f ms per run\n", other_program, other_ms);
    std::printf("transit-engine against it: %.2f\n", engine_ms / other_ms);
  }
  return 0;
}
