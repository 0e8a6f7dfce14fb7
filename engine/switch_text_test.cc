/*
 * Table tests of how switch-file text splits into lines of words, and of how one switch word
 * splits into its prefix and its name.
 */
#include "switch_text.h"

#include <gtest/gtest.h>

#include "switch_call.h"

namespace transit_engine {
namespace {

using Lines = std::vector<SwitchLine>;

// A ";" ends a line only at the start of an unquoted word. An unterminated quote runs to the end
// of its line. A header word such as "@0102" is kept as an ordinary word, and the applier passes
// over it later.
TEST(SplitSwitchText, PastedFiles) {
  struct Case {
    const char* what;
    const char* text;
    Lines expected;
  } cases[] = {
      {"chart file with header and comment",
       "@0102  ; Chart file\n"
       "/qb 7 12 1977 6:23pm DT 8:00 122W20 47N36  ; birth\n"
       "/zi \"Jane Example\" \"Seattle, WA\"\n",
       {{"@0102"},
        {"/qb", "7", "12", "1977", "6:23pm", "DT", "8:00", "122W20", "47N36"},
        {"/zi", "Jane Example", "Seattle, WA"}}},
      {"header only on the first line", "-A 5\n@not a header\n",
       {{"-A", "5"}, {"@not", "a", "header"}}},
      {"a semicolon inside a word is no comment; tabs and CRLF",
       "-Ao\t1 8;wide\r\n;whole line\r\n-R\r\n", {{"-Ao", "1", "8;wide"}, {"-R"}}},
      {"quoted word with a semicolon and an unterminated quote",
       "-zi \"A; B\" \"open end\n-T 1 1 2027",
       {{"-zi", "A; B", "open end"}, {"-T", "1", "1", "2027"}}},
      {"single quotes group words too", "-zj 'Now here' There", {{"-zj", "Now here", "There"}}},
      {"empty quoted word", "-zi \"\" \"Here\"", {{"-zi", "", "Here"}}},
      {"a lone CR and a form feed end a line as LF does", "-A 5\r-R\f-YC\n",
       {{"-A", "5"}, {"-R"}, {"-YC"}}},
      {"values stay on their line", "-Ao 1\n7\n", {{"-Ao", "1"}, {"7"}}},
      {"empty text", "", {}},
      {"byte order mark of a file saved on Windows, before the header",
       "\xEF\xBB\xBF@0102 ; Chart\r\n/zi \"M\xC3\xA4rz\"\r\n",
       {{"@0102"}, {"/zi", "M\xC3\xA4rz"}}},
  };
  // Each case compares whole lines of words and names its description on failure.
  for (const auto& c : cases) EXPECT_EQ(split_switch_text(c.text), c.expected) << c.what;
}

// '/' becomes '-', a word without a prefix gets '-', and names keep their letters and case.
TEST(SwitchWords, PrefixesAndNames) {
  struct Case {
    const char* word;
    char prefix;
    const char* name;
  } cases[] = {{"-qb", '-', "qb"}, {"/qb", '-', "qb"}, {"=R", '=', "R"}, {"_k", '_', "k"},
               {":gs", ':', "gs"}, {"A", '-', "A"}, {"-YRT", '-', "YRT"}};
  for (const auto& c : cases) {
    char prefix = 0;
    std::string name;
    split_switch_word(c.word, &prefix, &name);
    EXPECT_EQ(prefix, c.prefix) << c.word;
    EXPECT_EQ(name, c.name) << c.word;
  }
}

}  // namespace
}  // namespace transit_engine
