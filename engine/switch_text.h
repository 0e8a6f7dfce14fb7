// The text of a switch file (-i) as the words it holds. A first line that
// starts with "@" is a header, ";" starts a comment that runs to the end of
// its line, and a word in double quotes may hold blanks.
#ifndef TRANSIT_ENGINE_SWITCH_TEXT_H_
#define TRANSIT_ENGINE_SWITCH_TEXT_H_

#include <string>
#include <vector>

std::vector<std::string> split_switch_text(const std::string& text);

/// True for a word that starts a switch: "-" or "/" and then a letter, so
/// that "-10" stays a number.
bool is_switch_word(const std::string& word);

/// The switch's name without its "-" or "/": "/qb" and "-qb" both give "qb".
std::string switch_name(const std::string& word);

#endif  // TRANSIT_ENGINE_SWITCH_TEXT_H_
