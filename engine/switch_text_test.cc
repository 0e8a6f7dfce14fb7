#include "switch_text.h"

#include <gtest/gtest.h>

namespace {

using Words = std::vector<std::string>;

TEST(SplitSwitchText, PastedFiles) {
  struct Case {
    const char* what;
    const char* text;
    Words expected;
  } cases[] = {
      {"chart file with header and comment",
       "@0102  ; Chart file\n"
       "/qb 7 12 1977 6:23pm DT 8:00 122W20 47N36  ; birth\n"
       "/zi \"Jane Example\" \"Seattle, WA\"\n",
       {"/qb", "7", "12", "1977", "6:23pm", "DT", "8:00", "122W20", "47N36", "/zi",
        "Jane Example", "Seattle, WA"}},
      {"header only on the first line",
       "-A 5\n@not a header\n",
       {"-A", "5", "@not", "a", "header"}},
      {"comment glued to a word, tabs and CRLF",
       "-Ao\t1 8;wide\r\n;whole line\r\n-R\r\n",
       {"-Ao", "1", "8", "-R"}},
      {"quoted word with a semicolon and an unterminated quote",
       "-zi \"A; B\" \"open end\n-T 1 1 2027",
       {"-zi", "A; B", "open end", "-T", "1", "1", "2027"}},
      {"empty quoted word", "-zi \"\" \"Here\"", {"-zi", "", "Here"}},
      {"empty text", "", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(split_switch_text(c.text), c.expected) << c.what;
}

TEST(SwitchWords, SwitchesAreNotNumbers) {
  struct Case {
    const char* word;
    bool is_switch;
  } cases[] = {{"-qb", true}, {"/qb", true}, {"-A", true}, {"-10", false},
               {"-.5", false}, {"-", false}, {"/", false}, {"/1", false}, {"qb", false}};
  for (const auto& c : cases) EXPECT_EQ(is_switch_word(c.word), c.is_switch) << c.word;
  EXPECT_EQ(switch_name("/qb"), "qb");
  EXPECT_EQ(switch_name("-os"), "os");
}

}  // namespace
