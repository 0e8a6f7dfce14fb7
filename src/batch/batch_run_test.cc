/*
 * Tests batch_main end to end on in-memory fakes: a locked wrapper around the fake file system,
 * fake folders, counted fake locks, a clock that always reads 0.0, and a fake outside engine that
 * writes one fixed listing per run. FakeBatch wires these into a BatchEnv, adds the program name
 * to the arguments, and records each engine command line together with the chart file that run
 * read. Tests can then count engine runs and check their arguments. Expected tables come from
 * single_table, which runs vantelorix_main on the same template and fake engine. Resume tests run
 * twice on one FakeBatch and change files between the runs.
 */
#include "batch_run.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <atomic>
#include <map>
#include <mutex>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "batch_folders.h"
#include "console.h"
#include "dos_code.h"
#include "fakes.h"
#include "file_lock.h"
#include "long_table.h"
#include "manifest.h"
#include "sha256.h"

namespace vantelorix {
namespace {

// The fake file system of the tests, for the batch's worker threads too.
class SharedFileSystem : public common::FileSystem {
 public:
  // Holds the test's FakeFileSystem by reference, so a test can still read and edit its files map
  // directly. Every call below takes mutex_, because the batch's worker threads reach the fake at
  // the same time.
  explicit SharedFileSystem(FakeFileSystem* fs) : fs_(*fs) {}
  bool read_file(const std::string& path, std::string* contents) override {
    std::lock_guard<std::mutex> lock(mutex_);
    return fs_.read_file(path, contents);
  }
  bool can_read(const std::string& path) override {
    std::lock_guard<std::mutex> lock(mutex_);
    return fs_.can_read(path);
  }
  bool is_special(const std::string& path) override {
    std::lock_guard<std::mutex> lock(mutex_);
    return fs_.is_special(path);
  }
  bool may_write(const std::string& path) override {
    std::lock_guard<std::mutex> lock(mutex_);
    return fs_.may_write(path);
  }
  void remove_file(const std::string& path) override {
    std::lock_guard<std::mutex> lock(mutex_);
    fs_.remove_file(path);
  }
  // The temp file from the fake is wrapped in File, so its writes and close take the same mutex as
  // every other call on this wrapper.
  std::unique_ptr<common::WritableFile> create_temp_beside(const std::string& target,
                                                           std::string* temp_path) override {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::make_unique<File>(this, fs_.create_temp_beside(target, temp_path));
  }
  bool rename_file(const std::string& from, const std::string& to) override {
    std::lock_guard<std::mutex> lock(mutex_);
    return fs_.rename_file(from, to);
  }
  /// What the engine writes.
  void put(const std::string& path, const std::string& text) {
    std::lock_guard<std::mutex> lock(mutex_);
    fs_.files[path] = text;
  }

 private:
  // Forwards to the fake's file, locking the owning wrapper's mutex around write and close.
  class File : public common::WritableFile {
   public:
    File(SharedFileSystem* fs, std::unique_ptr<common::WritableFile> file)
        : fs_(fs), file_(std::move(file)) {}
    void write(std::string_view text) override {
      std::lock_guard<std::mutex> lock(fs_->mutex_);
      file_->write(text);
    }
    bool close() override {
      std::lock_guard<std::mutex> lock(fs_->mutex_);
      return file_->close();
    }
    std::string failure() const override { return file_->failure(); }

   private:
    SharedFileSystem* fs_;
    std::unique_ptr<common::WritableFile> file_;
  };

  FakeFileSystem& fs_;
  std::mutex mutex_;
};

// Folders exist only as names in a set. make_folders always succeeds, and remove_folder_tree only
// records its argument, so tests can see which folders were made and which were removed.
class FakeFolders : public BatchFolders {
 public:
  std::set<std::string> folders;
  std::map<std::string, std::vector<std::string>> chart_files;
  std::vector<std::string> removed;

  bool is_folder(const std::string& path) override { return folders.count(path) > 0; }
  bool make_folders(const std::string& path) override {
    folders.insert(path);
    return true;
  }
  // operator[] yields an empty list for a folder never set up, and that is how empty-folder ends
  // up with no chart file.
  std::vector<std::string> chart_file_names(const std::string& folder) override {
    return chart_files[folder];
  }
  // Always returns the same name, so tests can predict paths such as join_path("work",
  // "chart-1.dat").
  std::string make_private_folder() override {
    folders.insert("work");
    return "work";
  }
  void remove_folder_tree(const std::string& path) override { removed.push_back(path); }
};

class FakeLock : public HeldLock {
 public:
  // Counts up on creation and down on destruction. A count of zero after a run shows that every
  // lock taken was released.
  explicit FakeLock(std::atomic<int>* holders) : holders_(*holders) { ++holders_; }
  ~FakeLock() override { --holders_; }
  bool held() const override { return true; }

 private:
  std::atomic<int>& holders_;
};

// The one listing line every fake engine run writes, so every day of every chart yields the same
// aspect and power.
const char* kSunConSun = "  1: trans Sun (Aqu) Con natal (Cap) Sun - app 0:32' - power: 7.50\n";

// One aspect with a one-day interval. The date lines go last, so cases can change the range and
// nothing else.
std::string template_text(const std::string& dates) {
  return "astrolog_commandline= engine\ninput_data= not-used.dat\nastrolog_datfile= astrolog.dat\n"
         "astrolog_output= out.txt\nvantelorix_output= not-used.csv\nsmart_mode= 0\n"
         "natal_sun= 1\ntransiting_sun= 1\nConjunction= 1\ntime_interval= 1\n" +
         dates;
}

// Gives three engine runs per chart, as the tests count them: 1 to 4 January is three days.
const char* kDates = "date_start= 1 1 2001\ndate_end= 4 1 2001\n";

// A batch on the fakes: the engine writes the same listing for every day
// and records its command lines; the clock stands still.
struct FakeBatch {
  FakeFileSystem files;
  // Declared after files, so it is built after it and destroyed before it, and its reference stays
  // valid.
  SharedFileSystem fs{&files};
  FakeFolders folders;
  StringConsole console{"\n"};
  std::atomic<int> lock_holders{0};
  std::atomic<int> locks_taken{0};
  std::mutex lines_mutex;
  std::vector<std::string> command_lines;
  std::vector<std::string> charts_read;  // the chart file of each engine run
  int exit_code = -1;

  // Three charts. The second is dated 30 February and cannot be read, so every run over this list
  // fails that chart and exits with 1.
  FakeBatch() {
    files.files["t.vxc"] = template_text(kDates);
    files.files["engine"] = "";
    files.files["astrolog.dat"] = "";
    files.files["list.csv"] =
        "id;name;date;time;zone;dst;longitude;latitude\n"
        "mira;\"Mira Example\";1988-03-14;07:45;+01:00;0;16E22;48N12\n"
        "bad;Bad;2001-02-30;12:00;+01:00;0;10;50\n"
        "ny;New York;2001-09-30;12:00;-05:00;0;-74.006;40.7128\n";
  }

  void run(std::vector<std::string> args) {
    // Clearing these makes each run's counts its own. Files and the manifest stay, which the
    // resume tests rely on.
    command_lines.clear();
    charts_read.clear();
    // The two built-in factories are left empty, so every chart goes through the outside-program
    // runner made below, one per chart.
    BatchEnv env{&console,
                 &fs,
                 &folders,
                 [this](const std::string&) -> std::unique_ptr<HeldLock> {
                   // Every lock request is counted. Each result is a FakeLock that adds itself to
                   // lock_holders while it lives.
                   ++locks_taken;
                   return std::make_unique<FakeLock>(&lock_holders);
                 },
                 [] { return 0.0; },
                 [this] {
                   auto runner = std::make_unique<FakeCommandRunner>();
                   runner->program = [this](const std::vector<std::string>& argv) {
                     std::string line;
                     for (const std::string& word : argv) line += word + " ";
                     std::string chart;
                     // argv[4] is the chart path, because each command line starts with engine -i
                     // astrolog.dat -i followed by the chart, as the first test checks.
                     fs.read_file(argv[4], &chart);
                     {
                       std::lock_guard<std::mutex> lock(lines_mutex);
                       command_lines.push_back(line);
                       charts_read.push_back(chart);
                     }
                     // The last argument is the listing path, and the fake engine writes the fixed
                     // line there.
                     fs.put(argv.back(), kSunConSun);
                   };
                   return runner;
                 },
                 {},
                 {}};
    // argv[0] is the program name. The char pointers point into args, which lives until batch_main
    // returns.
    args.insert(args.begin(), "vantelorix-batch");
    std::vector<const char*> argv;
    for (const std::string& arg : args) argv.push_back(arg.c_str());
    exit_code = batch_main(static_cast<int>(argv.size()), argv.data(), env);
  }

  // Returns empty text when the file is missing, so comparing against a missing table fails the
  // expectation.
  std::string file(const std::string& path) {
    std::string text;
    fs.read_file(path, &text);
    return text;
  }
};

// The table vantelorix writes for a chart file with the same template, on
// the same fake engine.
std::string single_table(const std::string& chart_file) {
  // A separate fake file system and a single runner, so the expected table is made apart from the
  // batch.
  FakeFileSystem fs;
  FakeCommandRunner runner;
  StringConsole console{"\n"};
  std::string config = template_text(kDates);
  // The counts are the lengths of the replaced text: "input_data= not-used.dat" is 24 characters
  // and "vantelorix_output= not-used.csv" is 31.
  config.replace(config.find("input_data= not-used.dat"), 24, "input_data= chart.dat");
  config.replace(config.find("vantelorix_output= not-used.csv"), 31, "vantelorix_output= t.csv");
  fs.files["run.vxc"] = config;
  fs.files["engine"] = "";
  fs.files["astrolog.dat"] = "";
  fs.files["chart.dat"] = chart_file;
  // The same listing as the batch's engine, written to the runner's last argument.
  runner.program = [&](const std::vector<std::string>& argv) {
    fs.files[argv.back()] = kSunConSun;
  };
  const char* argv[] = {"vantelorix", "run.vxc"};
  EXPECT_EQ(vantelorix_main(2, argv, RunEnv{&console, &fs, &runner, 1, {}}), 0);
  return fs.files["t.csv"];
}

std::string out(const std::string& name) { return join_path("out", name); }

TEST(BatchRunTest, EachChartGetsVantelorixsTableAndTheManifestSaysSo) {
  FakeBatch batch;
  // Two jobs run charts on two threads at once, exercising the shared file system and the lock.
  batch.run({"list.csv", "t.vxc", "out", "--jobs", "2", "--merge", "long.csv"});
  EXPECT_EQ(batch.exit_code, 1);  // the bad line
  const std::string& console = batch.console.output();
  EXPECT_NE(console.find("Charts: list.csv, CSV chart list of 3 charts\n"), std::string::npos)
      << console;
  // Of three charts, none were done before, one line is unreadable and two are computed.
  EXPECT_NE(console.find("Done before: 0, unreadable: 1, to compute: 2\n"), std::string::npos);
  EXPECT_NE(console.find("Long table: long.csv, 2 charts\n"), std::string::npos);
  const std::string summary = "Succeeded: 2, skipped: 0, failed: 1\n";
  // The summary must be the very last text on the console.
  EXPECT_EQ(console.substr(console.size() - summary.size()), summary);
  EXPECT_EQ(batch.console.errors(),
            "vantelorix-batch: list.csv:3: date '2001-02-30' does not exist\n");

  std::string charts = join_path("out", "charts");
  // Only the output folder, its charts folder and the private work folder are made.
  EXPECT_EQ(batch.folders.folders, (std::set<std::string>{"out", charts, "work"}));
  std::string mira = batch.file(out("mira.csv"));
  // The batch's table must equal what vantelorix writes for the chart file the batch itself wrote.
  EXPECT_EQ(mira, single_table(batch.file(join_path(charts, "mira.dat"))));
  EXPECT_EQ(batch.file(out("ny.csv")),
            single_table(batch.file(join_path(charts, "ny.dat"))));
  // Three days a chart, each naming the settings file, then the worker's
  // copy of the chart file, and a listing of the worker's own, both in the
  // private folder.
  ASSERT_EQ(batch.command_lines.size(), 6u);
  // rfind at position 0 tests for a prefix. Each line must begin with the settings file, then the
  // worker's chart copy.
  for (const std::string& line : batch.command_lines) {
    EXPECT_EQ(line.rfind("engine -i astrolog.dat -i " + join_path("work", "chart-"), 0), 0u)
        << line;
    EXPECT_NE(line.find(" -os " + join_path("work", "listing-")), std::string::npos) << line;
  }
  // A multiset, since threads may record their runs in any order. Each chart file must have been
  // read by exactly three runs.
  std::multiset<std::string> charts_read(batch.charts_read.begin(), batch.charts_read.end());
  EXPECT_EQ(charts_read.count(batch.file(join_path(charts, "mira.dat"))), 3u);
  EXPECT_EQ(charts_read.count(batch.file(join_path(charts, "ny.dat"))), 3u);
  EXPECT_EQ(batch.folders.removed, (std::vector<std::string>{"work"}));

  // Manifest lines follow list order. The unreadable chart keeps its line and its message.
  std::vector<ManifestLine> manifest = parse_manifest(batch.file(out("manifest.csv")));
  ASSERT_EQ(manifest.size(), 3u);
  EXPECT_EQ(manifest[0].id, "mira");
  EXPECT_EQ(manifest[0].status, kStatusDone);
  // The recorded hash is that of the table's bytes, which lets a later run notice an edited table.
  EXPECT_EQ(manifest[0].sha256, sha256_hex(mira));
  EXPECT_EQ(manifest[1].message, "list.csv:3: date '2001-02-30' does not exist");
  EXPECT_EQ(manifest[2].id, "ny");
  EXPECT_GE(batch.locks_taken.load(), 1);
  EXPECT_EQ(batch.lock_holders.load(), 0);

  // The expected long table is the header line, then each computed table converted in list order.
  // The bad chart adds nothing.
  std::string long_table = std::string(kLongTableHeader) + "\n", error;
  ASSERT_TRUE(append_long_lines(mira, "mira", &long_table, &error));
  ASSERT_TRUE(append_long_lines(batch.file(out("ny.csv")), "ny", &long_table, &error));
  EXPECT_EQ(batch.file("long.csv"), long_table);
  // No temporary file may be left behind once the renames are done.
  for (const auto& [path, text] : batch.files.files)
    EXPECT_EQ(path.find(".tmp"), std::string::npos) << path;
}

TEST(BatchRunTest, RunAgainOnlyChangedTablesAreComputed) {
  FakeBatch batch;
  batch.run({"list.csv", "t.vxc", "out"});
  std::string manifest = batch.file(out("manifest.csv"));
  // A second run over the same folder computes nothing. Both good charts are skipped and the bad
  // line fails again.
  batch.run({"list.csv", "t.vxc", "out"});
  EXPECT_TRUE(batch.command_lines.empty());
  EXPECT_NE(batch.console.output().rfind("Succeeded: 0, skipped: 2, failed: 1\n"),
            std::string::npos);
  // The skipped run leaves the manifest byte for byte the same.
  EXPECT_EQ(batch.file(out("manifest.csv")), manifest);

  // Altering one table makes only that chart recompute, three runs. The new table equals the old
  // one, so its hash, and with it the manifest, are unchanged.
  batch.fs.put(out("ny.csv"), "changed\n");
  batch.run({"list.csv", "t.vxc", "out"});
  EXPECT_EQ(batch.command_lines.size(), 3u);
  EXPECT_EQ(batch.file(out("manifest.csv")), manifest);
}

// A resumed study computes only what changes a table: the chart's data
// and the template, not the list's name or the chart's line in it.
TEST(BatchRunTest, ResumeComputesOnlyNewOrChangedCharts) {
  struct Case {
    const char* what;
    std::function<void(FakeBatch*)> change;
    const char* list;
    size_t runs;  // engine runs: three days a chart
  } cases[] = {
      {"renamed", [](FakeBatch* b) { b->files.files["renamed.csv"] = b->files.files["list.csv"]; },
       "renamed.csv", 0},
      {"sorted and extended",
       [](FakeBatch* b) {
         // Only the new chart is computed, three runs. Reordering the list does not redo ny or
         // mira.
         b->files.files["list.csv"] =
             "id;name;date;time;zone;dst;longitude;latitude\n"
             "new;New;1999-12-31;23:59;+01:00;0;10;50\n"
             "ny;New York;2001-09-30;12:00;-05:00;0;-74.006;40.7128\n"
             "mira;\"Mira Example\";1988-03-14;07:45;+01:00;0;16E22;48N12\n";
       },
       "list.csv", 3},
      {"birth data changed",
       [](FakeBatch* b) {
         std::string& list = b->files.files["list.csv"];
         // One minute later changes mira's chart data, so only mira reruns, three runs.
         list.replace(list.find("07:45"), 5, "07:46");
       },
       "list.csv", 3},
      {"template changed",
       [](FakeBatch* b) {
         // The range grows to 5 January, four days a chart, and both charts are redone: 2 × 4 = 8
         // runs.
         b->files.files["t.vxc"] = template_text("date_start= 1 1 2001\ndate_end= 5 1 2001\n");
       },
       "list.csv", 8},
      {"finished, not yet in the manifest",
       [](FakeBatch* b) {
         std::string& manifest = b->files.files[out("manifest.csv")];
         // Cuts the manifest at ny's line, which is the last one. The table on disk is still found
         // and nothing reruns.
         manifest.erase(manifest.find("ny;"));
       },
       "list.csv", 0},
      // A table edited since the manifest recorded it is made again, even
      // when it still reads as a table.
      {"table edited",
       [](FakeBatch* b) {
         std::string& table = b->files.files[out("ny.csv")];
         // The table writes power with a decimal comma. One changed digit keeps the table
         // readable, but its hash no longer matches.
         table.replace(table.find("7,50"), 4, "7,51");
       },
       "list.csv", 3},
      {"table there, chart file not yet",
       [](FakeBatch* b) { b->files.files.erase(join_path(join_path("out", "charts"), "ny.dat")); },
       "list.csv", 3},
  };
  // Each case starts in a fresh FakeBatch from a finished first run.
  for (const Case& c : cases) {
    FakeBatch batch;
    batch.run({"list.csv", "t.vxc", "out"});
    std::string manifest = batch.file(out("manifest.csv"));
    c.change(&batch);
    batch.run({c.list, "t.vxc", "out"});
    EXPECT_EQ(batch.command_lines.size(), c.runs) << c.what;
    // The folder is that of an uninterrupted run with this list.
    FakeBatch whole;
    whole.files.files = batch.files.files;
    for (auto it = whole.files.files.begin(); it != whole.files.files.end();) {
      // Drops every path starting with out and keeps the list and template, so whole recomputes
      // from scratch for comparison.
      it = it->first.rfind("out", 0) == 0 ? whole.files.files.erase(it) : std::next(it);
    }
    whole.run({c.list, "t.vxc", "out"});
    for (const auto& [path, text] : whole.files.files) {
      // The manifest is compared separately below, since the resumed one may keep extra lines.
      if (path == out("manifest.csv")) continue;
      EXPECT_EQ(batch.file(path), text) << c.what << ": " << path;
    }
    // Lines of charts no longer in the list stay, as they always did.
    std::vector<ManifestLine> lines = parse_manifest(batch.file(out("manifest.csv")));
    std::vector<ManifestLine> whole_lines = parse_manifest(whole.file(out("manifest.csv")));
    ASSERT_GE(lines.size(), whole_lines.size()) << c.what;
    // Only the lines the fresh run has are compared. Extra resumed lines after them are allowed.
    for (size_t i = 0; i < whole_lines.size(); ++i) {
      EXPECT_EQ(format_manifest_line(lines[i]), format_manifest_line(whole_lines[i])) << c.what;
    }
  }
}

// A file that cannot be written fails its chart, saying which file and why.
TEST(BatchRunTest, AWriteErrorNamesTheFileAndTheReason) {
  FakeBatch batch;
  batch.run({"list.csv", "t.vxc", "out"});
  // Altering ny.csv forces ny to be recomputed. After that, every file close fails with the given
  // reason.
  batch.fs.put(out("ny.csv"), "changed\n");
  batch.files.fail_close = true;
  batch.files.close_failure = "No space left on device";
  batch.run({"list.csv", "t.vxc", "out"});
  EXPECT_EQ(batch.exit_code, 1);
  const std::string& errors = batch.console.errors();
  // The chart fails at its first write, the worker's copy of the chart file, named by its path in
  // the private folder.
  EXPECT_NE(errors.find("vantelorix-batch: chart ny failed: cannot write the chart file " +
                        join_path("work", "chart-1.dat") + ": No space left on device\n"),
            std::string::npos)
      << errors;
  // The manifest write fails too, and its error names the manifest file.
  EXPECT_NE(errors.find("vantelorix-batch: cannot write " + out("manifest.csv") +
                        ": No space left on device\n"),
            std::string::npos)
      << errors;
}

// Files the user protected are not replaced, and nothing is computed.
TEST(BatchRunTest, ProtectedOutputsStopTheBatchBeforeAnyEngineRun) {
  // Each output in turn is made read-only: the manifest, one table and the long table.
  for (const std::string& path : {out("manifest.csv"), out("ny.csv"), std::string("long.csv")}) {
    FakeBatch batch;
    batch.files.files[path] = "protected";
    batch.files.read_only.insert(path);
    batch.run({"list.csv", "t.vxc", "out", "--merge", "long.csv"});
    EXPECT_EQ(batch.exit_code, 1) << path;
    EXPECT_TRUE(batch.command_lines.empty()) << path;
    EXPECT_EQ(batch.file(path), "protected") << path;
    // The bad line is reported while the list is read, before the protected file stops the batch.
    EXPECT_EQ(batch.console.errors(),
              "vantelorix-batch: list.csv:3: date '2001-02-30' does not exist\n"
              "\nAn error occured when I tried to open the Vantelorix output file.\n"
              "Please check filename and path.\n"
              "vantelorix-batch: " + path + " exists and you may not write it; nothing was computed\n")
        << path;
  }
}

// Lists, chart files and templates as Windows users save them: UTF-16 with
// a byte order mark, read without a word, and Windows-1252, read with one
// warning naming the file and its first such line; the names go on as
// UTF-8.
TEST(BatchRunTest, ListsAndTemplatesSavedOnWindowsAreReadAsUtf8) {
  // Builds little-endian UTF-16 after a byte order mark by putting a zero byte after each byte.
  // This is right only for characters below 256, which is all these cases use.
  auto utf16le = [](const std::string& ascii_or_latin1) {
    std::string bytes = "\xFF\xFE";
    for (char c : ascii_or_latin1) {
      bytes += c;
      bytes += '\0';
    }
    return bytes;
  };
  const std::string kWarning = "vantelorix-batch: warning: ";
  struct Case {
    const char* what;
    std::string list;       // the path given
    std::string file;       // the file with its bytes, if any
    std::string contents;
    std::string errors;
    std::string name;       // of the first chart, in the manifest
  } cases[] = {
      {"CSV in Windows-1252", "list.csv", "list.csv",
       "id;name;date;time;zone;dst;longitude;latitude\r\n"
       "mira;Mira;1988-03-14;07:45;1;0;16,3667;48,2\r\n"
       "joerg;J\xF6rg M\xFCller;14.3.1970;23:05;1;1;8,6821;50,1109\r\n;;;;;;;\r\n",
       kWarning + "list.csv:3: this line is not UTF-8, so the file was read as Windows-1252\n",
       "Mira"},
      {"CSV in UTF-16", "list.csv", "list.csv",
       utf16le("id;name;date;time;zone;dst;longitude;latitude\r\n"
               "joerg;J\xF6rg;14.3.1970;23:05;1;1;8,6821;50,1109\r\n"),
       "", "J\xC3\xB6rg"},
      {"AAF in Windows-1252", "list.aaf", "list.aaf",
       "#A93:M\xFCller,J\xF6rg,m,14.3.1970,23:05,Frankfurt,D\n#B93:*,50n07,8e41,1he,1\n",
       kWarning + "list.aaf:1: this line is not UTF-8, so the file was read as Windows-1252\n",
       "J\xC3\xB6rg M\xC3\xBCller"},
      {"chart file in Windows-1252", "folder", join_path("folder", "joerg.dat"),
       "@0102\n/qb Mar 14 1970 23:05 DT -1:00 8E41 50N07\n/zi \"J\xF6rg\" \"\"\n",
       kWarning + join_path("folder", "joerg.dat") +
           ":3: this line is not UTF-8, so the file was read as Windows-1252\n",
       "J\xC3\xB6rg"},
  };
  for (const Case& c : cases) {
    FakeBatch batch;
    batch.files.files[c.file] = c.contents;
    // The folder is set up in every case, but only read when the list path is "folder".
    batch.folders.folders.insert("folder");
    batch.folders.chart_files["folder"] = {"joerg.dat"};
    // The template as Notepad's "Unicode" saves it.
    batch.files.files["t.vxc"] = utf16le(template_text(kDates));
    batch.run({c.list, "t.vxc", "out"});
    // Warnings alone must not fail the batch.
    EXPECT_EQ(batch.exit_code, 0) << c.what << "\n" << batch.console.errors();
    EXPECT_EQ(batch.console.errors(), c.errors) << c.what;
    std::vector<ManifestLine> manifest = parse_manifest(batch.file(out("manifest.csv")));
    ASSERT_FALSE(manifest.empty()) << c.what;
    EXPECT_EQ(manifest[0].name, c.name) << c.what;
    // For lists, the chart file the batch writes must carry the name, in UTF-8, on its /zi line.
    if (c.list != "folder") {
      std::string chart =
          batch.file(join_path(join_path("out", "charts"), manifest[0].id + ".dat"));
      EXPECT_NE(chart.find("/zi \"" + c.name), std::string::npos) << c.what << "\n" << chart;
    }
  }
}

TEST(BatchRunTest, AListThatCannotBeReadStopsBeforeAnyWork) {
  struct Case {
    const char* list;
    const char* error;
  } cases[] = {
      {"missing.csv", "vantelorix-batch: cannot read the chart list missing.csv\n"},
      {"empty-folder", "vantelorix-batch: the folder empty-folder holds no chart file (.dat or .as)\n"},
  };
  for (const Case& c : cases) {
    FakeBatch batch;
    // empty-folder exists but holds no chart file, because chart_file_names returns an empty list
    // for it.
    batch.folders.folders.insert("empty-folder");
    batch.run({c.list, "t.vxc", "out"});
    EXPECT_EQ(batch.exit_code, 2) << c.list;
    EXPECT_EQ(batch.console.errors(), c.error) << c.list;
    // Exit 2 and no output folder: the list is checked before anything is made.
    EXPECT_EQ(batch.folders.folders.count("out"), 0u) << c.list;
    EXPECT_TRUE(batch.command_lines.empty()) << c.list;
  }
}


TEST(BatchRunTest, AnEventStudyWithControlsInShardsIsOneRun) {
  FakeBatch batch;
  // The ninth column is the event date, with an optional time. Row a-2 has the same birth data as
  // a.
  batch.files.files["events.csv"] =
      "id;name;date;time;zone;dst;longitude;latitude;event\n"
      "a;A;1980-01-02;10:00;+01:00;0;10;50;2001-03-01\n"
      "b;B;1981-02-03;11:00;-05:00;1;-74;40;2004-02-29 12:00\n"
      "a-2;A;1980-01-02;10:00;+01:00;0;10;50;2002-01-01\n"
      "c;C;1982-03-04;12:00;+05:30;0;77;28;2003-12-31\n";
  // Two days on either side of each event and two controls per event chart, drawn with a fixed
  // seed, so the separate shard runs below draw the same controls.
  const std::vector<std::string> study = {"--around", "2", "--controls", "2", "--seed", "7"};
  auto args = [&](const std::string& outdir, std::vector<std::string> more) {
    std::vector<std::string> all = {"events.csv", "t.vxc", outdir};
    all.insert(all.end(), study.begin(), study.end());
    all.insert(all.end(), more.begin(), more.end());
    return all;
  };
  batch.run(args("out", {"--merge", "long.csv"}));
  ASSERT_EQ(batch.exit_code, 0) << batch.console.errors();
  // Each event day is sampled, with two days either side.
  std::string engine_runs;
  for (const std::string& line : batch.command_lines) engine_runs += line + "\n";
  // Event 2001-03-01 at ±2 gives 27 February and 3 March. 2004-02-29 gives 2 March in the leap
  // year. 2003-12-31 gives 2 January 2004.
  for (const char* day : {"-T 3 1 2001", "-T 2 27 2001", "-T 3 3 2001", "-T 2 29 2004",
                          "-T 3 2 2004", "-T 1 2 2004"}) {
    EXPECT_NE(engine_runs.find(day), std::string::npos) << day;
  }
  // Four event charts with two controls each make 12 charts, each sampled on 5 days.
  EXPECT_EQ(batch.command_lines.size(), 12u * 5u);
  // The shards run in reverse order into one shared folder. A last run without --shard then only
  // merges.
  batch.run(args("shards", {"--shard", "2/2"}));
  EXPECT_EQ(batch.exit_code, 0);
  batch.run(args("shards", {"--shard", "1/2"}));
  EXPECT_EQ(batch.exit_code, 0);
  batch.run(args("shards", {"--merge", "shards-long.csv.gz"}));
  EXPECT_EQ(batch.exit_code, 0);
  EXPECT_TRUE(batch.command_lines.empty()) << "the merge computed charts";
  size_t tables = 0;
  const std::string out_folder = out("");
  // Every file under out except the manifest must equal its counterpart under shards. Paths
  // containing .csv count as tables.
  for (const auto& [path, text] : batch.files.files) {
    if (path.rfind(out_folder, 0) != 0 || path == out("manifest.csv")) continue;
    EXPECT_EQ(batch.file(join_path("shards", path.substr(out_folder.size()))), text) << path;
    tables += path.find(".csv") != std::string::npos ? 1 : 0;
  }
  EXPECT_EQ(tables, 12u);
  const std::string long_table = batch.file("long.csv");
  EXPECT_EQ(long_table.substr(0, long_table.find('\n')), "chart;group;date;offset;transit;power");
  EXPECT_NE(long_table.find("a;subject;2001-02-27;-2;tSun Con nSun;7.50\n"), std::string::npos);
  EXPECT_NE(long_table.find("a;subject;2001-03-03;2;tSun Con nSun;7.50\n"), std::string::npos);
  EXPECT_EQ(long_table.find("a~a-2"), std::string::npos) << "a line of the same person";
  EXPECT_EQ(batch.file("shards-long.csv.gz").substr(0, 2), "\x1f\x8b") << "no gzip long table";
  // Blanks every semicolon-delimited field of digits with three decimals before the two manifests
  // are compared.
  auto stable = [](std::string manifest) {
    return std::regex_replace(manifest, std::regex(";[0-9]+\\.[0-9]{3};"), ";;");
  };
  EXPECT_EQ(stable(batch.file(out("manifest.csv"))),
            stable(batch.file(join_path("shards", "manifest.csv"))));
}

}  // namespace
}  // namespace vantelorix
