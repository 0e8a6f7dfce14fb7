/*
 * Checks folder_looked_in against the current folder for plain, nested, dotted and non-ASCII
 * relative paths, and checks that absolute and empty paths give "".
 */
#include "path_folder.h"

#include <filesystem>

#include <gtest/gtest.h>

namespace common {
namespace {

namespace fs = std::filesystem;

TEST(PathFolderTest, NamesTheFolderOfARelativePath) {
  const fs::path here = fs::current_path();
  struct Case {
    std::string path;
    fs::path folder;  // empty: none
  } cases[] = {
      {"chart.dat", here},
      {"sub/chart.dat", here / "sub"},
      {"./sub/../chart.dat", here},
      {"J\xC3\xB6rg/chart.dat", here / fs::u8path("J\xC3\xB6rg")},
      {(here / "chart.dat").u8string(), {}},
      {"", {}},
  };
  for (const Case& c : cases) {
    // The expected folder is put into the same normal form, with native separators and no trailing
    // separator, as the function returns.
    std::string expected = c.folder.empty() ? "" : c.folder.lexically_normal().make_preferred().u8string();
    if (!expected.empty() && expected.back() == fs::path::preferred_separator) expected.pop_back();
    EXPECT_EQ(folder_looked_in(c.path), expected) << c.path;
  }
  // folder_note wraps the folder in its message text, and gives nothing for an absolute path.
  EXPECT_EQ(folder_note("chart.dat"), " (in the folder " + fs::path(here).make_preferred().u8string() + ")");
  EXPECT_EQ(folder_note((here / "chart.dat").u8string()), "");
}

}  // namespace
}  // namespace common
