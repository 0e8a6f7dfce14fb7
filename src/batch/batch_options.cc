/*
 * Reads the vantelorix-batch command line into BatchOptions, taking options and the three
 * positional words in any order. Each bad or missing value throws UsageError with its reason, and
 * the rules that join options (--controls with --seed) are checked only after every argument has
 * been read.
 */
#include "batch_options.h"

#include <cstdlib>
#include <optional>

namespace vantelorix {

namespace {

// Accepts only 1 to 6 digits, with no sign or spaces, and not zero. So the value is at most 999999
// and fits an unsigned; "-3", "1000000" and "0" give nullopt.
std::optional<unsigned> positive(const std::string& text) {
  if (text.empty() || text.size() > 6 || text.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  unsigned value = static_cast<unsigned>(std::strtoul(text.c_str(), nullptr, 10));
  if (value == 0) return std::nullopt;
  return value;
}

}  // namespace

BatchOptions parse_batch_options(const std::vector<std::string>& args) {
  BatchOptions options;
  std::vector<std::string> words;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string arg = args[i];
    // Returns at once: the arguments after it are not read, and so are not checked.
    if (arg == "--help" || arg == "-h" || arg == "/?") {
      options.help = true;
      return options;
    }
    if (arg == "--version") {
      options.version = true;
      return options;
    }
    // A word that does not begin with "--" is positional, also "-" and "-x".
    if (arg.size() < 2 || arg.compare(0, 2, "--") != 0) {
      words.push_back(arg);
      continue;
    }
    std::string name = arg, value;
    size_t equals = arg.find('=');
    // Split at the first '=', so the value may itself hold '='. "--jobs=" gives an empty value,
    // which the checks below refuse.
    if (equals != std::string::npos) {
      name = arg.substr(0, equals);
      value = arg.substr(equals + 1);
    } else if (name == "--jobs" || name == "--shard" || name == "--merge" || name == "--around" ||
               name == "--controls" || name == "--seed") {
      // The next word is taken as the value even when it begins with "--".
      if (i + 1 >= args.size()) throw UsageError(name + " needs a value");
      value = args[++i];
    }
    if (name == "--jobs") {
      std::optional<unsigned> jobs = positive(value);
      if (!jobs || *jobs > 256) throw UsageError("--jobs needs a number from 1 to 256: " + value);
      options.jobs = *jobs;
    } else if (name == "--shard") {
      // "2/3" gives K=2 and N=3. With no slash, substr takes the whole text for K and N is
      // missing, so "3" is refused.
      size_t slash = value.find('/');
      std::optional<unsigned> k = positive(value.substr(0, slash));
      std::optional<unsigned> n =
          slash == std::string::npos ? std::nullopt : positive(value.substr(slash + 1));
      if (!k || !n || *k > *n) throw UsageError("--shard needs K/N with 1 <= K <= N: " + value);
      options.shard = *k;
      options.shards = *n;
    } else if (name == "--merge") {
      if (value.empty()) throw UsageError("--merge needs a file name");
      options.merge = value;
    } else if (name == "--around") {
      // positive refuses "0", so zero is matched on its own; "00" is still refused.
      bool zero = value == "0";
      std::optional<unsigned> days = positive(value);
      if (!zero && (!days || *days > 36600))
        throw UsageError("--around needs a number of days from 0 to 36600: " + value);
      options.around = zero ? 0 : *days;
    } else if (name == "--controls") {
      std::optional<unsigned> k = positive(value);
      if (!k || *k > 10000) throw UsageError("--controls needs a number from 1 to 10000: " + value);
      options.controls = *k;
    } else if (name == "--seed") {
      if (value.empty() || value.size() > 19 ||
          value.find_first_not_of("0123456789") != std::string::npos)
        throw UsageError("--seed needs a whole number of up to 19 digits: " + value);
      // At most 19 digits are below the largest unsigned long long, so strtoull cannot overflow
      // here.
      options.seed = std::strtoull(value.c_str(), nullptr, 10);
      options.seed_given = true;
    } else {
      throw UsageError("unknown option " + arg);
    }
  }
  // The word count is checked only after the loop, which lets options stand before, between or
  // after the three words.
  if (words.size() != 3) {
    throw UsageError("three arguments are needed (CHARTS TEMPLATE.vxc OUTDIR), " +
                     std::to_string(words.size()) + " given");
  }
  // --controls and --seed are accepted only together.
  if (options.controls > 0 && !options.seed_given)
    throw UsageError("--controls needs --seed S, so that the same controls can be drawn again");
  if (options.seed_given && options.controls == 0) throw UsageError("--seed is for --controls K");
  options.charts = words[0];
  options.template_path = words[1];
  options.outdir = words[2];
  return options;
}

}  // namespace vantelorix
