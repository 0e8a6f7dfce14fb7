// A failure that ends the run. Whoever meets a failure throws one carrying the
// exact console text; the run driver prints it, pauses if the user asked for
// pauses after errors, and ends the process with exit code 1.
#ifndef VANTELORIX_ERROR_EXIT_H_
#define VANTELORIX_ERROR_EXIT_H_

#include <stdexcept>
#include <string>

namespace vantelorix {

struct ErrorExit : std::runtime_error {
  explicit ErrorExit(const std::string& message,
                     std::string pause_prompt = "<RETURN> to continue...\n")
      : std::runtime_error(message), prompt(std::move(pause_prompt)) {}
  // What the pause prints before it waits for the Return key.
  std::string prompt;
};

}  // namespace vantelorix

#endif  // VANTELORIX_ERROR_EXIT_H_
