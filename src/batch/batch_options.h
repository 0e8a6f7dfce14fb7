// The command line of vantelorix-batch:
//   vantelorix-batch CHARTS TEMPLATE.vxc OUTDIR [--jobs N] [--shard K/N]
//                    [--merge LONG.csv] [--around DAYS]
//                    [--controls K --seed S]
// The options may stand anywhere after the program name, each with its
// value as the next word or after "=".
#ifndef VANTELORIX_BATCH_BATCH_OPTIONS_H_
#define VANTELORIX_BATCH_BATCH_OPTIONS_H_

#include <stdexcept>
#include <string>
#include <vector>

namespace vantelorix {

struct BatchOptions {
  std::string charts;
  std::string template_path;
  std::string outdir;
  unsigned jobs = 1;
  unsigned shard = 1;   // K of K/N, from 1
  unsigned shards = 1;  // N
  std::string merge;    // empty: no long table
  /// Days before and after each event; -1 when not given.
  long around = -1;
  /// Control charts per subject; 0 for none.
  unsigned controls = 0;
  unsigned long long seed = 0;
  bool seed_given = false;
  bool help = false;
  bool version = false;
};

struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

inline constexpr const char* kBatchUsage =
    "Usage: vantelorix-batch CHARTS TEMPLATE.vxc OUTDIR [--jobs N] [--shard K/N] "
    "[--merge LONG.csv]\n"
    "                        [--around DAYS] [--controls K --seed S]\n"
    "  CHARTS        a CSV chart list, an AAF file or a folder of Astrolog chart files\n"
    "  TEMPLATE.vxc  a vantelorix configuration: everything but the chart\n"
    "  OUTDIR        gets a table <identifier>.csv per chart and manifest.csv\n"
    "  --jobs N      N charts at once\n"
    "  --shard K/N   only the K-th of N shares of the list (by position)\n"
    "  --merge FILE  one long table chart;date;transit;power of all charts\n"
    "                (FILE.gz: compressed with gzip)\n"
    "  --around DAYS with a list of events: DAYS before to DAYS after each event\n"
    "  --controls K  K control charts per subject, its data re-paired with\n"
    "                another subject's, drawn with the seed S of --seed\n";

/// Throws UsageError with the reason.
BatchOptions parse_batch_options(const std::vector<std::string>& args);

/// Which shard the chart at `position` (from 0) of a list belongs to: the
/// positions are dealt out in turn, 1, 2, ..., N, 1, 2, ...
inline bool in_shard(size_t position, unsigned shard, unsigned shards) {
  return position % shards == shard - 1;
}

}  // namespace vantelorix

#endif  // VANTELORIX_BATCH_BATCH_OPTIONS_H_
