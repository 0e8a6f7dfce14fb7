#include "combination_pass.h"

#include "output_table.h"

namespace vantelorix {

void write_header_line(const TransitTable& table, std::string* out) {
  common::append_header_start(out);
  for (const common::Combination& c : table.combinations) {
    if (table.has_column(c)) append_column_title(c, out);
  }
  common::end_table_line(out);
}

void write_day_row(const TransitTable& table, const Date& date, const DayTransits& day,
                   std::string* out) {
  common::append_date_cell(date, out);
  for (const common::Combination& c : table.combinations) {
    if (!table.has_column(c)) continue;
    // A listing that names a combination twice: its first line counts, so
    // every row has one cell per column.
    const TransitReading& reading = day.at(c.index());
    if (reading.present) {
      append_power_cell(reading.first_power, out);
    } else {
      out->append(kEmptyCell);
    }
  }
  common::end_table_line(out);
}

void pre_scan_day(TransitTable* table, const DayTransits& day) {
  for (const common::Combination& c : table->combinations) {
    if (table->relevant.contains(c)) continue;
    const TransitReading& reading = day.at(c.index());
    // Any line of the day that reaches the threshold makes it relevant;
    // equal values count.
    if (reading.present && reading.max_power >= table->threshold) table->relevant.add(c);
  }
}

}  // namespace vantelorix
