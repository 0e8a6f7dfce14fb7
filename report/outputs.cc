/*
 * Lists the outputs a report run can write, each with the function that writes it. Every write
 * function reads the shared ReportContent and writes into an open ReplacingFile. The report,
 * summary and workbook choose between the exact and the sampled form by whether c.exact is set.
 * The events file and the calendar are marked as needing the configuration and dereference
 * c.events and c.exact directly.
 */
#include "outputs.h"

#include "events_csv.h"
#include "events_ics.h"
#include "html_report.h"
#include "summary_csv.h"
#include "workbook.h"

namespace report {

namespace {

bool write_html(const ReportContent& c, common::ReplacingFile* file, std::string*) {
  // With a configuration the page shows the exact windows with the events' local offset. Without
  // one it shows the windows found in the table.
  if (c.exact) {
    file->write(html_report(c.table, c.windows, c.source_name,
                            ExactView{*c.exact, c.events->offset_hours}, c.curves));
  } else {
    file->write(html_report(c.table, c.windows, c.source_name, c.curves));
  }
  return true;
}

bool write_summary(const ReportContent& c, common::ReplacingFile* file, std::string*) {
  file->write(c.exact ? exact_summary_csv(c.table, *c.exact, c.events->offset_hours)
                      : summary_csv(c.table, c.windows));
  return true;
}

bool write_events(const ReportContent& c, common::ReplacingFile* file, std::string*) {
  // events_csv hands its text over in pieces, and each piece is written as it comes.
  events_csv(c.table, *c.events, [file](std::string_view piece) { file->write(piece); });
  return true;
}

// Written byte for byte: iCalendar's lines end in CR LF on every system.
bool write_calendar(const ReportContent& c, common::ReplacingFile* file, std::string*) {
  events_ics(c.table, *c.exact, c.events->offset_hours, c.chart, c.stamp,
             [file](std::string_view piece) { file->write(piece); });
  return true;
}

// libxlsxwriter writes the workbook itself, into the temporary file that
// `file` has created; committing it then flushes it to the disk and renames
// it like any other output.
bool write_book(const ReportContent& c, common::ReplacingFile* file, std::string* error) {
  // The workbook gets the exact windows and the events only when a configuration supplied them.
  // Its result and error are passed on unchanged.
  if (c.exact) {
    return write_workbook(file->temp_path(), c.table, c.windows, error,
                          ExactView{*c.exact, c.events->offset_hours}, *c.events);
  }
  return write_workbook(file->temp_path(), c.table, c.windows, error);
}

}  // namespace

const std::vector<Output>& report_outputs() {
  using Content = common::ReplacingFile::Content;
  // Built once on the first call. The report is first, which run_report relies on when it adds the
  // window count to the first announcement. Only the report has a default path.
  static const std::vector<Output> outputs = {
      {{"-o", "--output"}, &Options::report_path, default_report_path, "report", "Report",
       Content::kText, false, write_html},
      {{"--csv"}, &Options::csv_path, nullptr, "summary", "Summary", Content::kText, false,
       write_summary},
      {{"--xlsx"}, &Options::xlsx_path, nullptr, "workbook", "Workbook", Content::kBinary,
       false, write_book},
      {{"--events"}, &Options::events_path, nullptr, "events file", "Events", Content::kText,
       true, write_events},
      {{"--ics"}, &Options::ics_path, nullptr, "calendar", "Calendar", Content::kBinary, true,
       write_calendar},
  };
  return outputs;
}

}  // namespace report
