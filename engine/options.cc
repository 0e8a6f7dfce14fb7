/*
 * Turns the command-line words, and the switch files they name, into one Options. SwitchApplier
 * walks the words in order, and each known switch takes a fixed number of following words,
 * converts them and writes into the shared Options, so a later switch overwrites an earlier one.
 * An -i switch reads its file through the FileReader, splits it and applies its words recursively
 * at one more depth. Every failure throws OptionsError, and parse_options then insists on a chart
 * and a transit day.
 */
#include "options.h"

#include "chart_values.h"
#include "switch_text.h"

namespace {

// Switch files may name other switch files; this stops a file naming itself.
constexpr int kMaxFileDepth = 16;

// Holds the words by reference, so the vector must outlive every apply() on this Source;
// read_switch_file keeps its words alive across the nested call.
struct Source {
  const std::vector<std::string>& words;
  std::string file;  // empty for the command line
  int depth;
};

class SwitchApplier {
 public:
  SwitchApplier(const FileReader& read_file, Options* options)
      : read_file_(read_file), options_(options) {}

  // A word that is_switch_word rejects is an error on the command line but is skipped in a file,
  // so the values of a switch ignored in a file are passed over one word at a time.
  void apply(const Source& source) {
    size_t at = 0;
    while (at < source.words.size()) {
      const std::string& word = source.words[at++];
      if (!is_switch_word(word)) {
        if (source.file.empty()) fail(source, "unexpected word \"" + word + "\"");
        continue;  // an argument of a switch passed over in a file
      }
      apply_switch(source, word, &at);
    }
  }

 private:
  // Prefixes the file name for words from a file, as in "bad-chart.dat: -qa: bad LONGITUDE ...";
  // command-line errors carry the message alone.
  [[noreturn]] static void fail(const Source& source, const std::string& what) {
    throw OptionsError(source.file.empty() ? what : source.file + ": " + what);
  }

  // The next `names.size()` words as the values of switch `word`.
  static std::vector<std::string> take(const Source& source,
                                       const std::string& word,
                                       const std::vector<const char*>& names,
                                       size_t* at) {
    // *at never exceeds the word count here, so the subtraction cannot wrap; the message lists
    // every value name, as in "-T: needs MONTH DAY YEAR".
    if (source.words.size() - *at < names.size()) {
      std::string usage;
      for (const char* name : names) usage += std::string(" ") + name;
      fail(source, word + ": needs" + usage);
    }
    std::vector<std::string> values(source.words.begin() + *at,
                                    source.words.begin() + *at + names.size());
    *at += names.size();
    return values;
  }

  template <typename T>
  static T require(const Source& source, const std::string& word,
                   const char* what, const std::string& text,
                   std::optional<T> value) {
    if (!value) fail(source, word + ": bad " + what + " \"" + text + "\"");
    return *value;
  }

  // Each part must parse on its own before the whole date is checked, so "2 30 2027" passes the
  // parsers and then fails as no such date.
  static CalendarDay read_day(const Source& source, const std::string& word,
                              const std::string& month, const std::string& day,
                              const std::string& year) {
    CalendarDay result;
    result.month = require(source, word, "MONTH", month, parse_month(month));
    result.day = require(source, word, "DAY", day, parse_integer(day));
    result.year = require(source, word, "YEAR", year, parse_integer(year));
    if (!is_valid_date(result.year, result.month, result.day))
      fail(source, word + ": no such date " + month + " " + day + " " + year);
    return result;
  }

  void apply_switch(const Source& source, const std::string& word, size_t* at) {
    const std::string name = switch_name(word);
    if (name == "i") {
      read_switch_file(source, take(source, word, {"FILE"}, at)[0]);
    } else if (name == "qa" || name == "qb") {
      // -qb puts a DST value between TIME and ZONE, so the last three values sit one word later:
      // ZONE is v[4] for -qa and v[5] for -qb, which next tracks.
      bool with_dst = name == "qb";
      std::vector<const char*> names = {"MONTH", "DAY", "YEAR", "TIME"};
      if (with_dst) names.push_back("DST");
      for (const char* rest : {"ZONE", "LONGITUDE", "LATITUDE"}) names.push_back(rest);
      std::vector<std::string> v = take(source, word, names, at);
      NatalChart chart;
      chart.date = read_day(source, word, v[0], v[1], v[2]);
      chart.time = require(source, word, "TIME", v[3], parse_time(v[3]));
      size_t next = 4;
      if (with_dst) {
        chart.dst = require(source, word, "DST", v[next], parse_dst(v[next]));
        ++next;
      }
      chart.zone = require(source, word, "ZONE", v[next], parse_zone(v[next]));
      chart.longitude = require(source, word, "LONGITUDE", v[next + 1],
                                parse_longitude(v[next + 1]));
      chart.latitude = require(source, word, "LATITUDE", v[next + 2],
                               parse_latitude(v[next + 2]));
      options_->chart = chart;
    } else if (name == "zi") {
      std::vector<std::string> v = take(source, word, {"NAME", "PLACE"}, at);
      options_->name = v[0];
      options_->place = v[1];
    } else if (name == "A") {
      std::string n = take(source, word, {"N"}, at)[0];
      std::optional<int> count = parse_integer(n);
      if (!count || *count < 0 || *count > kAspectCount)
        fail(source, word + ": bad N \"" + n + "\" (0 to 5)");
      options_->aspects.count = *count;
    } else if (name == "Ao") {
      std::vector<std::string> v = take(source, word, {"ASPECT", "ORB"}, at);
      Aspect aspect = require(source, word, "ASPECT", v[0], parse_aspect(v[0]));
      double orb = require(source, word, "ORB", v[1], parse_number(v[1]));
      // Any number is stored as the orb, negative included; the tests show -Ao Squ -1 leaves that
      // aspect disabled.
      options_->aspects.orbs[static_cast<int>(aspect)] = orb;
    } else if (name == "R") {
      // Restricting bodies changes nothing: only the standard ones exist here.
    } else if (name == "T") {
      std::vector<std::string> v = take(source, word, {"MONTH", "DAY", "YEAR"}, at);
      options_->transit_day = read_day(source, word, v[0], v[1], v[2]);
    } else if (name == "os") {
      options_->output_path = take(source, word, {"FILE"}, at)[0];
    } else if (source.file.empty()) {
      fail(source, "unknown switch " + word);
    }
  }

  void read_switch_file(const Source& source, const std::string& path) {
    // Checked before reading, so a file that names itself fails at depth 16 instead of recursing
    // without end.
    if (source.depth >= kMaxFileDepth)
      fail(source, "-i " + path + ": switch files nested too deeply");
    std::optional<std::string> text = read_file_(path);
    if (!text) fail(source, "-i: cannot read file " + path);
    std::vector<std::string> words = split_switch_text(*text);
    apply(Source{words, path, source.depth + 1});
  }

  const FileReader& read_file_;
  Options* options_;
};

}  // namespace

Options parse_options(const std::vector<std::string>& args,
                      const FileReader& read_file) {
  Options options;
  SwitchApplier(read_file, &options).apply(Source{args, "", 0});
  // Checked only after every switch has run, so the chart and day may come from any file or
  // position.
  if (!options.chart)
    throw OptionsError("no natal chart given (use -qa or -qb, or -i FILE)");
  if (!options.transit_day)
    throw OptionsError("no day given for the transits (use -T MONTH DAY YEAR)");
  return options;
}
