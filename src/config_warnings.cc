/*
 * Words as warnings, each tied to a line number, the cases where the configuration reader takes a
 * line differently from how it looks. check_line looks at a whole line, selection and date at a
 * key the reader found in it, and check_range at the counted range after the whole file; date
 * records the line numbers that check_range later blames. Keys are matched against the list given
 * to the constructor, in its order, and every quoted piece of the file is shortened before it goes
 * into a message. warning_text turns a stored warning into the "file:line:" text the user sees.
 */
#include "config_warnings.h"

#include "text_scan.h"

namespace vantelorix {

namespace {

// A quoted piece of the file stays short enough to read on one line.
std::string shown(std::string_view text) {
  // A 1000-character path becomes its first 60 characters followed by "...", which keeps a warning
  // about it readable.
  constexpr size_t kMost = 60;
  if (text.size() <= kMost) return std::string(text);
  return std::string(text.substr(0, kMost)) + "...";
}

// The words of a line.
std::vector<std::string_view> words_of(std::string_view line) {
  std::vector<std::string_view> words;
  common::TextCursor cursor{line};
  std::string_view word;
  while (cursor.word(&word)) words.push_back(word);
  return words;
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && common::is_scan_space(text.front())) text.remove_prefix(1);
  while (!text.empty() && common::is_scan_space(text.back())) text.remove_suffix(1);
  return text;
}

// The text of a line after `word`, a part of it, without the blanks around.
std::string_view text_after(std::string_view line, std::string_view word) {
  // word must be a view into line itself, as words_of gives, because its place is found by pointer
  // difference; for "natal_sun=1" after "natal_sun=" the result is "1".
  return trimmed(line.substr(static_cast<size_t>(word.data() + word.size() - line.data())));
}

// An optional sign, then at least one digit and nothing else: "-1" passes, while "+" and
// "15.3.2027" do not.
bool is_whole_number(std::string_view word) {
  if (!word.empty() && (word[0] == '+' || word[0] == '-')) word.remove_prefix(1);
  if (word.empty()) return false;
  for (char c : word) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// True for one inserted, removed or changed character and false for equal texts. Trace for
// "natal_su=" against "natal_sun=": the common start ends at 8, the common end takes back the "=",
// leaving j-i 0 and k-i 1, so true.
bool one_edit_apart(std::string_view a, std::string_view b) {
  if (a.size() > b.size()) std::swap(a, b);
  if (b.size() - a.size() > 1) return false;
  size_t i = 0;
  while (i < a.size() && a[i] == b[i]) ++i;
  size_t j = a.size();
  size_t k = b.size();
  while (j > i && a[j - 1] == b[k - 1]) {
    --j;
    --k;
  }
  // What differs is at most one letter in each.
  return j - i <= 1 && k - i == 1;
}

std::string date_text(const Date& date) { return format_date(date); }

// Compares field by field, year first, not by counted days, which is the comparison check_range's
// message describes.
bool date_before(const Date& a, const Date& b) {
  if (a.year != b.year) return a.year < b.year;
  if (a.month != b.month) return a.month < b.month;
  return a.day < b.day;
}

// A date value written with other separators than blanks, as blanks: the
// advice for "15.3.2027" is "15 3 2027". Empty when that is no date either.
std::string date_advice(std::string_view value) {
  std::string advice(value);
  for (char& c : advice) {
    if (c == '.' || c == '/' || c == '-' || c == ',') c = ' ';
  }
  std::vector<std::string_view> words = words_of(advice);
  // Anything other than exactly three words, or a word that is not whole, gives no advice; "1 1"
  // therefore gets the generic wording.
  if (words.size() != 3) return "";
  std::string joined;
  for (std::string_view word : words) {
    if (!is_whole_number(word)) return "";
    joined += (joined.empty() ? "" : " ") + std::string(word);
  }
  return joined;
}

}  // namespace

// Two passes in key order, so a key one edit away wins over a written-out name; keys that do not
// end in "=" are never proposed.
std::string_view resembled_key(std::string_view word, const std::vector<KnownKey>& keys) {
  for (const KnownKey& known : keys) {
    if (known.key.back() == '=' && one_edit_apart(word, known.key)) return known.key;
  }
  // "natal_moon=" for "natal_moo=": the key's name written out in full.
  for (const KnownKey& known : keys) {
    // "natal_moon=" is longer than "natal_moo=" and starts with "natal_moo", so that key is
    // proposed; "natal_venus=" finds "natal_ven=" only here, being two letters longer.
    std::string_view name = known.key.substr(0, known.key.size() - 1);
    if (known.key.back() == '=' && word.size() > known.key.size() &&
        word.substr(0, name.size()) == name) {
      return known.key;
    }
  }
  return "";
}

// The first key in list order found anywhere inside word, not only at its start; the pointer
// points into keys_.
const KnownKey* ConfigWarnings::key_in(std::string_view word) const {
  for (const KnownKey& known : keys_) {
    if (word.find(known.key) != std::string_view::npos) return &known;
  }
  return nullptr;
}

void ConfigWarnings::unknown_key(std::string_view word, uint32_t number) {
  std::string text = shown(word) + " is not a key, so it sets nothing";
  std::string_view near = resembled_key(word, keys_);
  if (!near.empty()) text += "; did you mean " + std::string(near) + "?";
  add(number, text);
}

void ConfigWarnings::check_line(std::string_view line, uint32_t number) {
  std::vector<std::string_view> words = words_of(line);
  if (words.empty()) return;
  std::string_view first = words[0];
  size_t equals = first.find('=');
  if (equals == std::string_view::npos) return;
  // name keeps everything up to the first "=", so "natal_sun=1" splits into "natal_sun=" and the
  // glued "1", which is what the next test detects.
  std::string_view name = first.substr(0, equals + 1);
  const KnownKey* known = key_in(name);
  if (!known) return unknown_key(name, number);
  // For "natal_sun=1" the advice is "write natal_sun= 1", built from the rest of the line after
  // the name.
  if (name.size() < first.size()) {
    add(number, shown(first) + " has no blank after '=', so " + shown(first.substr(equals + 1)) +
                    " is not read as its value; write " + std::string(name) + " " +
                    shown(text_after(line, name)));
    return;
  }
  // A date has three words; its own checks say more.
  if (known->value == KeyValue::kDate || words.size() <= 2) return;
  // A text value in double quotes is one value, blanks and all.
  std::string_view value = words[1];
  bool quoted_value = false;
  // The cursor starts right after the first word, so quoted looks at the value alone; a quoted
  // value with nothing after it is one value and gives no warning.
  if (known->value == KeyValue::kText) {
    common::TextCursor cursor{line,
                              static_cast<size_t>(first.data() + first.size() - line.data())};
    std::string_view quoted, more;
    if (cursor.quoted(&quoted)) {
      if (!cursor.word(&more)) return;
      // Widened by one character on each side so the message shows the quote marks, taking quoted
      // to lie just inside them.
      value = line.substr(static_cast<size_t>(quoted.data() - 1 - line.data()), quoted.size() + 2);
      quoted_value = true;
    }
  }
  std::string text = shown(trimmed(line)) + " has more than one word after " +
                     std::string(name) + "; only the first, " + shown(value) + ", is used";
  if (known->value == KeyValue::kText && !quoted_value) {
    text += "; to keep blanks in a value, put it in double quotes";
  }
  add(number, text);
}

void ConfigWarnings::selection(std::string_view key, const int32_t* value, uint32_t number) {
  // Values other than 0 and 1, and lines with no number, are not recorded, so "natal_sun= 0" then
  // "natal_sun= 2" warns nothing.
  if (!value || (*value != 0 && *value != 1)) return;
  Selection& seen = selections_[key];
  uint32_t& line = *value == 1 ? seen.line_of_1 : seen.line_of_0;
  if (line == 0) line = number;
  if (seen.warned || seen.line_of_1 == 0 || seen.line_of_0 == 0) return;
  seen.warned = true;
  // Bare keys such as "Tri" have no "=", so they are named as "the key Tri".
  std::string name = key.back() == '=' ? std::string(key) : "the key " + std::string(key);
  add(number, name + " is given 1 on line " + std::to_string(seen.line_of_1) + " and 0 on line " +
                  std::to_string(seen.line_of_0) +
                  "; a 0 never takes a selection back, so it stays selected");
}

void ConfigWarnings::date(std::string_view key, const Date& read, std::string_view line,
                          uint32_t number) {
  // Recorded before any return below, so check_range can blame a date line even when it is glued
  // or not first on its line.
  bool is_start = key == "date_start=";
  (is_start ? start_line_ : end_line_) = number;
  std::vector<std::string_view> words = words_of(line);
  // Only a date key that opens its line has its own value.
  if (words.empty() || words[0].find(key) == std::string_view::npos ||
      words[0].size() > words[0].find(key) + key.size()) {
    return;
  }
  std::string_view value = text_after(line, words[0]);
  // Whole needs the key and three more words, all whole numbers; "4 1 2001 12" is whole and is
  // told only about its extra word.
  bool whole = words.size() >= 4;
  for (size_t i = 1; i < words.size() && i < 4; ++i) whole = whole && is_whole_number(words[i]);
  std::string which = is_start ? "the start date" : "the end date";
  if (whole) {
    if (words.size() > 4) {
      add(number, shown(value) + " has more than three words after " + std::string(key) +
                      "; only the first three are used, so " + which + " is " + date_text(read));
    }
    return;
  }
  // "15.3.2027" becomes the advice "15 3 2027"; an empty result falls back to the generic wording.
  std::string advice = date_advice(value);
  add(number, std::string(key) + " " + shown(value) + " is not three whole numbers, so " + which +
                  " reads as " + date_text(read) + "; write " + std::string(key) + " " +
                  (advice.empty() ? "day month year with blanks between them" : advice));
}

void ConfigWarnings::check_range(const CalendarWalk& walk, uint32_t days) {
  // The end date's line when there was one, else the start's; with neither it stays 0 and
  // warning_text prints no number.
  uint32_t line = end_line_ ? end_line_ : start_line_;
  std::string end = "the end date " + date_text(walk.end);
  std::string start = date_text(walk.start);
  if (days == 0 && walk.start == walk.end) {
    add(line, end + " is the start date, and the end date itself is never sampled, so no day "
                    "is sampled and the engine never runs");
  } else if (days == 0) {
    add(line, end + " is before the start date " + start +
                  ", so no day is sampled and the engine never runs");
  } else if (date_before(walk.end, walk.start)) {
    // Reached only with days above 0: an end before the start by field order still samples days,
    // such as the 97 from 10.3.2001 to an end of 15.6.2000.
    add(line, end + " is before the start date " + start +
                  "; day, month and year are compared one by one, so " + std::to_string(days) +
                  " days from " + start + " on are sampled");
  }
}

std::string warning_text(const std::string& config_path, const ConfigWarning& warning) {
  std::string where = config_path + ":";
  if (warning.line > 0) where += std::to_string(warning.line) + ":";
  return "vantelorix: warning: " + where + " " + warning.text + "\n";
}

}  // namespace vantelorix
