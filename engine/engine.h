// The engine as a library: one entry that takes the engine's argument list,
// as transit-engine gets it on its command line, and returns the listing
// text or an error with its message and exit code. The transit-engine
// program is a thin main around it; a caller that computes many days keeps
// one EngineContext for all of them.
#ifndef TRANSIT_ENGINE_ENGINE_H_
#define TRANSIT_ENGINE_ENGINE_H_

#include <memory>
#include <string>
#include <vector>

#include "ephemeris.h"
#include "switches.h"

namespace transit_engine {

struct EngineResult {
  int exit_code = 0;
  std::string listing;      // on success
  std::string output_path;  // -os FILE; empty for standard output
  std::string error;        // on failure, the message without a newline
  // Problems that do not stop the run, such as an error in astrolog.as.
  std::vector<std::string> warnings;
};

/// What stays the same from one run to the next: how files are read, where
/// astrolog.as is looked for, and the open ephemeris. This is also where
/// parsed settings files and natal positions will be kept between days.
class EngineContext {
 public:
  /// `startup_folders` are searched in order for astrolog.as, as Astrolog
  /// searches its program folder, the current folder and $ASTROLOG.
  EngineContext(SwitchFiles files, std::vector<std::string> startup_folders);

  const SwitchFiles& files() const { return files_; }
  const std::vector<std::string>& startup_folders() const { return startup_folders_; }
  /// Opened on first use and kept open.
  const Ephemeris& ephemeris();

 private:
  SwitchFiles files_;
  std::vector<std::string> startup_folders_;
  std::unique_ptr<Ephemeris> ephemeris_;
};

/// One run: the argument list without the program name.
EngineResult run_engine(const std::vector<std::string>& args, EngineContext& context);

}  // namespace transit_engine

#endif  // TRANSIT_ENGINE_ENGINE_H_
