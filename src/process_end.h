// How a run of the outside program ended: with an exit code, ended by a
// signal, or not known (when it could not be waited for). A run that leaves
// no listing is explained to the user with this.
#ifndef VANTELORIX_PROCESS_END_H_
#define VANTELORIX_PROCESS_END_H_

#include <string>

namespace vantelorix {

struct ProcessEnd {
  enum class Kind { kUnknown, kExited, kSignaled };
  Kind kind = Kind::kUnknown;
  /// The exit code, or the number of the signal.
  int code = 0;
  /// What the engine said about its failure, line by line, when the runner
  /// holds it back instead of showing it (the builtin engine of a batch);
  /// empty otherwise.
  std::string message;

  static ProcessEnd exited(int code) { return ProcessEnd{Kind::kExited, code, {}}; }
  static ProcessEnd signaled(int signal) { return ProcessEnd{Kind::kSignaled, signal, {}}; }
};

/// "it ended with exit code 3", "it was ended by signal 9 (SIGKILL)".
std::string describe_end(const ProcessEnd& end);

}  // namespace vantelorix

#endif  // VANTELORIX_PROCESS_END_H_
