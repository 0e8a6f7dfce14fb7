// Where the engine finds the files that come with it. Like Astrolog, it
// looks for its settings file and relative -i files in its own folder. The
// Swiss Ephemeris data files are Debian's on Linux (package swe-basic-data,
// a folder the library knows by itself); on Windows they travel with the
// engine and lie beside transit-engine.exe, so that the unzipped folder
// works wherever the user puts it, with no environment variable to set.
#ifndef TRANSIT_ENGINE_PROGRAM_FILES_H_
#define TRANSIT_ENGINE_PROGRAM_FILES_H_

#include <string>

namespace transit_engine {

/// The folder of the running program, where Astrolog looks first for its
/// settings file and for relative -i files: without a separator at its end
/// (but "/" for the root); "" when it cannot be found.
std::string running_program_folder();

/// The folder to hand to swe_set_ephe_path(), or "" for the library's own
/// choice (SE_EPHE_PATH, then its built-in default).
std::string ephemeris_folder();

}  // namespace transit_engine

#endif  // TRANSIT_ENGINE_PROGRAM_FILES_H_
