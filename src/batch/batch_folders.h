// The folder operations of a batch, beside the file system seam: the
// output folders are made, a folder of chart files is listed, and the
// listings of the engine runs go to a private folder that is removed at
// the end. Paths are UTF-8 on every platform.
#ifndef VANTELORIX_BATCH_BATCH_FOLDERS_H_
#define VANTELORIX_BATCH_BATCH_FOLDERS_H_

#include <string>
#include <vector>

namespace vantelorix {

/// The folder operations behind a seam, so that a batch runs on fakes.
class BatchFolders {
 public:
  virtual ~BatchFolders() = default;
  virtual bool is_folder(const std::string& path) = 0;
  virtual bool make_folders(const std::string& path) = 0;
  virtual std::vector<std::string> chart_file_names(const std::string& folder) = 0;
  virtual std::string make_private_folder() = 0;
  virtual void remove_folder_tree(const std::string& path) = 0;
};

/// The folders of the machine, through the functions below.
class RealBatchFolders : public BatchFolders {
 public:
  bool is_folder(const std::string& path) override;
  bool make_folders(const std::string& path) override;
  std::vector<std::string> chart_file_names(const std::string& folder) override;
  std::string make_private_folder() override;
  void remove_folder_tree(const std::string& path) override;
};

bool is_folder(const std::string& path);
/// Makes the folder and those above it; true when it is there.
bool make_folders(const std::string& path);
/// The names of the files in `folder` with the extension .dat or .as (any
/// case), sorted byte by byte.
std::vector<std::string> chart_file_names(const std::string& folder);
/// A new empty folder of this process in the system's temporary folder;
/// empty when none can be made.
std::string make_private_folder();
void remove_folder_tree(const std::string& path);
/// `folder` and `name` joined by the platform's separator.
std::string join_path(const std::string& folder, const std::string& name);

}  // namespace vantelorix

#endif  // VANTELORIX_BATCH_BATCH_FOLDERS_H_
