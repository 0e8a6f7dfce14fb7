#include "run_report.h"

#include <filesystem>
#include <optional>

#include "replacing_file.h"
#include "html_report.h"
#include "summary_csv.h"
#include "table.h"
#include "transit_windows.h"
#include "workbook.h"

namespace report {

namespace fs = std::filesystem;

namespace {

const char kProgram[] = "vantelorix-report: ";

// Writing the report over the table would lose the table.
bool same_file(const std::string& a, const std::string& b) {
  std::error_code ec;
  // UTF-8 paths, not the local code page's (which a plain string means to
  // Windows).
  return fs::equivalent(fs::u8path(a), fs::u8path(b), ec) && !ec;
}

// The outputs the options ask for cannot all be written: says why.
bool refuse_outputs(const Options& options, std::ostream& err) {
  for (const std::string& output :
       {options.report_path, options.csv_path, options.xlsx_path}) {
    if (!output.empty() && same_file(output, options.table_path)) {
      err << kProgram << "refusing to write " << output
          << " over the table it is made from\n";
      return true;
    }
  }
  if (!options.csv_path.empty() && options.csv_path == options.report_path) {
    err << kProgram << "the report and the summary cannot both be "
        << options.csv_path << "\n";
    return true;
  }
  const std::string& book = options.xlsx_path;
  if (!book.empty() && (book == options.report_path || book == options.csv_path)) {
    err << kProgram << "the workbook and the "
        << (book == options.report_path ? "report" : "summary") << " cannot both be "
        << book << "\n";
    return true;
  }
  return false;
}

std::optional<Table> read_table(const std::string& table_path, common::FileSystem* fs,
                                std::ostream& err) {
  std::string text;
  if (!fs->read_file(table_path, &text)) {
    err << kProgram << "cannot read " << table_path << "\n";
    return std::nullopt;
  }
  ParseError error;
  std::optional<Table> table = parse_table(text, &error);
  if (!table) {
    err << kProgram << table_path << ":" << error.line << ": " << error.message
        << "\n"
        << kProgram << "this is not a table written by vantelorix; no report "
        << "written\n";
  }
  return table;
}

// Writes `contents` beside its target, to be committed with the others.
bool stage(common::ReplacingFile* file, const std::string& contents, std::ostream& err) {
  using Result = common::ReplacingFile::OpenResult;
  Result opened = file->open();
  if (opened == Result::kNotRegular) {
    err << kProgram << "refusing to write " << file->target()
        << ": it exists and is not a regular file\n";
    return false;
  }
  if (opened == Result::kCannotCreate) {
    err << kProgram << "cannot create a file beside " << file->target() << "\n";
    return false;
  }
  file->write(contents);
  return true;
}

// libxlsxwriter writes the workbook itself, into the temporary file that
// `file` has created; committing it then flushes it to the disk and renames
// it like any other output.
bool stage_workbook(common::ReplacingFile* file, const Table& table,
                    const std::vector<Window>& windows, std::ostream& err) {
  if (!stage(file, "", err)) return false;
  std::string reason;
  if (!write_workbook(file->temp_path(), table, windows, &reason)) {
    err << kProgram << "cannot write " << file->target() << ": " << reason << "\n";
    return false;
  }
  return true;
}

bool commit(common::ReplacingFile* file, std::ostream& err) {
  using Result = common::ReplacingFile::CommitResult;
  Result result = file->commit();
  if (result == Result::kWriteFailed) {
    err << kProgram << "cannot write " << file->target() << " (disk full?)\n";
  } else if (result == Result::kRenameFailed) {
    err << kProgram << "cannot replace " << file->target() << "\n";
  }
  return result == Result::kDone;
}

// Every file is complete on the disk before any replaces its target.
bool write_outputs(const Options& options, const Table& table,
                   const std::vector<Window>& windows, common::FileSystem* fs,
                   std::ostream& err) {
  std::string source_name = fs::u8path(options.table_path).filename().u8string();
  common::ReplacingFile html(fs, options.report_path);
  if (!stage(&html, html_report(table, windows, source_name), err)) return false;
  common::ReplacingFile csv(fs, options.csv_path);
  if (!options.csv_path.empty() && !stage(&csv, summary_csv(table, windows), err)) {
    return false;
  }
  common::ReplacingFile book(fs, options.xlsx_path, common::ReplacingFile::Content::kBinary);
  if (!options.xlsx_path.empty() && !stage_workbook(&book, table, windows, err)) {
    return false;
  }
  return commit(&html, err) && (options.csv_path.empty() || commit(&csv, err)) &&
         (options.xlsx_path.empty() || commit(&book, err));
}

}  // namespace

int run_report(const Options& options, common::FileSystem* fs, std::ostream& out,
               std::ostream& err) {
  if (refuse_outputs(options, err)) return 1;
  std::optional<Table> table = read_table(options.table_path, fs, err);
  if (!table) return 1;
  std::vector<Window> windows = find_windows(*table);
  sort_by_peak(&windows);
  if (!write_outputs(options, *table, windows, fs, err)) return 1;
  out << "Report: " << options.report_path << " (" << windows.size()
      << (windows.size() == 1 ? " window" : " windows") << " in "
      << table->columns() << (table->columns() == 1 ? " transit" : " transits")
      << ", " << table->rows() << " sampled days)\n";
  if (!options.csv_path.empty()) out << "Summary: " << options.csv_path << "\n";
  if (!options.xlsx_path.empty()) out << "Workbook: " << options.xlsx_path << "\n";
  return 0;
}

}  // namespace report
