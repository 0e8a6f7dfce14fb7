/*
 * Checks that the cache reads a file on every load but splits it only when its text changes. It
 * also checks that results handed out earlier keep their contents and that the number of files
 * kept split stays bounded. FakeFiles serves texts from a map and counts the reads.
 */
#include "switch_file_cache.h"

#include <map>

#include <gtest/gtest.h>

namespace transit_engine {
namespace {

struct FakeFiles {
  std::map<std::string, std::string> texts;
  int reads = 0;

  SwitchFiles reader() {
    // The reader captures this, so the FakeFiles must outlive any cache built from it, which is
    // why disk is declared before cache.
    return SwitchFiles{[this](const std::string& path) -> std::optional<std::string> {
                         ++reads;
                         auto found = texts.find(path);
                         if (found == texts.end()) return std::nullopt;
                         return found->second;
                       },
                       ""};
  }
};

TEST(SwitchFileCache, ReadsEachTimeSplitsOnlyChangedText) {
  FakeFiles disk;
  disk.texts["s.dat"] = "@0102\n-A 5\n";
  SwitchFileCache cache(disk.reader());

  std::shared_ptr<const SwitchFile> first = cache.load("s.dat");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->lines, (std::vector<SwitchLine>{{"@0102"}, {"-A", "5"}}));
  // This compares pointers, so the very same split file must come back, not only equal lines.
  EXPECT_EQ(cache.load("s.dat"), first) << "same text: the parsed file is kept";
  EXPECT_EQ(cache.splits(), 1);
  EXPECT_EQ(disk.reads, 2) << "read again every time";

  disk.texts["s.dat"] = "@0102\n-A 3\n";
  std::shared_ptr<const SwitchFile> changed = cache.load("s.dat");
  ASSERT_TRUE(changed);
  EXPECT_EQ(changed->lines, (std::vector<SwitchLine>{{"@0102"}, {"-A", "3"}}));
  EXPECT_EQ(cache.splits(), 2);
  // first still holds "5" even though the cache now keeps the new text.
  EXPECT_EQ(first->lines[1][1], "5") << "what was handed out earlier stays as it was";

  disk.texts.erase("s.dat");
  // A failed read returns null and also drops the cache's entry for that path.
  EXPECT_FALSE(cache.load("s.dat")) << "a file removed meanwhile is no longer found";
}

TEST(SwitchFileCache, KeepsABoundedNumberOfFiles) {
  FakeFiles disk;
  SwitchFileCache cache(disk.reader());
  disk.texts["settings.dat"] = "@0102\n-A 5\n";
  // A chart after another, each in a file of its own, with one settings file.
  for (size_t chart = 0; chart < 10 * SwitchFileCache::kMaxKeptFiles; ++chart) {
    std::string path = "chart-" + std::to_string(chart) + ".dat";
    disk.texts[path] = "@0102\n-qb 1 1 2000 12:00 ST 0 0E00 0N00\n";
    ASSERT_TRUE(cache.load(path)) << path;
    ASSERT_TRUE(cache.load("settings.dat"));
    // With the settings file also kept, a clearing comes at charts 15, 30, …, 150, ten in all, and
    // each forces the settings file to be split again. That gives 160 + 1 + 10 = 171 splits, under
    // the 180 allowed below.
    ASSERT_LE(cache.kept(), SwitchFileCache::kMaxKeptFiles) << path;
  }
  // Every chart file split once; the settings file again after each clearing.
  EXPECT_LE(cache.splits(), static_cast<int>(10 * SwitchFileCache::kMaxKeptFiles + 20));
  // After all those clearings, the settings file still gives its own lines.
  std::shared_ptr<const SwitchFile> settings = cache.load("settings.dat");
  EXPECT_EQ(settings->lines, (std::vector<SwitchLine>{{"@0102"}, {"-A", "5"}}));
}

}  // namespace
}  // namespace transit_engine
