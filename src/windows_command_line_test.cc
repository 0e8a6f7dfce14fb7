/*
 * Checks windows_command_line against fixed lines for blanks, empty arguments, quotes, tabs and
 * trailing backslashes. On Windows it also splits each line again with CommandLineToArgvW and
 * expects the original argv back.
 */
#include "windows_command_line.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#include <shellapi.h>

#include "utf16.h"
#endif

namespace vantelorix {
namespace {

struct Case {
  std::vector<std::string> argv;
  std::string line;
};

// "C:\plain\" has no blank, so it stays unquoted and its trailing backslash is literal. The blank
// in "C:\Folder With Blank\" forces quotes, so its trailing backslash is doubled before the
// closing quote. The single backslash before a quote becomes three.
const Case kCases[] = {
    {{"astrolog.exe", "-i", "chart.dat"}, R"("astrolog.exe" -i chart.dat)"},
    {{"C:\\Program Files\\Astrolog\\astrolog.exe", "-os", "C:\\Users\\Jörg\\Transite März.txt"},
     R"("C:\Program Files\Astrolog\astrolog.exe" -os "C:\Users\Jörg\Transite März.txt")"},
    {{"a.exe", ""}, R"("a.exe" "")"},
    {{"a.exe", "say \"hi\""}, R"("a.exe" "say \"hi\"")"},
    {{"a.exe", "C:\\Folder With Blank\\"}, R"("a.exe" "C:\Folder With Blank\\")"},
    {{"a.exe", "C:\\plain\\"}, R"("a.exe" C:\plain\)"},
    {{"a.exe", "back\\\"quote"}, R"("a.exe" "back\\\"quote")"},
    {{"a.exe", "tab\there"}, "\"a.exe\" \"tab\there\""},
};

TEST(WindowsCommandLine, QuotesEachArgumentByTheRulesOfCommandLineToArgvW) {
  for (const Case& c : kCases) EXPECT_EQ(windows_command_line(c.argv), c.line) << c.line;
}

#ifdef _WIN32
// Windows' own splitter gives back every argument as it was.
TEST(WindowsCommandLine, SplitsBackIntoTheSameArguments) {
  for (const Case& c : kCases) {
    int count = 0;
    // The line is widened to UTF-16 because the splitter takes wide text and the cases hold
    // non-ASCII letters.
    wchar_t** split = CommandLineToArgvW(common::widen(windows_command_line(c.argv)).c_str(), &count);
    ASSERT_NE(split, nullptr) << c.line;
    std::vector<std::string> back;
    for (int i = 0; i < count; ++i) back.push_back(common::narrow(split[i]));
    // CommandLineToArgvW allocates the returned array, which must be released with LocalFree.
    LocalFree(split);
    EXPECT_EQ(back, c.argv) << c.line;
  }
}
#endif

}  // namespace
}  // namespace vantelorix
