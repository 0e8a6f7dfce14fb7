/*
 * Tests the cursor scanners with tables. Each case gives a text and the expected result, and for a
 * success also the value and, for quoted text and floats, where reading stopped. The cases cover
 * 32-bit wrap-around of integers, a quote with no closing partner, a comma that ends a float, an
 * exponent without digits, and floats below and beyond the float range.
 */
#include "text_scan.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

namespace common {

namespace {

TEST(TextScanTest, Integers) {
  struct Case {
    const char* text;
    bool ok;
    // The value is expected after wrap-around to the low 32 bits: 4294967295 is 0xFFFFFFFF and
    // gives -1, and 2147483648 gives INT32_MIN.
    int32_t value;
  } cases[] = {
      {"12", true, 12},       {"  -7x", true, -7},    {"+3", true, 3},
      {"4294967295", true, -1}, {"2147483648", true, INT32_MIN},
      {"99999999999999999999999", true, -1},  // saturates, then keeps the low bits
      {"-", false, 0},        {"x1", false, 0},       {"", false, 0},
  };
  for (const Case& c : cases) {
    TextCursor cursor{c.text};
    int32_t value = 0;
    EXPECT_EQ(cursor.integer(&value), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(value, c.value) << c.text;
    }
  }
}

TEST(TextScanTest, QuotedText) {
  struct Case {
    const char* text;
    bool ok;
    const char* value;
    size_t end;  // where reading stopped
  } cases[] = {
      {" \"C:\\Program Files\\a.exe\" x", true, "C:\\Program Files\\a.exe", 25},
      {"\"Transite M\xC3\xA4rz.csv\"", true, "Transite M\xC3\xA4rz.csv", 20},
      {"\"\"", true, "", 2},
      {" \"open end", false, "", 0},  // no closing quote: left to word()
      {" plain", false, "", 0},
      {"", false, "", 0},
  };
  for (const Case& c : cases) {
    TextCursor cursor{c.text};
    std::string_view value;
    EXPECT_EQ(cursor.quoted(&value), c.ok) << c.text;
    // The position is checked even on failure, where it must still be 0.
    EXPECT_EQ(cursor.pos, c.end) << c.text;
    if (c.ok) {
      EXPECT_EQ(value, c.value) << c.text;
    }
  }
}

TEST(TextScanTest, Floats) {
  struct Case {
    const char* text;
    NumberScan status;
    float value;
    size_t end;  // where reading stopped
  } cases[] = {
      {"7.5", NumberScan::kOk, 7.5f, 3},
      {" 7,5", NumberScan::kOk, 7.0f, 2},  // only "." is a decimal point
      {"-0.5e1x", NumberScan::kOk, -5.0f, 6},
      {".25", NumberScan::kOk, 0.25f, 3},
      {"5.", NumberScan::kOk, 5.0f, 2},
      {"3e", NumberScan::kOk, 3.0f, 1},
      {"0.005", NumberScan::kOk, 0.005f, 5},
      {"1e-60", NumberScan::kOk, 0.0f, 5},
      {"1e39", NumberScan::kOutOfRange, INFINITY, 4},
      {"-1e39", NumberScan::kOutOfRange, -INFINITY, 5},
      {".", NumberScan::kNone, 0, 0},
      {"inf", NumberScan::kNone, 0, 0},
      {"nan", NumberScan::kNone, 0, 0},
      {"power", NumberScan::kNone, 0, 0},
  };
  for (const Case& c : cases) {
    TextCursor cursor{c.text};
    float value = 0;
    EXPECT_EQ(scan_float(&cursor, &value), c.status) << c.text;
    // The value and position are compared only when a number was read; for kOutOfRange the value
    // is an infinity and the position lies past the number.
    if (c.status != NumberScan::kNone) {
      EXPECT_EQ(value, c.value) << c.text;
      EXPECT_EQ(cursor.pos, c.end) << c.text;
    }
  }
}

}  // namespace

}  // namespace common
