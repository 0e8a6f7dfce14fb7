// The engine as a program runs it: switch files read from the disk,
// astrolog.as looked for beside the running program, in the current folder
// and in the folder named by $ASTROLOG, and each run's result delivered as
// transit-engine delivers it: warnings and refusals on standard error, the
// listing written to its -os file. transit-engine's main uses it, and so does
// a program that runs the engine inside itself (vantelorix's `builtin`), so
// that both give the same files, messages and exit codes.
#ifndef TRANSIT_ENGINE_ENGINE_PROGRAM_H_
#define TRANSIT_ENGINE_ENGINE_PROGRAM_H_

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "engine.h"
#include "program_files.h"

namespace transit_engine {

/// A context that reads the disk as a program in `program_folder` does.
std::unique_ptr<EngineContext> program_context(const std::string& program_folder);

/// What `result` has to say on standard error: each warning as a line
/// "transit-engine: ...", the ephemeris's message, and a failed run's
/// refusal as "transit-engine: ...". Empty when there is nothing to say.
std::string result_messages(const EngineResult& result);

/// Writes a listing to the file `path` as the program does; false when it
/// cannot, with nothing left there.
bool write_listing_file(const std::string& path, const std::string& text);

/// Where a delivered listing goes: the file itself, or a caller's own keeping.
using ListingWriter = std::function<bool(const std::string& path, const std::string& text)>;

/// Writes result_messages() to `messages`, and the listing to its -os file
/// with `write` (or to standard output); returns the exit code. A listing
/// that cannot be written is removed and gives exit code 1.
int deliver_result(const EngineResult& result, std::FILE* messages,
                   const ListingWriter& write = write_listing_file);

}  // namespace transit_engine

#endif  // TRANSIT_ENGINE_ENGINE_PROGRAM_H_
