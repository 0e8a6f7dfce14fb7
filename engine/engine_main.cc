// transit-engine: writes the transit listing of one natal chart for one day,
// in Astrolog 7.80's -T layout. Everything that can fail is done before the
// listing file is opened, so a failed run leaves no listing behind.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "console_setup.h"
#include "engine.h"
#include "engine_program.h"
#include "ephemeris.h"
#include "version.h"

namespace {

void print_version() {
  std::printf(
      "transit-engine %s\n"
      "Swiss Ephemeris %s, under the GNU Affero General Public License 3.0 (AGPL-3.0)\n",
      common::kVersion, transit_engine::ephemeris_library_version().c_str());
}

// Astrolog takes -h for help as well; /? is the DOS habit.
bool asks_for_help(const std::string& word) {
  return word == "--help" || word == "-h" || word == "/?";
}

void print_usage() {
  std::printf(
      "Usage: transit-engine SWITCH...\n"
      "Writes the transit listing of a natal chart for one day, as Astrolog 7.80 does:\n"
      "  transit-engine -i CHART -i SETTINGS -T MONTH DAY YEAR -R -os LISTING\n"
      "Switch files begin with @; an astrolog.as beside the program, in the current\n"
      "folder or in $ASTROLOG is read first. See the README for the switches it knows.\n"
      "  --version          the version, and that of the Swiss Ephemeris\n"
      "  --help, -h, /?     this text\n");
}

}  // namespace

int main(int argc, char** argv) {
  using namespace transit_engine;
  // Messages name files by their UTF-8 paths.
  common::set_up_console();
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 1 && args[0] == "--version") {
    print_version();
    return 0;
  }
  if (args.size() == 1 && asks_for_help(args[0])) {
    print_usage();
    return 0;
  }
  std::unique_ptr<EngineContext> context = program_context(running_program_folder());
  int code = deliver_result(run_engine(args, *context), stderr);
  // Its messages stand before the listing, also where both streams are
  // buffered (a Windows console).
  std::fflush(stderr);
  return code;
}
