// This vantelorix is built without the engine (-DVX_WITH_ENGINE=OFF): there
// is no `builtin` program to run.
#include "builtin_runner.h"

namespace vantelorix {

std::unique_ptr<CommandRunner> make_builtin_runner(unsigned) { return nullptr; }

std::unique_ptr<ChartEngine> make_chart_engine(common::FileSystem*) { return nullptr; }

}  // namespace vantelorix
