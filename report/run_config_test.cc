/*
 * Tests reading run configurations, checking tables against them, startup_folder and table_span.
 * The fixture makes a new folder for each test, named by the run's random seed and the test name.
 * It writes a chart, a settings file and a program file there, so paths in the test configurations
 * can be read, and TearDown removes the folder. Each test writes its own run.vxc with the lines it
 * needs.
 */
#include "run_config.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "event_search.h"

namespace report {
namespace {

namespace fs = std::filesystem;

class RunConfigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("vx_config_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears anything left from an earlier run with the same name before the files are written.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    write("chart.dat", "chart");
    write("settings.dat", "settings");
    write("astrolog", "a program");
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string path(const char* name) const { return (dir_ / name).string(); }
  void write(const char* name, const std::string& text) const {
    // Binary mode writes CR LF in the texts exactly as given, on every system.
    std::ofstream(path(name), std::ios::binary) << text;
  }
  fs::path dir_;
  common::RealFileSystem fs_;
};

TEST_F(RunConfigTest, ReadsTheTablePassFilesAsVantelorixDoes) {
  // CR LF lines, a comment naming another chart, and a later line that wins.
  write("run.vxc", "# input_data= other.dat\r\n"
                   "astrolog_commandline= " + path("astrolog") + "\r\n"
                   "input_data= " + path("settings.dat") + "\r\n"
                   "input_data= \"" + path("chart.dat") + "\"\r\n"
                   "astrolog_datfile= " + path("settings.dat") + "\r\n"
                   "date_start= 1 1 2027\r\ndate_end= 31 12 2027\r\n");
  std::string error;
  std::optional<RunConfig> config = read_run_config(path("run.vxc"), &fs_, &error);
  ASSERT_TRUE(config) << error;
  // The settings file comes from astrolog_datfile=, although an earlier input_data= line also
  // named settings.dat.
  EXPECT_EQ(config->table_pass.settings_file, path("settings.dat"));
  // The later input_data= line wins over the earlier one, and its quotes are removed.
  EXPECT_EQ(config->table_pass.chart, path("chart.dat"));
  EXPECT_EQ(config->program, path("astrolog"));
  EXPECT_EQ(config->start_line, 6u);
  EXPECT_EQ(config->end_line, 7u);
  EXPECT_EQ(config->end.day, 31u);
}

// Each column asks for its own clock's transit; a column of a clock the
// configuration does not select for that body is refused.
TEST_F(RunConfigTest, ColumnsOfEveryClock) {
  // The program is builtin, so it needs no file. Each clock selects one moving body: Saturn
  // transiting, the Moon progressed and the Ascendant directed.
  write("run.vxc", "astrolog_commandline= builtin\ninput_data= " + path("chart.dat") +
                       "\nastrolog_datfile= " + path("settings.dat") +
                       "\nnatal_sun= 1\ntransiting_sat= 1\nprogressed_moo= 1\n"
                       "directed_asc= 1\nConjunction= 1\n"
                       "date_start= 1 1 2027\ndate_end= 1 1 2028\n");
  std::string error;
  std::optional<RunConfig> config = read_run_config(path("run.vxc"), &fs_, &error);
  ASSERT_TRUE(config) << error;
  ParseError parse_error;
  // Fields are separated by semicolons and powers use a comma as the decimal mark.
  std::optional<Table> table = parse_table(
      "Date;\"tSat Con nSun\";\"pMoo Con nSun\";\"dAsc Con nSun\";\n1.1.2027;1,00;0,00;0,00;\n",
      &parse_error);
  ASSERT_TRUE(table);
  std::optional<std::vector<transit_engine::WantedTransit>> wanted =
      table_transits(*config, *table, "t.csv", &error);
  ASSERT_TRUE(wanted) << error;
  ASSERT_EQ(wanted->size(), 3u);
  EXPECT_EQ((*wanted)[0].clock, common::kTransitClock);
  EXPECT_EQ((*wanted)[1].transiting, "Moo");
  EXPECT_EQ((*wanted)[1].clock, common::kProgressedClock);
  EXPECT_EQ((*wanted)[2].transiting, "Asc");
  EXPECT_EQ((*wanted)[2].clock, common::kDirectedClock);
  // Each title puts a body on a clock that does not select it. The Moon is selected only as
  // progressed and the Ascendant only as directed.
  for (const char* title : {"dMoo Con nSun", "pAsc Con nSun", "tMoo Con nSun"}) {
    std::optional<Table> other = parse_table(
        std::string("Date;\"") + title + "\";\n1.1.2027;1,00;\n", &parse_error);
    ASSERT_TRUE(other);
    EXPECT_FALSE(table_transits(*config, *other, "t.csv", &error)) << title;
    // The refusal must name the column that caused it.
    EXPECT_NE(error.find(title), std::string::npos) << error;
  }
}

TEST_F(RunConfigTest, NamesTheLineOfAFileThatCannotBeRead) {
  struct Case {
    std::string text;
    std::string error;
  } cases[] = {
      {"astrolog_commandline= " + path("nowhere") + "\ninput_data= " + path("chart.dat") + "\n",
       path("run.vxc") + ":1: cannot read the program " + path("nowhere")},
      {"astrolog_commandline= builtin\n\n# x\ninput_data= " + path("gone") + "\n",
       path("run.vxc") + ":4: cannot read the chart " + path("gone")},
      {"astrolog_commandline= builtin\ninput_data= " + path("chart.dat") + "\n",
       path("run.vxc") + ": names no settings file (no astrolog_datfile= line)"},
      {"input_data= " + path("chart.dat") + "\nastrolog_datfile= " + path("settings.dat") + "\n",
       path("run.vxc") + ": names no program (no astrolog_commandline= line)"},
      // The line that named the file, though an earlier line holds its name.
      {"astrolog_commandline= builtin\ninput_data= " + path("chart.dat") +
           "\ninput_data= " + path("chart") + "\n",
       path("run.vxc") + ":3: cannot read the chart " + path("chart")},
      // A key without a value keeps the empty path, which names no file.
      {"astrolog_commandline=\ninput_data= " + path("chart.dat") + "\n",
       path("run.vxc") + ": cannot read a file it names"},
  };
  for (const Case& c : cases) {
    write("run.vxc", c.text);
    std::string error;
    EXPECT_FALSE(read_run_config(path("run.vxc"), &fs_, &error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

TEST(StartupFolderTest, WhereTheTablesProgramLooksForAstrologAs) {
  struct Case {
    const char* program;
    const char* folder;
  } cases[] = {
      {"builtin", "/opt/vx/bin"},
      {"/usr/local/astrolog/astrolog", "/usr/local/astrolog"},
      {"prog/transit-engine", "prog"},
      {"astrolog", "."},
  };
  // builtin gives the given folder, a path gives its parent folder, and a bare name gives the
  // current folder.
  for (const Case& c : cases) EXPECT_EQ(startup_folder(c.program, "/opt/vx/bin"), c.folder) << c.program;
}

TEST(TableSpanTest, FromTheFirstDateToTheDayAfterTheLast) {
  ParseError error;
  std::optional<Table> table =
      parse_table("Date;\"tSun Con nMoo\";\n30.12.2027;0,00;\n31.12.2027;0,00;\n", &error);
  ASSERT_TRUE(table);
  transit_engine::EventSpan span = table_span(*table);
  // The end is the day after 31.12.2027, which rolls over into 2028.
  EXPECT_EQ(std::vector<int>({span.first_month, span.first_day, span.first_year, span.end_month,
                              span.end_day, span.end_year}),
            std::vector<int>({12, 30, 2027, 1, 1, 2028}));
}

}  // namespace
}  // namespace report
