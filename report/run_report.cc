#include "run_report.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "atomic_file.h"
#include "html_report.h"
#include "summary_csv.h"
#include "table.h"
#include "windows.h"

namespace report {

namespace fs = std::filesystem;

namespace {

const char kProgram[] = "vantelorix-report: ";

bool ReadWholeFile(const std::string& path, std::string* text) {
  std::error_code ec;
  if (fs::is_directory(path, ec)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  *text = std::move(buffer).str();
  return !in.bad();
}

// Writing the report over the table would lose the table.
bool SameFile(const std::string& a, const std::string& b) {
  std::error_code ec;
  return fs::equivalent(a, b, ec) && !ec;
}

}  // namespace

int RunReport(const Options& options, std::ostream& out, std::ostream& err) {
  const std::string& table_path = options.table_path;
  for (const std::string& output : {options.report_path, options.csv_path}) {
    if (!output.empty() && SameFile(output, table_path)) {
      err << kProgram << "refusing to write " << output
          << " over the table it is made from\n";
      return 1;
    }
  }
  if (!options.csv_path.empty() && options.csv_path == options.report_path) {
    err << kProgram << "the report and the summary cannot both be "
        << options.csv_path << "\n";
    return 1;
  }
  std::string text;
  if (!ReadWholeFile(table_path, &text)) {
    err << kProgram << "cannot read " << table_path << "\n";
    return 1;
  }
  ParseError error;
  std::optional<Table> table = ParseTable(text, &error);
  if (!table) {
    err << kProgram << table_path << ":" << error.line << ": " << error.message
        << "\n"
        << kProgram << "this is not a table written by vantelorix; no report "
        << "written\n";
    return 1;
  }
  text = std::string();  // the table is in memory now; free the text

  std::vector<Window> windows = FindWindows(*table);
  SortByPeak(&windows);
  std::string source_name = fs::path(table_path).filename().string();

  std::string message;
  std::optional<StagedFile> html =
      Stage(options.report_path, HtmlReport(*table, windows, source_name), &message);
  if (!html) {
    err << kProgram << message << "\n";
    return 1;
  }
  std::optional<StagedFile> csv;
  if (!options.csv_path.empty()) {
    csv = Stage(options.csv_path, SummaryCsv(*table, windows), &message);
    if (!csv) {
      Discard(*html);
      err << kProgram << message << "\n";
      return 1;
    }
  }
  if (!Commit(*html, &message) || (csv && !Commit(*csv, &message))) {
    if (csv) Discard(*csv);
    err << kProgram << message << "\n";
    return 1;
  }
  out << "Report: " << options.report_path << " (" << windows.size()
      << (windows.size() == 1 ? " window" : " windows") << " in "
      << table->columns() << (table->columns() == 1 ? " transit" : " transits")
      << ", " << table->rows() << " sampled days)\n";
  if (csv) out << "Summary: " << options.csv_path << "\n";
  return 0;
}

}  // namespace report
