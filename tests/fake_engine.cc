// A stand-in for Astrolog in the end-to-end tests. It appends its command
// line to "engine.log" in the current folder and, for the date given with
// -T MONTH DAY YEAR, copies "listings/DAY.MONTH.YEAR.txt" (or, if there is
// none, "listings/default.txt") to the path given with -os. With neither
// file it writes no listing. A file "listings/DAY.MONTH.YEAR.kill" makes it
// die by SIGKILL instead, as a crashing program would. With -Tp in place of
// -T it copies the progressed listing "listings/DAY.MONTH.YEAR.p.txt" (or
// "listings/default.p.txt"), and after _p0 the solar arc listing ".d.txt".
#include <csignal>
#include <fstream>
#include <sstream>
#include <string>

int main(int argc, char** argv) {
  std::ofstream log("engine.log", std::ios::app);
  std::string month, day, year, output, kind;
  for (int i = 0; i < argc; ++i) {
    log << (i ? " " : "") << argv[i];
    std::string arg = argv[i];
    if (arg == "-Tp") kind = kind.empty() ? ".p" : kind;
    if (arg == "_p0") kind = ".d";
    if ((arg == "-T" || arg == "-Tp") && i + 3 < argc) {
      month = argv[i + 1];
      day = argv[i + 2];
      year = argv[i + 3];
    }
    if (arg == "-os" && i + 1 < argc) output = argv[i + 1];
  }
  log << "\n";
  log.close();
  std::string date = day + "." + month + "." + year;
  if (std::ifstream("listings/" + date + ".kill")) raise(SIGKILL);
  std::ifstream in("listings/" + date + kind + ".txt", std::ios::binary);
  if (!in) in.open("listings/default" + kind + ".txt", std::ios::binary);
  if (!in || output.empty()) return 0;
  std::ostringstream contents;
  contents << in.rdbuf();
  std::ofstream(output, std::ios::binary) << contents.str();
  return 0;
}
