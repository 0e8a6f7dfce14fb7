/*
 * Checks that widen and narrow undo each other on plain, accented and beyond-16-bit text, and that
 * widen turns a stray Windows-1252 byte into U+FFFD.
 */
#include "utf16.h"

#include <gtest/gtest.h>

namespace common {
namespace {

TEST(Utf16, RoundTripsNamesWindowsUsersHave) {
  struct Case {
    std::string utf8;
    std::wstring utf16;
  } cases[] = {
      {"", L""},
      {"C:\\Program Files\\Astrolog\\astrolog.exe", L"C:\\Program Files\\Astrolog\\astrolog.exe"},
      {"Transite M\xC3\xA4rz 2027.csv", L"Transite M\u00E4rz 2027.csv"},
      {"\xE2\x99\x83 \xF0\x9F\x8C\x99", L"\u2643 \U0001F319"},  // beyond 16 bits: a pair
  };
  for (const Case& c : cases) {
    EXPECT_EQ(widen(c.utf8), c.utf16) << c.utf8;
    EXPECT_EQ(narrow(c.utf16), c.utf8) << c.utf8;
  }
}

TEST(Utf16, BytesThatAreNoUtf8BecomeReplacementCharacters) {
  // 0xE4 followed by ASCII starts no UTF-8 sequence, so only that one byte is replaced.
  EXPECT_EQ(widen("M\xE4rz"), L"M\uFFFDrz");
}

}  // namespace
}  // namespace common
