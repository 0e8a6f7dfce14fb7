/*
 * Tests the workbook by writing it from small table texts into a fresh temporary directory and
 * reading its XML parts back out of the zip container. The checks search the raw XML for fixed
 * markup and pull single cells out by reference. Each cell's style index is resolved to the number
 * format id in styles.xml. Every accessor reads the parts kept by the last call to write, so each
 * test writes before it checks.
 */
#include "workbook.h"

#include <unzip.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "test_text.h"

namespace report {
namespace {

namespace fs = std::filesystem;

// One part of the workbook's zip container, or "" when it is missing.
std::string read_part(const std::string& book, const char* part) {
  unzFile zip = unzOpen(book.c_str());
  if (!zip) return "";
  std::string text;
  // The 1 asks for a case-sensitive match on the part's path; a part that is missing or fails to
  // open leaves text empty.
  if (unzLocateFile(zip, part, 1) == UNZ_OK && unzOpenCurrentFile(zip) == UNZ_OK) {
    // Reads in 8192-byte chunks until the reader returns 0 at the end or a negative error, keeping
    // what was read so far.
    char buffer[8192];
    int n;
    while ((n = unzReadCurrentFile(zip, buffer, sizeof buffer)) > 0) text.append(buffer, n);
    unzCloseCurrentFile(zip);
  }
  unzClose(zip);
  return text;
}

// Returns the text between the first open at or after from and the next close after it. With no
// open it gives "", and with no close substr yields the rest of the text.
std::string between(const std::string& text, size_t from, const std::string& open,
                    const std::string& close) {
  size_t start = text.find(open, from);
  if (start == std::string::npos) return "";
  start += open.size();
  return text.substr(start, text.find(close, start) - start);
}

// A cell of a worksheet's XML as written row by row: its value (number or
// inline text) and the number format its style shows it in.
struct Cell {
  std::string value;
  std::string format;  // numFmtId of the cell's style, "0" when it has none
};

// The closing quote in the search pattern keeps "A1" from matching "A10". Inline strings keep
// their text in <t>, and other cells keep their value in <v>.
Cell cell(const std::string& sheet, const std::string& styles, const std::string& ref) {
  size_t at = sheet.find("<c r=\"" + ref + "\"");
  if (at == std::string::npos) return {"(missing)", ""};
  std::string element = sheet.substr(at, sheet.find("</c>", at) - at);
  Cell c;
  c.value = element.find("t=\"inlineStr\"") != std::string::npos
                ? between(element, 0, "<t>", "</t>")
                : between(element, 0, "<v>", "</v>");
  std::string style = between(element, 0, "s=\"", "\"");
  size_t xf = styles.find("<cellXfs");
  // Walks to the style's entry in cellXfs. The loop runs index + 1 times, each step finding the
  // next <xf after the last, so s="2" lands on the third entry and a cell without s on the first.
  for (int i = style.empty() ? 0 : std::atoi(style.c_str()); i >= 0; --i) {
    xf = styles.find("<xf ", xf + 1);
  }
  c.format = between(styles, xf, "numFmtId=\"", "\"");
  return c;
}

// The numFmtId strings of the built-in formats that workbook.cc sets by index.
constexpr char kDate[] = "14";   // the localised short date
constexpr char kPower[] = "2";   // 0.00
constexpr char kPlain[] = "0";   // General

class WorkbookTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Naming the directory by random seed and test name gives each test its own, and a leftover of
    // an earlier run is cleared first.
    dir_ = fs::temp_directory_path() /
           ("vx_book_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Writes the workbook of table_text and keeps its parts for the checks.
  void write(const std::string& table_text) {
    ParseError parse_error;
    std::optional<Table> table = parse_table(table_text, &parse_error);
    ASSERT_TRUE(table) << parse_error.message;
    // Sorted by peak as the summary file is, which fixes the row order of the Windows sheet.
    std::vector<Window> windows = find_windows(*table);
    sort_by_peak(&windows);
    std::string book = (dir_ / "book.xlsx").string(), error;
    ASSERT_TRUE(write_workbook(book, *table, windows, &error)) << error;
    // The part numbers follow the order in which write_book adds sheets: Transits first, Windows
    // second.
    transits_ = read_part(book, "xl/worksheets/sheet1.xml");
    windows_ = read_part(book, "xl/worksheets/sheet2.xml");
    chart_ = read_part(book, "xl/charts/chart1.xml");
    styles_ = read_part(book, "xl/styles.xml");
    workbook_ = read_part(book, "xl/workbook.xml");
  }
  struct Expected {
    const char* ref;
    double value;
    const char* format;
  };
  // The value is parsed and compared exactly, so an expected power must be the number the writer
  // stores, such as -0.01.
  void expect_numbers(const std::string& sheet, const std::vector<Expected>& cells) const {
    for (const Expected& e : cells) {
      Cell c = cell(sheet, styles_, e.ref);
      EXPECT_EQ(std::strtod(c.value.c_str(), nullptr), e.value) << e.ref << ": " << c.value;
      EXPECT_EQ(c.format, e.format) << e.ref;
    }
  }
  Cell transits(const char* ref) const { return cell(transits_, styles_, ref); }
  Cell windows(const char* ref) const { return cell(windows_, styles_, ref); }

  fs::path dir_;
  std::string transits_, windows_, chart_, styles_, workbook_;
};

// 31.12.2026 is serial 46387, and each following day is one more. The autofilter covers the header
// and three rows of four columns, A1:D4.
TEST_F(WorkbookTest, PowersAsNumbersAndDatesAsDates) {
  // A column zero throughout, a negative power, a large one.
  write("Date;\"tSun Con nMoo\";\"tMar Squ nAsc\";\"tPlu Con nMoo\";\n"
        "31.12.2026;0,00;-12,50;181,07;\n"
        "1.1.2027;0,00;-0,01;999999,99;\n"
        "2.1.2027;0,00;3,25;0,00;\n");
  expect_numbers(transits_, {{"A2", 46387, kDate}, {"A3", 46388, kDate}, {"A4", 46389, kDate},
                  {"B2", 0, kPower}, {"B3", 0, kPower}, {"B4", 0, kPower},
                  {"C2", -12.5, kPower}, {"C3", -0.01, kPower}, {"C4", 3.25, kPower},
                  {"D2", 181.07, kPower}, {"D3", 999999.99, kPower}, {"D4", 0, kPower}});
  for (const char* ref : {"A1", "B1", "C1", "D1"}) {
    EXPECT_EQ(transits(ref).value, std::string(ref) == "A1" ? "Date"
                                   : ref[0] == 'B'          ? "tSun Con nMoo"
                                   : ref[0] == 'C'          ? "tMar Squ nAsc"
                                                            : "tPlu Con nMoo")
        << ref;
  }
  EXPECT_EQ(transits("A5").value, "(missing)") << "no row after the table's last";
  EXPECT_NE(transits_.find("<pane xSplit=\"1\" ySplit=\"1\""), std::string::npos) << "frozen";
  EXPECT_NE(transits_.find("<autoFilter ref=\"A1:D4\"/>"), std::string::npos);
}

// tMar's window starts on the first row, so it is cut at the start and spans one sampled day,
// 1.1.2027 (46388). tSun runs from 2.1. (46389) to 3.1., peaks there at 9.25 and spans two days.
// Sampled days have no format, hence kPlain.
TEST_F(WorkbookTest, WindowsSheetHoldsTheSummary) {
  write("Date;\"tSun Con nMoo\";\"tMar Squ nAsc\";\n"
        "1.1.2027;0,00;5,00;\n"
        "2.1.2027;7,50;0,00;\n"
        "3.1.2027;9,25;0,00;\n"
        "4.1.2027;0,00;0,00;\n");
  // Sorted by peak as in the summary file: tMar (1.1., cut at start), tSun.
  EXPECT_EQ(windows("A1").value, "Transit");
  EXPECT_EQ(windows("G1").value, "Cut off");
  EXPECT_EQ(windows("A2").value, "tMar Squ nAsc");
  EXPECT_EQ(windows("G2").value, "start");
  EXPECT_EQ(windows("A3").value, "tSun Con nMoo");
  EXPECT_EQ(windows("G3").value, "(missing)") << "a window inside the range";
  expect_numbers(windows_, {{"B2", 46388, kDate}, {"C2", 46388, kDate}, {"D2", 5, kPower},
                  {"E2", 46388, kDate}, {"F2", 1, kPlain},
                  {"B3", 46389, kDate}, {"C3", 46390, kDate}, {"D3", 9.25, kPower},
                  {"E3", 46390, kDate}, {"F3", 2, kPlain}});
  EXPECT_EQ(windows("A4").value, "(missing)");
}

// Three columns give three series. Each series' categories point at the same date cells A2:A3,
// which is why that reference is counted three times.
TEST_F(WorkbookTest, ChartDrawsEveryColumnFromTheCells) {
  write("Date;\"tSun Con nMoo\";\"tMar Squ nAsc\";\"tPlu Con nMoo\";\n"
        "1.1.2027;1,00;2,00;3,00;\n"
        "2.1.2027;0,00;2,50;3,50;\n");
  EXPECT_NE(workbook_.find("<sheet name=\"Transits\""), std::string::npos);
  EXPECT_NE(workbook_.find("<sheet name=\"Windows\""), std::string::npos);
  EXPECT_NE(workbook_.find("<sheet name=\"Chart\""), std::string::npos);
  EXPECT_EQ(count_of(chart_, "<c:lineChart>"), 1u);
  EXPECT_EQ(count_of(chart_, "<c:ser>"), 3u);
  // Dates on the category axis, labelled as the table writes them and not
  // linked to the cells' format, which LibreOffice would show as numbers.
  EXPECT_EQ(count_of(chart_, "<c:cat><c:numRef><c:f>Transits!$A$2:$A$3</c:f>"), 3u);
  EXPECT_EQ(count_of(chart_, "<c:catAx>"), 1u);
  EXPECT_EQ(between(chart_, chart_.find("<c:catAx>"), "<c:numFmt ", "/>"),
            "formatCode=\"d.m.yyyy\" sourceLinked=\"0\"");
  for (const char* series : {"<c:v>tSun Con nMoo</c:v></c:tx>", "<c:f>Transits!$B$2:$B$3</c:f>",
                             "<c:v>tMar Squ nAsc</c:v></c:tx>", "<c:f>Transits!$C$2:$C$3</c:f>",
                             "<c:v>tPlu Con nMoo</c:v></c:tx>", "<c:f>Transits!$D$2:$D$3</c:f>"}) {
    EXPECT_EQ(count_of(chart_, series), 1u) << series;
  }
}

// The one row is both first and last, so the window is cut at both ends. 29.2.2000 becomes 36585,
// and a single-cell range is written as $B$2.
TEST_F(WorkbookTest, SingleRow) {
  write("Date;\"tSun Con nMoo\";\n29.2.2000;7,50;\n");
  expect_numbers(transits_, {{"A2", 36585, kDate}, {"B2", 7.5, kPower}});
  EXPECT_EQ(count_of(chart_, "<c:f>Transits!$B$2</c:f>"), 1u);
  EXPECT_EQ(windows("G2").value, "both");
}

// 1.3.1900 is serial 61. 28.2.2100 and 1.3.2100 get the consecutive serials 73109 and 73110,
// because 29.2.2100 between them stays text; its power is still a number.
TEST_F(WorkbookTest, DaysWithoutASafeSerialStayText) {
  // Before 1.3.1900 spreadsheets disagree on serials; 29.2.2100 is a day of
  // the table's leap rule that the Gregorian calendar lacks.
  write("Date;\"tSun Con nMoo\";\n28.2.1900;1,00;\n29.2.1900;1,00;\n1.3.1900;2,00;\n"
        "28.2.2100;3,00;\n29.2.2100;4,00;\n1.3.2100;5,00;\n");
  EXPECT_EQ(transits("A2").value, "28.2.1900");
  EXPECT_EQ(transits("A3").value, "29.2.1900");
  EXPECT_EQ(transits("A6").value, "29.2.2100");
  expect_numbers(transits_, {{"A4", 61, kDate}, {"A5", 73109, kDate}, {"A7", 73110, kDate},
                             {"B6", 4, kPower}});
}

// No columns and no rows, a row but no columns, and a column but no rows: each table still gets
// both header rows.
TEST_F(WorkbookTest, TablesWithNothingToDrawHaveNoChart) {
  for (const char* text : {"Date;\n", "Date;\n1.1.2027;\n", "Date;\"tSun Con nMoo\";\n"}) {
    SCOPED_TRACE(text);
    write(text);
    EXPECT_EQ(transits("A1").value, "Date");
    EXPECT_EQ(windows("A1").value, "Transit");
    EXPECT_EQ(windows("A2").value, "(missing)");
    EXPECT_EQ(workbook_.find("<sheet name=\"Chart\""), std::string::npos);
    EXPECT_EQ(chart_, "");
  }
}

// 257 columns, two more than the chart draws.
TEST_F(WorkbookTest, ChartTakesTheFirstSeriesAChartCanHold) {
  std::string text = "Date;";
  std::string row = "1.1.2027;";
  for (size_t i = 0; i < kMaxChartSeries + 2; ++i) {
    text += "\"t" + std::to_string(i) + "\";";
    row += "1,00;";
  }
  write(text + "\n" + row + "\n");
  EXPECT_EQ(count_of(chart_, "<c:ser>"), kMaxChartSeries);
  EXPECT_NE(chart_.find("(the first 255 of 257 transits)"), std::string::npos);
}

// A table built directly, with 1048576 dates and no columns, is refused before any workbook is
// created.
TEST_F(WorkbookTest, TableTallerThanAWorksheetGivesNoWorkbook) {
  Table table;
  table.dates.assign(1048576, common::Date{1, 1, 2027});  // one more than fits
  std::string error;
  EXPECT_FALSE(write_workbook((dir_ / "book.xlsx").string(), table, {}, &error));
  EXPECT_EQ(error, "the table has 1048576 rows; a worksheet holds at most 1048575 "
                   "below its header");
}

}  // namespace
}  // namespace report
