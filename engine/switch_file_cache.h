// Switch files (-i, astrolog.as) as a context that computes one day after
// another reads them: each file is read again for every run, so a file the
// user changes between two days takes effect as it would for a new
// transit-engine process, but its text is split into switches again only
// when it differs from the text read last time.
#ifndef TRANSIT_ENGINE_SWITCH_FILE_CACHE_H_
#define TRANSIT_ENGINE_SWITCH_FILE_CACHE_H_

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "switch_text.h"

namespace transit_engine {

/// Returns the file's text, or nothing when it cannot be read.
using FileReader = std::function<std::optional<std::string>(const std::string&)>;

struct SwitchFiles {
  FileReader read;
  // Folder tried first for a relative -i path, as Astrolog looks beside its
  // own program; empty for none.
  std::string program_folder;
};

struct SwitchFile {
  std::string text;
  std::vector<SwitchLine> lines;
};

class SwitchFileCache {
 public:
  /// Files kept split at most; beyond, all are forgotten and split again
  /// when next loaded.
  static constexpr size_t kMaxKeptFiles = 16;

  explicit SwitchFileCache(SwitchFiles files) : files_(std::move(files)) {}

  const SwitchFiles& files() const { return files_; }

  /// The file at `path` as it reads now; null when it cannot be read. What
  /// is returned stays valid even if the file is loaded again meanwhile.
  std::shared_ptr<const SwitchFile> load(const std::string& path);

  /// Each load and what it gave, in order.
  using Loads = std::vector<std::pair<std::string, std::shared_ptr<const SwitchFile>>>;
  /// Loads from now on are noted in `*loads`; null stops the noting.
  void note_loads(Loads* loads) { noted_ = loads; }

  /// How often a file's text was split, for tests of what is kept.
  int splits() const { return splits_; }
  /// How many files are kept split.
  size_t kept() const { return loaded_.size(); }

 private:
  std::shared_ptr<const SwitchFile> read_and_split(const std::string& path);

  SwitchFiles files_;
  std::map<std::string, std::shared_ptr<const SwitchFile>> loaded_;
  int splits_ = 0;
  Loads* noted_ = nullptr;
};

}  // namespace transit_engine

#endif  // TRANSIT_ENGINE_SWITCH_FILE_CACHE_H_
