/*
 * Checks that text built with append_header_start, append_title_cell, append_date_cell,
 * append_power_cell, kEmptyPowerCell and end_table_line is read back by parse_table, that the
 * forms spreadsheets save back read like that text, and that malformed text is refused with its
 * line and exact message. must_parse is the shared entry point for tables that must be accepted.
 * The last test feeds TableReader the same kinds of text in pieces of several sizes and requires
 * the same titles, dates, powers and errors that parse_table gives for the whole text.
 */
#include "table_text.h"

#include <gtest/gtest.h>

#include "decimal_comma.h"

namespace common {
namespace {

// Calls parse_table without TwoDigitYears, so a two-digit year is refused here. On failure the
// EXPECT reports the parser's line and message, and an empty Table is returned so the caller's own
// checks still run and show what differs.
Table must_parse(std::string_view text) {
  ParseError error;
  std::optional<Table> table = parse_table(text, &error);
  EXPECT_TRUE(table.has_value())
      << "line " << error.line << ": " << error.message << "\nin:\n" << text;
  return table.value_or(Table{});
}

// What the writing functions write, the reader reads back: titles, dates
// across a month, a year end and a leap day, and powers as their two-decimal
// text gives them.
TEST(TableTest, ReadsBackWhatItsWriterWrote) {
  const std::vector<std::string> titles = {"tSun Con nMoo", "tPlu Tri nMid", "tMar Squ nAsc"};
  // The dates cross the end of February 2100, a year end (31.12.2101 to 1.1.2102) and a month end,
  // and they include 29.2.2100, which must be written and read back like any other date.
  const std::vector<Date> dates = {{28, 2, 2100}, {29, 2, 2100}, {1, 3, 2100}, {31, 12, 2101},
                                   {1, 1, 2102}};
  // Every cell equal to zero, the two no_power entries and the 0.0 alike, is written as
  // kEmptyPowerCell and not through append_power_cell.
  const double no_power = 0.0;
  // Five rows of three values in row order, the layout Table::powers keeps. 99.995 and -0.006 sit
  // at the edge of two-decimal rounding, which is why the check below compares formatted text and
  // not doubles.
  const std::vector<double> powers = {7.5,  -0.5, 1234567.5, 0.125, 12.25, no_power, 99.995,
                                      -0.006, 3.0, no_power, 0.0,  -12.0, 2.0, 1.0, 0.5};
  std::string text;
  append_header_start(&text);
  for (const std::string& title : titles) append_title_cell(title, &text);
  end_table_line(&text);
  for (size_t row = 0; row < dates.size(); ++row) {
    append_date_cell(dates[row], &text);
    for (size_t column = 0; column < titles.size(); ++column) {
      double power = powers[row * titles.size() + column];
      if (power == no_power) {
        text.append(kEmptyPowerCell);
      } else {
        append_power_cell(power, &text);
      }
    }
    end_table_line(&text);
  }
  // Keeps the text up to and including the second LF: the inner find gives the header's LF, and
  // the outer find starts one past it. The first row then shows 7,50, -0,50 and 1234567,50 with
  // decimal commas and no thousands separator.
  ASSERT_EQ(text.substr(0, text.find('\n', text.find('\n') + 1) + 1),
            "Date;\"tSun Con nMoo\";\"tPlu Tri nMid\";\"tMar Squ nAsc\";\n"
            "28.2.2100;7,50;-0,50;1234567,50;\n");

  Table t = must_parse(text);
  EXPECT_EQ(t.titles, titles);
  EXPECT_EQ(t.dates, dates);
  ASSERT_EQ(t.powers.size(), powers.size());
  for (size_t i = 0; i < powers.size(); ++i) {
    // The text holds two decimals, so the value read is the value rounded.
    EXPECT_EQ(format_decimal_comma(t.powers[i]), format_decimal_comma(powers[i]))
        << "cell " << i << ", written from " << powers[i];
  }
}

TEST(TableTest, ReadsTheExampleTable) {
  Table t = must_parse(
      "Date;\"tSun Con nMoo\";\"tMer Con nMoo\";\n"
      "3.1.2000;7,50;0,00;\n"
      "4.1.2000;8,10;0,00;\n");
  ASSERT_EQ(t.titles, (std::vector<std::string>{"tSun Con nMoo", "tMer Con nMoo"}));
  ASSERT_EQ(t.rows(), 2u);
  EXPECT_EQ(t.dates[0], (Date{3, 1, 2000}));
  EXPECT_EQ(t.dates[1], (Date{4, 1, 2000}));
  EXPECT_DOUBLE_EQ(t.power(0, 0), 7.5);
  // EXPECT_DOUBLE_EQ allows a few units in the last place, since 8,10 has no exact binary value.
  EXPECT_DOUBLE_EQ(t.power(1, 0), 8.1);
  EXPECT_DOUBLE_EQ(t.power(1, 1), 0.0);
}

TEST(TableTest, ReadsNegativeAndLargePowers) {
  Table t = must_parse(
      "Date;\"tMar Squ nAsc\";\n"
      "1.1.2000;-0,50;\n"
      "8.1.2000;1234567,50;\n"
      "15.1.2000;-12,00;\n");
  ASSERT_EQ(t.rows(), 3u);
  EXPECT_DOUBLE_EQ(t.power(0, 0), -0.5) << "-0,50";
  EXPECT_DOUBLE_EQ(t.power(1, 0), 1234567.5) << "1234567,50";
  EXPECT_DOUBLE_EQ(t.power(2, 0), -12.0) << "-12,00";
}

TEST(TableTest, CrLfReadsLikeLf) {
  const char* lf = "Date;\"tSun Con nMoo\";\n3.1.2000;7,50;\n4.1.2000;0,00;\n";
  const char* crlf =
      "Date;\"tSun Con nMoo\";\r\n3.1.2000;7,50;\r\n4.1.2000;0,00;\r\n";
  // The CR comes after the last ';' of each line, so it must be taken as part of the line end and
  // not as a field. The powers are then compared exactly.
  Table a = must_parse(lf);
  Table b = must_parse(crlf);
  EXPECT_EQ(a.titles, b.titles);
  EXPECT_EQ(a.dates, b.dates);
  EXPECT_EQ(a.powers, b.powers);
}

TEST(TableTest, ToleratesMissingFinalLineEndByteOrderMarkAndTrailingBlankLines) {
  // The three texts are a last line with no LF, a leading UTF-8 byte order mark, and two blank
  // lines at the end, one of them CR LF.
  for (const char* text :
       {"Date;\"tSun Con nMoo\";\n3.1.2000;7,50;",
        "\xEF\xBB\xBF" "Date;\"tSun Con nMoo\";\n3.1.2000;7,50;\n",
        "Date;\"tSun Con nMoo\";\n3.1.2000;7,50;\n\n\r\n"}) {
    Table t = must_parse(text);
    EXPECT_EQ(t.rows(), 1u) << text;
    EXPECT_EQ(t.columns(), 1u) << text;
  }
}

TEST(TableTest, ReadsATableThatASpreadsheetSavedBack) {
  // Spreadsheets drop the quotes of the titles and the ';' after the last
  // field, and may write leading zeros and fewer decimals.
  const char* written =
      "Date;\"tSun Con nMoo\";\"tMer Con nMoo\";\n3.1.2000;7,50;0,00;\n4.1.2000;8,10;0,00;\n";
  Table expected = must_parse(written);
  for (const char* text : {
           "Date;tSun Con nMoo;tMer Con nMoo\r\n03.01.2000;7,5;0\r\n04.01.2000;8,1;0\r\n",
           "Date;tSun Con nMoo;tMer Con nMoo;\n3.1.2000;7,50;0,00;\n4.1.2000;8,10;0,00;\n",
           "Date;\"tSun Con nMoo\";\"tMer Con nMoo\"\n3.1.2000;7,50;0,00\n4.1.2000;8,10;0,00\n",
           "Date;\"tSun Con nMoo\";tMer Con nMoo;\n3.1.2000;7,50;0,00\n4.1.2000;8,10;0,00;\n",
       }) {
    Table t = must_parse(text);
    EXPECT_EQ(t.titles, expected.titles) << text;
    EXPECT_EQ(t.dates, expected.dates) << text;
    EXPECT_EQ(t.powers, expected.powers) << text;
  }
  // A header of just "Date" with no separator still counts as a header with zero columns, and a
  // row holding only its date is one row.
  EXPECT_EQ(must_parse("Date\n3.1.2000\n").rows(), 1u) << "no columns, no ';' at all";
}

// How LibreOffice Calc and Excel save the table back in other locales (each
// saved by the real program): every cell may be quoted, fields may be parted
// by ',', powers may have a decimal point, dates are in the locale's form.
TEST(TableTest, ReadsWhatSpreadsheetsSaveInTheirLocales) {
  // The expected table comes from the writer's own form. Its dates cross a year end, so every
  // locale's date form has to carry the century change.
  Table expected = must_parse(
      "Date;\"tSun Con nMoo\";\"tMer Con nMoo\";\n30.12.1999;7,50;-0,50;\n"
      "31.12.1999;1234567,50;0,00;\n1.1.2000;0,00;12,25;\n");
  struct Case {
    const char* writer;
    const char* text;
  } cases[] = {
      {"Calc de-DE, not as shown",
       "Date;tSun Con nMoo;tMer Con nMoo\n30.12.1999;7,5;-0,5\n31.12.1999;1234567,5;0\n"
       "01.01.2000;0;12,25\n"},
      {"Calc en-US, nothing read as a date or number, every text quoted",
       "\"Date\";\"tSun Con nMoo\";\"tMer Con nMoo\"\n\"30.12.1999\";\"7,50\";\"-0,50\"\n"
       "\"31.12.1999\";\"1234567,50\";\"0,00\"\n\"1.1.2000\";\"0,00\";\"12,25\"\n"},
      {"Calc en-US, dates and numbers read as German, not as shown",
       "Date;tSun Con nMoo;tMer Con nMoo\n12/30/1999;7.5;-0.5\n12/31/1999;1234567.5;0\n"
       "01/01/2000;0;12.25\n"},
      {"Excel en-US, CSV with commas",
       "Date,tSun Con nMoo,tMer Con nMoo\r\n12/30/1999,7.5,-0.5\r\n12/31/1999,1234567.5,0\r\n"
       "1/1/2000,0,12.25\r\n"},
      {"en-GB, day first",
       "Date;tSun Con nMoo;tMer Con nMoo\n30/12/1999;7.5;-0.5\n31/12/1999;1234567.5;0\n"
       "01/01/2000;0;12.25\n"},
      {"ISO", "\"Date\";\"tSun Con nMoo\";\"tMer Con nMoo\"\n1999-12-30;7,5;-0,5\n"
              "1999-12-31;1234567,5;0\n2000-01-01;0;12,25\n"},
  };
  // Each date form is settled by the whole column. In the en-GB case, 30/12 can only be day first.
  // In the US cases, 12/30 can only be month first. 01/01 reads the same either way.
  for (const Case& c : cases) {
    Table t = must_parse(c.text);
    EXPECT_EQ(t.titles, expected.titles) << c.writer;
    EXPECT_EQ(t.dates, expected.dates) << c.writer;
    EXPECT_EQ(t.powers, expected.powers) << c.writer;
  }
}

// Calc shows years with two digits by default: such a table is read within
// the dates it was made for, or refused as one whose century is unknown.
TEST(TableTest, TwoDigitYearsNeedTheTablesDates) {
  // The window 31.12.1999 to 1.1.2000 places 99 in 1999 and 00 in 2000.
  const char* text = "\"Date\";\"tSun Con nMoo\"\n31.12.99;7,5\n01.01.00;8\n";
  const TwoDigitYears years{{31, 12, 1999}, {1, 1, 2000}, "the dates of run.vxc"};
  ParseError error;
  std::optional<Table> t = parse_table(text, &years, &error);
  ASSERT_TRUE(t.has_value()) << error.message;
  EXPECT_EQ(t->dates, (std::vector<Date>{{31, 12, 1999}, {1, 1, 2000}}));

  EXPECT_FALSE(parse_table(text, &error).has_value());
  EXPECT_EQ(error.line, 2u);
  EXPECT_TRUE(error.two_digit_years);

  const TwoDigitYears later{{1, 1, 2099}, {31, 12, 2099}, "the dates of run.vxc"};
  EXPECT_FALSE(parse_table(text, &later, &error).has_value());
  EXPECT_EQ(error.line, 3u);
  EXPECT_EQ(error.message,
            "the date \"01.01.00\" has a two-digit year, and in no century does it lie "
            "within the dates of run.vxc; save the dates with four-digit years");
  EXPECT_TRUE(error.two_digit_years);
}

TEST(TableTest, ReadsTheLeapDayOfACenturyYear) {
  // Earlier versions sampled 29.2 of every fourth year; such a table is read.
  Table old = must_parse(
      "Date;\"tSun Con nMoo\";\n28.2.2100;1,00;\n29.2.2100;2,00;\n1.3.2100;3,00;\n");
  ASSERT_EQ(old.rows(), 3u);
  EXPECT_EQ(old.dates[1], (Date{29, 2, 2100}));
  // Today's tables go from 28.2.2100 to 1.3.2100: consecutive days.
  Table now = must_parse("Date;\"tSun Con nMoo\";\n28.2.2100;1,00;\n1.3.2100;3,00;\n");
  // day_number treats 2100 as a common year, so 28.2.2100 and 1.3.2100 are one day apart.
  EXPECT_EQ(day_number(now.dates[1]) - day_number(now.dates[0]), 1);
}

TEST(TableTest, HeaderOnlyAndNoColumnsAreTables) {
  Table header_only = must_parse("Date;\"tSun Con nMoo\";\n");
  EXPECT_EQ(header_only.columns(), 1u);
  EXPECT_EQ(header_only.rows(), 0u);

  // A table with no columns still has rows; its powers stay empty.
  Table no_columns = must_parse("Date;\n3.1.2000;\n4.1.2000;\n");
  EXPECT_EQ(no_columns.columns(), 0u);
  EXPECT_EQ(no_columns.rows(), 2u);
}

TEST(TableTest, MalformedInputNamesTheLineAndWhatWasExpected) {
  const std::string header = "Date;\"tSun Con nMoo\";\"tMer Con nMoo\";\n";
  struct Case {
    std::string text;
    size_t line;
    std::string message;
  } cases[] = {
      {"", 1, "expected the header of a Vantelorix table, starting with \"Date;\", found \"\""},
      {"Datum;\"x\";\n", 1, "expected the header of a Vantelorix table, starting with \"Date;\", found \"Datum;\"x\";\""},
      {"Date;\"tSun Con nMoo;\n", 1, "expected column 1 as a title, in double quotes or without, followed by ';', found \"\"tSun Con nMoo;\""},
      {"Date;tSun \"Con\" nMoo;\n", 1, "expected column 1 as a title, in double quotes or without, followed by ';', found \"tSun \"Con\" nMoo;\""},
      {"Date;\"a\";\"\";\n", 1, "expected column 2 to have a title, found \"\""},
      {header + "3.1.2000;7,50;0,00;\n3.13.2000;1,00;0,00;\n", 3, "expected a date as d.m.yyyy followed by ';', found \"3.13.2000\""},
      {header + "3.1.2000;7.5.0;0,00;\n", 2, "expected a power like 7,50 or -0,50 in cell 1 (\"tSun Con nMoo\"), found \"7.5.0\""},
      {header + "3.1.2000;1.234,50;0,00;\n", 2, "expected a power like 7,50 or -0,50 in cell 1 (\"tSun Con nMoo\"), found \"1.234,50\""},
      {header + "3.1.2000;7,50;0,00;\n01.01.27;1,00;0,00;\n", 3, "expected a date with a four-digit year, found \"01.01.27\": a two-digit year could be in any century; save the dates with four-digit years"},
      {header + "01/02/2027;7,50;0,00;\n", 2, "cannot tell the day from the month in \"01/02/2027\": the dates read as well day first as month first; save them as d.m.yyyy or yyyy-mm-dd"},
      {header + "31.12.2026;7,50;0,00;\n01/02/2027;7,50;0,00;\n", 3, "cannot tell the day from the month in \"01/02/2027\": the dates read as well day first as month first; save them as d.m.yyyy or yyyy-mm-dd"},
      {header + "3.1.2000;7,50;\n", 2, "expected 2 cells after the date, as in the header, found 1"},
      {header + "3.1.2000;7,50;0,00;1,00;\n", 2, "expected 2 cells after the date, as in the header, found more, from \"1,00;\""},
      {header + "3.1.2000;7,50;0,00;\n3.1.2000;7,50;0,00;\n", 3, "expected a date after 3.1.2000 (rows are in date order), found 3.1.2000"},
      {header + "3.1.2000;7,50;0,00;\n\n4.1.2000;7,50;0,00;\n", 3, "expected a row starting with a date as d.m.yyyy followed by ';', found an empty line"},
      {header + "3.1.2000;;0,00;\n", 2, "expected a power like 7,50 or -0,50 in cell 1 (\"tSun Con nMoo\"), found \"\""},
  };
  for (const Case& c : cases) {
    ParseError error;
    EXPECT_FALSE(parse_table(c.text, &error).has_value()) << c.text;
    EXPECT_EQ(error.line, c.line) << c.text;
    EXPECT_EQ(error.message, c.message) << c.text;
  }
}

}  // namespace
}  // namespace common

namespace common {
namespace {

// The report reads a large table a piece at a time: wherever the pieces
// part the text (inside a CR LF, a byte order mark, a cell), it reads what
// parse_table reads from the whole text, the same error included.
TEST(TableTest, ReadingInPiecesGivesWhatTheWholeTextGives) {
  // Some texts stress the joins between pieces. One is a last line ending CR CR with no LF.
  // Another has a CR LF blank line between rows. In the comma-separated text, only the last row's
  // 13/2 settles that the dates are day first, so the first row's date waits for finish(). Others
  // hold two faults on different lines, to show the same one is reported. The last two have only
  // blank lines or nothing at all.
  const std::vector<std::string> texts = {
      "Date;\"tSun Con nMoo\";\"tMar Squ nSun\";\n1.1.2000;1,50;0,00;\n2.1.2000;2,00;0,25;\n",
      "\xEF\xBB\xBF" "Date;\"a\";\r\n1.1.2000;1,50;\r\n2.1.2000;2,00;\r\n\r\n\n",
      "Date;\"a\";\n1.1.2000;1,50;\n2.1.2000;2,00\r\r",
      "Date;\"a\";\n1.1.2000;1,50;\r\n\r\n2.1.2000;2,00;\n",
      "Date;\"a\";\n1.1.2000;1,50;\n\n2.1.2000;2,00;\n",
      "Date,a,b\n1/2/2000,1.5,0\n13/2/2000,2,1\n",
      "Date;\"a\";\n1/2/2000;x;\n2/1/2000;1,00;\n",
      "Date;\"a\";\n1.1.2000;1,00;2,00;\n31.2.2000;1,00;\n",
      "Date;\"a\";\n5.1.2000;1,00;\n2.1.2000;1,00;\n",
      "Date;\"a\";\n1.1.2000;1,00;\n2.1.2000;\n",
      "Datum;\"a\";\n1.1.2000;1,00;\n",
      "\r\n\r\n",
      "",
  };
  for (const std::string& text : texts) {
    ParseError whole_error;
    std::optional<Table> whole = parse_table(text, &whole_error);
    // Pieces of 1, 2 and 3 bytes split the byte order mark, CR LF pairs and cells. A size of 64
    // hands most texts over in one piece.
    for (size_t size : {1, 2, 3, 7, 64}) {
      std::vector<double> powers;
      // A null TwoDigitYears matches the two-argument parse_table. The sink gathers each row's
      // powers in row order, so they can be compared with Table::powers of the whole reading.
      TableReader reader(nullptr, [&powers](size_t, const std::vector<double>& row) {
        powers.insert(powers.end(), row.begin(), row.end());
      });
      // substr shortens the last piece at the end of the text. For the empty text, add is never
      // called, and finish() alone must report the line-1 error.
      for (size_t at = 0; at < text.size(); at += size) reader.add(text.substr(at, size));
      ParseError error;
      std::optional<Table> pieces = reader.finish(&error);
      const std::string name = "pieces of " + std::to_string(size) + " of:\n" + text;
      // ASSERT stops the test here, because the branches below dereference only the result that
      // exists.
      ASSERT_EQ(pieces.has_value(), whole.has_value()) << name;
      if (whole) {
        EXPECT_EQ(pieces->titles, whole->titles) << name;
        EXPECT_EQ(pieces->dates, whole->dates) << name;
        // The powers from the sink count only when finish() succeeds; on failure, rows already
        // handed over may be wrong, so only the error is compared.
        EXPECT_EQ(powers, whole->powers) << name;
      } else {
        EXPECT_EQ(error.line, whole_error.line) << name;
        EXPECT_EQ(error.message, whole_error.message) << name;
      }
    }
  }
}

}  // namespace
}  // namespace common
