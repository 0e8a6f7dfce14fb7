// OUTDIR/manifest.csv: a line per chart of the list, saying what became of
// it: identifier, name, status ("done" or "failed"), the table's rows and
// columns, the SHA-256 of the table file, the seconds it took, and for a
// failed chart the reason. A chart recorded "done" whose table still has
// that checksum is not computed again.
//
// Several runs (the shards of one list) may share one OUTDIR: each merges
// its lines into the manifest under a lock, in the order of the list, so
// the manifest of shards run in any order is the manifest of one run.
#ifndef VANTELORIX_BATCH_MANIFEST_H_
#define VANTELORIX_BATCH_MANIFEST_H_

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace vantelorix {

inline constexpr std::string_view kManifestHeader =
    "identifier;name;status;rows;columns;sha256;seconds;message";
/// With controls: whether a chart is a subject or a control.
inline constexpr std::string_view kManifestHeaderWithGroup =
    "identifier;name;group;status;rows;columns;sha256;seconds;message";
inline constexpr std::string_view kGroupSubject = "subject";
inline constexpr std::string_view kGroupControl = "control";
inline constexpr std::string_view kStatusDone = "done";
inline constexpr std::string_view kStatusFailed = "failed";

struct ManifestLine {
  std::string id;
  std::string name;
  std::string status;
  long rows = 0;
  long columns = 0;
  std::string sha256;
  double seconds = 0;
  std::string message;
  /// "subject" or "control"; written only in a manifest with the group.
  std::string group;

  /// What names the chart in the manifest: the identifier, or for a line
  /// of the list without one the message that says where it is.
  std::string key() const { return id.empty() ? message : id; }
};

/// The line without its line end.
std::string format_manifest_line(const ManifestLine& line, bool with_group = false);

/// The lines of a manifest; lines that are not manifest lines are dropped.
std::vector<ManifestLine> parse_manifest(std::string_view text);

/// What an earlier manifest says, by key: the one place that decides
/// whether a chart's table is done and unchanged since.
class ManifestRecord {
 public:
  /// The text of the manifest; empty when there is none.
  explicit ManifestRecord(std::string_view text);

  /// True when chart `id` is recorded done and its table file still has
  /// the recorded checksum. `read_table` gives the table file's text (false
  /// when it cannot be read); it is called only for a chart recorded done,
  /// and what it read is left in `table` when that is given.
  bool done_and_unchanged(const std::string& id,
                          const std::function<bool(std::string* table)>& read_table,
                          std::string* table = nullptr) const;
  /// The line of chart `id` when it is recorded done, else null.
  const ManifestLine* done_line(const std::string& id) const;
  /// True when the manifest has a line for `id`, whatever its status.
  bool records(const std::string& id) const { return lines_.count(id) > 0; }

 private:
  std::map<std::string, ManifestLine> lines_;
};

/// The manifest after a run: for each key of the list in its order, the
/// fresh line or else the earlier one; then the earlier lines of charts not
/// in this list, as they were. Lines end in LF. `with_group` writes the
/// group column.
std::string merged_manifest(const std::vector<ManifestLine>& earlier,
                            const std::vector<std::string>& list_keys,
                            const std::vector<ManifestLine>& fresh, bool with_group = false);

}  // namespace vantelorix

#endif  // VANTELORIX_BATCH_MANIFEST_H_
