// The engine as a library: one entry that takes the engine's argument list,
// as transit-engine gets it on its command line, and returns the listing
// text or an error with its message and exit code. The transit-engine
// program is a thin main around it; a caller that computes many days keeps
// one EngineContext for all of them.
#ifndef TRANSIT_ENGINE_ENGINE_H_
#define TRANSIT_ENGINE_ENGINE_H_

#include <array>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "chart_request.h"
#include "ephemeris.h"
#include "progressed_charts.h"
#include "switch_file_cache.h"
#include "switches.h"
#include "transits.h"

namespace transit_engine {

struct EngineResult {
  int exit_code = 0;
  std::string listing;      // on success
  std::string output_path;  // -os FILE; empty for standard output
  std::string error;        // on failure, the message without a newline
  // Problems that do not stop the run, such as an error in astrolog.as.
  std::vector<std::string> warnings;
  // The ephemeris's message for the first listed object it could not place
  // (the run goes on with that object at 0 degrees); Astrolog writes it to
  // standard error as it stands, without its name.
  std::string ephemeris_message;
};

class MomentCache;

/// What stays the same from one run to the next, so that one context
/// computes day after day without repeating work: how files are read and
/// their parsed switches, where astrolog.as is looked for, the open
/// ephemeris, and the natal chart last placed. Every run gives the listing a
/// new context would give: files are read again and parsed again when their
/// text changed, and the natal chart is placed again when it or its rules
/// changed.
///
/// The Swiss Ephemeris as Debian builds it keeps its state per thread: a
/// context must be used and destroyed on one thread, and each thread that
/// computes needs a context of its own.
class EngineContext {
 public:
  /// `startup_folders` are searched in order for astrolog.as, as Astrolog
  /// searches its program folder, the current folder and $ASTROLOG.
  EngineContext(SwitchFiles files, std::vector<std::string> startup_folders);
  ~EngineContext();

  SwitchFileCache& files() { return files_; }
  const std::vector<std::string>& startup_folders() const { return startup_folders_; }
  /// Opened on first use and kept open.
  const Ephemeris& ephemeris();
  /// The positions of a natal chart; placed again only for a request other
  /// than the last few (a day's clocks each ask for it with other objects).
  /// An object the ephemeris cannot place throws EngineError, or, given
  /// `missing`, stays at 0 degrees with the message in an empty `*missing`.
  const ChartPositions& natal_positions(const ChartRequest& request,
                                        std::string* missing = nullptr);
  /// The positions of a transit moment: placed for each request, or once
  /// per moment (up to a bound) after keep_transit_moments(). `missing` as
  /// for natal_positions.
  const ChartPositions& transit_positions(const ChartRequest& request,
                                          std::string* missing = nullptr);
  /// For a caller that computes the same moments for many natal charts.
  void keep_transit_moments();

  /// The moving chart of -Tp for `target_jd`, placed ahead along the step
  /// of the moments asked for (see ProgressedCharts).
  const ChartPositions& progressed_positions(const Progression& progression, double target_jd);

  /// The request of the startup file and the leading "-i FILE" words of
  /// `args` (the first `lead` words), its warnings added to `warnings`:
  /// read again only when those words or any file read for them changed,
  /// for the runs of a day's clocks all begin with the same files.
  RunRequest leading_request(const std::vector<std::string>& args, size_t lead,
                             std::vector<std::string>* warnings);

 private:
  SwitchFileCache files_;
  std::vector<std::string> startup_folders_;
  std::unique_ptr<Ephemeris> ephemeris_;
  struct PlacedNatal {
    ChartRequest request;
    PlacedChart placed;
  };
  static constexpr size_t kKeptNatals = 4;
  std::deque<PlacedNatal> natals_;  // the latest last
  PlacedChart transit_;
  std::unique_ptr<MomentCache> moments_;
  ProgressedCharts progressed_;
  struct LeadingRequest;
  std::unique_ptr<LeadingRequest> leading_;
};

/// One run: the argument list without the program name.
EngineResult run_engine(const std::vector<std::string>& args, EngineContext& context);

/// What a run's listing is made from, for a caller that reads the transits
/// as found and needs the text of few of its runs.
struct ComputedRun {
  RunRequest request;
  ChartPositions moving;
  ChartPositions natal;
  std::vector<Transit> transits;  // in the listing's order
};

/// As run_engine, but the listing is left unwritten: on success `*run`
/// holds what format_run() makes it from, and the result's listing is empty.
EngineResult compute_run(const std::vector<std::string>& args, EngineContext& context,
                         ComputedRun* run);

/// The listing run_engine gives for the run.
std::string format_run(const ComputedRun& run);

/// The request a run's arguments make, as run_engine reads them: the
/// installed settings, astrolog.as from the context's startup folders (an
/// error there goes to `warnings`), then the arguments; checked as a run
/// checks it. Throws EngineError.
RunRequest read_run_request(const std::vector<std::string>& args, EngineContext& context,
                            std::vector<std::string>* warnings);

/// What to place for `chart`: the objects not hidden in `hidden`, with the
/// position rules of `settings`.
ChartRequest chart_request(const ChartInfo& chart, const Settings& settings,
                           const std::array<bool, kObjectSlots>& hidden);

}  // namespace transit_engine

#endif  // TRANSIT_ENGINE_ENGINE_H_
