// A Vantelorix table held in memory, as the report reads it: one title per
// column ("tSun Con nMoo"), one date per sampled day, and the power of every
// column on every day. The layout and its reader are shared with the
// program that writes the table (common/table_text.h).
#ifndef VANTELORIX_REPORT_TABLE_H_
#define VANTELORIX_REPORT_TABLE_H_

#include "table_text.h"

namespace report {

using common::Date;
using common::ParseError;
using common::parse_table;
using common::Table;

}  // namespace report

#endif  // VANTELORIX_REPORT_TABLE_H_
