#include "switch_file_cache.h"

namespace transit_engine {

std::shared_ptr<const SwitchFile> SwitchFileCache::load(const std::string& path) {
  std::shared_ptr<const SwitchFile> file = read_and_split(path);
  if (noted_) noted_->emplace_back(path, file);
  return file;
}

std::shared_ptr<const SwitchFile> SwitchFileCache::read_and_split(const std::string& path) {
  std::optional<std::string> text = files_.read(path);
  if (!text) {
    loaded_.erase(path);
    return nullptr;
  }
  // A caller that goes through many files (a batch reads a new chart file
  // for every chart) would otherwise keep them all.
  if (loaded_.size() >= kMaxKeptFiles && !loaded_.count(path)) loaded_.clear();
  std::shared_ptr<const SwitchFile>& kept = loaded_[path];
  if (!kept || kept->text != *text) {
    auto fresh = std::make_shared<SwitchFile>();
    fresh->lines = split_switch_text(*text);
    fresh->text = std::move(*text);
    kept = std::move(fresh);
    ++splits_;
  }
  return kept;
}

}  // namespace transit_engine
