#include "outputs.h"

#include "html_report.h"
#include "summary_csv.h"
#include "workbook.h"

namespace report {

namespace {

bool write_html(const ReportContent& c, common::ReplacingFile* file, std::string*) {
  file->write(html_report(c.table, c.windows, c.source_name));
  return true;
}

bool write_summary(const ReportContent& c, common::ReplacingFile* file, std::string*) {
  file->write(summary_csv(c.table, c.windows));
  return true;
}

// libxlsxwriter writes the workbook itself, into the temporary file that
// `file` has created; committing it then flushes it to the disk and renames
// it like any other output.
bool write_book(const ReportContent& c, common::ReplacingFile* file, std::string* error) {
  return write_workbook(file->temp_path(), c.table, c.windows, error);
}

}  // namespace

const std::vector<Output>& report_outputs() {
  using Content = common::ReplacingFile::Content;
  static const std::vector<Output> outputs = {
      {{"-o", "--output"}, &Options::report_path, default_report_path, "report", "Report",
       Content::kText, write_html},
      {{"--csv"}, &Options::csv_path, nullptr, "summary", "Summary", Content::kText,
       write_summary},
      {{"--xlsx"}, &Options::xlsx_path, nullptr, "workbook", "Workbook", Content::kBinary,
       write_book},
  };
  return outputs;
}

}  // namespace report
